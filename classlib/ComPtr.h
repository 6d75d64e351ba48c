#pragma once
// Owning COM interface pointer.
#include <objbase.h>
#include <utility>

template <class T> class CComPtr
{
public:
    CComPtr() noexcept = default;
    CComPtr(T* p) noexcept : p(p)
    {
        if (p)
            p->AddRef();
    }
    CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    // Taking the argument by value serves copy and move alike; the old pointer leaves with
    // `other`, which also makes self-assignment harmless.
    CComPtr& operator=(CComPtr other) noexcept
    {
        std::swap(p, other.p);
        return *this;
    }
    ~CComPtr() { Release(); }

    T* operator->() const noexcept { return p; }
    operator T*() const noexcept { return p; }
    T* get() const noexcept { return p; }
    // Address for an out-parameter; the old pointer is released first.
    T** operator&() noexcept
    {
        Release();
        return &p;
    }
    void Release() noexcept
    {
        // The member is cleared first, so code that runs during the object's release already finds
        // null here.
        if (T* old = std::exchange(p, nullptr))
            old->Release();
    }
    // Takes over a reference without AddRef.
    void Attach(T* other) noexcept
    {
        Release();
        p = other;
    }
    T* Detach() noexcept { return std::exchange(p, nullptr); }

    template <class Q> HRESULT QueryInterface(Q** out) const noexcept
    {
        return p ? p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(out)) : E_POINTER;
    }

    T* p = nullptr;
};
