#pragma once
// The class object of QuorlCtrl, handed out by DllGetClassObject.
#include <objbase.h>

namespace simreader {

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept;

} // namespace simreader
