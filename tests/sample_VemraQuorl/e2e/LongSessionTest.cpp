// A long session: 2,000 full-size swipes through the preview must not make the program grow
// (a bitmap, a DC or a buffer left behind per swipe shows as hundreds of kilobytes each).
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

namespace {

// An unfinished resource update is discarded; a module loaded as data is freed.
inline void DiscardResourceUpdate(HANDLE update) noexcept { ::EndUpdateResourceW(update, TRUE); }
inline void FreeDataModule(HMODULE module) noexcept { ::FreeLibrary(module); }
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
    PlainControlsCopy()
    {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"sample_VemraQuorl-plain-controls.exe";
        if (!::CopyFileW(SampleExePath().c_str(), m_path.c_str(), FALSE))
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
    template <class Read>
    void WithResources(Read&& read) const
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

// Empties the program's log edit each time another `every` swipes have been fired, while more
// are to come (the program's next append puts the whole log back). In some
// runs (it depends on how the process's memory happens to be laid out: one more environment
// variable is enough to switch it on or off) Wine 8's edit keeps about 64 KB of text-shaping
// data for every Chinese line of a long log, a copy of the CJK font's positioning table each:
// +25 MB over this session once the log passes about 1,400 lines, none with ASCII lines or a
// short log. The program puts its whole log back at its next append, as it does after any
// change made in the edit, and only the visible lines are shaped again; the picture path,
// what this test is about, runs as before.
class LogEmptier
{
public:
    LogEmptier(SampleRun& run, std::ptrdiff_t every, std::ptrdiff_t swipes) : m_run(run), m_every(every), m_swipes(swipes) {}

    void operator()(std::ptrdiff_t fired)
    {
        if (fired >= m_swipes || fired / m_every == m_emptiedAt / m_every)
            return;
        m_run.Program().SetText(id::Log, L"");
        m_emptiedAt = fired;
    }

private:
    SampleRun& m_run;
    std::ptrdiff_t m_every;
    std::ptrdiff_t m_swipes;
    std::ptrdiff_t m_emptiedAt = 0;
};

TEST(SampleLongSession, TwoThousandSwipesDoNotGrowTheProgram)
{
    // Saving stays off: the preview path is what runs for every swipe.
    const PlainControlsCopy program;
    SampleRun run(kBaseScenario + LongSessionSwipes(kLongSessionEnrolmentSwipes, kLongSessionCaptureSwipes),
                  program.Path());
    run.AutoOpen();
    ASSERT_FALSE(run.Program().IsChecked(id::SaveImages));

    RunSwipes(run, id::StartTemplate, "OnTemplateReady", 60000);
    run.WaitForLog(L"模板合成成功\r\n");
    const std::size_t afterEnrolment = SettledWorkingSetOfProcess(run.Program().Pid());

    LogEmptier emptier(run, 200, kLongSessionEnrolmentSwipes + kLongSessionCaptureSwipes);
    RunSwipes(run, id::StartFeature, "OnFeatureReady", 240000, std::ref(emptier));
    const std::wstring log = run.WaitForLog(L"特征获取成功\r\n");
    const std::size_t afterCapture = SettledWorkingSetOfProcess(run.Program().Pid());

    // Every swipe went through: the last capture swipe's line is there, a preview is shown.
    EXPECT_NE(log.find(L"指纹刷取状态,步骤;" + std::to_wstring(kLongSessionCaptureSwipes) + L",图像质量:刷的不错\r\n"),
              std::wstring::npos);
    EXPECT_NE(run.Program().ImageHandle(id::Preview), 0u);
    EXPECT_EQ(SwipesFired(run), kLongSessionEnrolmentSwipes + kLongSessionCaptureSwipes);

    EXPECT_LE(ReportGrowth("sample_VemraQuorl", afterEnrolment, afterCapture), kLongSessionAllowedGrowth);
}

} // namespace
