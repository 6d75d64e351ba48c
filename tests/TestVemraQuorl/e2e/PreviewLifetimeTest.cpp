// TestVemraQuorl's main dialog in this process: every preview bitmap a swipe replaces is
// deleted, and the last one when the dialog ends.
#include "test/TestVemraQuorlDlg.h"
#include "tests/readerdialog/PreviewLifetime.h"

#include <gtest/gtest.h>

TEST(TestMainDialog, DeletesEveryReplacedPreviewAndTheLastOneAtItsEnd)
{
    readerdialog_test::ExpectEveryPreviewDeleted<CTestVemraQuorlDlg>(IDC_IMAGE);
}
