// The program's BMP image buffer: headers and palette plus TestVemraQuorl's pixel area.
#include "imaging/GrayBmp.h"
#include "imaging/ProgramBuffers.h"

DEFINE_BMP_IMAGE_BUFFER(kTestProgramPixelArea);
