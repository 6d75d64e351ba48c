#include "scenariocheck/Check.h"
#include "quorlscript/Scenario.h"

#include <vector>

namespace scenariocheck
{

using namespace quorlscript;

bool CheckScenario(std::string_view name, const std::optional<std::string>& bytes, std::ostream& out)
{
    std::vector<ScenarioError> errors;
    const bool lenient = bytes && ParseScenario(*bytes, errors).lenient;
    if (!bytes)
        errors.push_back({0, std::string(kCannotRead)});
    for (const ScenarioError& e : errors)
        out << ErrorText(name, e) << '\n';
    const std::string count = std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors");
    if (errors.empty())
        out << name << ": no errors: the simulated reader plays this file\n";
    else if (lenient)
        out << name << ": " << count << ", lenient: the simulated reader plays this file without those lines\n";
    else
        out << name << ": " << count
            << ": the simulated reader refuses this file (the program cannot create the reader)\n";
    return errors.empty() || lenient;
}

} // namespace scenariocheck
