// sample_VemraQuorl's main dialog in this process: every preview bitmap a swipe replaces is
// deleted, the program's code holds no other bitmap, and none once the dialog has ended.
#include "sample/sample_VemraQuorlDlg.h"
#include "tests/readerdialog/PreviewLifetime.h"

#include <gtest/gtest.h>

TEST(SampleMainDialog, DeletesEveryReplacedPreviewAndHoldsNoOtherBitmapNorAnyAfterItsEnd)
{
    readerdialog_test::ExpectEveryPreviewDeleted<Csample_VemraQuorlDlg>(IDC_IMAGE);
}
