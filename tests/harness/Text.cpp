#include "tests/harness/Text.h"

#include "tests/harness/HarnessError.h"

#include <windows.h>

namespace harness
{

std::wstring Utf8ToWide(std::string_view text)
{
    // The API treats a length of 0 as an error, so empty text is answered first.
    if (text.empty())
        return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string WideToUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n, nullptr, nullptr);
    return narrow;
}

namespace
{

constexpr UINT kChinese = 936;

} // namespace

std::string ToCodePage936(std::wstring_view text)
{
    if (text.empty())
        return {};
    BOOL lossy = FALSE;
    // WC_NO_BEST_FIT_CHARS rules out look-alike substitutes, so a character the code page lacks
    // sets lossy.
    const int n = ::WideCharToMultiByte(kChinese, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, &lossy);
    std::string bytes(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(kChinese, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                          nullptr, &lossy);
    if (n <= 0 || lossy)
        throw HarnessError("code page 936 cannot hold \"" + WideToUtf8(text) + "\"");
    return bytes;
}

std::wstring FromCodePage936(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const int n =
        ::MultiByteToWideChar(kChinese, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0)
        throw HarnessError("not code page 936 text: " + std::string(bytes));
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(kChinese, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return wide;
}

std::wstring WindowsPath(std::string_view path)
{
    std::wstring wide = Utf8ToWide(path);
    // /tmp/a becomes Z:\tmp\a, while a path without a leading slash, such as C:/x, keeps even its
    // forward slashes.
    if (wide.empty() || wide.front() != L'/')
        return wide;
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return L"Z:" + wide; // Wine maps the Unix root to drive Z
}

} // namespace harness
