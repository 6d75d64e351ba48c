#pragma once
// Modal dialogs from a dialog template, with a message map per dialog class.
//
// CDialog runs the dialog (DoModal) and the MFC-like defaults: OnInitDialog fills the
// controls by data exchange, IDOK validates and ends the dialog with IDOK, IDCANCEL ends
// it with IDCANCEL. The dialog is created in the program's character set (an ANSI program's
// dialogs, edits included, are ANSI windows). CDialogImpl<T> walks T's message map, a static table of entries
// that each bind one message, command or private message to one member of T:
//
//   static constexpr auto MessageMap()
//   {
//       return std::to_array<MessageMapEntry<CMyDlg>>({
//           { WM_PAINT, &CMyDlg::OnPaint },                         // void(): default painting follows
//           { WM_COMMAND, BN_CLICKED, 1007, &CMyDlg::OnStart },     // a command from control 1007
//           { 1124, &CMyDlg::OnUpdateDialogData },                  // LRESULT(WPARAM, LPARAM): its result
//           { WM_SYSCOMMAND, &CMyDlg::OnSysCommand },               // bool(WPARAM, LPARAM): false
//       });                                                         //   leaves it to default processing
//   }
#include <windows.h>

#include <array>
#include <cstddef>
#include <utility>

#include "classlib/Wnd.h"

class CDataExchange;

class CDialog : public CWnd
{
public:
    explicit CDialog(UINT templateId, HWND parent = nullptr) noexcept : m_nIDTemplate(templateId), m_hWndParent(parent)
    {
    }
    virtual ~CDialog() = default;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Creates the dialog and runs it until EndDialog; returns the EndDialog result (-1
    // when the dialog could not be created). Without a parent the dialog is owned as the
    // application's message boxes are (AfxGetDefaultOwner), and that window is disabled meanwhile.
    INT_PTR DoModal();
    void EndDialog(INT_PTR result) const noexcept { ::EndDialog(m_hWnd, result); }
    // Data exchange: FALSE fills the controls from the members, TRUE reads and validates
    // them. FALSE when validation failed (the failing control then has the focus).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // The dialog's own message box: owner this dialog (while it has no window, the
    // application's default owner), caption the program's name unless given.
    int MessageBox(const wchar_t* text, const wchar_t* caption = nullptr, UINT type = MB_OK) const;
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK) const;

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange& dx);
    virtual void OnOK();
    virtual void OnCancel();

protected:
    // The derived class's message map. True when `message` is bound; `result` is then
    // what the dialog procedure returns.
    virtual bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) = 0;
    // The dialog procedure's return value for a handler's message result.
    INT_PTR MessageResult(UINT message, LRESULT result) const noexcept;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate;
    HWND m_hWndParent;
};

// One binding of a dialog's message map.
template <class T> struct MessageMapEntry
{
    using Handler = void (T::*)();
    using ResultHandler = LRESULT (T::*)(WPARAM, LPARAM);
    using DecidingHandler = bool (T::*)(WPARAM, LPARAM);

    // A command or notification `code` from control `id` (WM_COMMAND); handled entirely.
    constexpr MessageMapEntry(UINT message, WORD code, WORD id, Handler handler) noexcept
        : message(message), code(code), id(id), isCommand(true), handler(handler)
    {
    }
    // A window message; the dialog's default processing runs after the handler.
    constexpr MessageMapEntry(UINT message, Handler handler) noexcept : message(message), handler(handler) {}
    // A window message whose result the handler gives.
    constexpr MessageMapEntry(UINT message, ResultHandler handler) noexcept : message(message), resultHandler(handler)
    {
    }
    // A window message the handler may take (true) or leave to default processing (false).
    constexpr MessageMapEntry(UINT message, DecidingHandler handler) noexcept
        : message(message), decidingHandler(handler)
    {
    }

    constexpr bool Matches(UINT msg, WPARAM wParam) const noexcept
    {
        return msg == message && (!isCommand || (HIWORD(wParam) == code && LOWORD(wParam) == id));
    }
    constexpr bool SameBinding(const MessageMapEntry& other) const noexcept
    {
        return message == other.message && isCommand == other.isCommand &&
               (!isCommand || (code == other.code && id == other.id));
    }

    UINT message;
    WORD code = 0;
    WORD id = 0;
    bool isCommand = false;
    Handler handler = nullptr;
    ResultHandler resultHandler = nullptr;
    DecidingHandler decidingHandler = nullptr;
};

// True when no message, command or private message is bound twice.
template <class T, std::size_t N>
constexpr bool IsUniqueMessageMap(const std::array<MessageMapEntry<T>, N>& map) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (map[i].SameBinding(map[j]))
                return false;
    return true;
}

// True when `map` binds window message `message` (not a command): how a base dialog checks
// that the bindings its behaviour rests on are in its map.
template <class T, std::size_t N>
constexpr bool Binds(const std::array<MessageMapEntry<T>, N>& map, UINT message) noexcept
{
    for (const MessageMapEntry<T>& entry : map)
        if (entry.message == message && !entry.isCommand)
            return true;
    return false;
}

// One map of a base dialog's bindings followed by the derived dialog's own (a chained
// base map), so that the duplicate check covers both.
template <class T, std::size_t N, std::size_t M>
constexpr std::array<MessageMapEntry<T>, N + M> ChainMessageMaps(const std::array<MessageMapEntry<T>, N>& base,
                                                                 const std::array<MessageMapEntry<T>, M>& own) noexcept
{
    return [&]<std::size_t... B, std::size_t... O>(std::index_sequence<B...>, std::index_sequence<O...>)
    {
        return std::array<MessageMapEntry<T>, N + M>{base[B]..., own[O]...};
    }
    (std::make_index_sequence<N>{}, std::make_index_sequence<M>{});
}

// Dialog base of T, whose public `static constexpr auto MessageMap()` returns its table.
template <class T> class CDialogImpl : public CDialog
{
public:
    using CDialog::CDialog;
    using Entry = MessageMapEntry<T>;

protected:
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override
    {
        static constexpr auto kMap = T::MessageMap();
        static_assert(IsUniqueMessageMap(kMap), "a message or command is bound twice in the message map");
        T& self = static_cast<T&>(*this);
        for (const Entry& entry : kMap)
        {
            if (!entry.Matches(message, wParam))
                continue;
            if (entry.resultHandler)
            {
                result = MessageResult(message, (self.*entry.resultHandler)(wParam, lParam));
                return true;
            }
            if (entry.decidingHandler)
            {
                result = (self.*entry.decidingHandler)(wParam, lParam) ? TRUE : FALSE;
                return true;
            }
            (self.*entry.handler)();
            result = entry.isCommand ? TRUE : FALSE;
            return true;
        }
        return false;
    }
};
