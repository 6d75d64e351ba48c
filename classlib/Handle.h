#pragma once
// Move-only owners for Win32 handles. One template serves every handle kind; the
// few kinds whose release needs more than the handle get a small struct of their own.
#include <windows.h>

#include <cstdio>
#include <utility>

template <class H> constexpr H NullHandleValue() noexcept
{
    return H{};
}
inline HANDLE InvalidHandleValue() noexcept
{
    return INVALID_HANDLE_VALUE;
}

// `Invalid` gives the value that means "no handle" (a function: INVALID_HANDLE_VALUE is
// not a constant a template can take).
template <class H, auto Close, auto Invalid = &NullHandleValue<H>> class UniqueHandle
{
public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(H h) noexcept : m_h(h) {}
    UniqueHandle(UniqueHandle&& other) noexcept : m_h(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    H get() const noexcept { return m_h; }
    explicit operator bool() const noexcept { return m_h != Invalid(); }
    // Gives up ownership, e.g. when Windows takes the handle over.
    H release() noexcept { return std::exchange(m_h, Invalid()); }
    void reset(H h = Invalid()) noexcept
    {
        if (m_h != Invalid())
            Close(m_h);
        m_h = h;
    }

private:
    H m_h = Invalid();
};

inline void CloseHandleOwned(HANDLE h) noexcept
{
    ::CloseHandle(h);
}
inline void DeleteGdiObject(HGDIOBJ h) noexcept
{
    ::DeleteObject(h);
}
inline void DeleteDcOwned(HDC h) noexcept
{
    ::DeleteDC(h);
}
inline void RegCloseKeyOwned(HKEY h) noexcept
{
    ::RegCloseKey(h);
}
inline void DestroyIconOwned(HICON h) noexcept
{
    ::DestroyIcon(h);
}
inline void CloseFileOwned(std::FILE* f) noexcept
{
    std::fclose(f);
}
inline void FindCloseOwned(HANDLE h) noexcept
{
    ::FindClose(h);
}
inline void FreeLibraryOwned(HMODULE h) noexcept
{
    ::FreeLibrary(h);
}

using UniqueKernelHandle = UniqueHandle<HANDLE, CloseHandleOwned>;
using UniqueFileHandle = UniqueHandle<HANDLE, CloseHandleOwned, &InvalidHandleValue>;
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteGdiObject>;
using UniqueFont = UniqueHandle<HFONT, DeleteGdiObject>;
using UniqueMemoryDc = UniqueHandle<HDC, DeleteDcOwned>;
using UniqueRegKey = UniqueHandle<HKEY, RegCloseKeyOwned>;
using UniqueFile = UniqueHandle<std::FILE*, CloseFileOwned>;
using UniqueFind = UniqueHandle<HANDLE, FindCloseOwned, &InvalidHandleValue>;
using UniqueModule = UniqueHandle<HMODULE, FreeLibraryOwned>;

// A window's (or, with a null window, the screen's) device context, released with its window.
class WindowDc
{
public:
    explicit WindowDc(HWND hwnd) noexcept : m_hwnd(hwnd), m_hdc(::GetDC(hwnd)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc()
    {
        if (m_hdc)
            ::ReleaseDC(m_hwnd, m_hdc);
    }
    HDC get() const noexcept { return m_hdc; }
    explicit operator bool() const noexcept { return m_hdc != nullptr; }

private:
    HWND m_hwnd;
    HDC m_hdc;
};

// BeginPaint/EndPaint pair for WM_PAINT.
class PaintDc
{
public:
    explicit PaintDc(HWND hwnd) noexcept : m_hwnd(hwnd) { m_hdc = ::BeginPaint(hwnd, &m_ps); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { ::EndPaint(m_hwnd, &m_ps); }
    HDC get() const noexcept { return m_hdc; }

private:
    HWND m_hwnd;
    PAINTSTRUCT m_ps{};
    HDC m_hdc = nullptr;
};

// Selects a GDI object into a DC and puts the previous one back.
class SelectedObject
{
public:
    SelectedObject(HDC hdc, HGDIOBJ obj) noexcept : m_hdc(hdc), m_old(::SelectObject(hdc, obj)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject()
    {
        if (m_old && m_old != HGDI_ERROR)
            ::SelectObject(m_hdc, m_old);
    }

private:
    HDC m_hdc;
    HGDIOBJ m_old;
};
