// The program's BMP image buffer: headers and palette plus a 300,000-byte pixel area.
#include "imaging/GrayBmp.h"

DEFINE_BMP_IMAGE_BUFFER(300000);
