#pragma once
// An owned VARIANT: initialised empty, cleared on destruction (a BSTR freed, an interface
// released); a move leaves the source empty.
#include <windows.h>
#include <oleauto.h>

struct UniqueVariant
{
    UniqueVariant() noexcept { ::VariantInit(&v); }
    UniqueVariant(const UniqueVariant&) = delete;
    UniqueVariant& operator=(const UniqueVariant&) = delete;
    UniqueVariant(UniqueVariant&& other) noexcept : v(other.v) { ::VariantInit(&other.v); }
    ~UniqueVariant() { ::VariantClear(&v); }
    VARIANT v;
};
