// TestVemraQuorl: open automatically, enrol and capture (each ending in the Finger Data
// dialog), compare.
#include "demo/Tour.h"

#include "test/resource.h"

namespace demo
{

namespace
{

constexpr TourStep kSteps[] = {
    {IDC_AUTO_OPEN_DEVICE, L"Device info:"},
    {IDC_REG_FINGER, L"Reg Template Successfully!", true},
    {IDC_VERIFY_FINGER, L"Got a feature Successfully to verify", true},
    {IDC_VERIFY, L"time Spend:"},
};

} // namespace

const Tour kTestTour{L"test", IDC_LOG, IDC_IMAGE, kSteps};

} // namespace demo
