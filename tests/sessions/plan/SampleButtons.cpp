// The sample's buttons from its own resource header (a file of its own: both programs'
// headers define the same names).
#include "sample/resource.h"
#include "tests/sessions/plan/ProgramButtons.h"

namespace sessions
{

namespace
{
constexpr int kSampleButtonIds[] = {IDC_START_GET_FEATURE, IDC_STOP_GET_FEATURE, IDC_START_GET_TEMPLATE,
                                    IDC_STOP_GET_TEMPLATE, IDC_COMPARE_FINGER,   IDC_AUTO_OPEN_DEVICE,
                                    IDC_OPEN_SENSOR,       IDC_SELECT_MODEL,     IDC_CLOSE_DEVICE};
} // namespace

const ProgramButtons kSampleButtons{
    IDC_AUTO_OPEN_DEVICE, IDC_CLOSE_DEVICE,   IDC_START_GET_TEMPLATE, IDC_STOP_GET_TEMPLATE, IDC_START_GET_FEATURE,
    IDC_STOP_GET_FEATURE, IDC_COMPARE_FINGER, IDC_SELECT_MODEL,       IDC_OPEN_SENSOR,       kSampleButtonIds};

} // namespace sessions
