#include "tests/harness/TempFile.h"

#include "tests/harness/Files.h"
#include "tests/harness/HarnessError.h"

#include <windows.h>

namespace harness
{

TempFile::TempFile(const wchar_t* prefix)
{
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    // GetTempFileNameW creates the file, empty, so that the name stays ours.
    if (!::GetTempPathW(MAX_PATH, folder) || !::GetTempFileNameW(folder, prefix, 0, name))
        throw HarnessError("cannot create a temporary file");
    m_path = name;
}

TempFile::~TempFile()
{
    ::DeleteFileW(m_path.c_str());
}

void TempFile::Write(std::string_view bytes) const
{
    WriteFileBytes(m_path, bytes);
}

std::string TempFile::Read() const
{
    // A read that yields no value becomes an empty string, so callers cannot tell it from an empty
    // file.
    return ReadFileBytes(m_path).value_or(std::string());
}

} // namespace harness
