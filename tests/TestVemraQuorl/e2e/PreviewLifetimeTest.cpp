// TestVemraQuorl's main dialog in this process: every preview bitmap a swipe replaces is
// deleted, the program's code holds no other bitmap, and none once the dialog has ended.
#include "test/TestVemraQuorlDlg.h"
#include "tests/readerdialog/PreviewLifetime.h"

#include <gtest/gtest.h>

TEST(TestMainDialog, DeletesEveryReplacedPreviewAndHoldsNoOtherBitmapNorAnyAfterItsEnd)
{
    readerdialog_test::ExpectEveryPreviewDeleted<CTestVemraQuorlDlg>(IDC_IMAGE);
}
