#pragma once
// The reader component's published contract, written down independently of the IDL that
// the build compiles: identifiers, methods by number after those of IDispatch, and events.
// Parameter lists use the names of the VARTYPEs; "*" marks an out-parameter's pointer.
#include <cstddef>
#include <string_view>

struct ContractIdentifier
{
    const char* name;    // the type's name in the type library
    const wchar_t* guid; // as published
};

inline constexpr ContractIdentifier kLibrary{"VemraQuorlLib", L"{CB37B9B7-4C83-4282-B14F-D3EE73887027}"};
inline constexpr ContractIdentifier kClass{"QuorlCtrl", L"{AD270EF3-E9EF-4928-BA2A-53205B9B5211}"};
inline constexpr ContractIdentifier kInterface{"IQuorlCtrl", L"{89C1516C-0EDD-4078-86E3-507D906E7D92}"};
inline constexpr ContractIdentifier kEvents{"_IQuorlCtrlEvents", L"{7BEA5C9C-EC92-4FD7-8DB0-F20780E8499C}"};

struct ContractFunction
{
    int number; // methods: position after IDispatch's, from 1; events: dispatch identifier
    std::string_view name;
    std::string_view params;
};

// Every method the programs call; the numbers between them are reserved slots.
inline constexpr ContractFunction kMethods[] = {
    {1, "OpenDevice", "I2*"},
    {2, "CloseDevice", "I2*"},
    {3, "StartGetFeature", "I2*"},
    {4, "StopGetFeature", "I2*"},
    {5, "StartGetTemplate", "I2*"},
    {6, "StopGetTemplate", "I2*"},
    {7, "GetSerialNumber", "BSTR*"},
    {9, "GetDeviceCode", "I2*"},
    {10, "GetPid", "I4*"},
    {11, "GetVid", "I4*"},
    {12, "QueryDeviceValue1", "I2*"},
    {13, "QueryDeviceValue2", "I2*"},
    {14, "AutoSelectDevice", "I2*"},
    {15, "EnumDevices", "I2* I2*"},
    {16, "SelectDevice", "I2"},
    {17, "GetSensorCount", "I2*"},
    {18, "SetSensorIndex", "I2"},
    {19, "GetDeviceName", "I2 BSTR*"},
    {20, "InitDevice", "I2*"},
    {21, "UninitDevice", "I2*"},
    {29, "GetDeviceId", "BSTR*"},
    {31, "MatchTemplate", "BSTR BSTR I2*"},
    {35, "OpenDeviceEx", "I4"},
    {36, "CloseDeviceEx", ""},
};
inline constexpr int kMethodCount = 36; // including the reserved slots

inline constexpr ContractFunction kEventFunctions[] = {
    {8, "OnSwipeImage", "BSTR I4 I2 I2 I2 I2"},
    {9, "OnFeatureReady", "BSTR I4 I4 I4 I4"},
    {10, "OnTemplateReady", "BSTR I4 I4 I4 I4"},
};

// The number of a function in `functions`; 0 for a name the contract does not have.
template <std::size_t N> constexpr int NumberOf(const ContractFunction (&functions)[N], std::string_view name)
{
    for (const ContractFunction& f : functions)
        if (f.name == name)
            return f.number;
    return 0;
}

// The number of a called method, and the dispatch identifier of an event.
constexpr int MethodNumber(std::string_view name)
{
    return NumberOf(kMethods, name);
}
constexpr int EventNumber(std::string_view name)
{
    return NumberOf(kEventFunctions, name);
}
