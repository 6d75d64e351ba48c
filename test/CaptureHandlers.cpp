// The enrolment, capture and comparison buttons of the main dialog. None checks for an open
// reader: the component's result code reports it.
#include "classlib/WinApp.h"
#include "readerdialog/LogText.h"
#include "readerdialog/Match.h"
#include "test/TestVemraQuorlDlg.h"

void CTestVemraQuorlDlg::StartCapture(CaptureCall start, const char* prompt)
{
    AppendLog(kSeparator<char>);
    short result = 0;
    (m_pCtrl.get()->*start)(&result);
    if (result < 0)
    {
        m_strMsg.Format("Open device failure,error code: %d\r\n", result);
        AppendLog(m_strMsg);
        return;
    }
    AppendLog(prompt);
}

void CTestVemraQuorlDlg::OnRegFinger()
{
    StartCapture(&IQuorlCtrl::StartGetTemplate, "Please swipe your finger at last three times!\r\n");
}

void CTestVemraQuorlDlg::OnStopRegFinger()
{
    short result = 0;
    m_pCtrl->StopGetTemplate(&result);
}

void CTestVemraQuorlDlg::OnVerifyFinger()
{
    StartCapture(&IQuorlCtrl::StartGetFeature, "Please swipe your finger...\r\n");
}

void CTestVemraQuorlDlg::OnStopVerify()
{
    short result = 0;
    m_pCtrl->StopGetFeature(&result);
}

void CTestVemraQuorlDlg::OnVerify()
{
    if (!m_bFeatureReady)
    {
        AfxMessageBox("No feature,please get a feature！", MB_OK);
        return;
    }
    if (!m_bTemplateReady)
    {
        AfxMessageBox("No template,please reg.", MB_OK);
        return;
    }
    // The exact texts behind the ANSI copies: what the component sent, or what the operator
    // typed in the Finger Data dialog.
    const auto texts = [this] {
        return std::pair(CComBSTR(m_strTemplate.Exact().view()), CComBSTR(m_strFeature.Exact().view()));
    };
    LogComparison(*m_pCtrl, texts, m_strMsg, [this](const CStringA& text) { AppendLog(text); });
}
