// The tests' image buffer: the smaller pixel area, 300,000 bytes.
#include "imaging/GrayBmp.h"

unsigned char g_bmpImage[kBmpHeadersSize + 300000];
const std::size_t g_bmpImageSize = sizeof g_bmpImage;
