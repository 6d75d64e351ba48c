#pragma once
// IQuorlCtrl's 36 methods in vtable order, with their slots: the reference that the IDL is
// checked against slot by slot (QuorlMethodsCheck.cpp) and that the recorder's face, its
// forwarding thunks and the script's method names are made from.
//
// CALLED(slot, name, answer): a method the programs call; answer says what it writes
// besides its status (quorl::Answer). RESERVED(slot, name): a method whose parameters
// nobody knows. Slots count from the vtable's start, after IUnknown's 3 and IDispatch's 4.
// Plain tokens, so that C, C++ and the thunks' assembly can all expand it.
#define QUORL_CTRL_METHODS(CALLED, RESERVED) \
    CALLED(7, OpenDevice, Result)            \
    CALLED(8, CloseDevice, Result)           \
    CALLED(9, StartGetFeature, Result)       \
    CALLED(10, StopGetFeature, Result)       \
    CALLED(11, StartGetTemplate, Result)     \
    CALLED(12, StopGetTemplate, Result)      \
    CALLED(13, GetSerialNumber, Text)        \
    RESERVED(14, Reserved08)                 \
    CALLED(15, GetDeviceCode, Value)         \
    CALLED(16, GetPid, Value)                \
    CALLED(17, GetVid, Value)                \
    CALLED(18, QueryDeviceValue1, Value)     \
    CALLED(19, QueryDeviceValue2, Value)     \
    CALLED(20, AutoSelectDevice, Result)     \
    CALLED(21, EnumDevices, Codes)           \
    CALLED(22, SelectDevice, Code)           \
    CALLED(23, GetSensorCount, Value)        \
    CALLED(24, SetSensorIndex, Index)        \
    CALLED(25, GetDeviceName, NamedText)     \
    CALLED(26, InitDevice, Result)           \
    CALLED(27, UninitDevice, Result)         \
    RESERVED(28, Reserved22)                 \
    RESERVED(29, Reserved23)                 \
    RESERVED(30, Reserved24)                 \
    RESERVED(31, Reserved25)                 \
    RESERVED(32, Reserved26)                 \
    RESERVED(33, Reserved27)                 \
    RESERVED(34, Reserved28)                 \
    CALLED(35, GetDeviceId, Text)            \
    RESERVED(36, Reserved30)                 \
    CALLED(37, MatchTemplate, Match)         \
    RESERVED(38, Reserved32)                 \
    RESERVED(39, Reserved33)                 \
    RESERVED(40, Reserved34)                 \
    CALLED(41, OpenDeviceEx, Mode)           \
    CALLED(42, CloseDeviceEx, Status)

#ifdef __cplusplus
#include <cstddef>
#include <string_view>

namespace quorl {

// What a method writes besides its status, and the inputs it takes.
enum class Answer {
    Result,    // a result code
    Value,     // a number
    Text,      // a text
    NamedText, // a text, for a device code given
    Codes,     // the device codes into the caller's array, and their count
    Code,      // nothing; takes a device code
    Index,     // nothing; takes a sensor index
    Match,     // a score, for two texts given
    Mode,      // nothing; takes an open mode
    Status,    // nothing
    Unknown,   // a reserved method: nothing known
};

struct CtrlMethod
{
    unsigned slot;
    std::string_view name;
    Answer answer;
};

#define QUORL_ROW_CALLED(slot, name, answer) {slot, #name, Answer::answer},
#define QUORL_ROW_RESERVED(slot, name) {slot, #name, Answer::Unknown},
inline constexpr CtrlMethod kCtrlMethods[] = {QUORL_CTRL_METHODS(QUORL_ROW_CALLED, QUORL_ROW_RESERVED)};
#undef QUORL_ROW_CALLED
#undef QUORL_ROW_RESERVED

inline constexpr unsigned kFirstCtrlSlot = 7; // after IUnknown's and IDispatch's methods
inline constexpr unsigned kCtrlSlots = kFirstCtrlSlot + 36;

// The table's slots follow one another, so that a vtable made in its order puts every
// method at its slot.
constexpr bool SlotsInOrder()
{
    for (std::size_t i = 0; i < std::size(kCtrlMethods); ++i)
        if (kCtrlMethods[i].slot != kFirstCtrlSlot + i)
            return false;
    return std::size(kCtrlMethods) == kCtrlSlots - kFirstCtrlSlot;
}
static_assert(SlotsInOrder(), "QUORL_CTRL_METHODS must list slots 7 to 42 in order");

// The method at a slot; null outside IQuorlCtrl's own methods.
constexpr const CtrlMethod* MethodAtSlot(unsigned slot)
{
    return slot >= kFirstCtrlSlot && slot < kCtrlSlots ? &kCtrlMethods[slot - kFirstCtrlSlot] : nullptr;
}

} // namespace quorl
#endif
