#pragma once
// IQuorlCtrl's 36 methods in vtable order, with their slots and parameters: the one list
// that the IDL is checked against (QuorlMethodsCheck.cpp: slot, name and parameter types)
// and from which the simulated reader's and the recorder's methods, the recorder's face and
// forwarding thunks, and the script format's method names and line shapes are made.
//
// CALLED(slot, name, result, params...): a method the programs call. result is Coded when
// a scenario's `result <name> <code>` line gives the code it answers, Plain otherwise. Each
// parameter is (direction, type, key): direction in, out (written through a pointer) or
// inout (the caller's array, read and written); type short, LONG or BSTR; key the name of
// its value in a script line. RESERVED(slot, name): a method whose parameters nobody knows.
// Slots count from the vtable's start, after IUnknown's 3 and IDispatch's 4.
// Plain tokens, so that C++ with or without the Windows headers and the thunks' assembly
// can all expand it.
#define QUORL_CTRL_METHODS(CALLED, RESERVED)                                                                           \
    CALLED(7, OpenDevice, Coded, (out, short, result))                                                                 \
    CALLED(8, CloseDevice, Coded, (out, short, result))                                                                \
    CALLED(9, StartGetFeature, Coded, (out, short, result))                                                            \
    CALLED(10, StopGetFeature, Coded, (out, short, result))                                                            \
    CALLED(11, StartGetTemplate, Coded, (out, short, result))                                                          \
    CALLED(12, StopGetTemplate, Coded, (out, short, result))                                                           \
    CALLED(13, GetSerialNumber, Plain, (out, BSTR, text))                                                              \
    RESERVED(14, Reserved08)                                                                                           \
    CALLED(15, GetDeviceCode, Plain, (out, short, value))                                                              \
    CALLED(16, GetPid, Plain, (out, LONG, value))                                                                      \
    CALLED(17, GetVid, Plain, (out, LONG, value))                                                                      \
    CALLED(18, QueryDeviceValue1, Plain, (out, short, value))                                                          \
    CALLED(19, QueryDeviceValue2, Plain, (out, short, value))                                                          \
    CALLED(20, AutoSelectDevice, Coded, (out, short, result))                                                          \
    CALLED(21, EnumDevices, Plain, (inout, short, codes), (out, short, count))                                         \
    CALLED(22, SelectDevice, Plain, (in, short, code))                                                                 \
    CALLED(23, GetSensorCount, Plain, (out, short, value))                                                             \
    CALLED(24, SetSensorIndex, Plain, (in, short, index))                                                              \
    CALLED(25, GetDeviceName, Plain, (in, short, code), (out, BSTR, text))                                             \
    CALLED(26, InitDevice, Coded, (out, short, result))                                                                \
    CALLED(27, UninitDevice, Coded, (out, short, result))                                                              \
    RESERVED(28, Reserved22)                                                                                           \
    RESERVED(29, Reserved23)                                                                                           \
    RESERVED(30, Reserved24)                                                                                           \
    RESERVED(31, Reserved25)                                                                                           \
    RESERVED(32, Reserved26)                                                                                           \
    RESERVED(33, Reserved27)                                                                                           \
    RESERVED(34, Reserved28)                                                                                           \
    CALLED(35, GetDeviceId, Plain, (out, BSTR, text))                                                                  \
    RESERVED(36, Reserved30)                                                                                           \
    CALLED(37, MatchTemplate, Plain, (in, BSTR, template), (in, BSTR, feature), (out, short, score))                   \
    RESERVED(38, Reserved32)                                                                                           \
    RESERVED(39, Reserved33)                                                                                           \
    RESERVED(40, Reserved34)                                                                                           \
    CALLED(41, OpenDeviceEx, Coded, (in, LONG, mode))                                                                  \
    CALLED(42, CloseDeviceEx, Plain)

// ---- Expanding a method's parameters (at most 3)

#define QUORL_CAT_(a, b) a##b
#define QUORL_CAT(a, b) QUORL_CAT_(a, b)
#define QUORL_COUNT_(_1, _2, _3, n, ...) n
// F applied to each parameter tuple, side by side or separated by commas.
#define QUORL_EACH(F, ...) __VA_OPT__(QUORL_CAT(QUORL_EACH_, QUORL_COUNT_(__VA_ARGS__, 3, 2, 1, 0))(F, __VA_ARGS__))
#define QUORL_EACH_1(F, a) F a
#define QUORL_EACH_2(F, a, b) F a F b
#define QUORL_EACH_3(F, a, b, c) F a F b F c
#define QUORL_LIST(F, ...) __VA_OPT__(QUORL_CAT(QUORL_LIST_, QUORL_COUNT_(__VA_ARGS__, 3, 2, 1, 0))(F, __VA_ARGS__))
#define QUORL_LIST_1(F, a) F a
#define QUORL_LIST_2(F, a, b) F a, F b
#define QUORL_LIST_3(F, a, b, c) F a, F b, F c

// The C++ type of a parameter (with the Windows headers): an out or inout one is a pointer.
#define QUORL_PARAM_TYPE(dir, type, key) QUORL_CAT(QUORL_PARAM_TYPE_, dir)(type)
#define QUORL_PARAM_TYPE_in(type) type
#define QUORL_PARAM_TYPE_out(type) type*
#define QUORL_PARAM_TYPE_inout(type) type*
// The parameter declared under its key's name (keys may be keywords: `template`).
#define QUORL_PARAM_DECL(dir, type, key) QUORL_PARAM_TYPE(dir, type, key) key##_
#define QUORL_PARAM_NAME(dir, type, key) key##_
// A method's parameter list: types only, or named after the keys.
#define QUORL_PARAM_TYPES(...) QUORL_LIST(QUORL_PARAM_TYPE, __VA_ARGS__)
#define QUORL_PARAM_DECLS(...) QUORL_LIST(QUORL_PARAM_DECL, __VA_ARGS__)
#define QUORL_PARAM_NAMES(...) QUORL_LIST(QUORL_PARAM_NAME, __VA_ARGS__)

#ifdef __cplusplus
#include <array>
#include <cstddef>
#include <string_view>

namespace quorl
{

enum class Direction
{
    In,
    Out,
    InOut
};
enum class ParamType
{
    Short,
    Long,
    Text
};

struct CtrlParam
{
    Direction direction;
    ParamType type;
    std::string_view key;
};

inline constexpr std::size_t kMaxCtrlParams = 3;

struct CtrlMethod
{
    unsigned slot;
    std::string_view name;
    bool reserved; // parameters unknown: never called by the programs, only forwarded
    bool coded;    // a scenario's `result` line gives the code it answers
    std::array<CtrlParam, kMaxCtrlParams> params;
    std::size_t paramCount;

    constexpr const CtrlParam* begin() const { return params.data(); }
    constexpr const CtrlParam* end() const { return params.data() + paramCount; }
};

// Every method by name, in slot order: kCtrlMethods[static_cast<size_t>(CtrlId::GetPid)].
enum class CtrlId : unsigned
{
#define QUORL_ID(slot, name, ...) name,
    QUORL_CTRL_METHODS(QUORL_ID, QUORL_ID)
#undef QUORL_ID
};

#define QUORL_DIRECTION_in Direction::In
#define QUORL_DIRECTION_out Direction::Out
#define QUORL_DIRECTION_inout Direction::InOut
#define QUORL_TYPE_short ParamType::Short
#define QUORL_TYPE_LONG ParamType::Long
#define QUORL_TYPE_BSTR ParamType::Text
#define QUORL_RESULT_Coded true
#define QUORL_RESULT_Plain false
#define QUORL_PARAM_ROW(dir, type, key) CtrlParam{QUORL_DIRECTION_##dir, QUORL_TYPE_##type, #key},
#define QUORL_ROW_CALLED(slot, name, result, ...)                                                                      \
    CtrlMethod{slot,                                                                                                   \
               #name,                                                                                                  \
               false,                                                                                                  \
               QUORL_RESULT_##result,                                                                                  \
               {QUORL_EACH(QUORL_PARAM_ROW, __VA_ARGS__)},                                                             \
               0 __VA_OPT__(+QUORL_COUNT_(__VA_ARGS__, 3, 2, 1, 0))},
#define QUORL_ROW_RESERVED(slot, name) CtrlMethod{slot, #name, true, false, {}, 0},
inline constexpr CtrlMethod kCtrlMethods[] = {QUORL_CTRL_METHODS(QUORL_ROW_CALLED, QUORL_ROW_RESERVED)};
#undef QUORL_ROW_CALLED
#undef QUORL_ROW_RESERVED
#undef QUORL_RESULT_Coded
#undef QUORL_RESULT_Plain
#undef QUORL_PARAM_ROW
#undef QUORL_DIRECTION_in
#undef QUORL_DIRECTION_out
#undef QUORL_DIRECTION_inout
#undef QUORL_TYPE_short
#undef QUORL_TYPE_LONG
#undef QUORL_TYPE_BSTR

inline constexpr std::size_t kCtrlMethodCount = std::size(kCtrlMethods);
inline constexpr unsigned kFirstCtrlSlot = 7; // after IUnknown's and IDispatch's methods
inline constexpr unsigned kCtrlSlots = kFirstCtrlSlot + 36;

// The table's slots follow one another, so that a vtable made in its order puts every
// method at its slot.
constexpr bool SlotsInOrder()
{
    for (std::size_t i = 0; i < kCtrlMethodCount; ++i)
        if (kCtrlMethods[i].slot != kFirstCtrlSlot + i)
            return false;
    return kCtrlMethodCount == kCtrlSlots - kFirstCtrlSlot;
}
static_assert(SlotsInOrder(), "QUORL_CTRL_METHODS must list slots 7 to 42 in order");

// A method's keys name each of its values once in a script line, beside its status.
constexpr bool KeysDistinct(const CtrlMethod& method)
{
    for (const CtrlParam& a : method)
    {
        if (a.key == "status")
            return false;
        for (const CtrlParam* b = &a + 1; b != method.end(); ++b)
            if (a.key == b->key)
                return false;
    }
    return true;
}

constexpr bool AllKeysDistinct()
{
    for (const CtrlMethod& method : kCtrlMethods)
        if (!KeysDistinct(method))
            return false;
    return true;
}
static_assert(AllKeysDistinct(), "QUORL_CTRL_METHODS: a method uses a script key twice, or `status`");

constexpr const CtrlMethod& MethodOf(CtrlId id)
{
    return kCtrlMethods[static_cast<std::size_t>(id)];
}

// The method at a slot; null outside IQuorlCtrl's own methods.
constexpr const CtrlMethod* MethodAtSlot(unsigned slot)
{
    return slot >= kFirstCtrlSlot && slot < kCtrlSlots ? &kCtrlMethods[slot - kFirstCtrlSlot] : nullptr;
}

// The method of that name; null for none.
constexpr const CtrlMethod* FindMethod(std::string_view name)
{
    for (const CtrlMethod& method : kCtrlMethods)
        if (method.name == name)
            return &method;
    return nullptr;
}

constexpr CtrlId IdOf(const CtrlMethod& method)
{
    return static_cast<CtrlId>(&method - kCtrlMethods);
}

// Names one method in a type, for code written per method: its name cannot disagree
// with the method it stands for.
template <CtrlId Id> struct Called
{
    static constexpr CtrlId id = Id;
    static constexpr std::string_view name = MethodOf(Id).name;
};

} // namespace quorl
#endif
