#pragma once
// A record of handler calls for sink owners in tests: each call becomes one line naming the
// handler and the values it received, e.g. Swipe("A0",4,-1) or Ready(null,0).
#include <oleauto.h>

#include <string>
#include <vector>

class CallLog
{
public:
    template <class... A> HRESULT Note(const wchar_t* name, A... args)
    {
        std::wstring line = name;
        line += L"(";
        [[maybe_unused]] const wchar_t* separator = L"";
        ((line += separator + Text(args), separator = L","), ...);
        calls.push_back(line + L")");
        return S_OK;
    }

    std::vector<std::wstring> calls;

private:
    static std::wstring Text(BSTR s) { return s ? L"\"" + std::wstring(s, ::SysStringLen(s)) + L"\"" : L"null"; }
    template <class N> static std::wstring Text(N n) { return std::to_wstring(n); }
};
