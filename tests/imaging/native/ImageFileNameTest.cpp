/*
 * Checks that image names join a device number to the counter g_nImageCount, which narrow and wide
 * names share and raise by one.
 */
#include "imaging/ImageFileName.h"

#include <gtest/gtest.h>

TEST(ImageFileNameTest, NumbersTheImagesOfADeviceFromZero)
{
    g_nImageCount = 0;
    EXPECT_EQ(NextImageFileName(5), L"c:\\5-0.bmp");
    EXPECT_EQ(NextImageFileName(5), L"c:\\5-1.bmp");
    EXPECT_EQ(NextImageFileName(5), L"c:\\5-2.bmp");
    EXPECT_EQ(g_nImageCount, 3);
}

TEST(ImageFileNameTest, AnsiAndWideNamesShareTheSequence)
{
    // The counter is global, so each test sets its own start.
    g_nImageCount = 7;
    EXPECT_EQ(NextImageFileNameA(3), "c:\\3-7.bmp");
    EXPECT_EQ(NextImageFileName(3), L"c:\\3-8.bmp");
    EXPECT_EQ(NextImageFileNameA(-2), "c:\\-2-9.bmp");
    EXPECT_EQ(NextImageFileName(-32768), L"c:\\-32768-10.bmp");
    EXPECT_EQ(g_nImageCount, 11);
}
