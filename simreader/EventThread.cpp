#include "simreader/EventThread.h"
#include "classlib/Caught.h"

namespace simreader
{

EventThread::EventThread() noexcept
    : m_workReady(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_workDone(::CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
    if (m_workReady && m_workDone)
        m_thread.reset(::CreateThread(nullptr, 0, Main, this, 0, nullptr));
}

EventThread::~EventThread()
{
    if (!m_thread)
        return;
    m_work = nullptr;
    ::SetEvent(m_workReady.get());
    ::WaitForSingleObject(m_thread.get(), INFINITE);
}

void EventThread::Run(const std::function<void()>& work) noexcept
{
    // A pointer is enough, because Run waits for the work to finish before it returns.
    m_work = &work;
    ::SetEvent(m_workReady.get());
    WaitForWork();
}

void EventThread::WaitForWork() const noexcept
{
    const HANDLE done = m_workDone.get();
    while (::MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1)
    {
        // Delivers the messages sent to this thread's windows, and nothing else.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

DWORD WINAPI EventThread::Main(void* param) noexcept
{
    auto& self = *static_cast<EventThread*>(param);
    while (::WaitForSingleObject(self.m_workReady.get(), INFINITE) == WAIT_OBJECT_0 && self.m_work)
    {
        try
        {
            (*self.m_work)();
        }
        catch (...)
        {
            ReportCaught("event thread");
        }
        ::SetEvent(self.m_workDone.get());
    }
    return 0;
}

} // namespace simreader
