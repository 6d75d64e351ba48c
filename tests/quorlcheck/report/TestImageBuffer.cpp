// The image buffer MakeGrayBmpFile checks sizes against: room for the largest thumbnail and
// for the tests' full-size images.
#include "imaging/GrayBmp.h"

DEFINE_BMP_IMAGE_BUFFER(300000);
