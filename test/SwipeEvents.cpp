// The component's events in the main dialog: swipe images, features and templates.
#include "imaging/FlipRows.h"
#include "imaging/GrayBmp.h"
#include "imaging/GrayBmpFile.h"
#include "imaging/ImageFileName.h"
#include "imaging/Preview.h"
#include "readerdialog/LogText.h"
#include "test/Quality.h"
#include "test/TestVemraQuorlDlg.h"

HRESULT CTestVemraQuorlDlg::OnSwipeImage(BSTR image, long length, short width, short height, short step, short quality)
{
    HandleSwipeEvent(
        image, length, step, "Swipe info,step:%d,img quality:%s\r\n", QualityWord(quality), m_strMsg,
        [&](SwipePixels& pixels) { ShowSwipeImage(pixels, width, height); },
        [this](const CStringA& text) { AppendLog(text); });
    return S_OK;
}

int CTestVemraQuorlDlg::ShowSwipeImage(const SwipePixels& pixels, short width, short height)
{
    // An image larger than the block or the BMP buffer is neither saved nor shown: the
    // previous preview stays and no sequence number is used.
    if (!BuildGrayBmp(pixels.data(), pixels.size(), width, height))
        return -1;
    if (m_checkSaveImages.GetCheck())
    {
        short deviceCode = 0;
        m_pCtrl->GetDeviceCode(&deviceCode);
        // A file that cannot be created is not reported.
        WriteGrayBmpFile(NextImageFileNameA(deviceCode).c_str(), pixels.data(), pixels.size(), width, height);
    }
    // The image was built top row first; a BMP's rows go bottom row first.
    if (!FlipRows(g_bmpImage + kBmpHeadersSize, GrayBmpStride(width), static_cast<std::size_t>(height)))
        return -1;
    return ShowPreview(m_hWnd, m_staticImage.m_hWnd, m_stretchImage, width, height) ? 0 : -1;
}

HRESULT CTestVemraQuorlDlg::OnFeatureReady(BSTR feature, long, long, long, long)
{
    KeepReadyText(feature, "Got a feature Successfully to verify\r\n", m_strFeature, m_bFeatureReady,
                  kShowFeatureDataMessage);
    return S_OK;
}

HRESULT CTestVemraQuorlDlg::OnTemplateReady(BSTR templ, long, long, long, long)
{
    KeepReadyText(templ, "Reg Template Successfully!\r\n", m_strTemplate, m_bTemplateReady, kShowTemplateDataMessage);
    return S_OK;
}

void CTestVemraQuorlDlg::KeepReadyText(BSTR text, const char* line, FingerText& kept, BOOL& ready, UINT showMessage)
{
    AppendLog(line);
    kept.Keep(text);
    AppendLog(kSeparator<char>);
    // Set also when the text was null.
    ready = TRUE;
    // The dialog opens once this event has returned to the component.
    ::PostMessage(m_hWnd, showMessage, 0, 0);
}
