#include "quorlcheck/report/ReportFile.h"

#include <fstream>
#include <system_error>

namespace quorlcheck {

namespace {

// A path as UTF-8 text, for the messages.
std::string PathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Why the file could not be written, or empty when it was.
std::string Write(const std::filesystem::path& file, std::string_view content)
{
    if (file.has_parent_path())
    {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            return "cannot create the folder " + PathText(file.parent_path()) + ": " + error.message();
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return "cannot create " + PathText(file);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    return out ? std::string() : "cannot write " + PathText(file);
}

} // namespace

bool WriteReportFile(const std::filesystem::path& file, std::string_view content, std::string* whyNot) noexcept
{
    try
    {
        std::string reason = Write(file, content);
        const bool written = reason.empty();
        if (whyNot)
            *whyNot = std::move(reason);
        return written;
    }
    catch (const std::exception& exception)
    {
        // Out of memory or a path that cannot be converted: the reason may not fit either.
        try
        {
            if (whyNot)
                *whyNot = std::string("cannot write the report: ") + exception.what();
        }
        catch (...)
        {
        }
        return false;
    }
}

} // namespace quorlcheck
