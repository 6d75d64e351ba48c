#pragma once
// What a boundary that must not let an exception through (a COM method, an event handler)
// does with one: it reports what it caught, then the program goes on.
#include <windows.h>

#include <new>
#include <string_view>

// A place besides the debugger's output where caught exceptions are reported (a journal).
class CaughtReport
{
public:
    virtual void ReportCaught(std::string_view where, std::string_view what) const noexcept = 0;

protected:
    ~CaughtReport() = default;
};

// Only inside a catch block: what the exception being handled says.
std::string_view CaughtWhat() noexcept;

// Only inside a catch block: writes "<where>: <what>" to the debugger's output, and reports
// it to `also` when there is one.
void ReportCaught(std::string_view where, const CaughtReport* also = nullptr) noexcept;

// Runs the body of a COM method: an exception is reported and answered with E_OUTOFMEMORY
// (a failed allocation) or E_UNEXPECTED.
template <class Body> HRESULT Guarded(std::string_view where, const CaughtReport* also, Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (const std::bad_alloc&)
    {
        ReportCaught(where, also);
        return E_OUTOFMEMORY;
    }
    catch (...)
    {
        ReportCaught(where, also);
        return E_UNEXPECTED;
    }
}
