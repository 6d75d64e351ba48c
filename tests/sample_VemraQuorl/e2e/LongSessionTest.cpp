// A long session through a copy of the program with the system's first controls (its plain
// edit) and the log emptied every 200 swipes: many full-size swipes through the preview must
// keep the program's private bytes within a limit (a bitmap, a DC or a buffer left behind per
// swipe adds tens to hundreds of kilobytes each): 2,000 with the x64 build, fewer with the
// 32-bit one (the x64 one covers the length; the 32-bit one is one of the suite's longest
// tests as it is, four times longer where 32-bit code is emulated). What the program as built grows by with its
// whole log is recorded by tests/bench/SampleSessionMemoryBench.cpp; a preview bitmap of any
// size left behind is caught in process (tests/sample_VemraQuorl/PreviewLifetimeTest.cpp).
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "tests/harness/LongSession.h"
#include "tests/harness/ProcessMemory.h"

#include "classlib/Handle.h"
#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace sample_e2e;
using namespace harness;

namespace
{

// An unfinished resource update is discarded; a module loaded as data is freed.
inline void DiscardResourceUpdate(HANDLE update) noexcept
{
    ::EndUpdateResourceW(update, TRUE);
}
inline void FreeDataModule(HMODULE module) noexcept
{
    ::FreeLibrary(module);
}
using UniqueResourceUpdate = UniqueHandle<HANDLE, DiscardResourceUpdate>;
using UniqueDataModule = UniqueHandle<HMODULE, FreeDataModule>;

// A copy of the program whose manifest does not ask for the common controls 6, so that it
// runs with the system's first controls. Wine 8's common-controls edit keeps about 34 KB for
// every text added to a long log (2,000 appends: +63 MB, also with ASCII lines and no image at
// all), which would hide what this test looks for; the plain edit does not. Everything of the
// program's own runs unchanged.
class PlainControlsCopy
{
public:
    explicit PlainControlsCopy(const std::wstring& original)
    {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"sample_VemraQuorl-plain-controls.exe";
        if (!::CopyFileW(original.c_str(), m_path.c_str(), FALSE))
            throw HarnessError("cannot copy the program to " + WideToUtf8(m_path));
        static constexpr char kPlainManifest[] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\"/>\r\n";
        for (const WORD language : ManifestLanguages())
        {
            UniqueResourceUpdate update(::BeginUpdateResourceW(m_path.c_str(), FALSE));
            if (!update ||
                !::UpdateResourceW(update.get(), kManifestType, MAKEINTRESOURCEW(1), language,
                                   const_cast<char*>(kPlainManifest), sizeof kPlainManifest - 1) ||
                !::EndUpdateResourceW(update.release(), FALSE))
                throw HarnessError("cannot replace the manifest of " + WideToUtf8(m_path));
        }
        if (Manifest().find("Common-Controls") != std::string::npos)
            throw HarnessError("the copy still asks for the common controls 6");
    }
    PlainControlsCopy(const PlainControlsCopy&) = delete;
    PlainControlsCopy& operator=(const PlainControlsCopy&) = delete;
    ~PlainControlsCopy() { ::DeleteFileW(m_path.c_str()); }

    const std::wstring& Path() const noexcept { return m_path; }

private:
    static inline const LPCWSTR kManifestType = MAKEINTRESOURCEW(24);

    // Runs `read` with the copy loaded as data.
    template <class Read> void WithResources(Read&& read) const
    {
        const UniqueDataModule module(::LoadLibraryExW(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        if (!module)
            throw HarnessError("cannot read the resources of " + WideToUtf8(m_path));
        read(module.get());
    }

    std::vector<WORD> ManifestLanguages() const
    {
        std::vector<WORD> languages;
        WithResources([&](HMODULE module) {
            ::EnumResourceLanguagesW(
                module, kManifestType, MAKEINTRESOURCEW(1),
                [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) -> BOOL {
                    reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
                    return TRUE;
                },
                reinterpret_cast<LONG_PTR>(&languages));
        });
        return languages;
    }

    std::string Manifest() const
    {
        std::string text;
        WithResources([&](HMODULE module) {
            const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), kManifestType);
            const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
            if (loaded)
                text.assign(static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(module, found));
        });
        return text;
    }

    std::wstring m_path;
};

// A build of the program and the session it runs.
struct Build
{
    const char* name;
    const char* exe;
    LongSessionPlan plan;
};

void PrintTo(const Build& row, std::ostream* out)
{
    *out << row.name;
}

class SampleLongSession : public testing::TestWithParam<Build>
{
};

TEST_P(SampleLongSession, PlainEditCopyWithLogEmptiedStaysWithinPrivateBytesLimit)
{
    const Build& row = GetParam();
    const LongSessionPlan& plan = row.plan;
    // Saving stays off: the preview path is what runs for every swipe.
    const PlainControlsCopy program(harness::WindowsPath(row.exe));
    SampleRun run(kBaseScenario + LongSessionSwipes(plan.enrolment, plan.capture), program.Path());
    run.AutoOpen();
    ASSERT_FALSE(run.Program().IsChecked(id::SaveImages));

    RunSwipes(run, id::StartTemplate, "OnTemplateReady", 60000);
    run.WaitForLog(L"模板合成成功\r\n");
    const std::size_t afterEnrolment = PrivateBytesOfProcess(run.Program().Pid());

    // Wine 8's edit keeps text-shaping data for every Chinese line of a long log in some runs
    // (see LogEmptier).
    LogEmptier emptier([&] { run.Program().SetText(id::Log, L""); }, 200, plan.enrolment + plan.capture);
    RunSwipes(run, id::StartFeature, "OnFeatureReady", plan.captureTimeoutMs, std::ref(emptier));
    const std::wstring log = run.WaitForLog(L"特征获取成功\r\n");
    const std::size_t afterCapture = PrivateBytesOfProcess(run.Program().Pid());

    // Every swipe went through: the last capture swipe's line is there, a preview is shown.
    EXPECT_NE(log.find(L"指纹刷取状态,步骤;" + std::to_wstring(plan.capture) + L",图像质量:刷的不错\r\n"),
              std::wstring::npos);
    EXPECT_NE(run.Program().ImageHandle(id::Preview), 0u);
    EXPECT_EQ(SwipesFired(run), plan.enrolment + plan.capture);

    EXPECT_LE(ReportGrowth(row.name, plan, afterEnrolment, afterCapture), plan.allowedGrowth);
}

// The program the other tests drive; beside the 32-bit one, the x64 build the full session.
#ifdef SAMPLE_EXE_X64
INSTANTIATE_TEST_SUITE_P(Builds, SampleLongSession,
                         testing::Values(Build{"i686", SAMPLE_EXE, kShortLongSession},
                                         Build{"x64", SAMPLE_EXE_X64, kLongSession}),
                         [](const auto& info) { return std::string(info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(Builds, SampleLongSession, testing::Values(Build{"built", SAMPLE_EXE, kLongSession}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

} // namespace
