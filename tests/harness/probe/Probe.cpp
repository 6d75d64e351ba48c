// A small dialog program on which the harness proves itself before the real programs exist:
// a slow handler, message boxes, a sorted list whose item data points into this process,
// an image static, the environment variables echoed into the journal file, and an ANSI
// editor dialog that it owns, which refuses an empty text with a message box of its own.
#include "tests/harness/probe/ProbeIds.h"

#include <windows.h>
#include <cstdio>
#include <string>

namespace
{

short g_codes[2] = {3, 5};
std::wstring g_log;

// The editor's texts as an ANSI program built for Chinese Windows holds them: code page 936.
std::string g_data = "\xD6\xB8\xCE\xC6";                                             // 指纹
constexpr char kEmptyRefused[] = "\xCA\xFD\xBE\xDD\xB2\xBB\xC4\xDC\xCE\xAA\xBF\xD5"; // 数据不能为空

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[1024] = {};
    return ::GetEnvironmentVariableW(name, value, 1024) ? value : L"";
}

// Appends bytes to the journal named by the environment, as the simulated reader does.
void Journal(const std::string& line)
{
    const std::wstring path = Environment(L"QUORL_SIM_JOURNAL");
    if (path.empty())
        return;
    if (FILE* f = _wfopen(path.c_str(), L"ab"))
    {
        fwrite(line.data(), 1, line.size(), f);
        fputc('\n', f);
        fclose(f);
    }
}

void EchoScenario()
{
    const std::wstring path = Environment(L"QUORL_SIM_SCENARIO");
    FILE* f = path.empty() ? nullptr : _wfopen(path.c_str(), L"rb");
    if (!f)
        return;
    char line[1024];
    while (fgets(line, sizeof line, f))
    {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        Journal("Echo " + text);
    }
    fclose(f);
}

void AppendLog(HWND dialog, const wchar_t* text)
{
    g_log += text;
    ::SetDlgItemTextW(dialog, IDC_LOG, g_log.c_str());
}

void ShowGray(HWND dialog, BYTE gray)
{
    const int width = 64, height = 90;
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    HBRUSH brush = ::CreateSolidBrush(RGB(gray, gray, gray));
    RECT all{0, 0, width, height};
    ::FillRect(memory, &all, brush);
    ::DeleteObject(brush);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // The static owns the bitmap from here; the one it gives back is ours to delete.
    if (HGDIOBJ previous = reinterpret_cast<HGDIOBJ>(
            ::SendDlgItemMessageW(dialog, IDC_IMAGE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap))))
        ::DeleteObject(previous);
}

INT_PTR CALLBACK EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM) noexcept
{
    if (message == WM_INITDIALOG)
    {
        ::SetDlgItemTextA(editor, IDC_DATA, g_data.c_str());
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam))
    {
    case IDOK: {
        char text[256] = {};
        ::GetDlgItemTextA(editor, IDC_DATA, text, sizeof text);
        if (!*text)
        {
            // Raised inside the editor, so the editor owns it, not the disabled probe dialog.
            ::MessageBoxA(editor, kEmptyRefused, "probe", MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
        }
        g_data = text;
        ::EndDialog(editor, IDOK);
        return TRUE;
    }
    case IDCANCEL:
        ::EndDialog(editor, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK ProbeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) noexcept
{
    switch (message)
    {
    case WM_INITDIALOG:
        EchoScenario();
        std::printf("probe %d\n", 42);
        std::fflush(stdout);
        for (int i = 0; i < 2; ++i)
        {
            const wchar_t* name = i == 0 ? L"Zeta reader\r\n" : L"Alpha reader\r\n";
            const auto line = ::SendDlgItemMessageW(dialog, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
            ::SendDlgItemMessageW(dialog, IDC_LIST, LB_SETITEMDATA, static_cast<WPARAM>(line),
                                  reinterpret_cast<LPARAM>(&g_codes[i]));
        }
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDC_SLOW:
            ::Sleep(300); // a caller that does not wait for the handler sees nothing yet
            AppendLog(dialog, L"slow done\r\n");
            return TRUE;
        case IDC_ICONBOX:
            ::MessageBoxW(dialog, L"注意：第一行\n", L"probe", MB_OK | MB_ICONEXCLAMATION);
            AppendLog(dialog, L"after box\r\n");
            return TRUE;
        case IDC_PLAINBOX:
            ::MessageBoxW(dialog, L"plain", L"probe", MB_OK);
            return TRUE;
        case IDC_SHOWIMAGE:
            ShowGray(dialog, 0x80);
            return TRUE;
        case IDC_EDITOR: {
            // The owner is given: the probe disables itself while the editor runs.
            const INT_PTR result =
                ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EDITOR), dialog, EditorProc, 0);
            AppendLog(dialog, result == IDOK ? L"editor OK\r\n" : L"editor Cancel\r\n");
            return TRUE;
        }
        case IDOK:
        case IDCANCEL:
            ::EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        Journal("Destroyed");
        return FALSE;
    }
    return FALSE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    ::DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_PROBE), nullptr, ProbeProc, 0);
    return 0;
}
