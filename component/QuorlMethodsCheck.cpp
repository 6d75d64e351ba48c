// The IDL checked against QUORL_CTRL_METHODS, method by method: widl's C vtable structure
// gives each method's position and its exact signature, which the C++ interface does not
// (a C++ override only finds a method of that name somewhere). A method renamed, moved or
// given other parameter types in one of the two and not the other fails here, naming it.
#define CINTERFACE
#include "VemraQuorl.h"
#include "component/QuorlMethods.h"

#include <cstddef>
#include <type_traits>

namespace
{

// The vtable member a method should be, and whether it is there (so that a missing one is
// reported by name rather than by the checks that would read it).
#define QUORL_CHECK_CALLED(slot, name, result, ...)                                                                    \
    using Expected##name = HRESULT(STDMETHODCALLTYPE*)(IQuorlCtrl * __VA_OPT__(, QUORL_PARAM_TYPES(__VA_ARGS__)));     \
    QUORL_CHECK_METHOD(slot, name, Expected##name)
#define QUORL_CHECK_RESERVED(slot, name)                                                                               \
    using Expected##name = HRESULT(STDMETHODCALLTYPE*)(IQuorlCtrl*);                                                   \
    QUORL_CHECK_METHOD(slot, name, Expected##name)
#define QUORL_CHECK_METHOD(slot, name, Expected)                                                                       \
    template <class Vtbl>                                                                                              \
    concept Has##name = requires                                                                                       \
    {                                                                                                                  \
        &Vtbl::name;                                                                                                   \
    };                                                                                                                 \
    template <class Vtbl> constexpr bool name##AtSlot()                                                                \
    {                                                                                                                  \
        if constexpr (Has##name<Vtbl>)                                                                                 \
            return offsetof(Vtbl, name) == (slot) * sizeof(void*);                                                     \
        return true;                                                                                                   \
    }                                                                                                                  \
    template <class Vtbl> constexpr bool name##Typed()                                                                 \
    {                                                                                                                  \
        if constexpr (Has##name<Vtbl>)                                                                                 \
            return std::is_same_v<decltype(Vtbl::name), Expected>;                                                     \
        return true;                                                                                                   \
    }                                                                                                                  \
    static_assert(Has##name<IQuorlCtrlVtbl>, "IQuorlCtrl method " #name " is missing from VemraQuorl.idl");            \
    static_assert(name##AtSlot<IQuorlCtrlVtbl>(),                                                                      \
                  "IQuorlCtrl vtable slot " #slot " is not " #name " in VemraQuorl.idl");                              \
    static_assert(name##Typed<IQuorlCtrlVtbl>(),                                                                       \
                  "IQuorlCtrl method " #name                                                                           \
                  ": its parameter types in VemraQuorl.idl differ from QUORL_CTRL_METHODS");
QUORL_CTRL_METHODS(QUORL_CHECK_CALLED, QUORL_CHECK_RESERVED)
#undef QUORL_CHECK_CALLED
#undef QUORL_CHECK_RESERVED
#undef QUORL_CHECK_METHOD

static_assert(sizeof(IQuorlCtrlVtbl) == quorl::kCtrlSlots * sizeof(void*),
              "VemraQuorl.idl gives IQuorlCtrl methods that QUORL_CTRL_METHODS does not list");

} // namespace
