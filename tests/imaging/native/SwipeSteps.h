#pragma once
// The steps of one swipe (RunSwipe) one at a time, for the benchmarks to time apart:
// each step works on what the step before it left.
#include "tests/imaging/native/PipelineWork.h"

#include <functional>

class SwipeSteps
{
public:
    struct Step
    {
        const char* name;
        std::function<std::uint8_t()> run; // returns a byte of its result
    };

    SwipeSteps(int width, int height)
        : m_width(width), m_height(height), m_text(MakeSwipeText(width, height, 1)), m_block(m_text.size())
    {
        for (const Step& step : Steps())
            step.run();
    }
    // A copy would hold the same m_full.bits and free it a second time.
    SwipeSteps(const SwipeSteps&) = delete;
    ~SwipeSteps() { std::free(m_full.bits); }

    std::vector<Step> Steps()
    {
        return {
            {"zero block",
             [this] {
                 std::fill(m_block.begin(), m_block.end(), 0);
                 return m_block[0];
             }},
            {"hex decode",
             [this] {
                 HexToBytes(m_text.data(), m_text.size(), m_block.size(), m_block.data());
                 return m_block[0];
             }},
            {"flip rows", [this] { return std::uint8_t(FlipRows(m_block.data(), m_width, m_height)); }},
            {"build BMP",
             [this] { return std::uint8_t(BuildGrayBmp(m_block.data(), m_block.size(), m_width, m_height)); }},
            {"24-bit buffer",
             [this] {
                 std::free(m_full.bits);
                 m_full = ExpandBmpImage(m_width, m_height);
                 return m_full.bits[0];
             }},
            {"shrink",
             [this] {
                 PixelBuffer small{};
                 ResizePixelBuffer(m_full, small, PreviewSize(m_width), PreviewSize(m_height));
                 const UniquePixelBits smallBits(small.bits);
                 return small.bits[0];
             }},
        };
    }

private:
    int m_width, m_height;
    // Has to stay declared before m_block, whose initialiser reads this text's size.
    std::string m_text;
    std::vector<std::uint8_t> m_block;
    PixelBuffer m_full{};
};
