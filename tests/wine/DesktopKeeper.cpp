// Holds a Wine session's desktop open while the session lasts. Wine ends the desktop's
// explorer a second after the last program that used the desktop has ended, so each test
// program would otherwise wait for a new one to start (and its start costs CPU time the
// other sessions need). A message-only window makes this program a user of the desktop
// without anything on the screen; it ends with the session's wineserver.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    if (!::CreateWindowExW(0, L"STATIC", L"desktop keeper", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
        return 1;
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&message);
    return 0;
}
