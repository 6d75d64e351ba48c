#include "sample/Registration.h"

#include "classlib/CommandLine.h"
#include "classlib/WinApp.h"
#include "sample/Module.h"

std::optional<BOOL> RunRegistrationSwitches(const CCommandLineInfo& cmdInfo)
{
    if (FAILED(_AtlModule.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE)))
        return FALSE;

    // Started by COM: nothing to show; the message loop runs until the program is told to quit.
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return TRUE;

    // The per-user flag is not passed on: both forms go to HKEY_CLASSES_ROOT and to the
    // machine-wide type-library registration. Nothing is shown; the exit code is the first
    // failed step's result (0 when every step succeeded), for an installer to check.
    const bool unregister = cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister;
    if (!unregister && cmdInfo.m_nShellCommand != CCommandLineInfo::AppRegister)
        return std::nullopt;
    const HRESULT hr =
        _AtlModule.UpdateRegistration(Csample_VemraQuorlModule::kRegistryScriptId, !unregister, TypeLibUse::Required);
    AfxGetApp()->m_nExitCode = FAILED(hr) ? hr : 0;
    return FALSE;
}
