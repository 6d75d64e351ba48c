#include "test/Module.h"

namespace
{
// {CC0AD8DB-636D-4493-BE2A-AAC03162619C}
constexpr GUID kAppId = {0xCC0AD8DB, 0x636D, 0x4493, {0xBE, 0x2A, 0xAA, 0xC0, 0x31, 0x62, 0x61, 0x9C}};
} // namespace

// The program serves no COM class.
CTestVemraQuorlModule::CTestVemraQuorlModule() : CAtlMfcModule(kAppId) {}

CTestVemraQuorlModule _AtlModule;
