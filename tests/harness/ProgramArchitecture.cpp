#include "tests/harness/ProgramArchitecture.h"

#include "tests/harness/Files.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"

#include <optional>

namespace harness
{

int ProgramBits(const std::wstring& path)
{
    // The machine field of the PE header, which programs and DLLs alike have.
    const std::optional<std::string> bytes = ReadFileBytes(path);
    // Reads a little-endian number of `size` bytes, last byte first: 64 86 becomes 0x8664. A range
    // past the end of the file, or a file without bytes, gives no value, so a truncated file ends
    // in the error below.
    const auto field = [&](std::size_t at, std::size_t size) -> std::optional<unsigned> {
        if (!bytes || at + size > bytes->size())
            return std::nullopt;
        unsigned value = 0;
        for (std::size_t i = size; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>((*bytes)[at + i]);
        return value;
    };
    // The four bytes at 0x3C hold the offset of the PE signature; the machine field follows
    // directly after those four signature bytes.
    const std::optional<unsigned> header = field(0x3C, 4);
    const std::optional<unsigned> signature = header ? field(*header, 4) : std::nullopt;
    const std::optional<unsigned> machine = header ? field(*header + 4, 2) : std::nullopt;
    if (!signature || *signature != 0x4550 || !machine) // "PE\0\0"
        throw HarnessError("not a Windows program or DLL: " + WideToUtf8(path));
    switch (*machine)
    {
    case IMAGE_FILE_MACHINE_I386:
        return 32;
    case IMAGE_FILE_MACHINE_AMD64:
        return 64;
    default:
        throw HarnessError("neither a 32-bit nor a 64-bit x86 Windows file: " + WideToUtf8(path));
    }
}

REGSAM RegistryViewOf(const std::wstring& path)
{
    return ProgramBits(path) == 32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

std::wstring TypeLibPlatformOf(const std::wstring& path)
{
    return ProgramBits(path) == 32 ? L"win32" : L"win64";
}

} // namespace harness
