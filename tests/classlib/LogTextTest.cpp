// The message log: the edit always shows exactly the kept log, however it got there.
#include <gtest/gtest.h>

#include <string>

#include "classlib/Controls.h"
#include "sample/LogText.h"

namespace
{
// Drives AppendLogText against a real multiline edit control and compares the log string it keeps
// with the text in the window and, for a long log, the caret position. Each test gets a new popup
// frame with the edit as its child and an empty m_log. The tests append, in one case change the
// edit behind the log's back, and expect window and log to agree after the next append.
class LogText : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = ::CreateWindowExW(0, L"#32770", L"log", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
        m_edit.m_hWnd = ::CreateWindowExW(0, L"EDIT", L"",
                                          WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                              ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                          0, 0, 300, 300, m_frame, nullptr, nullptr, nullptr);
        ASSERT_NE(m_edit.m_hWnd, nullptr);
    }
    // Destroying the frame destroys its child edit as well.
    void TearDown() override { ::DestroyWindow(m_frame); }

    std::wstring Shown() const
    {
        CStringW text;
        m_edit.GetWindowText(text);
        return text.str();
    }
    // Types a character as the operator would.
    void Type(wchar_t c) const { m_edit.SendMessage(WM_CHAR, c, 1); }

    HWND m_frame = nullptr;
    CEdit m_edit;
    CStringW m_log;
};

TEST_F(LogText, AppendsAccumulateExactly)
{
    // The third text has no line end, so the fourth must continue on the same line: nothing may be
    // added between appends.
    const wchar_t* texts[] = {L"当前电脑中可用的设备有 2 个：\r\n", L"ZK4500 Optical\r\n",
                              L"选择的设备打开失败\r\nErrorCode:-3", L"启动的设备序号为:1\r\n"};
    std::wstring expected;
    for (const wchar_t* text : texts)
    {
        AppendLogText(m_edit, m_log, text);
        expected += text;
        EXPECT_EQ(m_log.str(), expected);
        EXPECT_EQ(Shown(), expected);
    }
}

TEST_F(LogText, TypedTextIsDiscardedAtTheNextAppend)
{
    AppendLogText(m_edit, m_log, L"first\r\n");
    struct Case
    {
        const char* name;
        void (*edit)(const CEdit&);
    };
    // The first text is 7 characters long, so position 7 is its end. Replacing f by F keeps the
    // length, and setting the text leaves the modified flag clear, so neither a length check nor
    // the flag alone would reveal every change.
    const Case cases[] = {
        {"typed at the end", [](const CEdit& e) { e.SetSel(7, 7); e.SendMessage(WM_CHAR, L'x', 1); }},
        {"one character replaced by another", [](const CEdit& e) { e.SetSel(0, 1); e.SendMessage(WM_CHAR, L'F', 1); }},
        {"set without the modified flag", [](const CEdit& e) { e.SetWindowText(L"other text"); }},
        {"cleared", [](const CEdit& e) { e.SetWindowText(L""); }},
    };
    for (const Case& c : cases)
    {
        c.edit(m_edit);
        AppendLogText(m_edit, m_log, L"next\r\n");
        EXPECT_EQ(Shown(), m_log.str()) << c.name;
        EXPECT_FALSE(m_edit.GetModify()) << c.name;
    }
}

TEST_F(LogText, HoldsMoreThanTheEditsDefaultLimit)
{
    // 23 characters with the line end, so the loop stops after 1740 appends at 40020.
    const std::wstring line = L"指纹刷取状态,步骤;1,图像质量:刷的不错\r\n";
    while (m_log.GetLength() < 40000)
        AppendLogText(m_edit, m_log, line);
    EXPECT_EQ(Shown().size(), m_log.str().size());
    EXPECT_EQ(Shown(), m_log.str());
    // The edit takes the whole log, so appends still go in at the end instead of
    // falling back to setting the whole text (which puts the caret at the start).
    EXPECT_GT(m_edit.GetLimitText(), static_cast<UINT>(m_log.GetLength()));
    // The pointers receive full 32-bit positions; the message's return value has only 16 bits for
    // each.
    DWORD start = 0, end = 0;
    m_edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, static_cast<DWORD>(m_log.GetLength()));
    EXPECT_EQ(end, static_cast<DWORD>(m_log.GetLength()));
}
} // namespace
