#include "sample/Registration.h"

#include "classlib/CommandLine.h"
#include "sample/Module.h"

std::optional<BOOL> RunRegistrationSwitches(const CCommandLineInfo& cmdInfo)
{
    if (FAILED(_AtlModule.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE)))
        return FALSE;

    // Started by COM: nothing to show; the message loop runs until the program is told to quit.
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return TRUE;

    // The per-user flag is not passed on: both forms go to HKEY_CLASSES_ROOT and to the
    // machine-wide type-library registration.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::AppUnregister)
    {
        _AtlModule.UpdateRegistryFromResource(Csample_VemraQuorlModule::kRegistryScriptId, false);
        _AtlModule.UnregisterServer(true);
        return FALSE;
    }
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::AppRegister)
    {
        _AtlModule.UpdateRegistryFromResource(Csample_VemraQuorlModule::kRegistryScriptId, true);
        _AtlModule.RegisterServer(true);
        return FALSE;
    }
    return std::nullopt;
}
