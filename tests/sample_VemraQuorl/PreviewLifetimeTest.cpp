// sample_VemraQuorl's main dialog in this process: every preview bitmap a swipe replaces is
// deleted, and the last one when the dialog ends.
#include "sample/sample_VemraQuorlDlg.h"
#include "tests/readerdialog/PreviewLifetime.h"

#include <gtest/gtest.h>

TEST(SampleMainDialog, DeletesEveryReplacedPreviewAndTheLastOneAtItsEnd)
{
    readerdialog_test::ExpectEveryPreviewDeleted<Csample_VemraQuorlDlg>(IDC_IMAGE);
}
