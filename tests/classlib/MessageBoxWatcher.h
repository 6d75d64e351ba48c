#pragma once
// Waits on a thread of its own for a message box of this process, records what it
// shows and closes it with OK, so that code under test may show one and go on.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct SeenMessageBox
{
    bool seen = false;
    std::wstring caption;
    std::wstring text;
    HWND owner = nullptr;
    bool hasIcon = false;
};

class MessageBoxWatcher
{
public:
    // `exclude`: dialogs of the test itself that are not the message box.
    explicit MessageBoxWatcher(HWND exclude = nullptr);
    explicit MessageBoxWatcher(std::vector<HWND> exclude);
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;
    ~MessageBoxWatcher();

    // What the box showed. Called once the code that may show a (modal) box has returned:
    // a box it showed has been seen and closed by then, so the watcher stops looking.
    const SeenMessageBox& Result();

private:
    void Watch();

    std::vector<HWND> m_exclude;
    SeenMessageBox m_result;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
