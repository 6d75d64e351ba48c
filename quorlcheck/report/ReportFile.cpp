#include "quorlcheck/report/ReportFile.h"

#include <fstream>
#include <system_error>

namespace quorlcheck
{

namespace
{

// A path as UTF-8 text, for the messages.
std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The system's words for an error, without the line end and full stop some systems add.
std::string ErrorText(const std::error_code& error)
{
    std::string text = error.message();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Creates the folder and those on its way; why not, or empty.
std::string MakeFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot create the folder " + PathText(folder) + ": " + ErrorText(error);
    if (!std::filesystem::is_directory(folder, error))
        return PathText(folder) + " is not a folder";
    return {};
}

// Why the file could not be written, or empty when it was.
std::string Write(const std::filesystem::path& file, std::string_view content)
{
    if (file.has_parent_path())
    {
        std::string why = MakeFolders(file.parent_path());
        if (!why.empty())
            return why;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return "cannot create " + PathText(file);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    return out ? std::string() : "cannot write " + PathText(file);
}

// Runs `work`, turning an exception (out of memory, a path that cannot be converted) into
// its reason; never empty then.
template <class Work> std::string Guarded(Work&& work) noexcept
{
    try
    {
        return work();
    }
    catch (const std::exception& exception)
    {
        try
        {
            return std::string("cannot write the report: ") + exception.what();
        }
        catch (...)
        {
            return "not written"; // short enough to need no allocation
        }
    }
}

} // namespace

bool WriteReportFile(const std::filesystem::path& file, std::string_view content, std::string* whyNot) noexcept
{
    std::string reason = Guarded([&] { return Write(file, content); });
    const bool written = reason.empty();
    if (whyNot)
        *whyNot = std::move(reason);
    return written;
}

std::string PrepareFolder(const std::filesystem::path& folder) noexcept
{
    return Guarded([&] {
        std::string why = MakeFolders(folder);
        if (!why.empty())
            return why;
        // A folder that exists may still refuse files (permissions, a read-only medium).
        const std::filesystem::path trial = folder / ".quorlcheck-write-test";
        why = Write(trial, "");
        std::error_code ignored;
        std::filesystem::remove(trial, ignored);
        return why.empty() ? why : "cannot write in the folder " + PathText(folder);
    });
}

std::string PrepareFileFolder(const std::filesystem::path& file) noexcept
{
    return Guarded([&] {
        std::error_code error;
        if (std::filesystem::is_directory(file, error))
            return PathText(file) + " is a folder, not a file";
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
        return PrepareFolder(folder);
    });
}

} // namespace quorlcheck
