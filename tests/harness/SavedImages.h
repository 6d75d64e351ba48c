#pragma once
// The images a reader program saves when asked to: c:\<device code>-<n>.bmp, n counting from
// 0 in each run of the program.
#include <string>

namespace harness {

std::wstring SavedImagePath(int deviceCode, int number);
// Deletes c:\<code>-<n>.bmp for n below 10: the files a run may save.
void RemoveSavedImages(int deviceCode);

} // namespace harness
