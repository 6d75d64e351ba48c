#pragma once
// Replaces biometric data in a recording so that it can be shared: an image by a generated
// one of the same size, a template or feature text by one of the same length. The same
// original always gets the same replacement within one recording (so MatchTemplate's
// recorded texts still match the redacted events); another recording uses another key.
#include <cstdint>
#include <string>
#include <string_view>

namespace recorder
{

class Redactor
{
public:
    explicit Redactor(uint64_t key) noexcept : m_key(key) {}

    // Letters and digits, as long as the text (in UTF-16 units), never the text itself
    // unless it is empty.
    std::u16string Text(std::u16string_view text) const;
    // Capital hex text as long as the image text: a generated fingerprint of width x height
    // when the text holds exactly that many pixels, other hex digits otherwise.
    std::u16string Image(std::u16string_view text, int32_t width, int32_t height) const;

private:
    uint64_t Seed(std::u16string_view text, uint64_t kind) const noexcept;

    uint64_t m_key;
};

} // namespace recorder
