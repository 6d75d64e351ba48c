// The program's BMP image buffer: headers and palette plus a 1,000,000-byte pixel area.
#include "imaging/GrayBmp.h"

DEFINE_BMP_IMAGE_BUFFER(1000000);
