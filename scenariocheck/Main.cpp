// scenariocheck FILE...: every error of each scenario file, as the simulated reader reads it.
// Exit code 0: the reader plays every file; 1: it refuses one; 2: wrong arguments.
#include "scenariocheck/Check.h"
#include "quorlscript/Scenario.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr char kUsage[] = "usage: scenariocheck FILE...\n"
                          "Prints every error of each scenario file of the simulated reader, with its line, and\n"
                          "what the reader does with the file. Exit code 0: the reader plays every file (no error,\n"
                          "or the file says lenient); 1: it refuses at least one; 2: wrong arguments.\n";

std::optional<std::string> ReadBytes(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > quorlscript::kMaxScenarioBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.size() != size)
        return std::nullopt;
    return bytes;
}

int Run(const std::vector<std::filesystem::path>& files)
{
    if (files.empty())
    {
        std::cerr << kUsage;
        return 2;
    }
    if (files.size() == 1 && (files[0] == "--help" || files[0] == "-h" || files[0] == "/?"))
    {
        std::cout << kUsage;
        return 0;
    }
    bool played = true;
    for (const std::filesystem::path& file : files)
    {
        const auto name = file.u8string();
        played &= scenariocheck::CheckScenario(std::string(name.begin(), name.end()), ReadBytes(file), std::cout);
    }
    return played ? 0 : 1;
}

} // namespace

#ifdef _WIN32
// The wide command line: a file's name in any language.
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
    return Run(std::vector<std::filesystem::path>(argv + 1, argv + argc));
}
