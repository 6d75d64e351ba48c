#include "tests/harness/SavedImages.h"

#include "tests/harness/Files.h"

namespace harness
{

std::wstring SavedImagePath(int deviceCode, int number)
{
    return L"c:\\" + std::to_wstring(deviceCode) + L"-" + std::to_wstring(number) + L".bmp";
}

void RemoveSavedImages(int deviceCode)
{
    for (int n = 0; n < 10; ++n)
        RemoveFile(SavedImagePath(deviceCode, n));
}

bool Saved(int deviceCode, int number)
{
    return FileExists(SavedImagePath(deviceCode, number));
}

bool SavedAs(int deviceCode, int number, const std::string& expected)
{
    // Getting no bytes counts as a mismatch, not as an error.
    const auto bytes = ReadFileBytes(SavedImagePath(deviceCode, number));
    return bytes && *bytes == expected;
}

std::string ImageSwipe(const char* kind, int width, int height, const std::string& text, const std::string& extra)
{
    // Kind K, 2 by 1, text 00ff and no extra give "swipe K width=2 height=1 image=hex:00ff" and a
    // line feed; the separating space comes only with a non-empty extra.
    return std::string("swipe ") + kind + " width=" + std::to_string(width) + " height=" + std::to_string(height) +
           " image=hex:" + text + (extra.empty() ? "" : " " + extra) + "\n";
}

} // namespace harness
