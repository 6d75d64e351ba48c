// The capture, enrolment and comparison buttons of the main dialog.
#include "classlib/Bstr.h"
#include "classlib/WinApp.h"
#include "imaging/Stopwatch.h"
#include "readerdialog/LogText.h"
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
    AppendLog(kSeparator<wchar_t>);

    short score = 0;
    double milliseconds = 0.0;
    {
        // The time covers making the strings and the comparison.
        CStopwatch stopwatch;
        stopwatch.Start();
        // The texts go back exactly as the component sent them; the strings are freed
        // after the reading.
        const CComBSTR templ(m_strTemplate.view());
        const CComBSTR feature(m_strFeature.view());
        m_pCtrl->MatchTemplate(templ, feature, &score);
        milliseconds = static_cast<double>(stopwatch.GetElapsedSeconds() * 1000.0L);
    }

    if (score > 50)
        m_strMsg.Format(L"Verify successfully!!!Score:%d,\r\ntime Spend:%0.3f millisecond.\r\n ", score, milliseconds);
    else
        m_strMsg.Format(L"Verify failure!!!error code:%d,\r\ntime Spend:%0.3f millisecond.\r\n ", score, milliseconds);
    AppendLog(m_strMsg);
    AppendLog(kSeparator<wchar_t>);
}
