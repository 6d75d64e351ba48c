// The main dialog's Finger Data dialogs, one for each message a ready event posts.
#include "test/FingerDataDlg.h"
#include "test/FingerText.h"
#include "test/TestVemraQuorlDlg.h"

LRESULT CTestVemraQuorlDlg::OnShowTemplateData(WPARAM, LPARAM)
{
    ShowFingerData(m_strTemplate);
    return 0;
}

LRESULT CTestVemraQuorlDlg::OnShowFeatureData(WPARAM, LPARAM)
{
    ShowFingerData(m_strFeature);
    return 0;
}

void CTestVemraQuorlDlg::ShowFingerData(FingerText& kept)
{
    // What this dialog shows, kept apart: another event may replace the kept text while it is
    // open, and its own dialog may close before this one.
    const FingerText shown = kept;
    CFingerDataDlg dialog;
    dialog.m_strData = shown.Ansi();
    const INT_PTR ended = dialog.DoModal();
    // Each dialog writes back what it holds, whichever way it ended: with two of them open,
    // the one closed last overwrites what the other gave back. That is intended, not a race
    // to guard against. A cancelled dialog gives back what it showed: an over-long edit that
    // OK refused has already been copied into m_strData and must not take effect.
    kept = ended == IDCANCEL ? shown : shown.Returned(dialog.m_strData);
}
