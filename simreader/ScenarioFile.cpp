/*
 * Reads the scenario file whole and parses it, using the default scenario when no path is set or
 * the file cannot be read. Parse errors do not cause that fallback: each becomes one journal line,
 * and the scenario that was parsed is still returned.
 */
#include "simreader/ScenarioFile.h"
#include "quorlscript/Utf.h"
#include "simreader/Environment.h"
#include "classlib/Handle.h"

#include <optional>

namespace simreader {

namespace {

std::optional<std::string> ReadFileBytes(const std::wstring& path)
{
    UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // Exactly 64 MiB still passes. The cap also keeps the size within the DWORD that ReadFile
    // takes, so one call is enough.
    if (!file || !::GetFileSizeEx(file.get(), &size) || size.QuadPart > (64 << 20))
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && !::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        return std::nullopt;
    // The file may have shrunk since its size was taken. An empty file skips the read and gives an
    // empty string, not a failure.
    bytes.resize(read);
    return bytes;
}

} // namespace

Scenario LoadScenario(const Journal& journal)
{
    const std::wstring path = EnvironmentValue(L"QUORL_SIM_SCENARIO");
    if (path.empty())
        return DefaultScenario();
    const auto text = ReadFileBytes(path);
    if (!text) {
        const std::u16string wide(path.begin(), path.end());
        journal.Write("ScenarioError 0 cannot read " + Utf16ToUtf8(wide));
        return DefaultScenario();
    }
    std::vector<ScenarioError> errors;
    Scenario scenario = ParseScenario(*text, errors);
    for (const ScenarioError& e : errors) {
        // A message may quote a value with line breaks in it; the journal line must not break.
        std::string line = "ScenarioError " + std::to_string(e.line) + " ";
        for (char c : e.message)
            line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
        journal.Write(line);
    }
    return scenario;
}

} // namespace simreader
