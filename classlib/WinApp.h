#pragma once
// The application object: the program's one CWinApp-derived global runs start-up.
//
// AfxWinMain calls InitInstance. FALSE ends the program after ExitInstance (a dialog
// program runs its dialog inside InitInstance); TRUE runs a plain message loop until
// WM_QUIT and then ExitInstance. A program's entry point is one line:
//   int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return AfxWinMain(); }
// (an ANSI program's: WinMain with LPSTR, linked without -municode).
//
// The library comes in two builds of the same sources, one per character set: `classlib`
// for Unicode programs and `classlib_ansi` for ANSI ones; each gives its program the
// matching UNICODE setting. Windows are Unicode or ANSI from their creation, so the
// dialogs and the message loop follow the build; functions that take or give text have
// wide and char forms (overloads, or a character-type template whose default is TCHAR).
#include <windows.h>

#include "classlib/String.h"
#include "classlib/Wnd.h"

class CDialog;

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
    // The message loop, in the program's character set; ends at WM_QUIT and returns
    // ExitInstance's result.
    virtual int Run();

    // Runs `dialog` modally as the program's main window (the default owner of its boxes
    // and dialogs); its result is not used.
    void RunMainDialog(CDialog& dialog);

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
// In the program's character set; AfxGetAppName<char>() or <wchar_t>() asks for one (the
// ANSI name is in the ANSI code page).
template <class C = TCHAR> CStringT<C> AfxGetAppName();
template <> CStringW AfxGetAppName<wchar_t>();
template <> CStringA AfxGetAppName<char>();
HWND AfxGetMainWndHandle() noexcept;
// The owner of a modal dialog or message box started without a parent window: the
// application's main window, or its last active pop-up while one is open (so a box raised
// inside an about box belongs to that box, not to the disabled main window). None while
// the main window has no window (the main dialog itself being started).
HWND AfxGetDefaultOwner() noexcept;
// OLE for this thread (single-threaded apartment), uninitialised when the program ends.
BOOL AfxOleInit() noexcept;
// Start-up, message loop and ending of the program's one application object.
int AfxWinMain();

// The application message box: owner AfxGetDefaultOwner(), the program's name as caption,
// and the exclamation icon unless `type` names an icon.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK);
int AfxMessageBox(const char* text, UINT type = MB_OK);
