// The component's events in the main dialog: swipe images, features and templates.
#include <cstdio>
#include <string>

#include "classlib/Handle.h"
#include "imaging/FlipRows.h"
#include "imaging/GrayBmp.h"
#include "imaging/ImageFileName.h"
#include "imaging/Preview.h"
#include "readerdialog/EventText.h"
#include "readerdialog/LogText.h"
#include "readerdialog/SwipePixels.h"
#include "sample/Quality.h"
#include "sample/sample_VemraQuorlDlg.h"

HRESULT Csample_VemraQuorlDlg::OnSwipeImage(BSTR image, long length, short width, short height, short step,
                                            short quality)
{
    HandleSwipeEvent(
        image, length, step, L"指纹刷取状态,步骤;%d,图像质量:%s\r\n", QualityWord(quality), m_strMsg,
        [&](SwipePixels& pixels) { ShowSwipeImage(pixels, width, height); },
        [this](const CStringW& text) { AppendLog(text); });
    return S_OK;
}

int Csample_VemraQuorlDlg::ShowSwipeImage(SwipePixels& pixels, short width, short height)
{
    // An image larger than the block or the BMP buffer is neither saved nor shown: the
    // previous preview stays and no sequence number is used.
    if (!SwipeImageFits(pixels, width, height))
        return 0;
    if (!FlipRows(pixels.data(), static_cast<std::size_t>(width), static_cast<std::size_t>(height)))
        return 0;
    if (!BuildGrayBmp(pixels.data(), pixels.size(), width, height))
        return 0;
    if (m_checkSaveImages.GetCheck())
        SaveSwipeImage();
    ShowPreview(m_hWnd, m_staticImage.m_hWnd, m_stretchImage, width, height);
    return 0;
}

void Csample_VemraQuorlDlg::SaveSwipeImage()
{
    short deviceCode = 0;
    m_pCtrl->GetDeviceCode(&deviceCode);
    const std::wstring fileName = NextImageFileName(deviceCode);
    // A file that cannot be created is not reported.
    const UniqueFile file(::_wfopen(fileName.c_str(), L"wb"));
    if (file)
        std::fwrite(g_bmpImage, 1, GrayBmpFileSize(), file.get());
}

HRESULT Csample_VemraQuorlDlg::OnFeatureReady(BSTR feature, long, long, long, long)
{
    KeepReadyText(feature, L"特征获取成功\r\n", m_strFeature, m_bFeatureReady);
    return S_OK;
}

HRESULT Csample_VemraQuorlDlg::OnTemplateReady(BSTR templ, long, long, long, long)
{
    KeepReadyText(templ, L"模板合成成功\r\n", m_strTemplate, m_bTemplateReady);
    return S_OK;
}

void Csample_VemraQuorlDlg::KeepReadyText(BSTR text, const wchar_t* line, CStringW& kept, BOOL& ready)
{
    AppendLog(line);
    KeepEventText(text, kept);
    AppendLog(kSeparator<wchar_t>);
    // Set also when the text was null.
    ready = TRUE;
}
