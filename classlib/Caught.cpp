#include "classlib/Caught.h"

#include <cstdio>
#include <exception>

std::string_view CaughtWhat() noexcept
{
    try
    {
        throw;
    }
    catch (const std::bad_alloc&)
    {
        return "out of memory";
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

void ReportCaught(std::string_view where, const CaughtReport* also) noexcept
{
    const std::string_view what = CaughtWhat();
    // Without allocating: the exception may be that memory ran out.
    char line[512];
    // The precisions bound both views, which need not end in a null; longer text is cut to fit the
    // buffer.
    std::snprintf(line, sizeof line, "%.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
                  static_cast<int>(what.size()), what.data());
    ::OutputDebugStringA(line);
    if (also)
        also->ReportCaught(where, what);
}
