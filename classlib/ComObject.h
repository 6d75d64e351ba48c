#pragma once
// IUnknown, written once, in the spirit of ATL's object root. A class derives from
// ComObject<Itself, How, Interfaces...>, says in Find(iid) which of its interfaces answers
// an IID (no reference taken) and gets QueryInterface, AddRef and Release. The base class
// must be a friend of the derived one: it calls Find, the derived destructor and the hooks.
#include "classlib/ComPtr.h"

#include <unknwn.h>

#include <new>
#include <utility>

// Where an object's references go.
enum class ComRefs
{
    Counted, // a count of its own; deleted when it reaches zero
    Outer,   // its owner's count (Outer()): a part that lives inside another object
    Static,  // none: an instance that outlives its callers; a reference may lock the module
};

template <class Derived, ComRefs How, class... Interfaces>
class ComObject : public Interfaces...
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept final
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        IUnknown* found = Self().Find(iid);
        if (!found)
            return Self().QueryElsewhere(iid, out);
        // Every interface of the object shares its count. (Through `found`, GCC 12 dropped the
        // whole found path from a static object's QueryInterface.)
        AddRef();
        *out = found;
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() noexcept final
    {
        if constexpr (How == ComRefs::Counted)
            return static_cast<ULONG>(::InterlockedIncrement(&m_refs));
        else if constexpr (How == ComRefs::Outer)
            return Self().Outer().AddRef();
        else {
            Self().OnStaticReference(true);
            return 2;
        }
    }

    STDMETHODIMP_(ULONG) Release() noexcept final
    {
        if constexpr (How == ComRefs::Counted) {
            const auto refs = static_cast<ULONG>(::InterlockedDecrement(&m_refs));
            if (refs == 0)
                delete &Self();
            return refs;
        } else if constexpr (How == ComRefs::Outer) {
            return Self().Outer().Release();
        } else {
            Self().OnStaticReference(false);
            return 1;
        }
    }

    // The one way to create a counted object: its first reference is the returned one; null
    // when out of memory.
    template <class... A>
    static CComPtr<Derived> Make(A&&... args)
    {
        static_assert(How == ComRefs::Counted, "only a counted object is made on the heap");
        CComPtr<Derived> object;
        object.Attach(new (std::nothrow) Derived(std::forward<A>(args)...));
        return object;
    }

protected:
    ComObject() noexcept = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    ~ComObject() = default;

    // QueryInterface's answer for an IID that Find does not know.
    HRESULT QueryElsewhere(REFIID, void**) noexcept { return E_NOINTERFACE; }
    // A static object's reference taken (true) or given back.
    void OnStaticReference(bool) noexcept {}

private:
    Derived& Self() noexcept { return static_cast<Derived&>(*this); }

    LONG m_refs = 1; // ComRefs::Counted only
};
