#pragma once
// The application object of sample_VemraQuorl: start-up runs the main dialog.
#include "classlib/WinApp.h"

class Csample_VemraQuorlApp : public CWinApp
{
public:
    Csample_VemraQuorlApp() = default;

    BOOL InitInstance() override;
    int ExitInstance() override;
};

extern Csample_VemraQuorlApp theApp;
