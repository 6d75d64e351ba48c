#include "quorlscript/Journal.h"
#include "quorlscript/Script.h"
#include "quorlscript/Utf.h"
#include "classlib/Handle.h"

namespace quorlscript
{

void Journal::Write(std::string_view line) const noexcept
{
    if (m_path.empty())
        return;
    // Opened per line so that a reader of the file sees every line as soon as it happens
    // and a crash of the caller loses nothing.
    UniqueFileHandle file(::CreateFileW(m_path.c_str(), FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    try
    {
        std::string text(line);
        text += '\n';
        DWORD written = 0;
        ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    catch (...)
    {
        // The line is lost, the caller goes on.
        ::ReportCaught("journal line");
    }
}

void Journal::ReportCaught(std::string_view where, std::string_view what) const noexcept
{
    try
    {
        Write("Exception " + std::string(where) + ": " + std::string(what));
    }
    catch (...)
    {
        // The debugger's output has the exception reported; this says why the journal lacks it.
        ::ReportCaught("journal line");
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
    return Quote(Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text))));
}

} // namespace quorlscript
