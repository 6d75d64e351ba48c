#pragma once
// A fresh folder in the temporary folder, removed with the files in it.
#include <string>
#include <vector>

namespace recorder_test
{

class TempFolder
{
public:
    explicit TempFolder(const wchar_t* prefix);
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::wstring& Path() const noexcept { return m_path; }
    std::vector<std::wstring> Files() const;
    // The path of the one file whose name ends in suffix; empty when there is none.
    std::wstring FileEndingIn(const std::wstring& suffix) const;

private:
    std::wstring m_path;
};

} // namespace recorder_test
