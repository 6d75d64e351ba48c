// The main dialog's Finger Data dialogs, one for each message a ready event posts.
#include "test/FingerDataDlg.h"
#include "test/FingerText.h"
#include "test/TestVemraQuorlDlg.h"

LRESULT CTestVemraQuorlDlg::OnShowTemplateData(WPARAM, LPARAM)
{
    ShowFingerData(m_strTemplate, m_exactTemplate);
    return 0;
}

LRESULT CTestVemraQuorlDlg::OnShowFeatureData(WPARAM, LPARAM)
{
    ShowFingerData(m_strFeature, m_exactFeature);
    return 0;
}

void CTestVemraQuorlDlg::ShowFingerData(CStringA& text, CStringW& exact)
{
    // What this dialog shows, kept apart: another event may replace the texts while it is
    // open, and its own dialog may close before this one.
    const CStringA shown = text;
    const CStringW shownExact = exact;
    CFingerDataDlg dialog;
    dialog.m_strData = shown;
    dialog.DoModal();
    // Taken back whichever way the dialog closed: after Cancel it is what was shown.
    text = dialog.m_strData;
    exact = ExactFingerText(dialog.m_strData, shown, shownExact);
}
