// TestVemraQuorl's handling of one full-size swipe, timed in its running main dialog.
#include "test/TestVemraQuorlDlg.h"
#include "tests/bench/SwipeBench.h"

int main()
{
    return bench::RunSwipeBenchInDialog<CTestVemraQuorlDlg, char>("TestVemraQuorl", IDC_LOG,
                                                                  "Swipe info,step:1,img quality:swipe good\r\n");
}
