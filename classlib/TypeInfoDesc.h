#pragma once
// The descriptions a type info hands out (TYPEATTR, FUNCDESC), handed back to it on
// destruction; a null one (the call that should give it failed) is not.
#include <windows.h>
#include <oaidl.h>

template <class Desc, void (STDMETHODCALLTYPE ITypeInfo::*Release)(Desc*)> class TypeInfoDesc
{
public:
    TypeInfoDesc(ITypeInfo* info, Desc* desc) noexcept : m_info(info), m_desc(desc) {}
    TypeInfoDesc(const TypeInfoDesc&) = delete;
    TypeInfoDesc& operator=(const TypeInfoDesc&) = delete;
    ~TypeInfoDesc()
    {
        if (m_desc)
            (m_info->*Release)(m_desc);
    }
    const Desc* get() const noexcept { return m_desc; }
    const Desc* operator->() const noexcept { return m_desc; }
    explicit operator bool() const noexcept { return m_desc != nullptr; }

private:
    ITypeInfo* m_info;
    Desc* m_desc;
};

using OwnedTypeAttr = TypeInfoDesc<TYPEATTR, &ITypeInfo::ReleaseTypeAttr>;
using OwnedFuncDesc = TypeInfoDesc<FUNCDESC, &ITypeInfo::ReleaseFuncDesc>;
