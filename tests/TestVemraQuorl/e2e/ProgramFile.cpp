#include "tests/TestVemraQuorl/e2e/ProgramFile.h"

#include "tests/harness/HarnessError.h"
#include "tests/harness/Text.h"

#include <cstring>

namespace testvemraquorl_e2e
{

std::wstring TestExePath()
{
    return harness::WindowsPath(TESTVEMRAQUORL_EXE);
}

ProgramResources::ProgramResources()
    : m_module(
          ::LoadLibraryExW(TestExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
{
    if (!m_module)
        throw harness::HarnessError("cannot load the program's resources");
}

ProgramResources::~ProgramResources()
{
    ::FreeLibrary(m_module);
}

std::optional<std::string_view> ProgramResources::Bytes(const wchar_t* type, int id, WORD language) const
{
    HRSRC resource = ::FindResourceExW(m_module, type, MAKEINTRESOURCEW(id), language);
    if (!resource)
        return std::nullopt;
    HGLOBAL loaded = ::LoadResource(m_module, resource);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    return std::string_view(static_cast<const char*>(data), ::SizeofResource(m_module, resource));
}

namespace
{

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param) noexcept
{
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(language);
    return TRUE;
}

// Reads a DIALOGEX template front to back.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    template <class T> T Take()
    {
        if (m_at + sizeof(T) > m_bytes.size())
            throw harness::HarnessError("the dialog template ends early");
        T value;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }
    // A null-terminated UTF-16 string.
    std::wstring String()
    {
        std::wstring text;
        for (wchar_t c = Take<wchar_t>(); c; c = Take<wchar_t>())
            text += c;
        return text;
    }
    // A string or an ordinal (0xFFFF, then the number).
    std::wstring StringOrOrdinal()
    {
        const wchar_t first = Take<wchar_t>();
        if (first == 0xFFFF)
            return L"#" + std::to_wstring(Take<WORD>());
        std::wstring text;
        for (wchar_t c = first; c; c = Take<wchar_t>())
            text += c;
        return text;
    }
    void AlignTo4() { m_at = (m_at + 3) & ~size_t{3}; }
    void Skip(size_t count) { m_at += count; }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

std::wstring PredefinedClassName(const std::wstring& name)
{
    static const std::pair<const wchar_t*, const wchar_t*> kClasses[] = {
        {L"#128", L"Button"},  {L"#129", L"Edit"},      {L"#130", L"Static"},
        {L"#131", L"ListBox"}, {L"#132", L"ScrollBar"}, {L"#133", L"ComboBox"}};
    for (const auto& [ordinal, className] : kClasses)
        if (name == ordinal)
            return className;
    return name;
}

} // namespace

std::vector<WORD> ProgramResources::Languages(const wchar_t* type, int id) const
{
    // Stays empty when the resource does not exist, since the callback is then not called.
    std::vector<WORD> languages;
    ::EnumResourceLanguagesW(m_module, type, MAKEINTRESOURCEW(id), CollectLanguage,
                             reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

DialogTemplate ParseDialogTemplate(std::string_view bytes)
{
    Reader reader(bytes);
    if (reader.Take<WORD>() != 1 || reader.Take<WORD>() != 0xFFFF)
        throw harness::HarnessError("not a DIALOGEX template");
    DialogTemplate dialog;
    reader.Take<DWORD>(); // help id
    dialog.exStyle = reader.Take<DWORD>();
    dialog.style = reader.Take<DWORD>();
    const WORD count = reader.Take<WORD>();
    dialog.x = reader.Take<short>();
    dialog.y = reader.Take<short>();
    dialog.cx = reader.Take<short>();
    dialog.cy = reader.Take<short>();
    dialog.menu = reader.StringOrOrdinal();
    dialog.windowClass = reader.StringOrOrdinal();
    dialog.title = reader.String();
    if (dialog.style & (DS_SETFONT | DS_SHELLFONT))
    {
        dialog.pointSize = reader.Take<WORD>();
        reader.Take<WORD>(); // weight
        reader.Take<BYTE>(); // italic
        reader.Take<BYTE>(); // character set
        dialog.typeface = reader.String();
    }
    for (WORD i = 0; i < count; ++i)
    {
        reader.AlignTo4();
        TemplateControl control{};
        reader.Take<DWORD>(); // help id
        control.exStyle = reader.Take<DWORD>();
        control.style = reader.Take<DWORD>();
        control.x = reader.Take<short>();
        control.y = reader.Take<short>();
        control.cx = reader.Take<short>();
        control.cy = reader.Take<short>();
        // Stored as 32 bits: 0xFFFFFFFF becomes -1, the id that labels and group boxes share.
        control.id = static_cast<int>(reader.Take<DWORD>());
        control.windowClass = PredefinedClassName(reader.StringOrOrdinal());
        control.title = reader.StringOrOrdinal();
        reader.Skip(reader.Take<WORD>()); // creation data
        dialog.controls.push_back(std::move(control));
    }
    return dialog;
}

} // namespace testvemraquorl_e2e
