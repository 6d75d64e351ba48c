#pragma once
// Whether a reader program's main dialog deletes every preview bitmap a swipe replaces, and
// the last one when it ends, and keeps no other bitmap per swipe: its swipe handler is run in
// this process, the image static's bitmap looked at around each event and the bitmaps the
// program's code holds counted, so that a bitmap of any size left behind per swipe fails (a
// long session's memory shows only a leak that stands out of its noise).
#include "classlib/Bstr.h"
#include "tests/readerdialog/BitmapCensus.h"
#include "tests/imaging/native/PipelineWork.h"
#include "tests/readerdialog/ModalDialogRun.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace readerdialog_test
{
// What became of the preview bitmaps over a run of swipes.
struct PreviewLifetime
{
    bool dialogRan = false;
    int swipes = 0;
    std::vector<int> notShown;    // steps after which the static showed no new live bitmap
    std::vector<int> leftBehind;  // steps after which the bitmap they replaced still existed
    bool lastDeleted = false;     // the last preview was gone once the dialog had been destroyed
    bool counted = false;         // the program's bitmaps were counted (BitmapCensus)
    std::vector<int> moreBitmaps; // steps after which the code held more bitmaps than after the first
    std::size_t bitmapsAtEnd = 0; // the bitmaps it held once the dialog had been destroyed
};

// The swipes' sizes in turn: full size (a replaced preview of the same size), smaller ones,
// and one whose preview is a single pixel.
struct SwipeSize
{
    short width;
    short height;
};
inline constexpr SwipeSize kPreviewSwipeSizes[] = {{256, 360}, {256, 360}, {100, 80}, {3, 2}, {255, 359}};

// Runs `swipes` swipe events through a `Dialog` whose image static is `previewId`.
template <class Dialog> PreviewLifetime SwipePreviews(int previewId, int swipes)
{
    PreviewLifetime seen;
    HBITMAP last = nullptr;
    const BitmapCensus census;
    seen.counted = census.Counting();
    std::size_t afterFirst = 0;
    seen.dialogRan = RunInModalDialog<Dialog>([&](Dialog& dialog) {
        const HWND image = ::GetDlgItem(dialog.m_hWnd, previewId);
        const auto shown = [image] {
            return reinterpret_cast<HBITMAP>(::SendMessageW(image, STM_GETIMAGE, IMAGE_BITMAP, 0));
        };
        for (short step = 1; step <= swipes; ++step)
        {
            const SwipeSize size = kPreviewSwipeSizes[static_cast<std::size_t>(step) % std::size(kPreviewSwipeSizes)];
            const std::string text = MakeSwipeText(size.width, size.height, static_cast<unsigned>(step));
            const CComBSTR bstr(std::wstring(text.begin(), text.end()));
            const HBITMAP before = shown();
            dialog.OnSwipeImage(bstr, static_cast<long>(text.size()), size.width, size.height, step, 0);
            PumpMessages();
            const HBITMAP after = shown();
            if (!after || after == before || ::GetObjectType(after) != OBJ_BITMAP)
                seen.notShown.push_back(step);
            if (before && ::GetObjectType(before) != 0)
                seen.leftBehind.push_back(step);
            if (step == 1)
                afterFirst = BitmapCensus::Live();
            else if (BitmapCensus::Live() > afterFirst)
                seen.moreBitmaps.push_back(step);
            ++seen.swipes;
        }
        last = shown();
    });
    seen.lastDeleted = last && ::GetObjectType(last) == 0;
    seen.bitmapsAtEnd = BitmapCensus::Live();
    return seen;
}

// Runs a few dozen swipes through a `Dialog` whose image static is `previewId` and checks
// what became of its previews.
template <class Dialog> void ExpectEveryPreviewDeleted(int previewId)
{
    constexpr int kSwipes = 40;
    const PreviewLifetime seen = SwipePreviews<Dialog>(previewId, kSwipes);
    ASSERT_TRUE(seen.dialogRan) << "the main dialog did not come up (is the simulated reader registered?)";
    EXPECT_EQ(seen.swipes, kSwipes);
    EXPECT_EQ(seen.notShown, std::vector<int>{}) << "swipes that showed no new preview";
    EXPECT_EQ(seen.leftBehind, std::vector<int>{}) << "swipes whose replaced preview was not deleted";
    EXPECT_TRUE(seen.lastDeleted) << "the last preview outlived the dialog";
    ASSERT_TRUE(seen.counted) << "the program's code makes its bitmaps through no entry the census counts";
    EXPECT_EQ(seen.moreBitmaps, std::vector<int>{}) << "swipes after which the program held another bitmap";
    EXPECT_EQ(seen.bitmapsAtEnd, 0u) << "bitmaps the program made that outlived the dialog";
}

} // namespace readerdialog_test
