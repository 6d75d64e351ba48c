#include "tests/harness/Files.h"

#include "classlib/Handle.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"

#include <vector>

namespace harness
{

std::optional<std::string> ReadFileBytes(const std::wstring& path)
{
    // The program under test may still hold the file open for appending.
    UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    return bytes;
}

void WriteFileBytes(const std::wstring& path, std::string_view bytes)
{
    UniqueFileHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!file || !::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        throw HarnessError("cannot write " + WideToUtf8(path));
}

bool FileExists(const std::wstring& path)
{
    // True for a directory as well.
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveFile(const std::wstring& path)
{
    if (FileExists(path) && !::DeleteFileW(path.c_str()))
        throw HarnessError("cannot delete " + WideToUtf8(path));
}

std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& subKey, const wchar_t* valueName,
                                               REGSAM view)
{
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(root, subKey.c_str(), 0, KEY_QUERY_VALUE | view, &raw) != ERROR_SUCCESS)
        return std::nullopt;
    UniqueRegKey key(raw);
    DWORD type = 0, size = 0;
    // Without a buffer the query yields just the type and the size in bytes.
    if (::RegQueryValueExW(key.get(), valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    // The extra element stays zero and ends text stored without a terminator: 4 bytes give 3
    // elements.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (::RegQueryValueExW(key.get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer.data()); // stored strings usually bring their own terminator
}

bool RegistryKeyExists(HKEY root, const std::wstring& subKey, REGSAM view)
{
    HKEY raw = nullptr;
    // A key that exists but may not be read also counts as missing.
    if (::RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ | view, &raw) != ERROR_SUCCESS)
        return false;
    UniqueRegKey key(raw);
    return true;
}

} // namespace harness
