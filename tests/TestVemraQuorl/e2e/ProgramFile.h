#pragma once
// The built TestVemraQuorl.exe as a file: its bytes and its resources, read without running it.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testvemraquorl_e2e
{

std::wstring TestExePath();

// The program file loaded as a resource-only image for the lifetime of the object.
class ProgramResources
{
public:
    ProgramResources();
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;
    ~ProgramResources();

    HMODULE Module() const noexcept { return m_module; }
    // The bytes of resource (type, id) in the given language; nothing when it is missing.
    std::optional<std::string_view> Bytes(const wchar_t* type, int id, WORD language) const;
    // Every language resource (type, id) exists in.
    std::vector<WORD> Languages(const wchar_t* type, int id) const;

private:
    HMODULE m_module = nullptr;
};

constexpr WORD kChinesePrc = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// One control of a DIALOGEX template.
struct TemplateControl
{
    int id;
    std::wstring windowClass; // a predefined class given by number as its name: "Button", "Edit", ...
    std::wstring title;       // an ordinal title (an icon's resource) as "#<n>"
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;

    bool operator==(const TemplateControl&) const = default;
};

// A DIALOGEX template as the resource compiler stored it.
struct DialogTemplate
{
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu, windowClass, title;
    WORD pointSize = 0;
    std::wstring typeface;
    std::vector<TemplateControl> controls;
};

// Parses a DIALOGEX template; throws when it is not one.
DialogTemplate ParseDialogTemplate(std::string_view bytes);

} // namespace testvemraquorl_e2e
