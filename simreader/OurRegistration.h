#pragma once
// What registering the simulated reader writes (QuorlCtrl's class in this DLL's registry view,
// VemraQuorlLib through RegisterTypeLib), and the two guards around it: the class and the
// type library are taken only while they hold nothing but a registration of ours, and only
// what ours wrote is removed. A real component's registration (another DLL, a local server,
// TreatAs, a ProgID, another version of the library, a value of its own) is never touched.
#include <windows.h>

#include <string>
#include <vector>

namespace simreader
{

// One value our registration writes: HKCR\<key>, <name> (empty: the default value), <data>;
// <isPath>: data is our DLL's path, the same however it is spelled.
struct RegistryValue
{
    std::wstring key;
    std::wstring name;
    std::wstring data;
    bool isPath = false;
};

// The class's values naming <dll>.
std::vector<RegistryValue> OurClassValues(const std::wstring& dll);

// Whether the two paths name the same file as Windows compares them: full long paths, letter
// case ignored (an 8.3 name or another spelling of our DLL is still ours).
bool SameFile(const std::wstring& a, const std::wstring& b);

// Empty when QuorlCtrl's class (this DLL's view) and VemraQuorlLib (both views) are free or
// hold only our registration naming <dll>; otherwise the first key or value that is not ours.
std::wstring ForeignRegistration(const std::wstring& dll);

// Removes the values our registration naming <dll> wrote, then each key it made that is left
// empty; the type library's interfaces only while no other registration of the library
// remains in that view.
HRESULT RemoveOurRegistration(const std::wstring& dll);

} // namespace simreader
