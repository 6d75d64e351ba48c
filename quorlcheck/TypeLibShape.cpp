// Type library shapes and their comparison.
#include "quorlcheck/TypeLibShape.h"

#include <oleauto.h>

#include "classlib/Bstr.h"
#include "classlib/ComPtr.h"
#include "classlib/Printf.h"
#include "classlib/TypeInfoDesc.h"
#include "quorlcheck/WideText.h"

namespace quorlcheck
{
namespace
{

using classlib::Printf;

std::string TypeText(ITypeInfo* info, const TYPEDESC& type)
{
    switch (type.vt)
    {
    case VT_PTR:
        return TypeText(info, *type.lptdesc) + "*";
    case VT_I2:
        return "short";
    case VT_I4:
        return "long";
    case VT_INT:
        return "int";
    case VT_UI2:
        return "unsigned short";
    case VT_UI4:
        return "unsigned long";
    case VT_BSTR:
        return "BSTR";
    case VT_HRESULT:
        return "HRESULT";
    case VT_VOID:
        return "void";
    case VT_VARIANT:
        return "VARIANT";
    case VT_BOOL:
        return "VARIANT_BOOL";
    case VT_USERDEFINED: {
        CComPtr<ITypeInfo> ref;
        CComBSTR name;
        if (SUCCEEDED(info->GetRefTypeInfo(type.hreftype, &ref)) && ref &&
            SUCCEEDED(ref->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)))
            return Utf8(name.View());
        return "user-defined";
    }
    default:
        return Printf("VT %u", static_cast<unsigned>(type.vt));
    }
}

// Null stands for failure, which lets the result go straight into an OwnedTypeAttr and be tested
// there through get().
TYPEATTR* TypeAttrOf(ITypeInfo* info) noexcept
{
    TYPEATTR* attr = nullptr;
    return SUCCEEDED(info->GetTypeAttr(&attr)) ? attr : nullptr;
}

FUNCDESC* FuncDescOf(ITypeInfo* info, UINT index) noexcept
{
    FUNCDESC* desc = nullptr;
    return SUCCEEDED(info->GetFuncDesc(index, &desc)) ? desc : nullptr;
}

// The first match wins. The pointer leads into the caller's vector and holds only while that
// vector is unchanged.
const FunctionShape* Counterpart(const std::vector<FunctionShape>& shapes, const FunctionShape& wanted, bool slotted)
{
    for (const FunctionShape& shape : shapes)
        if (slotted ? shape.slot == wanted.slot : shape.id == wanted.id)
            return &shape;
    return nullptr;
}

} // namespace

std::vector<FunctionShape> ShapeOf(ITypeInfo* info)
{
    std::vector<FunctionShape> shapes;
    OwnedTypeAttr attr(info, TypeAttrOf(info));
    if (!attr.get())
        return shapes;
    for (UINT i = 0; i < attr.get()->cFuncs; ++i)
    {
        OwnedFuncDesc desc(info, FuncDescOf(info, i));
        if (!desc.get())
            continue;
        const FUNCDESC& f = *desc.get();
        FunctionShape shape;
        shape.id = f.memid;
        shape.slot = f.funckind == FUNC_DISPATCH ? -1 : f.oVft / static_cast<int>(sizeof(void*));
        CComBSTR name;
        UINT count = 0;
        BSTR raw = nullptr;
        if (SUCCEEDED(info->GetNames(f.memid, &raw, 1, &count)) && count == 1)
            name.Attach(raw);
        shape.name = Utf8(name.View());
        for (SHORT p = 0; p < f.cParams; ++p)
            shape.params.push_back(TypeText(info, f.lprgelemdescParam[p].tdesc));
        shape.result = TypeText(info, f.elemdescFunc.tdesc);
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

HRESULT InterfacePartOf(ITypeInfo* info, ITypeInfo** part)
{
    *part = nullptr;
    OwnedTypeAttr attr(info, TypeAttrOf(info));
    if (!attr.get())
        return E_FAIL;
    if (attr.get()->typekind == TKIND_INTERFACE)
    {
        info->AddRef();
        *part = info;
        return S_OK;
    }
    if (attr.get()->typekind != TKIND_DISPATCH || !(attr.get()->wTypeFlags & TYPEFLAG_FDUAL))
        return TYPE_E_WRONGTYPEKIND;
    HREFTYPE ref = 0;
    const HRESULT hr = info->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref);
    return FAILED(hr) ? hr : info->GetRefTypeInfo(ref, part);
}

GUID TypeGuidOf(ITypeInfo* info)
{
    OwnedTypeAttr attr(info, TypeAttrOf(info));
    // The GUID is copied out before attr hands the attributes back.
    return attr.get() ? attr.get()->guid : GUID_NULL;
}

std::string DescribeShape(const FunctionShape& shape)
{
    std::string text = shape.result + " " + shape.name + "(";
    for (std::size_t i = 0; i < shape.params.size(); ++i)
        text += (i ? ", " : "") + shape.params[i];
    text += ")";
    text += shape.slot >= 0 ? Printf(" slot %d id %ld", shape.slot, static_cast<long>(shape.id))
                            : Printf(" id %ld", static_cast<long>(shape.id));
    return text;
}

ShapeDifferences CompareShapes(const std::vector<FunctionShape>& reference, const std::vector<FunctionShape>& candidate,
                               bool slotted, bool (*positionOnly)(const FunctionShape&))
{
    ShapeDifferences found;
    for (const FunctionShape& wanted : reference)
    {
        const FunctionShape* got = Counterpart(candidate, wanted, slotted);
        const std::string where =
            slotted ? Printf("slot %d (%s)", wanted.slot, wanted.name.c_str())
                    : Printf("dispatch id %ld (%s)", static_cast<long>(wanted.id), wanted.name.c_str());
        if (!got)
        {
            found.breaking.push_back(where + ": missing");
            continue;
        }
        if (positionOnly && positionOnly(wanted))
        {
            if (got->params != wanted.params || got->result != wanted.result || got->name != wanted.name)
                found.positional.push_back(where + ", not called: " + DescribeShape(*got));
            continue;
        }
        if (got->params != wanted.params || got->result != wanted.result)
            found.breaking.push_back(where + ": " + DescribeShape(*got) + ", expected " + DescribeShape(wanted));
        else if (got->name != wanted.name || got->id != wanted.id)
            found.cosmetic.push_back(where + ": " + DescribeShape(*got) + ", expected " + DescribeShape(wanted));
    }
    return found;
}

} // namespace quorlcheck
