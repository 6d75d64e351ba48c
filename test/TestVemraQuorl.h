#pragma once
// The application object of TestVemraQuorl: start-up sets up COM, acts on a
// self-registration switch, or runs the main dialog.
#include "classlib/WinApp.h"

class CTestVemraQuorlApp : public CWinApp
{
public:
    CTestVemraQuorlApp() = default;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // COM for this thread and the module; FALSE when the program is to end at once (COM
    // could not start, or a registration switch was handled).
    BOOL InitComModule();

    // COM was started and the module set up; ExitInstance takes them down.
    BOOL m_bModuleReady = FALSE;
};
