#pragma once
// Names of saved images, "c:\<device code>-<sequence number>.bmp".
#include <string>

// Sequence number of the next saved image; counts from 0 for the life of the process.
extern int g_nImageCount;

// The name for `deviceCode` and the current g_nImageCount, which goes up by one.
std::wstring NextImageFileName(short deviceCode);
std::string NextImageFileNameA(short deviceCode);
