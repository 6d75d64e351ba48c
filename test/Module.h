#pragma once
// The program's COM module: it serves no class; its registry script writes its application
// identifier, and a type library beside the program is registered with it.
#include "classlib/AtlModule.h"

class CTestVemraQuorlModule : public CAtlMfcModule
{
public:
    CTestVemraQuorlModule();
};

extern CTestVemraQuorlModule _AtlModule;
