#pragma once
// What the simulated reader would make of a scenario file, told without starting anything.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace scenariocheck
{

// Prints every error of the file `name` (its bytes; none: it could not be read), one a line
// as "<name>: line <n>: <message>", then a line that says what the simulated reader does
// with it. Returns whether the reader plays the file (no error, or a `lenient` file).
bool CheckScenario(std::string_view name, const std::optional<std::string>& bytes, std::ostream& out);

} // namespace scenariocheck
