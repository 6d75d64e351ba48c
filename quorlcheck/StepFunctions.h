#pragma once
// Each step's check, one function each, in the order of the step table (Steps.cpp).
namespace quorlcheck
{

class ComponentUnderCheck;
class StepScope;

// Laid out by hand: clang-format's layout of this list is not stable from one run to the next.
// clang-format off
#define QUORLCHECK_STEP_FUNCTIONS(X)                                                                    \
    X(CheckClass) X(CheckInterfaces) X(CheckTypeLibrary) X(CheckEventInterface) X(CheckConnectionPoint) \
    X(CheckDeviceCount) X(CheckDeviceNames)                                                             \
    X(CheckCloseBeforeOpen) X(CheckStopWithoutStart) X(CheckEmptyComparison)                            \
    X(CheckAutomaticOpen) X(CheckDeviceDetails)                                                         \
    X(CheckEnrolment) X(CheckFeatureCapture) X(CheckSwipeImages) X(CheckEventThreads)                   \
    X(CheckMatch) X(CheckMismatch)                                                                      \
    X(CheckSampleClose) X(CheckOpenByModel) X(CheckTestProgramOpen)                                     \
    X(CheckCallTimings) X(CheckRelease) X(CheckUninitialise)
// clang-format on

#define QUORLCHECK_DECLARE_STEP(name) void name(ComponentUnderCheck& component, StepScope& scope);
QUORLCHECK_STEP_FUNCTIONS(QUORLCHECK_DECLARE_STEP)
#undef QUORLCHECK_DECLARE_STEP

} // namespace quorlcheck
