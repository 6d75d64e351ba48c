#include "simreader/ScenarioFile.h"
#include "quorlscript/Utf.h"
#include "simreader/Environment.h"
#include "classlib/Handle.h"

#include <optional>

namespace simreader
{

namespace
{

std::optional<std::string> ReadFileBytes(const std::wstring& path)
{
    UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size) || static_cast<uint64_t>(size.QuadPart) > kMaxScenarioBytes)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && !::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        return std::nullopt;
    bytes.resize(read);
    return bytes;
}

// The first error stands for the file; the others are counted (scenariocheck lists them all).
std::string Refusal(const std::string& file, const std::vector<ScenarioError>& errors)
{
    std::string text = ErrorText(file, errors.front());
    if (errors.size() > 1)
        text += " (and " + std::to_string(errors.size() - 1) + " more)";
    return text;
}

} // namespace

LoadedScenario LoadScenario(const Journal& journal)
{
    const std::wstring path = EnvironmentValue(L"QUORL_SIM_SCENARIO");
    if (path.empty())
        return {DefaultScenario(), {}};
    const std::string file = Utf16ToUtf8(std::u16string(path.begin(), path.end()));
    std::vector<ScenarioError> errors;
    const auto text = ReadFileBytes(path);
    Scenario scenario = text ? ParseScenario(*text, errors) : DefaultScenario();
    if (!text)
        errors.push_back({0, std::string(kCannotRead)});
    for (const ScenarioError& e : errors)
    {
        // A message may quote a value with line breaks in it; the journal line must not break.
        std::string line = "ScenarioError " + std::to_string(e.line) + " ";
        for (char c : e.message)
            line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
        journal.Write(line);
    }
    if (errors.empty() || scenario.lenient)
        return {std::move(scenario), {}};
    journal.Write("ScenarioRefused");
    return {DefaultScenario(), Refusal(file, errors)};
}

} // namespace simreader
