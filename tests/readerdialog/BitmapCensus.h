#pragma once
// The bitmaps this program's own code has made and not deleted, counted while a census
// lives: the program's import-table entries for gdi32's bitmap-making functions and
// DeleteObject lead to counting ones meanwhile. The code linked into the program (the
// dialogs, the imaging) calls gdi32 through those entries; the system's libraries do not, so
// their bitmaps (a control's copy of a picture) are not counted. Wine counts no GDI objects
// (GetGuiResources gives 0), so this is how a bitmap of any size left behind shows.
// One census at a time, on any one thread.
#include <windows.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace readerdialog_test
{
class BitmapCensus
{
public:
    BitmapCensus()
    {
        Made().clear();
        Redirect(true);
    }
    BitmapCensus(const BitmapCensus&) = delete;
    BitmapCensus& operator=(const BitmapCensus&) = delete;
    ~BitmapCensus() { Redirect(false); }

    // Made since the census began and not deleted.
    static std::size_t Live() { return Made().size(); }
    // False when none of the entries was found (a program that imports none of them).
    bool Counting() const noexcept { return !m_redirected.empty(); }

private:
    static std::set<HGDIOBJ>& Made()
    {
        static std::set<HGDIOBJ> made;
        return made;
    }
    template <class Handle> static Handle Note(Handle made)
    {
        if (made)
            Made().insert(made);
        return made;
    }
    // gdi32's own function, past the program's import table.
    template <class Function> static Function Gdi(const char* name)
    {
        return reinterpret_cast<Function>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"gdi32.dll"), name)));
    }

    static HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bits, const void* data)
    {
        static const auto made = Gdi<decltype(&::CreateBitmap)>("CreateBitmap");
        return Note(made(width, height, planes, bits, data));
    }
    static HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bitmap)
    {
        static const auto made = Gdi<decltype(&::CreateBitmapIndirect)>("CreateBitmapIndirect");
        return Note(made(bitmap));
    }
    static HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height)
    {
        static const auto made = Gdi<decltype(&::CreateCompatibleBitmap)>("CreateCompatibleBitmap");
        return Note(made(dc, width, height));
    }
    static HBITMAP WINAPI CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                         const BITMAPINFO* info, UINT usage)
    {
        static const auto made = Gdi<decltype(&::CreateDIBitmap)>("CreateDIBitmap");
        return Note(made(dc, header, init, bits, info, usage));
    }
    static HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                           DWORD offset)
    {
        static const auto made = Gdi<decltype(&::CreateDIBSection)>("CreateDIBSection");
        return Note(made(dc, info, usage, bits, section, offset));
    }
    static BOOL WINAPI DeleteObject(HGDIOBJ object)
    {
        static const auto deleted = Gdi<decltype(&::DeleteObject)>("DeleteObject");
        const BOOL done = deleted(object);
        if (done)
            Made().erase(object);
        return done;
    }

    struct Entry
    {
        const char* name;
        void* counting;
    };
    static inline const Entry kEntries[] = {
        {"CreateBitmap", reinterpret_cast<void*>(&BitmapCensus::CreateBitmap)},
        {"CreateBitmapIndirect", reinterpret_cast<void*>(&BitmapCensus::CreateBitmapIndirect)},
        {"CreateCompatibleBitmap", reinterpret_cast<void*>(&BitmapCensus::CreateCompatibleBitmap)},
        {"CreateDIBitmap", reinterpret_cast<void*>(&BitmapCensus::CreateDIBitmap)},
        {"CreateDIBSection", reinterpret_cast<void*>(&BitmapCensus::CreateDIBSection)},
        {"DeleteObject", reinterpret_cast<void*>(&BitmapCensus::DeleteObject)},
    };

    static void Write(ULONG_PTR& slot, ULONG_PTR value)
    {
        DWORD protection = 0;
        if (::VirtualProtect(&slot, sizeof slot, PAGE_READWRITE, &protection))
        {
            slot = value;
            ::VirtualProtect(&slot, sizeof slot, protection, &protection);
        }
    }

    // Points the program's gdi32 entries named in kEntries at the counting functions, or
    // (`on` false) back at what they held.
    void Redirect(bool on)
    {
        if (!on)
        {
            for (const auto& [slot, original] : m_redirected)
                Write(*slot, original);
            m_redirected.clear();
            return;
        }
        auto* const base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
        const auto* nt =
            reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             imports.VirtualAddress && library->Name; ++library)
        {
            if (::lstrcmpiA(reinterpret_cast<const char*>(base + library->Name), "gdi32.dll") != 0)
                continue;
            const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots)
            {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const char* name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
                for (const Entry& entry : kEntries)
                    if (std::strcmp(name, entry.name) == 0)
                    {
                        auto& slot = reinterpret_cast<ULONG_PTR&>(slots->u1.Function);
                        m_redirected.emplace_back(&slot, slot);
                        Write(slot, reinterpret_cast<ULONG_PTR>(entry.counting));
                    }
            }
        }
    }

    std::vector<std::pair<ULONG_PTR*, ULONG_PTR>> m_redirected;
};

} // namespace readerdialog_test
