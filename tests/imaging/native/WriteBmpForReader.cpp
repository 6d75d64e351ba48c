// Writes the same gradient image in both saved forms, the file of WriteGrayBmpFile and
// the buffer image of BuildGrayBmp (built bottom row first), plus the raw pixels top row
// first, for an independent reader to compare: <dir>/file.bmp, buffer.bmp, pixels.gray.
#include "imaging/FlipRows.h"
#include "imaging/GrayBmp.h"
#include "imaging/GrayBmpFile.h"

#include <cstdio>
#include <string>
#include <vector>

DEFINE_BMP_IMAGE_BUFFER(300000);

static bool WriteBytes(const std::string& path, const void* data, std::size_t bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(data, 1, bytes, f) == bytes;
    return std::fclose(f) == 0 && written;
}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    const int width = 250, height = 7; // rows padded by two bytes
    std::vector<std::uint8_t> pixels(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = static_cast<std::uint8_t>(x + 36 * y);

    if (WriteGrayBmpFile((dir + "/file.bmp").c_str(), pixels.data(), pixels.size(), width, height) != 0)
        return 1;
    std::vector<std::uint8_t> flipped = pixels;
    if (!FlipRows(flipped.data(), width, height) || !BuildGrayBmp(flipped.data(), flipped.size(), width, height))
        return 1;
    return WriteBytes(dir + "/buffer.bmp", g_bmpImage, GrayBmpFileSize()) &&
                   WriteBytes(dir + "/pixels.gray", pixels.data(), pixels.size())
               ? 0
               : 1;
}
