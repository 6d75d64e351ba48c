#pragma once
// Waits on a thread of its own for a message box of this process, records what it
// shows and closes it with OK, so that code under test may show one and go on.
#include <windows.h>

#include <string>
#include <thread>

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
    // `exclude`: a dialog of the test itself that is not the message box.
    explicit MessageBoxWatcher(HWND exclude = nullptr);
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;
    ~MessageBoxWatcher();

    // What the box showed; waits for the watcher to finish (at most a few seconds).
    const SeenMessageBox& Result();

private:
    void Watch();

    HWND m_exclude;
    SeenMessageBox m_result;
    std::thread m_thread;
};
