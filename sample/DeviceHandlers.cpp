// The device buttons of the main dialog: automatic or manual opening, and closing.
#include <cstdint>

#include "classlib/Bstr.h"
#include "classlib/WinApp.h"
#include "readerdialog/DeviceDetails.h"
#include "readerdialog/LogText.h"
#include "sample/SensorIndex.h"
#include "sample/sample_VemraQuorlDlg.h"

namespace
{
// OpenDeviceEx reports its result code in the low 16 bits of its status.
short OpenResult(HRESULT status) noexcept
{
    return static_cast<short>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(status) & 0xFFFF));
}
} // namespace

void Csample_VemraQuorlDlg::LogDeviceDetails()
{
    static constexpr DeviceDetailTexts<wchar_t> kTexts{
        kSeparator<wchar_t>, L"设备详细信息如下:\r\n", L"sn:%s\r\n", L"当前设备的设备标识为：%s\r\n", L"pid:%d\r\n",
        L"vid:%d\r\n",       L"DeviceCode:%d\r\n"};
    ::LogDeviceDetails(*m_pCtrl, kTexts, m_strMsg, [this](const CStringW& text) { AppendLog(text); });
}

void Csample_VemraQuorlDlg::OpenSelectedDevice(const wchar_t* failureFormat)
{
    const short opened = OpenResult(m_pCtrl->OpenDeviceEx(1));
    if (opened < 0)
    {
        m_strMsg.Format(failureFormat, opened);
        AppendLog(m_strMsg);
        return;
    }
    LogDeviceDetails();
    m_bDeviceOpen = TRUE;
}

void Csample_VemraQuorlDlg::OnAutoOpenDevice()
{
    if (m_bDeviceOpen)
    {
        AfxMessageBox(L"请先关闭设备再打开新的设备！");
        return;
    }
    if (m_nDeviceCount == 0)
    {
        MessageBox(L"没有找到任何指纹设备。");
        return;
    }
    short result = 0;
    m_pCtrl->AutoSelectDevice(&result);
    if (result < 0)
    {
        AfxMessageBox(L"自动选择设备失败,您确定安装了组件和插入了设备了吗？");
        return;
    }
    AppendLog(L"设备组件初始化成功\r\n");
    OpenSelectedDevice(L"设备组件初始化失败:%d\r\n");
}

void Csample_VemraQuorlDlg::OnSelectModel()
{
    if (m_bDeviceOpen)
    {
        AfxMessageBox(L"请先关闭设备再打开新的设备！");
        return;
    }
    int line = m_listDevices.GetCurSel();
    if (line == LB_ERR)
        line = 0;
    // An empty list has no item data to lead to a device code.
    const DWORD_PTR itemData = m_listDevices.GetItemData(line);
    if (m_nDeviceCount <= 0 || m_listDevices.GetCount() == LB_ERR || itemData == static_cast<DWORD_PTR>(LB_ERR))
    {
        MessageBox(L"没有找到任何设备。");
        return;
    }
    const short code = *reinterpret_cast<const short*>(itemData);
    m_pCtrl->SelectDevice(code);

    short result = 0;
    m_pCtrl->InitDevice(&result);
    if (result < 0)
    {
        AppendLog(L"设备组件初始化失败\r\n");
        return;
    }
    AppendLog(L"设备组件初始化成功\r\n");

    m_nSensorCount = 0;
    m_pCtrl->GetSensorCount(&m_nSensorCount);
    if (m_nSensorCount < 0)
    {
        AppendLog(L"本设备不支持手动选择打开固定的sensor\r\n");
        return;
    }
    m_editSensorIndex.SetWindowText(L"0");

    CComBSTR name;
    m_pCtrl->GetDeviceName(code, &name);
    m_strMsg.Format(L"枚举到本地有 %d 个%s设备\r\n", m_nSensorCount, name.c_str());
    AppendLog(m_strMsg);
    for (const wchar_t* text : {L"请设置要启动的sensor序号，并启动设备\r\n", L"0: 表示按照默认的接口自动选择一个\r\n",
                                L"1: 表示第一个\r\n", L"其他的雷同\r\n", kSeparator<wchar_t>})
        AppendLog(text);
}

void Csample_VemraQuorlDlg::OnOpenSensor()
{
    if (m_nDeviceCount == 0)
    {
        MessageBox(L"没有找到指纹设备。");
        return;
    }
    CStringW text;
    m_editSensorIndex.GetWindowText(text);
    const short index = ParseSensorIndex(text);
    m_pCtrl->SetSensorIndex(index);
    m_strMsg.Format(L"启动的设备序号为:%d\r\n", index);
    AppendLog(m_strMsg);

    // This failure line has no line end: the next log text continues it.
    OpenSelectedDevice(L"选择的设备打开失败\r\nErrorCode:%d");
}

void Csample_VemraQuorlDlg::OnCloseDevice()
{
    if (m_bDeviceOpen)
        m_pCtrl->CloseDeviceEx();
    m_bDeviceOpen = FALSE;
    AppendLog(L"设备关闭\r\n");
    AppendLog(kSeparator<wchar_t>);
}

void Csample_VemraQuorlDlg::OnExit()
{
    OnCloseDevice();
    CDialog::OnCancel();
}
