#include "tests/sessions/ImageFiles.h"

#include "classlib/Handle.h"
#include "classlib/String.h"
#include "quorlscript/SwipeImage.h"
#include "tests/harness/Files.h"
#include "tests/harness/Text.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <regex>

namespace sessions
{

namespace
{

constexpr const wchar_t* kRoot = L"c:\\";

std::set<std::wstring> Listing()
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const UniqueFind search(::FindFirstFileW(L"c:\\*", &found));
    if (!search)
        return names;
    do
    {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.insert(name);
    } while (::FindNextFileW(search.get(), &found));
    return names;
}

// Every swipe the reader may fire: the lists, or a recording's events.
std::vector<quorlscript::Swipe> Swipes(const quorlscript::Scenario& scenario)
{
    std::vector<quorlscript::Swipe> swipes = scenario.enrolSwipes;
    swipes.insert(swipes.end(), scenario.captureSwipes.begin(), scenario.captureSwipes.end());
    for (const quorlscript::ScriptEntry& entry : scenario.script)
        if (const auto* event = std::get_if<quorlscript::ScriptEvent>(&entry);
            event && event->kind == quorlscript::EventKind::Swipe)
            swipes.push_back(event->swipe);
    return swipes;
}

// The BMP file the program makes of a swipe, as the programs decode it: the text (in the
// ANSI code page unless it is ASCII) cut to the length the event claims; none when the
// image does not fit.
std::optional<std::string> SavedForm(const quorlscript::Swipe& swipe, const ProgramFacts& program)
{
    const std::optional<std::u16string> units = quorlscript::SwipeImageText(swipe);
    if (!units)
        return std::nullopt;
    const long length = swipe.length.value_or(static_cast<int32_t>(units->size()));
    const auto width = static_cast<int16_t>(swipe.width), height = static_cast<int16_t>(swipe.height);
    if (length <= 0 || length % 2 != 0 || width <= 0 || height <= 0)
        return std::nullopt;
    const std::wstring_view wide(reinterpret_cast<const wchar_t*>(units->data()), units->size());
    std::string text;
    if (std::all_of(wide.begin(), wide.end(), [](wchar_t c) { return c < 0x80; }))
        text.assign(wide.begin(), wide.end());
    else
        text = std::string(ToAnsi(wide).view());
    text.resize(std::min(text.size(), static_cast<size_t>(length)));
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    const size_t stride = (w + 3) / 4 * 4;
    if (text.size() / h < w || stride > program.imageBuffer / h)
        return std::nullopt;
    return harness::ExpectedGrayBmp(text, width, height, program.variant);
}

} // namespace

ImageFiles::ImageFiles(const quorlscript::Scenario& scenario, const ProgramFacts& program) : m_before(Listing())
{
    for (const quorlscript::Swipe& swipe : Swipes(scenario))
        if (std::optional<std::string> bmp = SavedForm(swipe, program))
            m_expected.push_back(std::move(*bmp));
    // GetDeviceCode answers the scenario's code, else the code last selected (any reader's)
    // or the first reader's.
    if (scenario.deviceCode)
        m_codes.insert(static_cast<int16_t>(*scenario.deviceCode));
    for (const quorlscript::Device& device : scenario.devices)
        if (!scenario.deviceCode)
            m_codes.insert(static_cast<int16_t>(device.code));
    // A count above the readers listed gives list lines whose code the programs' cleared array
    // left at 0, and the sample may select one of them.
    const bool zeroListed = scenario.deviceCount &&
                            static_cast<int16_t>(*scenario.deviceCount) > static_cast<int64_t>(scenario.devices.size());
    if (m_codes.empty() || (zeroListed && !scenario.deviceCode))
        m_codes.insert(0);
}

ImageFiles::~ImageFiles()
{
    for (const std::wstring& name : Listing())
        if (!m_before.contains(name))
            harness::RemoveFile(kRoot + name);
}

std::optional<std::string> ImageFiles::Check(bool saveOffThroughout)
{
    for (const std::wstring& name : Listing())
    {
        if (m_before.contains(name) || m_checked.contains(name))
            continue;
        if (saveOffThroughout)
            return "c:\\" + harness::WideToUtf8(name) + " appeared while the save box was off";
        if (std::optional<std::string> wrong = CheckFile(name))
            return wrong;
    }
    // The numbers count from 0 without gaps (a file being written counts once it is there).
    if (!m_numbers.empty() && *m_numbers.rbegin() != static_cast<int>(m_numbers.size()) - 1)
    {
        std::string numbers;
        for (int n : m_numbers)
            numbers += " " + std::to_string(n);
        return "the saved images' numbers have a gap:" + numbers;
    }
    return std::nullopt;
}

std::optional<std::string> ImageFiles::CheckFile(const std::wstring& name)
{
    const std::string readable = "c:\\" + harness::WideToUtf8(name);
    static const std::wregex kName(L"(-?[0-9]+)-([0-9]+)\\.bmp");
    std::wsmatch parts;
    if (!std::regex_match(name, parts, kName))
        return "an unexpected file in c:\\: " + readable;
    const int code = std::stoi(parts[1].str()), number = std::stoi(parts[2].str());
    if (!m_codes.contains(code))
        return readable + " names a device code the reader never answers";
    if (m_numbers.contains(number))
        return readable + ": its number was used before";
    // The program may still be writing it: one more look a moment later.
    for (int attempt = 0;; ++attempt)
    {
        const std::optional<std::string> bytes = harness::ReadFileBytes(kRoot + name);
        if (bytes && IsExpected(*bytes))
            break;
        if (attempt == 2)
            return readable + " (" + std::to_string(bytes ? bytes->size() : 0) +
                   " bytes) is not the BMP of any well-formed swipe image of the scenario";
        ::Sleep(300);
    }
    m_checked.insert(name);
    m_numbers.insert(number);
    return std::nullopt;
}

bool ImageFiles::IsExpected(const std::string& bytes) const
{
    return std::find(m_expected.begin(), m_expected.end(), bytes) != m_expected.end();
}

} // namespace sessions
