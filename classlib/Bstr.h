#pragma once
// Owning COM string (BSTR). A null BSTR and an empty one stay distinct.
#include <windows.h>

#include <oleauto.h>
#include <new>
#include <string_view>
#include <utility>

class CComBSTR
{
public:
    CComBSTR() noexcept = default;
    // A null string means something else than an empty one: a text that cannot be allocated
    // throws std::bad_alloc instead of becoming null.
    explicit CComBSTR(std::wstring_view text) : m_str(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
    {
        if (!m_str)
            throw std::bad_alloc();
    }
    CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
    CComBSTR& operator=(CComBSTR&& other) noexcept
    {
        Attach(other.Detach());
        return *this;
    }
    CComBSTR(const CComBSTR&) = delete;
    CComBSTR& operator=(const CComBSTR&) = delete;
    ~CComBSTR() { ::SysFreeString(m_str); }

    operator BSTR() const noexcept { return m_str; }
    // Address for an out-parameter; the old string is freed first.
    BSTR* operator&() noexcept
    {
        Empty();
        return &m_str;
    }
    void Empty() noexcept
    {
        ::SysFreeString(m_str);
        m_str = nullptr;
    }
    void Attach(BSTR s) noexcept
    {
        ::SysFreeString(m_str);
        m_str = s;
    }
    BSTR Detach() noexcept { return std::exchange(m_str, nullptr); }
    bool IsNull() const noexcept { return m_str == nullptr; }
    UINT Length() const noexcept { return ::SysStringLen(m_str); }
    // The text as a C string, empty for a null string.
    const wchar_t* c_str() const noexcept { return m_str ? m_str : L""; }
    // The text, empty for a null string.
    std::wstring_view View() const noexcept { return m_str ? std::wstring_view(m_str, Length()) : std::wstring_view(); }

    BSTR m_str = nullptr;
};
