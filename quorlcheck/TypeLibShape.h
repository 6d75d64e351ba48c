#pragma once
// The shape of an interface in a type library, as a caller depends on it: each function's
// vtable slot, dispatch id, name, and parameter and result types. Two shapes are compared
// function by function to tell whether a component's type library agrees with ours.
#include <windows.h>

#include <oaidl.h>

#include <string>
#include <vector>

namespace quorlcheck
{

struct FunctionShape
{
    int slot = -1; // vtable slot (-1: dispatch only)
    MEMBERID id = 0;
    std::string name;
    std::vector<std::string> params; // types, e.g. "short*", "BSTR", "long"
    std::string result;
};

// The functions of `info` (its own, not inherited), in order.
std::vector<FunctionShape> ShapeOf(ITypeInfo* info);

// The vtable interface of a dual interface's type info (the info itself when it already is
// one); null when it has none.
HRESULT InterfacePartOf(ITypeInfo* info, ITypeInfo** part);

// What differs between `reference` and `candidate`, one line each; slotted: compare by vtable
// slot (an interface), otherwise by dispatch id (a dispinterface). A reference function
// that `positionOnly` names (a slot nobody calls) needs only a counterpart at its place.
struct ShapeDifferences
{
    std::vector<std::string> breaking;   // what a caller through the vtable or the sink breaks on
    std::vector<std::string> cosmetic;   // names and dispatch ids of vtable methods
    std::vector<std::string> positional; // what fills a place compared by position only, when not ours
};
ShapeDifferences CompareShapes(const std::vector<FunctionShape>& reference, const std::vector<FunctionShape>& candidate,
                               bool slotted, bool (*positionOnly)(const FunctionShape&) = nullptr);

std::string DescribeShape(const FunctionShape& shape);

// The type's GUID; GUID_NULL when the type info cannot say.
GUID TypeGuidOf(ITypeInfo* info);

} // namespace quorlcheck
