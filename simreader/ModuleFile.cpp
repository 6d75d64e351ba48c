/*
 * Gets a module's path, doubling the buffer until it fits.
 */
#include "simreader/ModuleFile.h"

namespace simreader {

std::wstring ModuleFilePath(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD n = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        // A truncated path returns the buffer size: 260 of 260 retries with 520.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace simreader
