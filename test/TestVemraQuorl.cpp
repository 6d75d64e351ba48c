#include "test/TestVemraQuorl.h"

#include <objbase.h>

#include "classlib/CommandLine.h"
#include "test/Module.h"
#include "test/Registration.h"
#include "test/TestVemraQuorlDlg.h"

BOOL CTestVemraQuorlApp::InitInstance()
{
    if (!InitComModule())
        return FALSE;

    // Started by COM: the program serves no class, so nothing would ever end such a run;
    // it ends at once instead of waiting in a message loop.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return FALSE;

    CTestVemraQuorlDlg dlg;
    RunMainDialog(dlg);
    // No message loop of the application's own: the program ends with its dialog.
    return FALSE;
}

BOOL CTestVemraQuorlApp::InitComModule()
{
    m_bModuleReady = TRUE;
    if (FAILED(::CoInitialize(nullptr)))
    {
        m_bModuleReady = FALSE;
        return FALSE;
    }

    const RegistrationSwitch registration = FindRegistrationSwitch(::GetCommandLineA());
    if (registration != RegistrationSwitch::None)
    {
        // Silent: the exit code alone tells an installer whether a step failed.
        const HRESULT hr = RunRegistrationSwitch(registration);
        m_nExitCode = FAILED(hr) ? hr : 0;
        m_bModuleReady = FALSE;
        ::CoUninitialize();
        return FALSE;
    }

    _AtlModule.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE);
    return TRUE;
}

int CTestVemraQuorlApp::ExitInstance()
{
    if (m_bModuleReady)
    {
        _AtlModule.RevokeClassObjects();
        ::CoUninitialize();
        m_bModuleReady = FALSE; // undone once
    }
    return CWinApp::ExitInstance();
}
