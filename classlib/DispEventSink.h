#pragma once
// Receives a component's dispatch events and calls member functions of its owner.
//
// The owner lists its handlers in a static table, one entry per event DISPID. When an
// event arrives, the parameter types are read from the registered type library, each
// argument is coerced to its declared type and then to the handler's C++ type, and the
// handler is called. An event that cannot be looked up or whose arguments do not fit is
// dropped: the handler is not called.
#include <oaidl.h>
#include <ocidl.h>
#include <oleauto.h>

#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "classlib/Caught.h"
#include "classlib/ComObject.h"
#include "classlib/ComPtr.h"
#include "classlib/TypeInfoDesc.h"
#include "classlib/Variant.h"

#include <cstdio>

namespace dispsink
{
using Variant = UniqueVariant;

// The VARTYPE a handler parameter type is read from, and how it is read.
template <class A> struct Arg;
template <> struct Arg<BSTR>
{
    static constexpr VARTYPE vt = VT_BSTR;
    static BSTR From(const VARIANT& v) noexcept { return V_BSTR(&v); }
};
template <> struct Arg<long>
{
    static constexpr VARTYPE vt = VT_I4;
    static long From(const VARIANT& v) noexcept { return V_I4(&v); }
};
template <> struct Arg<int>
{
    static constexpr VARTYPE vt = VT_I4;
    static int From(const VARIANT& v) noexcept { return V_I4(&v); }
};
template <> struct Arg<short>
{
    static constexpr VARTYPE vt = VT_I2;
    static short From(const VARIANT& v) noexcept { return V_I2(&v); }
};
template <> struct Arg<unsigned short>
{
    static constexpr VARTYPE vt = VT_UI2;
    static unsigned short From(const VARIANT& v) noexcept { return V_UI2(&v); }
};
template <> struct Arg<unsigned long>
{
    static constexpr VARTYPE vt = VT_UI4;
    static unsigned long From(const VARIANT& v) noexcept { return V_UI4(&v); }
};
template <> struct Arg<unsigned int>
{
    static constexpr VARTYPE vt = VT_UI4;
    static unsigned int From(const VARIANT& v) noexcept { return V_UI4(&v); }
};
template <> struct Arg<signed char>
{
    static constexpr VARTYPE vt = VT_I1;
    static signed char From(const VARIANT& v) noexcept { return V_I1(&v); }
};
template <> struct Arg<unsigned char>
{
    static constexpr VARTYPE vt = VT_UI1;
    static unsigned char From(const VARIANT& v) noexcept { return V_UI1(&v); }
};
template <> struct Arg<long long>
{
    static constexpr VARTYPE vt = VT_I8;
    static long long From(const VARIANT& v) noexcept { return V_I8(&v); }
};
template <> struct Arg<unsigned long long>
{
    static constexpr VARTYPE vt = VT_UI8;
    static unsigned long long From(const VARIANT& v) noexcept { return V_UI8(&v); }
};
template <> struct Arg<bool>
{
    static constexpr VARTYPE vt = VT_BOOL;
    static bool From(const VARIANT& v) noexcept { return V_BOOL(&v) != VARIANT_FALSE; }
};
template <> struct Arg<float>
{
    static constexpr VARTYPE vt = VT_R4;
    static float From(const VARIANT& v) noexcept { return V_R4(&v); }
};
template <> struct Arg<double>
{
    static constexpr VARTYPE vt = VT_R8;
    static double From(const VARIANT& v) noexcept { return V_R8(&v); }
};

// Calls a handler with arguments already coerced to its parameter types, in declared order.
template <class Owner, class M, M Method> struct Invoker;
template <class Owner, class C, class R, class... A, R (C::*Method)(A...)> struct Invoker<Owner, R (C::*)(A...), Method>
{
    static constexpr std::array<VARTYPE, sizeof...(A)> kTypes{Arg<std::remove_cv_t<A>>::vt...};

    static HRESULT Call(Owner& owner, const Variant* args)
    {
        return Apply(owner, args, std::index_sequence_for<A...>{});
    }

    template <std::size_t... I> static HRESULT Apply(Owner& owner, const Variant* args, std::index_sequence<I...>)
    {
        if constexpr (std::is_void_v<R>)
        {
            (owner.*Method)(Arg<std::remove_cv_t<A>>::From(args[I].v)...);
            return S_OK;
        }
        else
            return (owner.*Method)(Arg<std::remove_cv_t<A>>::From(args[I].v)...);
    }
};
template <class Owner, class C, class R, class... A, R (C::*Method)(A...) noexcept>
struct Invoker<Owner, R (C::*)(A...) noexcept, Method> : Invoker<Owner, R (C::*)(A...), Method>
{
};

// The cookie a sink holds while it is not connected, as ATL's sinks do.
inline constexpr DWORD kNoCookie = 0xFEFEFEFE;

// A live Advise connection; the destructor unadvises.
class Connection
{
public:
    Connection() noexcept = default;
    Connection(IConnectionPoint* point, DWORD cookie) noexcept : m_point(point), m_cookie(cookie) {}
    Connection(Connection&& other) noexcept
        : m_point(std::move(other.m_point)), m_cookie(std::exchange(other.m_cookie, kNoCookie))
    {
    }
    Connection& operator=(Connection&& other) noexcept
    {
        Reset();
        m_point = std::move(other.m_point);
        m_cookie = std::exchange(other.m_cookie, kNoCookie);
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    explicit operator bool() const noexcept { return m_point != nullptr; }
    DWORD Cookie() const noexcept { return m_cookie; }
    void Reset() noexcept
    {
        if (m_point)
            m_point->Unadvise(m_cookie);
        m_point.Release();
        m_cookie = kNoCookie;
    }

private:
    CComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = kNoCookie;
};

using FuncDesc = OwnedFuncDesc;
} // namespace dispsink

// An event sink held as a member by its owner. Its reference count is nominal (ComRefs::
// Static): the owner outlives the connection, and the destructor unadvises.
template <class T> class CDispEventSink final : public ComObject<CDispEventSink<T>, ComRefs::Static, IDispatch>
{
public:
    // One handled event: its DISPID and a call of the owner's handler.
    struct Entry
    {
        DISPID id;
        HRESULT (*call)(T& owner, const dispsink::Variant* args);
        const VARTYPE* types; // the handler's parameter types, in declared order
        UINT count;
    };

    // Entry for the handler Method (a member function of T returning HRESULT).
    template <auto Method> static constexpr Entry Bind(DISPID id)
    {
        using Call = dispsink::Invoker<T, decltype(Method), Method>;
        return Entry{id, &Call::Call, Call::kTypes.data(), static_cast<UINT>(Call::kTypes.size())};
    }

    CDispEventSink(T& owner, REFIID diid, REFGUID libid, WORD major, WORD minor,
                   std::span<const Entry> entries) noexcept
        : m_owner(owner), m_diid(diid), m_libid(libid), m_major(major), m_minor(minor), m_entries(entries)
    {
    }
    CDispEventSink(const CDispEventSink&) = delete;
    CDispEventSink& operator=(const CDispEventSink&) = delete;
    ~CDispEventSink() { Unadvise(); }

    // Connects to the source's connection point for the event interface, leaving any
    // earlier connection first.
    HRESULT Advise(IUnknown* source) noexcept
    {
        Unadvise();
        if (!source)
            return E_POINTER;
        CComPtr<IConnectionPointContainer> container;
        HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
        if (FAILED(hr))
            return hr;
        CComPtr<IConnectionPoint> point;
        hr = container->FindConnectionPoint(m_diid, &point);
        if (FAILED(hr))
            return hr;
        DWORD cookie = 0;
        hr = point->Advise(this, &cookie);
        if (FAILED(hr))
            return hr;
        m_connection = dispsink::Connection(point, cookie);
        return S_OK;
    }

    // Disconnects; nothing happens when not connected.
    void Unadvise() noexcept { m_connection.Reset(); }
    bool IsConnected() const noexcept { return static_cast<bool>(m_connection); }
    // The connection point's cookie; dispsink::kNoCookie while not connected.
    DWORD Cookie() const noexcept { return m_connection.Cookie(); }

    // IDispatch: only Invoke is meaningful for an event sink.
    STDMETHODIMP GetTypeInfoCount(UINT* count) noexcept override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override { return E_NOTIMPL; }

    // A dropped event answers with the reason (DISP_E_..., TYPE_E_...); sources ignore it. An
    // exception from a handler is reported to the debugger's output and answered with
    // E_UNEXPECTED (E_OUTOFMEMORY for a failed allocation); the next event comes as usual.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                        UINT* argErr) noexcept override
    {
        const Entry* entry = FindEntry(id);
        if (!entry)
            return S_OK; // an event nobody listens to
        char where[64];
        std::snprintf(where, sizeof where, "handler of event %ld", static_cast<long>(id));
        return Guarded(where, nullptr, [&] { return Dispatch(*entry, params, argErr); });
    }

private:
    friend ComObject<CDispEventSink<T>, ComRefs::Static, IDispatch>;

    // The event interface, known only at run time, is answered by the sink's IDispatch.
    HRESULT QueryElsewhere(REFIID iid, void** out) noexcept
    {
        return IsEqualIID(iid, m_diid) ? this->QueryInterface(__uuidof(IDispatch), out) : E_NOINTERFACE;
    }

    const Entry* FindEntry(DISPID id) const noexcept
    {
        for (const Entry& e : m_entries)
            if (e.id == id)
                return &e;
        return nullptr;
    }

    // The event interface's type info, loaded once from the registered type library.
    HRESULT LoadTypeInfo() noexcept
    {
        if (m_typeInfo)
            return S_OK;
        CComPtr<ITypeLib> lib;
        HRESULT hr = ::LoadRegTypeLib(m_libid, m_major, m_minor, LOCALE_NEUTRAL, &lib);
        if (FAILED(hr))
            return hr;
        CComPtr<ITypeInfo> info;
        hr = lib->GetTypeInfoOfGuid(m_diid, &info);
        if (SUCCEEDED(hr))
            m_typeInfo = info;
        return hr;
    }

    // The declared parameter types of event `id`, in declared order.
    HRESULT DeclaredTypes(DISPID id, std::vector<VARTYPE>& types)
    {
        HRESULT hr = LoadTypeInfo();
        if (FAILED(hr))
            return hr;
        FUNCDESC* raw = nullptr;
        for (UINT i = 0; SUCCEEDED(m_typeInfo->GetFuncDesc(i, &raw)); ++i)
        {
            dispsink::FuncDesc desc(m_typeInfo, raw);
            if (desc->memid != id)
                continue;
            for (SHORT p = 0; p < desc->cParams; ++p)
                types.push_back(desc->lprgelemdescParam[p].tdesc.vt);
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

    static bool IsNullString(const VARIANT& v) noexcept
    {
        if (V_VT(&v) == (VT_BYREF | VT_BSTR))
            return V_BSTRREF(&v) && !*V_BSTRREF(&v);
        return V_VT(&v) == VT_BSTR && !V_BSTR(&v);
    }

    // Coerces one argument to its declared type, then to the type the handler takes.
    static HRESULT Coerce(const VARIANT& source, VARTYPE declared, VARTYPE wanted, VARIANT& out) noexcept
    {
        // Copying a string variant makes a null string empty; handlers must tell them apart.
        if (declared == VT_BSTR && wanted == VT_BSTR && IsNullString(source))
        {
            V_VT(&out) = VT_BSTR;
            V_BSTR(&out) = nullptr;
            return S_OK;
        }
        dispsink::Variant plain;
        HRESULT hr = ::VariantCopyInd(&plain.v, const_cast<VARIANT*>(&source));
        if (SUCCEEDED(hr))
            hr = declared == VT_VARIANT ? ::VariantCopy(&out, &plain.v)
                                        : ::VariantChangeType(&out, &plain.v, 0, declared);
        if (SUCCEEDED(hr) && V_VT(&out) != wanted)
            hr = ::VariantChangeType(&out, &out, 0, wanted);
        return hr;
    }

    HRESULT Dispatch(const Entry& entry, const DISPPARAMS* params, UINT* argErr)
    {
        if (!params)
            return E_POINTER;
        if (params->cNamedArgs != 0)
            return DISP_E_NONAMEDARGS;
        std::vector<VARTYPE> declared;
        HRESULT hr = DeclaredTypes(entry.id, declared);
        if (FAILED(hr))
            return hr;
        const UINT count = params->cArgs;
        if (count != declared.size() || count != entry.count)
            return DISP_E_BADPARAMCOUNT;
        std::vector<dispsink::Variant> args(count);
        for (UINT i = 0; i < count; ++i)
        {
            const UINT source = count - 1 - i; // rgvarg holds the last argument first
            if (FAILED(Coerce(params->rgvarg[source], declared[i], entry.types[i], args[i].v)))
            {
                if (argErr)
                    *argErr = source;
                return DISP_E_TYPEMISMATCH;
            }
        }
        return entry.call(m_owner, args.data());
    }

    T& m_owner;
    const IID m_diid;
    const GUID m_libid;
    const WORD m_major;
    const WORD m_minor;
    const std::span<const Entry> m_entries;
    CComPtr<ITypeInfo> m_typeInfo;
    dispsink::Connection m_connection;
};
