#pragma once
// A thread of the object's own that calls the event sinks when a scenario says
// `event_thread other`: the fault of a component that fires from a worker thread without
// marshalling. The creating thread still keeps the time and hands each firing over, waiting
// for it to finish, so that only one thread works on the object at a time.
#include "classlib/Handle.h"

#include <functional>

namespace simreader
{

class EventThread
{
public:
    // Starts the thread.
    EventThread() noexcept;
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;
    // Only while no Run is in progress.
    ~EventThread();

    // Whether the thread could be started.
    explicit operator bool() const noexcept { return static_cast<bool>(m_thread); }

    // Only when started: runs work on the thread and returns when it is done. Meanwhile the calling thread
    // handles the messages other threads send it (not the posted ones): work that sends to
    // its windows, as an event handler that updates a dialog does, goes on.
    void Run(const std::function<void()>& work) noexcept;

private:
    static DWORD WINAPI Main(void* self) noexcept;
    void WaitForWork() const noexcept;

    UniqueKernelHandle m_workReady;
    UniqueKernelHandle m_workDone;
    UniqueKernelHandle m_thread;
    const std::function<void()>* m_work = nullptr; // null with m_workReady set: stop
};

} // namespace simreader
