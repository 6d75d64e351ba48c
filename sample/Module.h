#pragma once
// The program's COM module: it serves no class, but it has an application identifier
// and a type library of its own, which the registration switches write and remove.
#include "classlib/AtlModule.h"

class Csample_VemraQuorlModule : public CAtlMfcModule
{
public:
    // The registry script in registration.rc (type "REGISTRY"). The type library is
    // resource 1 of type "TYPELIB" there, where LoadTypeLib looks first.
    static constexpr UINT kRegistryScriptId = 103;

    Csample_VemraQuorlModule();
};

extern Csample_VemraQuorlModule _AtlModule;
