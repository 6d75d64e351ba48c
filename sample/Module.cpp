#include "sample/Module.h"

namespace
{
// {73DC804D-4EDB-4D21-8496-D5CB6DE853BD}
constexpr GUID kAppId = {0x73DC804D, 0x4EDB, 0x4D21, {0x84, 0x96, 0xD5, 0xCB, 0x6D, 0xE8, 0x53, 0xBD}};
} // namespace

// The program serves no COM class.
Csample_VemraQuorlModule::Csample_VemraQuorlModule() : CAtlMfcModule(kAppId) {}

Csample_VemraQuorlModule _AtlModule;
