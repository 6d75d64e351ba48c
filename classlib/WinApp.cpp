#include "classlib/WinApp.h"

#include <ole2.h>

#include <string>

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

int CWinApp::Run()
{
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_nExitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

CWinApp* AfxGetApp() noexcept
{
    return g_app;
}

CStringW AfxGetAppName()
{
    if (g_app && !g_app->m_strAppName.IsEmpty())
        return g_app->m_strAppName;
    return ProgramFileTitle();
}

HWND AfxGetMainWndHandle() noexcept
{
    return g_app && g_app->m_pMainWnd ? g_app->m_pMainWnd->m_hWnd : nullptr;
}

BOOL AfxOleInit() noexcept
{
    const bool ok = SUCCEEDED(::OleInitialize(nullptr));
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
    const int result = app->InitInstance() ? app->Run() : app->ExitInstance();
    if (app->m_bOleInitialized)
        ::OleUninitialize();
    return result;
}

int AfxMessageBox(const wchar_t* text, UINT type)
{
    return ::MessageBoxW(AfxGetMainWndHandle(), text, AfxGetAppName(), WithDefaultIcon(type));
}

int AfxMessageBox(const char* text, UINT type)
{
    return ::MessageBoxA(AfxGetMainWndHandle(), text, ToAnsi(AfxGetAppName().view()), WithDefaultIcon(type));
}
