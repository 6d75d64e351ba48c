// Arbitrary image text, length and sizes through both programs' ways of decoding,
// flipping, building, saving and shrinking an image, plus arbitrary shrink targets.
#include "tests/imaging/native/PipelineWork.h"

#include "imaging/BmpLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// A small pixel area, so that inputs of a few kilobytes already reach its limit.
DEFINE_BMP_IMAGE_BUFFER(65536);

namespace
{
template <class T> T Take(const std::uint8_t*& data, std::size_t& size)
{
    T value{};
    const std::size_t n = std::min(sizeof value, size);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// What BuildGrayBmp accepted must be a complete image of the size asked for, and the
// file variant must be buildable from the same block.
void CheckBuilt(const std::vector<std::uint8_t>& block, int width, int height)
{
    Require(GrayBmpFileSize() == kBmpHeadersSize + GrayBmpStride(width) * std::size_t(height));
    Require(BmpImageIsComplete(g_bmpImage, GrayBmpFileSize()));
    const std::vector<std::uint8_t> file = MakeGrayBmpFile(block.data(), block.size(), width, height);
    Require(file.size() == GrayBmpFileSize() && BmpImageIsComplete(file.data(), file.size()));
}

// The 24-bit buffer must hold each gray pixel of the image three times, top row first.
void CheckExpanded(const PixelBuffer& full, int width, int height)
{
    const std::size_t stride = GrayBmpStride(width);
    for (int y = 0; y < height; ++y)
    {
        const unsigned char* gray = g_bmpImage + kBmpHeadersSize + std::size_t(height - 1 - y) * stride;
        const std::uint8_t* row = full.bits + std::size_t(y) * full.stride;
        for (int x = 0; x < width; ++x)
            Require(row[3 * x] == gray[x] && row[3 * x + 1] == gray[x] && row[3 * x + 2] == gray[x]);
    }
}

void Shrink(int width, int height, std::uint16_t extraWidth, std::uint16_t extraHeight)
{
    PixelBuffer full = ExpandBmpImage(width, height);
    const UniquePixelBits fullBits(full.bits);
    if (!full.bits)
        return;
    CheckExpanded(full, width, height);
    for (const auto& [w, h] : {std::pair{PreviewSize(width), PreviewSize(height)}, std::pair{extraWidth, extraHeight}})
    {
        PixelBuffer small{};
        const bool fits = w > 0 && h > 0 && w <= full.width && h <= full.height;
        Require(ResizePixelBuffer(full, small, w, h) == fits);
        const UniquePixelBits smallBits(small.bits);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int width = Take<std::int16_t>(data, size);
    const int height = Take<std::int16_t>(data, size);
    const std::int32_t length = Take<std::int32_t>(data, size);
    const auto extraWidth = Take<std::uint16_t>(data, size);
    const auto extraHeight = Take<std::uint16_t>(data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The programs allocate `length` bytes; keep the fuzzer's allocations modest.
    if (length <= 0 || length % 2 != 0 || length > 256 * 1024)
        return 0;

    // The main program: flip the block, build, save the buffer image, preview.
    std::vector<std::uint8_t> block(std::size_t(length), 0);
    if (DecodeFlipBuild(text, length, width, height, block))
    {
        CheckBuilt(block, width, height);
        Shrink(width, height, extraWidth, extraHeight);
    }

    // The older program: build top row first, write the file, flip the buffer's pixel area.
    std::fill(block.begin(), block.end(), 0);
    HexToBytes(text.data(), text.size(), std::size_t(length) / 2, block.data());
    if (BuildGrayBmp(block.data(), block.size(), width, height))
    {
        CheckBuilt(block, width, height);
        Require(FlipRows(g_bmpImage + kBmpHeadersSize, GrayBmpStride(width), std::size_t(height)));
        Shrink(width, height, extraWidth, extraHeight);
    }
    else
    {
        Require(MakeGrayBmpFile(block.data(), block.size(), width, height).empty());
    }

    // The text's bytes in pairs as UTF-16 units decode as the narrow text in which every
    // unit beyond ASCII is a non-digit.
    std::u16string wide(text.size() / 2, u'\0');
    std::memcpy(wide.data(), text.data(), 2 * wide.size());
    std::string narrowed(wide.size(), '\0');
    std::transform(wide.begin(), wide.end(), narrowed.begin(),
                   [](char16_t unit) { return static_cast<char>(unit < 0x80 ? unit : 0x80); });
    std::vector<std::uint8_t> fromWide(wide.size() / 2 + 1, 0xEE), fromNarrowed(fromWide);
    HexToBytes(wide.data(), wide.size(), fromWide.size(), fromWide.data());
    HexToBytes(narrowed.data(), narrowed.size(), fromNarrowed.size(), fromNarrowed.data());
    Require(fromWide == fromNarrowed);
    return 0;
}
