#include "tests/harness/SavedImages.h"

#include "tests/harness/Files.h"

namespace harness {

std::wstring SavedImagePath(int deviceCode, int number)
{
    return L"c:\\" + std::to_wstring(deviceCode) + L"-" + std::to_wstring(number) + L".bmp";
}

void RemoveSavedImages(int deviceCode)
{
    for (int n = 0; n < 10; ++n)
        RemoveFile(SavedImagePath(deviceCode, n));
}

} // namespace harness
