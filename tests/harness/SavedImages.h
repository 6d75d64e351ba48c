#pragma once
// The images a reader program saves when asked to: c:\<device code>-<n>.bmp, n counting from
// 0 in each run of the program; and the swipes whose images they are.
#include <string>

namespace harness
{

std::wstring SavedImagePath(int deviceCode, int number);
// Deletes c:\<code>-<n>.bmp for n below 10: the files a run may save.
void RemoveSavedImages(int deviceCode);
// Whether c:\<code>-<number>.bmp exists, and whether it holds exactly `expected`.
bool Saved(int deviceCode, int number);
bool SavedAs(int deviceCode, int number, const std::string& expected);

// A scenario line: a swipe of `kind` whose image is the hex text `text` of width × height
// pixels, with more keys after it.
std::string ImageSwipe(const char* kind, int width, int height, const std::string& text, const std::string& extra = "");

} // namespace harness
