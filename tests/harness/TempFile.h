#pragma once
// A fresh file in the temporary folder, deleted again with its owner.
#include <string>
#include <string_view>

namespace harness
{

class TempFile
{
public:
    explicit TempFile(const wchar_t* prefix);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    const std::wstring& Path() const noexcept { return m_path; }
    void Write(std::string_view bytes) const;
    std::string Read() const;

private:
    std::wstring m_path;
};

} // namespace harness
