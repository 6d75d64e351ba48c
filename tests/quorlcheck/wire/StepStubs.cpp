// The checker's step functions as stubs: the native tests use its step table (Steps.cpp),
// whose functions run only in the Windows worker.
#include "quorlcheck/StepFunctions.h"

namespace quorlcheck
{

#define QUORLCHECK_STUB_STEP(name)                                                                                     \
    void name(ComponentUnderCheck&, StepScope&) {}
QUORLCHECK_STEP_FUNCTIONS(QUORLCHECK_STUB_STEP)
#undef QUORLCHECK_STUB_STEP

} // namespace quorlcheck
