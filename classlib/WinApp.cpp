#include "classlib/WinApp.h"

#include <ole2.h>

#include <string>

#include "classlib/Dialog.h"
#include "classlib/ModulePath.h"

namespace
{
CWinApp* g_app = nullptr;

CStringW ProgramFileTitle()
{
    const std::wstring path = ProgramPath();
    std::wstring_view name = path;
    if (const auto slash = name.find_last_of(L"\\/"); slash != name.npos)
        name.remove_prefix(slash + 1);
    // The folders are already gone, so only a dot in the file name counts: "C:\v1.2\tool.exe"
    // gives "tool".
    if (const auto dot = name.rfind(L'.'); dot != name.npos)
        name = name.substr(0, dot);
    return CStringW(name);
}

UINT WithDefaultIcon(UINT type) noexcept
{
    return (type & MB_ICONMASK) ? type : type | MB_ICONEXCLAMATION;
}
} // namespace

CWinApp::CWinApp(const wchar_t* appName) : m_strAppName(appName)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // A later object may have taken over the registration, which must then survive this one's
    // destruction.
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return m_nExitCode;
}

void CWinApp::RunMainDialog(CDialog& dialog)
{
    // Set before the modal loop starts, so that boxes raised while the dialog runs find their
    // owner; cleared afterwards because the dialog may not outlive this call.
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
}

int CWinApp::Run()
{
    // The generic functions: this library is built once per character set.
    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 on an error, and both end the loop.
    while (::GetMessage(&msg, nullptr, 0, 0) > 0)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    m_nExitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

CWinApp* AfxGetApp() noexcept
{
    return g_app;
}

template <> CStringW AfxGetAppName<wchar_t>()
{
    if (g_app && !g_app->m_strAppName.IsEmpty())
        return g_app->m_strAppName;
    return ProgramFileTitle();
}

template <> CStringA AfxGetAppName<char>()
{
    return ToAnsi(AfxGetAppName<wchar_t>().view());
}

HWND AfxGetMainWndHandle() noexcept
{
    return g_app && g_app->m_pMainWnd ? g_app->m_pMainWnd->m_hWnd : nullptr;
}

HWND AfxGetDefaultOwner() noexcept
{
    const HWND main = AfxGetMainWndHandle();
    return main ? ::GetLastActivePopup(main) : nullptr;
}

BOOL AfxOleInit() noexcept
{
    const bool ok = SUCCEEDED(::OleInitialize(nullptr));
    // S_FALSE, meaning OLE was already initialised on this thread, also counts as success and also
    // needs a matching OleUninitialize.
    if (ok && g_app)
        g_app->m_bOleInitialized = true;
    return ok;
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = ::GetModuleHandleW(nullptr);
    if (app->m_strAppName.IsEmpty())
        app->m_strAppName = ProgramFileTitle();
    // Run ends by calling ExitInstance itself, so it is called directly only when InitInstance
    // returns FALSE. OLE is closed after either path, leaving it usable during ExitInstance.
    const int result = app->InitInstance() ? app->Run() : app->ExitInstance();
    if (app->m_bOleInitialized)
        ::OleUninitialize();
    return result;
}

int AfxMessageBox(const wchar_t* text, UINT type)
{
    return ::MessageBoxW(AfxGetDefaultOwner(), text, AfxGetAppName<wchar_t>(), WithDefaultIcon(type));
}

int AfxMessageBox(const char* text, UINT type)
{
    return ::MessageBoxA(AfxGetDefaultOwner(), text, AfxGetAppName<char>(), WithDefaultIcon(type));
}
