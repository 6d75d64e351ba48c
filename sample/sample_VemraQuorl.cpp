#include "sample/sample_VemraQuorl.h"

#include <commctrl.h>

#include "classlib/CommandLine.h"
#include "sample/Module.h"
#include "sample/Registration.h"
#include "sample/sample_VemraQuorlDlg.h"

Csample_VemraQuorlApp theApp;

BOOL Csample_VemraQuorlApp::InitInstance()
{
    // 1. OLE for this thread; a failure shows later, when the component cannot be created.
    AfxOleInit();

    // 2. Common controls.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    // 3. The base start-up.
    CWinApp::InitInstance();

    // 4. The command line's registration switches may end start-up here.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (const std::optional<BOOL> result = RunRegistrationSwitches(cmdInfo))
        return *result;

    // 5. The settings key (no settings are kept under it).
    SetRegistryKey(L"应用程序向导生成的本地应用程序");

    // 6. The main dialog, modally; its result is not used.
    Csample_VemraQuorlDlg dlg;
    RunMainDialog(dlg);

    // 7. The program ends without a message loop.
    return FALSE;
}

int Csample_VemraQuorlApp::ExitInstance()
{
    _AtlModule.RevokeClassObjects();
    return CWinApp::ExitInstance();
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return AfxWinMain();
}
