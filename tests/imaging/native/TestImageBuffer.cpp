// The tests' image buffer: the smaller pixel area, 300,000 bytes.
#include "imaging/GrayBmp.h"

DEFINE_BMP_IMAGE_BUFFER(300000);
