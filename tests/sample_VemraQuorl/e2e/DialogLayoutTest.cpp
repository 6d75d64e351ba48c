// The main dialog as the operator first sees it: caption, controls in tab order with their
// texts and kinds, the preview turned into a centred bitmap display, no OK button.
#include "tests/sample_VemraQuorl/e2e/SampleRun.h"

#include "tests/harness/Text.h"
#include "tests/harness/Windows.h"

#include <gtest/gtest.h>

using namespace sample_e2e;

namespace
{

struct Child
{
    int id;
    std::wstring text;
};

std::vector<Child> Children(HWND dialog)
{
    std::vector<Child> children;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        const int id = static_cast<short>(::GetDlgCtrlID(child)); // -1 comes back as 0xFFFF
        children.push_back({id, id == id::Log ? L"" : harness::GetText(child)});
    }
    return children;
}

TEST(SampleDialog, ControlsComeInTabOrderWithTheirTexts)
{
    SampleRun run(kBaseScenario);
    HWND dialog = run.Program().Dialog();
    EXPECT_EQ(harness::GetText(dialog), L"TestQuorl");
    const std::vector<Child> expected = {{2, L"退出"},
                                         {1000, L"开始获取特征"},
                                         {1001, L"停止获取特征"},
                                         {1002, L"开始获取模板"},
                                         {1003, L"停止获取模板"},
                                         {1004, L""},
                                         {1005, L"比对指纹"},
                                         {1006, L""},
                                         {-1, L"刷取过程中的图像"},
                                         {-1, L"3."},
                                         {-1, L"2."},
                                         {-1, L"各种操作过程中的提示信息："},
                                         {1007, L"按照优先级自动启动一个设备"},
                                         {-1, L"1.本机中检索到的能够启用的设备有"},
                                         {1010, L"选择设备型号"},
                                         {-1, L"4."},
                                         {1011, L"退出当前设备"},
                                         {-1, L"设备自动打开优先级："},
                                         {-1, L"默认为设备编码"},
                                         {1008, L"选择sensor并启动"},
                                         {1012, L""},
                                         {1009, L""},
                                         {-1, L"设置启动哪一个sensor："},
                                         {-1, L""},
                                         {1013, L"保存按压的图像到C盘根目录"}};
    const std::vector<Child> children = Children(dialog);
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(children[i].id, expected[i].id) << "child " << i;
        EXPECT_EQ(children[i].text, expected[i].text) << "child " << i << " (" << expected[i].id << ")";
    }
}

// A control's style bits that must be set, and those of its kind.
struct Style
{
    int id;
    DWORD mask;
    DWORD bits;
};

TEST(SampleDialog, ControlsHaveTheirKindsAndThePreviewIsACentredBitmap)
{
    SampleRun run(kBaseScenario);
    auto& program = run.Program();
    const Style styles[] = {
        {id::Preview, SS_TYPEMASK | SS_CENTERIMAGE, SS_BITMAP | SS_CENTERIMAGE},
        {id::Log, ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | ES_READONLY,
         ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL},
        // (the list's WS_VSCROLL comes and goes with its scroll bar)
        {id::Devices, LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
        {id::SensorIndex, ES_NUMBER | ES_AUTOHSCROLL | ES_MULTILINE, ES_NUMBER | ES_AUTOHSCROLL},
        {id::SaveImages, BS_TYPEMASK, BS_AUTOCHECKBOX},
    };
    for (const Style& style : styles)
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(program.Control(style.id), GWL_STYLE)) & style.mask, style.bits)
            << "control " << style.id;
    EXPECT_EQ(::GetDlgItem(program.Dialog(), IDOK), nullptr);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(program.Dialog(), GWL_STYLE)) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              0u);
}

} // namespace
