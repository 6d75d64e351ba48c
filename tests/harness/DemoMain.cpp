/*
 * Starts the given program, runs the tour on it and leaves it running, turning harness errors into
 * exit code 1.
 */
#include "tests/harness/DemoMain.h"

#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"

#include <cstdio>

namespace harness {

int DemoMain(int argc, wchar_t** argv, const char* name, const std::function<void(ProgramUnderTest&)>& tour)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <program.exe> [screenshot.png]\n", name);
        return 2;
    }
    // On an error the stack unwinds before the handler runs, so the program's destructor ends it
    // and a failed tour leaves nothing running.
    try
    {
        ProgramUnderTest program(WindowsPath(WideToUtf8(argv[1])), {});
        tour(program);
        ::Sleep(500); // let the last paint reach the screen
        std::printf("%lu\n", static_cast<unsigned long>(program.Detach()));
        return 0;
    }
    catch (const HarnessError& error)
    {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
        return 1;
    }
}

} // namespace harness
