// Dialogs of the ANSI build: ANSI windows, code-page texts both ways, the byte limit of
// data exchange, and the char overloads of the control wrappers.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "MessageBoxWatcher.h"
#include "ScenarioDialog.h"

namespace
{
// Opens real dialogs and runs each check as a callback in m_scenario, called while the dialog's
// windows exist. The callbacks store what they see in locals of the test, which are examined after
// DoModal has returned. Many texts go in through the char overloads and are read back with the
// wide Windows functions, or the other way round, so that Windows converts them independently of
// the wrappers under test. This function and the two list readers below do that reading.
std::wstring WideText(HWND hwnd)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ListLine(const CListBox& list, int line)
{
    std::wstring text(static_cast<std::size_t>(::SendMessageW(list.m_hWnd, LB_GETTEXTLEN, line, 0)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(::SendMessageW(list.m_hWnd, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::string AnsiListLine(const CListBox& list, int line)
{
    std::string text(static_cast<std::size_t>(::SendMessageA(list.m_hWnd, LB_GETTEXTLEN, line, 0)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(::SendMessageA(list.m_hWnd, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

TEST(AnsiDialog, DialogAndControlsAreAnsiWindows)
{
    CScenarioDlg dlg;
    // They start as TRUE, so the test fails if the scenario never runs.
    BOOL dialogUnicode = TRUE, editUnicode = TRUE, listUnicode = TRUE;
    dlg.m_scenario = [&](CScenarioDlg& d) {
        dialogUnicode = ::IsWindowUnicode(d.m_hWnd);
        editUnicode = ::IsWindowUnicode(d.m_edit.m_hWnd);
        listUnicode = ::IsWindowUnicode(d.m_list.m_hWnd);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialogUnicode);
    EXPECT_FALSE(editUnicode);
    EXPECT_FALSE(listUnicode);
}

TEST(AnsiDataExchange, CodePageTextReachesTheEditAndComesBack)
{
    CScenarioDlg dlg;
    dlg.m_text = "中文 text";
    std::wstring shown;
    BOOL saved = FALSE;
    dlg.m_scenario = [&](CScenarioDlg& d) {
        shown = WideText(d.m_edit.m_hWnd);
        ::SetWindowTextW(d.m_edit.m_hWnd, L"汉字ab");
        saved = d.UpdateData(TRUE);
    };
    dlg.DoModal();
    EXPECT_EQ(shown, L"中文 text");
    EXPECT_TRUE(saved);
    EXPECT_EQ(dlg.m_text.str(), "\xBA\xBA\xD7\xD6"
                                "ab");
}

// A data dialog opened from the main dialog, its edit limited to a number of bytes: a text
// at the limit is taken; one byte more is refused with the standard message, owned by the
// data dialog, and the edit gets the focus with its whole text selected.
TEST(AnsiDataExchange, MaximumLengthCountsBytes)
{
    struct Case
    {
        const char* text;
        int maxChars;
        bool accepted;
        const wchar_t* message;
    };
    // A Chinese character takes two bytes here: 中文a is 3 characters but 5 bytes, over a limit of
    // 4, and 中文中 is 3 characters but 6 bytes, over a limit of 5.
    const Case cases[] = {
        {"中文", 4, true, nullptr},
        {"中文a", 4, false, L"Please enter no more than 4 characters."},
        {"a中文", 5, true, nullptr},
        {"中文中", 5, false, L"Please enter no more than 5 characters."}, // three characters
        {"中文中文中文中文", 16, true, nullptr},
        {"中文中文中文中文a", 16, false, L"Please enter no more than 16 characters."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maxChars << " bytes, text of " << std::string(c.text).size());
        HWND dataWnd = nullptr, editWnd = nullptr, focus = nullptr;
        UINT limit = 0;
        // Starts as the opposite of the expected result, so a scenario that never ran is noticed.
        BOOL saved = !c.accepted;
        SeenMessageBox box;
        CStringA kept, afterTyping;
        RunInMainDialog([&](CScenarioDlg& main) {
            CScenarioDlg data;
            data.m_maxChars = c.maxChars;
            data.m_scenario = [&](CScenarioDlg& d) {
                dataWnd = d.m_hWnd;
                editWnd = d.m_edit.m_hWnd;
                limit = d.m_edit.GetLimitText();
                // An edit's limit holds back typing, not SetWindowText, so a text over the limit
                // can be put in.
                d.m_edit.SetWindowText(c.text);
                // Both dialogs are named so that neither is taken for the message box. The watcher
                // starts first because UpdateData, when it shows a box, returns only once that box
                // is closed.
                MessageBoxWatcher watcher({main.m_hWnd, d.m_hWnd});
                saved = d.UpdateData(TRUE);
                box = watcher.Result();
                // Read while the data dialog is still open, as closing it would move the focus.
                focus = ::GetFocus();
                d.m_edit.ReplaceSel("x"); // replaces the whole text only if all of it is selected
                d.m_edit.GetWindowText(afterTyping);
            };
            data.DoModal();
            kept = data.m_text;
        });
        EXPECT_EQ(limit, static_cast<UINT>(c.maxChars));
        EXPECT_EQ(saved, c.accepted ? TRUE : FALSE);
        EXPECT_EQ(kept.str(), c.text); // read back either way
        EXPECT_EQ(box.seen, !c.accepted);
        // An accepted text shows no box, so the remaining checks apply to refused ones.
        if (c.accepted)
            continue;
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, L"classlib_ansi_tests");
        EXPECT_TRUE(box.hasIcon);
        EXPECT_EQ(box.owner, dataWnd);
        EXPECT_EQ(focus, editWnd);
        EXPECT_EQ(afterTyping.str(), "x");
    }
}

TEST(AnsiControls, TextOverloadsPassTheirCharacterSet)
{
    CScenarioDlg dlg;
    std::wstring caption, edited, chineseLine;
    std::string latinLine;
    CStringA editedBytes;
    dlg.m_scenario = [&](CScenarioDlg& d) {
        d.SetWindowText("指纹");
        caption = WideText(d.m_hWnd);
        d.m_edit.SetWindowText("");
        // Each ReplaceSel leaves the caret behind its text, so the next one adds to the end
        // whichever character type it takes.
        d.m_edit.ReplaceSel("中文");
        d.m_edit.ReplaceSel(L"宽字");
        d.m_edit.ReplaceSel("ab");
        edited = WideText(d.m_edit.m_hWnd);
        d.m_edit.GetWindowText(editedBytes);
        // The index returned by AddString is used to read back the very line that was added.
        chineseLine = ListLine(d.m_list, d.m_list.AddString("设备"));
        latinLine = AnsiListLine(d.m_list, d.m_list.AddString(L"Alpha"));
    };
    dlg.DoModal();
    EXPECT_EQ(caption, L"指纹");
    EXPECT_EQ(edited, L"中文宽字ab");
    EXPECT_EQ(editedBytes.str(), "中文宽字ab");
    EXPECT_EQ(chineseLine, L"设备");
    EXPECT_EQ(latinLine, "Alpha");
}
} // namespace
