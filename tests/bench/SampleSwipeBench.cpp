// sample_VemraQuorl's handling of one full-size swipe, timed in its running main dialog
// (against the simulated reader, which must be registered: run through tests/wine/run.sh).
#include "sample/sample_VemraQuorlDlg.h"
#include "tests/bench/SwipeBench.h"

#include <objbase.h>

namespace
{
Csample_VemraQuorlDlg* g_dialog = nullptr;

void CALLBACK RunOnceUp(HWND, UINT, UINT_PTR timer, DWORD) noexcept
{
    ::KillTimer(nullptr, timer);
    bench::RunSwipeBench<wchar_t>(
        "sample_VemraQuorl",
        [](BSTR image, long length, short step) {
            g_dialog->OnSwipeImage(image, length, bench::kWidth, bench::kHeight, step, 0);
        },
        ::GetDlgItem(g_dialog->m_hWnd, IDC_LOG), L"指纹刷取状态,步骤;1,图像质量:刷的不错\r\n");
    ::PostMessageW(g_dialog->m_hWnd, WM_COMMAND, IDCANCEL, 0);
}
} // namespace

int wmain()
{
    if (FAILED(::CoInitialize(nullptr)))
        return 1;
    {
        Csample_VemraQuorlDlg dialog;
        g_dialog = &dialog;
        ::SetTimer(nullptr, 0, 100, RunOnceUp);
        dialog.DoModal();
    }
    ::CoUninitialize();
    return 0;
}
