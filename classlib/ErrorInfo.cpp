#include "classlib/ErrorInfo.h"
#include "classlib/Bstr.h"
#include "classlib/ComPtr.h"

#include <oleauto.h>

bool SetComErrorInfo(REFGUID iid, std::wstring_view source, std::wstring_view description)
{
    CComPtr<ICreateErrorInfo> create;
    if (FAILED(::CreateErrorInfo(&create)))
        return false;
    // The setters take terminated strings.
    const std::wstring sourceText(source), descriptionText(description);
    CComPtr<IErrorInfo> info;
    if (FAILED(create->SetGUID(iid)) || FAILED(create->SetSource(const_cast<LPOLESTR>(sourceText.c_str()))) ||
        FAILED(create->SetDescription(const_cast<LPOLESTR>(descriptionText.c_str()))) ||
        FAILED(create.get()->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info))))
        return false;
    return SUCCEEDED(::SetErrorInfo(0, info));
}

std::wstring TakeComErrorDescription(std::wstring_view lead)
{
    CComPtr<IErrorInfo> info;
    if (::GetErrorInfo(0, &info) != S_OK || !info)
        return {};
    CComBSTR description;
    if (FAILED(info->GetDescription(&description)) || !description)
        return {};
    return std::wstring(lead) + std::wstring(description.View());
}
