// The step table.
#include "quorlcheck/Steps.h"

#include "quorlcheck/StepFunctions.h"

namespace quorlcheck
{
namespace
{

constexpr StepDef kSteps[] = {
    {"identity.class", "Identity", "the class is created in-process", kNothing, CheckClass},
    {"identity.interfaces", "Identity", "IQuorlCtrl, IDispatch and IConnectionPointContainer answer", kComponent,
     CheckInterfaces},
    {"identity.typelib", "Identity",
     "type library VemraQuorlLib 1.x agrees with IQuorlCtrl (called slots by type, others by place)", kComponent,
     CheckTypeLibrary},
    {"identity.events", "Identity", "the type library's events 8, 9 and 10 have the programs' parameters", kComponent,
     CheckEventInterface},
    {"identity.connection_point", "Identity", "a sink connects to _IQuorlCtrlEvents as the programs connect",
     kComponent, CheckConnectionPoint},
    {"enumeration.count", "Enumeration", "the count as the programs read it, nothing written beyond 256 codes",
     kComponent, CheckDeviceCount},
    {"enumeration.names", "Enumeration", "each listed code's name, as the programs show it", kComponent,
     CheckDeviceNames},
    {"wrong_order.close_before_open", "Wrong order", "closing before opening answers without harm", kComponent,
     CheckCloseBeforeOpen},
    {"wrong_order.stop_without_start", "Wrong order", "stopping without a start answers without harm", kComponent,
     CheckStopWithoutStart},
    {"wrong_order.empty_texts", "Wrong order", "comparing two empty texts is no match", kComponent,
     CheckEmptyComparison},
    {"opening.automatic", "Opening", "AutoSelectDevice and OpenDeviceEx(1), as the sample opens", kComponent,
     CheckAutomaticOpen},
    {"opening.details", "Opening", "the device details the programs log", kOpenReader, CheckDeviceDetails},
    {"enrolment.template", "Enrolment", "StartGetTemplate, swipes, then OnTemplateReady", kEventsAndReader,
     CheckEnrolment},
    {"capture.feature", "Capture", "StartGetFeature, a swipe, then OnFeatureReady", kEventsAndReader,
     CheckFeatureCapture},
    {"images.swipes", "Images", "every image's length, size and text agree; saved as the programs save it", kNothing,
     CheckSwipeImages},
    {"threads.events", "Threads", "events arrive on the connecting thread, through its message loop", kNothing,
     CheckEventThreads},
    {"comparison.match", "Comparison", "the template matches the feature", kComponent, CheckMatch},
    {"comparison.mismatch", "Comparison", "the template does not match what is no feature of its finger", kComponent,
     CheckMismatch},
    {"closing.sample", "Closing", "CloseDeviceEx, as the sample closes", kOpenReader, CheckSampleClose},
    {"opening.by_model", "Opening", "SelectDevice, InitDevice, GetSensorCount, SetSensorIndex, OpenDeviceEx(1)",
     kComponent, CheckOpenByModel},
    {"opening.test_program", "Opening", "AutoSelectDevice, InitDevice, OpenDevice, as TestVemraQuorl opens and closes",
     kComponent, CheckTestProgramOpen},
    {"timings.calls", "Timings", "no call keeps the programs' window waiting", kNothing, CheckCallTimings},
    {"closing.release", "Closing", "the object is gone after the last release", kComponent, CheckRelease},
    {"closing.uninitialise", "Closing", "COM uninitialises", kNothing, CheckUninitialise},
};

} // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it and the string views in its rows. Needs flags contain what they build on: kEventsAndReader is
// 2 | 4 | 1 = 7, so testing for kComponent also succeeds on it.
std::span<const StepDef> AllSteps() noexcept
{
    return kSteps;
}

std::size_t IndexOfStep(std::span<const StepDef> steps, std::string_view id) noexcept
{
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].id == id)
            return i;
    return steps.size();
}

} // namespace quorlcheck
