// TestVemraQuorl's buttons from its own resource header (a file of its own: both programs'
// headers define the same names).
#include "test/resource.h"
#include "tests/sessions/plan/ProgramButtons.h"

namespace sessions
{

namespace
{
constexpr int kTestButtonIds[] = {IDC_AUTO_OPEN_DEVICE, IDC_CLOSE_DEVICE, IDC_REG_FINGER, IDC_STOP_REG_FINGER,
                                  IDC_VERIFY_FINGER,    IDC_STOP_VERIFY,  IDC_VERIFY};
} // namespace

const ProgramButtons kTestButtons{IDC_AUTO_OPEN_DEVICE,
                                  IDC_CLOSE_DEVICE,
                                  IDC_REG_FINGER,
                                  IDC_STOP_REG_FINGER,
                                  IDC_VERIFY_FINGER,
                                  IDC_STOP_VERIFY,
                                  IDC_VERIFY,
                                  0,
                                  0,
                                  kTestButtonIds};

} // namespace sessions
