#pragma once
// What the reader programs' image tests share, for the test programs (which link GoogleTest):
// a fixture that leaves no saved image behind, the numbering of saved images checked once for
// both programs, and a faulty swipe between two good ones with the files that must follow.
// All images are of the base scenario's reader (kTwoReadersDeviceCode).
#include "tests/harness/ExpectedBmp.h"
#include "tests/harness/ReaderRun.h"
#include "tests/harness/SavedImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace harness
{

inline constexpr int kImageCode = kTwoReadersDeviceCode;

// Removes the base reader's saved images before and after each test.
template <class Base = testing::Test> class WithoutSavedImages : public Base
{
protected:
    void SetUp() override { RemoveSavedImages(kImageCode); }
    void TearDown() override { RemoveSavedImages(kImageCode); }
};

// Whether c:\5-<number>.bmp is the width × height image text as `Program` saves it
// (Program::kVariant).
template <class Program> bool SavedImageIs(int number, const std::string& text, int width, int height)
{
    return SavedAs(kImageCode, number, ExpectedGrayBmp(text, width, height, Program::kVariant));
}

inline size_t CallCount(const std::vector<std::string>& calls, const std::string& name)
{
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
}

// The program's images saved while its box is checked, each as `Program::kVariant`, numbered
// on through enrolment and capture; with the box clear nothing is saved, no number is used
// and the device code is not even asked for. `Program` gives its Run, kSaveImages, kVariant
// and Enrol(run) and Capture(run), which return once that enrolment or capture is done.
template <class Program> void ExpectImagesSavedAndNumberedWhileChecked(const std::string& baseScenario)
{
    // 42 pixels a row: stored rows of 44 bytes. The second text has lower-case and invalid
    // digits, which end their pair with the value reached so far.
    std::string second = PatternText(42, 30, 2);
    for (size_t i = 0; i + 8 < second.size(); i += 10)
    {
        second[i] = 'a';
        second[i + 3] = 'f';
        second[i + 6] = 'Z';
    }
    const std::string texts[] = {PatternText(42, 30, 1), second, PatternText(42, 30, 3), PatternText(42, 30, 4)};
    std::string scenario = baseScenario;
    for (int i = 0; i < 3; ++i)
        scenario += ImageSwipe("template", 42, 30, texts[i], "delay=20");
    scenario += ImageSwipe("feature", 42, 30, texts[3], "delay=20");
    typename Program::Run run(scenario);
    auto& program = run.Program();
    run.AutoOpen();
    program.SetChecked(Program::kSaveImages, true);

    const size_t enrolling = run.JournalMark();
    Program::Enrol(run);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SavedImageIs<Program>(i, texts[i], 42, 30)) << "c:\\5-" << i << ".bmp";
    EXPECT_FALSE(Saved(kImageCode, 3));
    EXPECT_EQ(CallCount(run.CallsSince(enrolling), "GetDeviceCode"), 3u);

    program.SetChecked(Program::kSaveImages, false);
    const size_t capturing = run.JournalMark();
    Program::Capture(run);
    EXPECT_FALSE(Saved(kImageCode, 3));
    EXPECT_EQ(CallCount(run.CallsSince(capturing), "GetDeviceCode"), 0u);

    program.SetChecked(Program::kSaveImages, true);
    Program::Capture(run);
    EXPECT_TRUE(SavedImageIs<Program>(3, texts[3], 42, 30));
    EXPECT_FALSE(Saved(kImageCode, 4));
}

// An enrolment of three swipes: 256 × 360 images `before` (step 1) and `after` (step 3)
// around a bad-quality step 2 with the faulty keys, each a second apart.
inline std::string FaultyBetweenGood(const std::string& before, const std::string& faultyKeys, const std::string& after)
{
    return ImageSwipe("template", 256, 360, before, "step=1 delay=20") + "swipe template step=2 quality=2 delay=1000 " +
           faultyKeys + "\n" + ImageSwipe("template", 256, 360, after, "step=3 delay=1000");
}

// The files after FaultyBetweenGood's enrolment: `before` as 0, the faulty image as 1 unless
// it was refused, `after` next, and nothing beyond.
template <class Program> void ExpectSavedAroundFaulty(const std::string& before, const std::string& after, bool refused)
{
    EXPECT_TRUE(SavedImageIs<Program>(0, before, 256, 360));
    const int last = refused ? 1 : 2;
    EXPECT_TRUE(SavedImageIs<Program>(last, after, 256, 360)) << "c:\\5-" << last << ".bmp";
    EXPECT_FALSE(Saved(kImageCode, last + 1));
}

} // namespace harness
