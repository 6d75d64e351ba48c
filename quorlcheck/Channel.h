#pragma once
// The worker's end of the pipe to the front process: one line per message, written at once,
// so that whatever the worker said before it crashed has reached the front.
#include <windows.h>

#include <string>

#include "quorlcheck/Wire.h"

namespace quorlcheck
{

class Channel
{
public:
    // The worker's exit code when the front process no longer reads its lines.
    static constexpr UINT kFrontGone = 0x51C0;

    explicit Channel(HANDLE pipe) noexcept : m_pipe(pipe) {}
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Sends one message; a front that has gone ends the worker (nobody would read it).
    void Send(const wire::Message& message);
    void Send(wire::Tag tag, std::initializer_list<std::string> fields) { Send(wire::Message{tag, fields}); }

    // The worker's last words from the unhandled-exception filter: a crash line written without
    // allocating (the heap may be what broke).
    static void SendCrash(HANDLE pipe, DWORD code) noexcept;

private:
    HANDLE m_pipe;
};

} // namespace quorlcheck
