#include "imaging/GrayBmpFile.h"

#include "imaging/GrayBmp.h"

#include <cstdio>
#include <memory>

namespace
{
struct FileClose
{
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
} // namespace

int WriteGrayBmpFile(const char* path, const std::uint8_t* pixels, std::size_t pixelBytes, int width,
                     int height) noexcept
{
    const std::vector<std::uint8_t> image = MakeGrayBmpFile(pixels, pixelBytes, width, height);
    if (image.empty() || !path)
        return 1;
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path, "wb"));
    if (!file)
        return 1;
    const bool written = std::fwrite(image.data(), 1, image.size(), file.get()) == image.size();
    // A full disk shows up at the latest when the buffered rest is flushed on close.
    return written && std::fclose(file.release()) == 0 ? 0 : 1;
}
