// The IDL checked against QUORL_CTRL_METHODS, slot by slot: widl's C vtable structure gives
// each method's position, which the C++ interface does not. Two methods of the same
// signature swapped in the IDL fail here, naming the slot.
#define CINTERFACE
#include "VemraQuorl.h"
#include "component/QuorlMethods.h"

#include <cstddef>

#define QUORL_CHECK_SLOT(slot, name, ...)                                          \
    static_assert(offsetof(IQuorlCtrlVtbl, name) == (slot) * sizeof(void*),        \
                  "IQuorlCtrl vtable slot " #slot " is not " #name " in VemraQuorl.idl");
QUORL_CTRL_METHODS(QUORL_CHECK_SLOT, QUORL_CHECK_SLOT)
#undef QUORL_CHECK_SLOT

static_assert(sizeof(IQuorlCtrlVtbl) == quorl::kCtrlSlots * sizeof(void*),
              "VemraQuorl.idl gives IQuorlCtrl methods that QUORL_CTRL_METHODS does not list");
