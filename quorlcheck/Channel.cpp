// The worker's pipe writes.
#include "quorlcheck/Channel.h"

#include <cstdio>

namespace quorlcheck
{
namespace
{

bool WriteAll(HANDLE pipe, const char* bytes, DWORD size) noexcept
{
    while (size > 0)
    {
        DWORD written = 0;
        if (!::WriteFile(pipe, bytes, size, &written, nullptr) || written == 0)
            return false;
        bytes += written;
        size -= written;
    }
    return true;
}

} // namespace

void Channel::Send(const wire::Message& message)
{
    const std::string line = wire::Encode(message);
    if (!WriteAll(m_pipe, line.data(), static_cast<DWORD>(line.size())))
        ::ExitProcess(kFrontGone);
}

void Channel::SendCrash(HANDLE pipe, DWORD code) noexcept
{
    char line[32];
    // The line is 5 + 1 + 8 + 1 = 15 characters, well within the array.
    const int size = std::snprintf(line, sizeof line, "crash\t%08lX\n", static_cast<unsigned long>(code));
    if (size > 0)
        WriteAll(pipe, line, static_cast<DWORD>(size));
}

} // namespace quorlcheck
