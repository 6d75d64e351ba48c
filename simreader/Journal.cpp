#include "simreader/Journal.h"
#include "simreader/Script.h"
#include "simreader/Utf.h"
#include "classlib/Handle.h"

namespace simreader {

std::wstring EnvironmentValue(const wchar_t* name)
{
    std::wstring value(::GetEnvironmentVariableW(name, nullptr, 0), L'\0');
    if (value.empty())
        return value;
    value.resize(::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

Journal Journal::FromEnvironment()
{
    return ToFile(EnvironmentValue(L"QUORL_SIM_JOURNAL"));
}

Journal Journal::ToFile(std::wstring path)
{
    Journal journal;
    journal.m_path = std::move(path);
    return journal;
}

void Journal::Write(std::string_view line) const noexcept
{
    if (m_path.empty())
        return;
    // Opened per line so that a reader of the file sees every line as soon as it happens
    // and a crash of the caller loses nothing.
    UniqueFileHandle file(::CreateFileW(m_path.c_str(), FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    try {
        std::string text(line);
        text += '\n';
        DWORD written = 0;
        ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } catch (...) {
        // Out of memory: the line is lost, the caller goes on.
    }
}

std::string Journal::Quote(const OptText& text)
{
    return JournalQuote(text);
}

std::string Journal::Quote(BSTR text)
{
    if (!text)
        return "null";
    return Quote(Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text),
                                                  ::SysStringLen(text))));
}

} // namespace simreader
