#pragma once
// A copy of a self-registering program whose registry script (resource "REGISTRY" of the
// given id, in every language the program has it) cannot be run: a registration of the copy
// fails at its script step. The copy lives in a folder of the temporary folder and goes with
// the object.
#include <windows.h>

#include <string>

namespace harness
{

class BrokenScriptCopy
{
public:
    BrokenScriptCopy(const std::wstring& exePath, WORD scriptId);
    BrokenScriptCopy(const BrokenScriptCopy&) = delete;
    BrokenScriptCopy& operator=(const BrokenScriptCopy&) = delete;
    ~BrokenScriptCopy();

    const std::wstring& Exe() const noexcept { return m_exe; }

private:
    std::wstring m_folder, m_exe;
};

} // namespace harness
