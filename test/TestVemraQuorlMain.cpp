// The program's one application object and its entry point.
#include "test/TestVemraQuorl.h"

CTestVemraQuorlApp theApp;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return AfxWinMain();
}
