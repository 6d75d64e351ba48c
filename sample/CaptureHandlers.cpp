// The capture, enrolment and comparison buttons of the main dialog.
#include "classlib/Bstr.h"
#include "classlib/WinApp.h"
#include "readerdialog/LogText.h"
#include "readerdialog/Match.h"
#include "sample/sample_VemraQuorlDlg.h"

void Csample_VemraQuorlDlg::StartCapture(CaptureCall start, const wchar_t* failureFormat,
                                         std::initializer_list<const wchar_t*> prompts)
{
    AppendLog(kSeparator<wchar_t>);
    short result = 0;
    (m_pCtrl.get()->*start)(&result);
    if (result < 0)
    {
        m_strMsg.Format(failureFormat, result);
        AppendLog(m_strMsg);
        return;
    }
    for (const wchar_t* prompt : prompts)
        AppendLog(prompt);
}

void Csample_VemraQuorlDlg::StopCapture(CaptureCall stop, const wchar_t* line)
{
    short result = 0;
    (m_pCtrl.get()->*stop)(&result);
    AppendLog(line);
}

void Csample_VemraQuorlDlg::OnStartGetFeature()
{
    StartCapture(&IQuorlCtrl::StartGetFeature, L"设备启动失败~~~~...: %d\r\n", {L"请刷取指纹...\r\n"});
}

void Csample_VemraQuorlDlg::OnStopGetFeature()
{
    StopCapture(&IQuorlCtrl::StopGetFeature, L"停止采集特征。\r\n");
}

void Csample_VemraQuorlDlg::OnStartGetTemplate()
{
    StartCapture(&IQuorlCtrl::StartGetTemplate, L"开始采集出错.错误码是: %d\r\n",
                 {L"请刷取指纹...\r\n", L"注意：一个手指最少按三次以上才可以合成模板。\r\n"});
}

void Csample_VemraQuorlDlg::OnStopGetTemplate()
{
    StopCapture(&IQuorlCtrl::StopGetTemplate, L"停止采集模板。\r\n");
}

void Csample_VemraQuorlDlg::OnCompareFinger()
{
    if (!m_bFeatureReady)
    {
        AfxMessageBox(L"No feature,please get a feature！");
        return;
    }
    if (!m_bTemplateReady)
    {
        AfxMessageBox(L"No template,please reg.");
        return;
    }
    // The texts go back exactly as the component sent them.
    const auto texts = [this] { return std::pair(CComBSTR(m_strTemplate.view()), CComBSTR(m_strFeature.view())); };
    LogComparison(*m_pCtrl, texts, m_strMsg, [this](const CStringW& text) { AppendLog(text); });
}
