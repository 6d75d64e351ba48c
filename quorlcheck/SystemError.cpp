// System error codes in words.
#include "quorlcheck/SystemError.h"

#include "classlib/Handle.h"
#include "quorlscript/Utf.h"

namespace quorlcheck
{
namespace
{

void LocalFreeOwned(wchar_t* text) noexcept
{
    ::LocalFree(text);
}
using UniqueLocalText = UniqueHandle<wchar_t*, LocalFreeOwned>;

} // namespace

std::string SystemErrorText(DWORD error)
{
    wchar_t* raw = nullptr;
    const DWORD size =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
    const UniqueLocalText owned(raw);
    std::u16string words(size && raw ? reinterpret_cast<const char16_t*>(raw) : u"", size && raw ? size : 0);
    // The system ends its sentences with a full stop and a line end; the line goes on here.
    while (!words.empty() &&
           (words.back() == u'\n' || words.back() == u'\r' || words.back() == u' ' || words.back() == u'.'))
        words.pop_back();
    const std::string number = "error " + std::to_string(error);
    return words.empty() ? number : quorlscript::Utf16ToUtf8(words) + " (" + number + ")";
}

} // namespace quorlcheck
