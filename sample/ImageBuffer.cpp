// The program's BMP image buffer: headers and palette plus a 1,000,000-byte pixel area.
#include <cstddef>

#include "imaging/GrayBmp.h"

unsigned char g_bmpImage[kBmpHeadersSize + 1000000];
const std::size_t g_bmpImageSize = sizeof g_bmpImage;
