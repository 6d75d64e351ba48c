#pragma once
// IUnknown, written once, in the spirit of ATL's object root. A class derives from
// ComObject<Itself, How, Entries...>, whose list of interfaces (classlib/ComEntries.h) gives
// both its base classes and QueryInterface's answers, and gets QueryInterface, AddRef and
// Release. The base class must be a friend of the derived one: it calls the derived
// destructor and the hooks (Part, Offers, QueryElsewhere, Outer, OnStaticReference).
#include "classlib/ComEntries.h"
#include "classlib/ComPtr.h"

#include <unknwn.h>

#include <climits>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

// Where an object's references go.
enum class ComRefs
{
    Counted, // a count of its own; deleted when it reaches zero
    Outer,   // its owner's count (Outer()): a part that lives inside another object
    Static,  // none: an instance that outlives its callers; a reference may lock the module
};

template <class Derived, ComRefs How, class... Entries> class ComObject : public comentries::ImplementsAll<Entries...>
{
    static_assert(sizeof...(Entries) > 0, "a COM object answers at least one interface");
    static_assert(comentries::Distinct<Entries...>(), "an interface is answered by two entries");
    static_assert(!comentries::Of<std::tuple_element_t<0, std::tuple<Entries...>>>::optional,
                  "IUnknown is answered by the first entry: it cannot be optional");

public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept final
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        IUnknown* found = ComFind(iid);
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
        else
        {
            Self().OnStaticReference(true);
            return 2;
        }
    }

    STDMETHODIMP_(ULONG) Release() noexcept final
    {
        if constexpr (How == ComRefs::Counted)
        {
            const auto refs = static_cast<ULONG>(::InterlockedDecrement(&m_refs));
            if (refs == 0)
            {
                // Held while the object is destroyed: a reference taken and given back
                // meanwhile (a call that comes back from the destructor) cannot delete it again.
                m_refs = kDestroying;
                delete &Self();
            }
            return refs;
        }
        else if constexpr (How == ComRefs::Outer)
        {
            return Self().Outer().Release();
        }
        else
        {
            Self().OnStaticReference(false);
            return 1;
        }
    }

    // The one way to create a counted object: its first reference is the returned one; null
    // when out of memory.
    template <class... A> static CComPtr<Derived> Make(A&&... args)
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

    // QueryInterface's answer for an IID that the interface list does not answer.
    HRESULT QueryElsewhere(REFIID, void**) noexcept { return E_NOINTERFACE; }
    // A static object's reference taken (true) or given back.
    void OnStaticReference(bool) noexcept {}

private:
    using ComFirst = std::tuple_element_t<0, std::tuple<Entries...>>;
    static constexpr LONG kDestroying = LONG_MAX / 2;

    Derived& Self() noexcept { return static_cast<Derived&>(*this); }

    // Which interface answers iid, without a reference taken; null: none of the list.
    IUnknown* ComFind(REFIID iid) noexcept
    {
        if (iid == __uuidof(IUnknown))
            return ComAnswer(std::type_identity<ComFirst>{});
        IUnknown* found = nullptr;
        (void)((iid == __uuidof(typename comentries::Of<Entries>::Answered) &&
                (found = ComAnswer(std::type_identity<Entries>{}), true)) ||
               ...);
        return found;
    }

    // Each entry's answer.
    template <class I> IUnknown* ComAnswer(std::type_identity<I>) noexcept { return ComPointer<I>(); }
    template <class I, class Via> IUnknown* ComAnswer(std::type_identity<ComVia<I, Via>>) noexcept
    {
        return static_cast<I*>(ComPointer<Via>());
    }
    template <class D> IUnknown* ComAnswer(std::type_identity<ComDispatchAs<D>>) noexcept
    {
        return ComPointer<IDispatch>();
    }
    template <class I> IUnknown* ComAnswer(std::type_identity<ComPart<I>>) noexcept { return ComPointer<I>(); }
    template <class I> IUnknown* ComAnswer(std::type_identity<ComOptional<I>>) noexcept
    {
        return std::as_const(Self()).Offers(ComTag<I>{}) ? ComPointer<I>() : nullptr;
    }

    // The object's interface I: a part it hands out, or one of its base classes.
    template <class I> I* ComPointer() noexcept
    {
        if constexpr ((std::is_same_v<Entries, ComPart<I>> || ...))
            return Self().Part(ComTag<I>{});
        else
            return static_cast<I*>(this);
    }

    LONG m_refs = 1; // ComRefs::Counted only
};
