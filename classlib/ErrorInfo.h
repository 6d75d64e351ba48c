#pragma once
// The calling thread's COM error information (IErrorInfo): what a failed call says about
// why, beyond its HRESULT.
#include <windows.h>

#include <string>
#include <string_view>

// Sets the thread's error information for interface iid; false when it could not be made
// (throws std::bad_alloc when the texts cannot be copied).
bool SetComErrorInfo(REFGUID iid, std::wstring_view source, std::wstring_view description);

// The description of the thread's error information, which this takes (clears), after
// `lead` (for a message that goes on "(<code>, the component says: <description>)");
// empty when there is none.
std::wstring TakeComErrorDescription(std::wstring_view lead = {});
