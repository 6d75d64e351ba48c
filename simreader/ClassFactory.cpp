/*
 * Answers class-object requests for a single CLSID from one static factory, which creates its
 * objects through QuorlCtrl::Create.
 */
#include "simreader/ClassFactory.h"
#include "simreader/Module.h"
#include "simreader/QuorlCtrl.h"
#include "simreader/StaticClassFactory.h"
#include "VemraQuorl.h"

namespace simreader {

namespace {

HRESULT CreateObject(IUnknown* outer, REFIID iid, void** object) noexcept
{
    // Aggregation is refused before anything is created.
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return QuorlCtrl::Create(iid, object);
}

StaticClassFactory<ModuleLock, ModuleUnlock, CreateObject> g_factory;

} // namespace

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // *object is already null here, so a refused CLSID leaves the caller no stray pointer.
    if (clsid != CLSID_QuorlCtrl)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

} // namespace simreader
