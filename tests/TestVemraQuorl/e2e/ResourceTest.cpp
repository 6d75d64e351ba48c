// The resources of the built TestVemraQuorl.exe as the resource compiler stored them: the
// main dialog and the about box templates, the window-menu string, the icon and the
// registry script.
#include "tests/TestVemraQuorl/e2e/ProgramFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <stdexcept>

using namespace testvemraquorl_e2e;

namespace
{

// Resource types by number (the RT_ names are ANSI in this build).
const wchar_t* const kDialog = MAKEINTRESOURCEW(5);
const wchar_t* const kString = MAKEINTRESOURCEW(6);
const wchar_t* const kIcon = MAKEINTRESOURCEW(3);
const wchar_t* const kGroupIcon = MAKEINTRESOURCEW(14);

// Building blocks for the expected styles. Styles are compared as whole numbers, so one bit too
// many fails just as a missing one does.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;

// Class names as the dialog manager takes them: without regard to case.
std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

void ExpectControls(const DialogTemplate& dialog, const std::vector<TemplateControl>& expected)
{
    ASSERT_EQ(dialog.controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const TemplateControl& got = dialog.controls[i];
        const TemplateControl& want = expected[i];
        SCOPED_TRACE("control " + std::to_string(i) + " (id " + std::to_string(want.id) + ")");
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(Upper(got.windowClass), Upper(want.windowClass));
        EXPECT_EQ(got.title, want.title);
        EXPECT_EQ(std::vector<short>({got.x, got.y, got.cx, got.cy}),
                  std::vector<short>({want.x, want.y, want.cx, want.cy}));
        EXPECT_EQ(got.style, want.style) << std::hex << got.style << " instead of " << want.style;
        EXPECT_EQ(got.exStyle, want.exStyle);
    }
}

// Dialog template `id`, which the program holds in Chinese (PRC) only.
DialogTemplate ChineseTemplate(int id)
{
    // Lives until the return, so the view is still valid while it is parsed. The parsed template
    // owns its strings and can outlast the module.
    ProgramResources program;
    EXPECT_EQ(program.Languages(kDialog, id), std::vector<WORD>{kChinesePrc});
    const auto bytes = program.Bytes(kDialog, id, kChinesePrc);
    // An exception and not an ASSERT, which cannot be used in a function that returns a value.
    if (!bytes)
        throw std::runtime_error("no dialog template " + std::to_string(id));
    return ParseDialogTemplate(*bytes);
}

TEST(TestResources, MainDialogTemplateHasItsStylesFontAndEveryControlInTabOrder)
{
    const DialogTemplate dialog = ChineseTemplate(102);
    EXPECT_EQ(dialog.style, 0x90C800C0u);
    EXPECT_EQ(dialog.exStyle, 0x00040000u);
    EXPECT_EQ(std::vector<short>({dialog.x, dialog.y, dialog.cx, dialog.cy}), std::vector<short>({0, 0, 458, 385}));
    EXPECT_EQ(dialog.title, L"TestVemraQuorl");
    EXPECT_EQ(dialog.menu, L"");
    EXPECT_EQ(dialog.windowClass, L"");
    EXPECT_EQ(dialog.pointSize, 9);
    EXPECT_EQ(dialog.typeface, L"宋体");
    ExpectControls(
        dialog, {
                    {2, L"Button", L"Exit", 391, 358, 50, 14, kButton, 0},
                    {-1, L"Button", L"DeviceList", 13, 7, 201, 144, kGroup, 0},
                    {1001, L"ListBox", L"", 21, 19, 182, 123,
                     kChild | WS_TABSTOP | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL, 0},
                    {-1, L"Button", L"1.DeviceOperate", 13, 158, 202, 40, kGroup, 0},
                    {1002, L"Button", L"AutoOpenDeivce", 23, 175, 73, 14, kButton, 0},
                    {1003, L"Button", L"CloseDevice", 130, 174, 73, 14, kButton, 0},
                    {-1, L"Button", L"2.RegFinger", 13, 206, 202, 38, kGroup, 0},
                    {1004, L"Button", L"RegFinger", 21, 221, 73, 14, kButton, 0},
                    {1005, L"Button", L"StopRegFinger", 130, 221, 73, 14, kButton, 0},
                    {-1, L"Button", L"3.VerifyFinger", 14, 252, 202, 38, kGroup, 0},
                    {1006, L"Button", L"VerifyFinger", 24, 266, 73, 14, kButton, 0},
                    {1007, L"Button", L"StopVerify", 131, 265, 73, 14, kButton, 0},
                    {1008, L"Button", L"Save imgs to C:\\", 19, 345, 194, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
                    {1009, L"Edit", L"", 231, 13, 210, 213,
                     kChild | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL | WS_BORDER | WS_VSCROLL, 0},
                    {1010, L"Static", L"", 267, 234, 90, 117, kChild | SS_BLACKFRAME, 0},
                    {-1, L"Static", L"Img:", 236, 237, 17, 8, kChild | WS_GROUP | SS_LEFT, 0},
                    {-1, L"Button", L"4.Verify", 14, 298, 202, 38, kGroup, 0},
                    {1011, L"Button", L"Verify", 24, 311, 73, 14, kButton, 0},
                });
}

TEST(TestResources, AboutBoxTemplateHasItsStylesFontAndControls)
{
    const DialogTemplate dialog = ChineseTemplate(100);
    EXPECT_EQ(dialog.style, 0x80C800C0u);
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(std::vector<short>({dialog.x, dialog.y, dialog.cx, dialog.cy}), std::vector<short>({0, 0, 235, 55}));
    EXPECT_EQ(dialog.title, L"关于 TestVemraQuorl");
    EXPECT_EQ(dialog.pointSize, 9);
    EXPECT_EQ(dialog.typeface, L"宋体");
    ASSERT_EQ(dialog.controls.size(), 4u);
    // The notice line's text is the program's own choice: the release it belongs to.
    const std::wstring notice = dialog.controls[2].title;
    EXPECT_EQ(notice, L"读卡器工具 " QUORL_VERSION L" 版");
    ExpectControls(
        dialog,
        {
            {-1, L"Static", L"#128", 11, 17, 20, 20, kChild | SS_ICON, 0},
            {-1, L"Static", L"TestVemraQuorl 1.0 版", 40, 10, 119, 8, kChild | WS_GROUP | SS_LEFT | SS_NOPREFIX, 0},
            {-1, L"Static", notice, 40, 25, 119, 8, kChild | WS_GROUP | SS_LEFT, 0},
            {IDOK, L"Button", L"确定", 178, 7, 50, 14, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
        });
}

TEST(TestResources, WindowMenuStringIsChinese)
{
    ProgramResources program;
    // String 101 lives in block 7 (strings 96 to 111) of the string table.
    EXPECT_EQ(program.Languages(kString, 101 / 16 + 1), std::vector<WORD>{kChinesePrc});
    // LoadStringW takes the string's own id, not the block number, and no language. The check
    // above that the block exists in one language settles which text it finds. It returns 0 for a
    // missing string and would cut a text longer than 63 characters, which the comparison would
    // then show.
    wchar_t text[64] = {};
    ASSERT_GT(::LoadStringW(program.Module(), 101, text, 64), 0);
    EXPECT_EQ(std::wstring(text), L"关于 TestVemraQuorl(&A)...");
}

#pragma pack(push, 2)
// Packed to 2 bytes so that an entry is 14 bytes long, as in the file: 4 single bytes, 2 WORDs, a
// DWORD and a WORD. With default alignment the struct would be padded to 16, and both the size
// check and the offset of the second entry would be wrong.
struct GroupIconEntry
{
    BYTE width, height, colorCount, reserved;
    WORD planes, bitCount;
    DWORD bytesInRes;
    WORD id;
};
#pragma pack(pop)

TEST(TestResources, IconHolds32And16PixelImagesWith16Colours)
{
    ProgramResources program;
    const auto group = program.Bytes(kGroupIcon, 128, kChinesePrc);
    ASSERT_TRUE(group);
    // Guards the copy of the three header WORDs, 6 bytes.
    ASSERT_GE(group->size(), 6u);
    WORD header[3];
    std::memcpy(header, group->data(), sizeof header);
    EXPECT_EQ(header[1], 1); // icons
    ASSERT_EQ(header[2], 2);
    // 6 + 2 * 14 = 34 bytes. This makes the copies in the loop safe to index: the entries start at
    // 6 and 20, and the second ends exactly at 34.
    ASSERT_EQ(group->size(), 6 + 2 * sizeof(GroupIconEntry));
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 2; ++i)
    {
        GroupIconEntry entry;
        std::memcpy(&entry, group->data() + 6 + i * sizeof entry, sizeof entry);
        sizes.emplace_back(entry.width, entry.height);
        EXPECT_EQ(entry.colorCount, 16) << "image " << i;
        EXPECT_EQ(entry.bitCount, 4) << "image " << i;
        // The image itself: a 4-bit bitmap of that size with its mask (twice the height).
        const auto image = program.Bytes(kIcon, entry.id, kChinesePrc);
        // The group holds only descriptions; the entry's id leads to the separate icon resource
        // with the pixels.
        ASSERT_TRUE(image);
        BITMAPINFOHEADER info;
        ASSERT_GE(image->size(), sizeof info);
        std::memcpy(&info, image->data(), sizeof info);
        EXPECT_EQ(info.biWidth, entry.width);
        EXPECT_EQ(info.biHeight, 2 * entry.height);
        EXPECT_EQ(info.biBitCount, 4);
    }
    // The order counts too: the 32-pixel image is stored first.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{32, 32}, {16, 16}}));
}

TEST(TestResources, RegistryScriptIsElevenTabIndentedLinesEndingInCrLf)
{
    ProgramResources program;
    const auto script = program.Bytes(L"REGISTRY", 103, kChinesePrc);
    ASSERT_TRUE(script);
    EXPECT_EQ(std::string(*script), "HKCR\r\n"
                                    "{\r\n"
                                    "\tNoRemove AppID\r\n"
                                    "\t{\r\n"
                                    "\t\t{CC0AD8DB-636D-4493-BE2A-AAC03162619C} = s 'TestVemraQuorl'\r\n"
                                    "\t\t'TestVemraQuorl.EXE'\r\n"
                                    "\t\t{\r\n"
                                    "\t\t\tval AppID = s {CC0AD8DB-636D-4493-BE2A-AAC03162619C}\r\n"
                                    "\t\t}\r\n"
                                    "\t}\r\n"
                                    "}\r\n");
}

} // namespace
