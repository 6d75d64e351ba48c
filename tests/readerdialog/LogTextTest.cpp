// The message log: the edit always shows exactly the kept log, however it got there, in
// a Unicode program's wide edit and in an ANSI program's byte edit alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/Controls.h"
#include "readerdialog/LogText.h"

namespace
{
// What differs between the two character sets: how the windows are made and read, and
// texts of the program's own kind (the ANSI ones in code page 936 where not ASCII).
template <class Char> struct CharSet;

template <> struct CharSet<wchar_t>
{
    static HWND Create(const wchar_t* className, DWORD style, int size, HWND parent)
    {
        return ::CreateWindowExW(0, className, L"", style, 0, 0, size, size, parent, nullptr, nullptr, nullptr);
    }
    static std::vector<std::wstring> Lines()
    {
        return {L"当前电脑中可用的设备有 2 个：\r\n", L"Quillmere Optical\r\n", L"选择的设备打开失败\r\nErrorCode:-3",
                L"启动的设备序号为:1\r\n"};
    }
    static std::wstring LongLine() { return L"指纹刷取状态,步骤;1,图像质量:刷的不错\r\n"; }
    static std::wstring Ascii(std::string_view text) { return {text.begin(), text.end()}; }
};

template <> struct CharSet<char>
{
    static HWND Create(const wchar_t* className, DWORD style, int size, HWND parent)
    {
        const std::string name(className, className + std::char_traits<wchar_t>::length(className));
        return ::CreateWindowExA(0, name.c_str(), "", style, 0, 0, size, size, parent, nullptr, nullptr, nullptr);
    }
    static std::vector<std::string> Lines()
    {
        // "读卡器" and "设备" in code page 936: bytes that any ANSI code page keeps as they are.
        return {"Swipe info,step:1,img quality:swipe good\r\n", "\xB6\xC1\xBF\xA8\xC6\xF7 Quillmere\r\n",
                "Open device failure,error code: -3", "\xC9\xE8\xB1\xB8\r\n"};
    }
    static std::string LongLine() { return "Swipe info,step:1,img quality:other reason\r\n"; }
    static std::string Ascii(std::string_view text) { return std::string(text); }
};

template <class Char> class LogText : public testing::Test
{
protected:
    using Set = CharSet<Char>;
    using Text = std::basic_string<Char>;

    void SetUp() override
    {
        m_frame = Set::Create(L"#32770", WS_POPUP, 400, nullptr);
        m_edit.m_hWnd = Set::Create(L"EDIT",
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                        ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                    300, m_frame);
        ASSERT_NE(m_edit.m_hWnd, nullptr);
        ASSERT_EQ(::IsWindowUnicode(m_edit.m_hWnd), sizeof(Char) == 2);
    }
    void TearDown() override { ::DestroyWindow(m_frame); }

    Text Shown() const
    {
        CStringT<Char> text;
        m_edit.GetWindowText(text);
        return text.str();
    }
    void Append(const Text& text) { AppendLogText(m_edit, m_log, text); }

    HWND m_frame = nullptr;
    CEdit m_edit;
    CStringT<Char> m_log;
};

using CharTypes = testing::Types<wchar_t, char>;
TYPED_TEST_SUITE(LogText, CharTypes);

TYPED_TEST(LogText, AppendsAccumulateExactly)
{
    typename TestFixture::Text expected;
    for (const auto& text : TestFixture::Set::Lines())
    {
        this->Append(text);
        expected += text;
        EXPECT_EQ(this->m_log.str(), expected);
        EXPECT_EQ(this->Shown(), expected);
    }
}

TYPED_TEST(LogText, TypedTextIsDiscardedAtTheNextAppend)
{
    using Set = typename TestFixture::Set;
    this->Append(Set::Ascii("first\r\n"));
    struct Case
    {
        const char* name;
        void (*edit)(const CEdit&);
    };
    const Case cases[] = {
        {"typed at the end",
         [](const CEdit& e) {
             e.SetSel(7, 7);
             e.SendMessage(WM_CHAR, L'x', 1);
         }},
        {"one character replaced by another",
         [](const CEdit& e) {
             e.SetSel(0, 1);
             e.SendMessage(WM_CHAR, L'F', 1);
         }},
        {"set without the modified flag", [](const CEdit& e) { e.SetWindowText(Set::Ascii("other text").c_str()); }},
        {"cleared", [](const CEdit& e) { e.SetWindowText(Set::Ascii("").c_str()); }},
    };
    for (const Case& c : cases)
    {
        c.edit(this->m_edit);
        this->Append(Set::Ascii("next\r\n"));
        EXPECT_EQ(this->Shown(), this->m_log.str()) << c.name;
        EXPECT_FALSE(this->m_edit.GetModify()) << c.name;
    }
}

TYPED_TEST(LogText, HoldsMoreThanTheEditsDefaultLimit)
{
    while (this->m_log.GetLength() < 40000)
        this->Append(TestFixture::Set::LongLine());
    EXPECT_EQ(this->Shown().size(), this->m_log.str().size());
    EXPECT_EQ(this->Shown(), this->m_log.str());
    // The edit takes the whole log, so appends still go in at the end instead of
    // falling back to setting the whole text (which puts the caret at the start).
    EXPECT_GT(this->m_edit.GetLimitText(), static_cast<UINT>(this->m_log.GetLength()));
    const auto selection = [&] {
        DWORD start = 0, end = 0;
        this->m_edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::pair{start, end};
    };
    const auto [start, end] = selection();
    this->m_edit.SetSel(0, -1); // the whole text, in the edit's own units
    const DWORD length = selection().second;
    EXPECT_GT(length, 40000u);
    EXPECT_EQ(start, length);
    EXPECT_EQ(end, length);
}

TEST(LogSeparator, IsThirtyNineHyphensAndALineEndInBothCharacterSets)
{
    EXPECT_EQ(std::wstring(kSeparator<wchar_t>), std::wstring(39, L'-') + L"\r\n");
    EXPECT_EQ(std::string(kSeparator<char>), std::string(39, '-') + "\r\n");
}
} // namespace
