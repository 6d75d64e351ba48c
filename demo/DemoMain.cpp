// demo_tour sample|test <program.exe> [--close]: starts the reader program against the
// simulated reader's default scenario, opens a reader, enrols, captures and compares, and
// waits for the preview. Then it prints the program's process id and leaves it running for
// a screenshot, or with --close closes it as its close box does.
// Exit code: 0 done, 1 the program did not do what the tour awaited, 2 wrong arguments.
#include "demo/DrivenProgram.h"
#include "demo/Tour.h"

#include <cstdio>
#include <string>

namespace
{

constexpr DWORD kStartMs = 60000, kStepMs = 30000;

// A Unix path (as the scripts pass it) on Wine's drive Z, which maps the Unix root.
std::wstring WindowsPath(std::wstring path)
{
    if (path.empty() || path.front() != L'/')
        return path;
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return L"Z:" + path;
}

const demo::Tour* FindTour(std::wstring_view name)
{
    for (const demo::Tour* tour : {&demo::kSampleTour, &demo::kTestTour})
        if (tour->name == name)
            return tour;
    return nullptr;
}

void Walk(const demo::Tour& tour, demo::DrivenProgram& program)
{
    program.MainDialog(kStartMs);
    for (const demo::TourStep& step : tour.steps)
    {
        program.Click(step.button);
        program.WaitForText(tour.log, step.done, kStepMs);
        if (step.showsFingerData)
        {
            const HWND data = program.WaitForDialog(L"Finger Data", kStepMs);
            ::PostMessageW(data, WM_COMMAND, IDCANCEL, 0);
            program.WaitUntilGone(data, kStepMs);
        }
    }
    program.WaitForImage(tour.preview, kStepMs);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const demo::Tour* tour = argc >= 3 ? FindTour(argv[1]) : nullptr;
    const bool close = argc == 4 && std::wstring_view(argv[3]) == L"--close";
    if (!tour || argc > 4 || (argc == 4 && !close))
    {
        std::fprintf(stderr, "usage: demo_tour sample|test <program.exe> [--close]\n");
        return 2;
    }
    try
    {
        demo::DrivenProgram program(WindowsPath(argv[2]), tour->log);
        Walk(*tour, program);
        if (close)
        {
            if (!program.Close(kStepMs))
                throw demo::DemoError("the program did not end after its main dialog was closed");
            return 0;
        }
        ::Sleep(500); // let the last paint reach the screen
        std::printf("%lu\n", static_cast<unsigned long>(program.Pid()));
        program.Detach();
        return 0;
    }
    catch (const demo::DemoError& error)
    {
        std::fprintf(stderr, "demo_tour: %s\n", error.what());
        return 1;
    }
}
