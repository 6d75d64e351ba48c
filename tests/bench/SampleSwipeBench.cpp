// sample_VemraQuorl's handling of one full-size swipe, timed in its running main dialog.
#include "sample/sample_VemraQuorlDlg.h"
#include "tests/bench/SwipeBench.h"

int wmain()
{
    return bench::RunSwipeBenchInDialog<Csample_VemraQuorlDlg, wchar_t>("sample_VemraQuorl", IDC_LOG,
                                                                        L"指纹刷取状态,步骤;1,图像质量:刷的不错\r\n");
}
