#pragma once
// The application object: the program's one CWinApp-derived global runs start-up.
//
// AfxWinMain calls InitInstance. FALSE ends the program after ExitInstance (a dialog
// program runs its dialog inside InitInstance); TRUE runs a plain message loop until
// WM_QUIT and then ExitInstance. A program's entry point is one line:
//   int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return AfxWinMain(); }
#include <windows.h>

#include "classlib/String.h"
#include "classlib/Wnd.h"

class CWinApp
{
public:
    // appName null: the program's file name without its extension.
    explicit CWinApp(const wchar_t* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop; ends at WM_QUIT and returns ExitInstance's result.
    virtual int Run();

    // Records the key under which settings would live; the programs keep none.
    void SetRegistryKey(const wchar_t* key) { m_strRegistryKey = key; }

    HINSTANCE m_hInstance = nullptr;
    CStringW m_strAppName;
    CStringW m_strRegistryKey;
    CWnd* m_pMainWnd = nullptr;
    int m_nExitCode = 0;
    bool m_bOleInitialized = false;
};

CWinApp* AfxGetApp() noexcept;
// The program's name: the application's, else the program file's name without extension.
CStringW AfxGetAppName();
HWND AfxGetMainWndHandle() noexcept;
// OLE for this thread (single-threaded apartment), uninitialised when the program ends.
BOOL AfxOleInit() noexcept;
// Start-up, message loop and ending of the program's one application object.
int AfxWinMain();

// The application message box: owner the main window, the program's name as caption,
// and the exclamation icon unless `type` names an icon.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK);
int AfxMessageBox(const char* text, UINT type = MB_OK);
