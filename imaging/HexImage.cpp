#include "imaging/HexImage.h"

#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr std::uint8_t kNotADigit = 0xFF;

// A character's code, never negative whatever the character type.
template <class Char> inline std::uint32_t Code(Char c) noexcept
{
    return static_cast<std::make_unsigned_t<Char>>(c);
}

// Value of a digit 0-9 or A-F, kNotADigit for any other character.
inline std::uint8_t DigitValue(std::uint32_t c) noexcept
{
    const int value = HexDigitValue(static_cast<char32_t>(c));
    return value < 0 ? kNotADigit : static_cast<std::uint8_t>(value);
}

// One pair: a character that is not a digit ends it with the value reached so far.
template <class Char> inline std::uint8_t PairValue(const Char* pair) noexcept
{
    const std::uint8_t high = DigitValue(Code(pair[0]));
    const std::uint8_t low = DigitValue(Code(pair[1]));
    return high == kNotADigit ? 0 : low == kNotADigit ? high : static_cast<std::uint8_t>(high << 4 | low);
}

#if defined(__SSE2__)
// Sixteen characters to their digit values: 0-15 for a digit, 16 or more for any other
// character.
inline __m128i DigitValues(__m128i c) noexcept
{
    // Above '9' as signed bytes: ':' to 0x7F. Characters from 0x80 on count as below '0'.
    const __m128i aboveNine = _mm_cmpgt_epi8(c, _mm_set1_epi8('9'));
    const __m128i value = _mm_sub_epi8(_mm_sub_epi8(c, _mm_set1_epi8('0')), _mm_and_si128(aboveNine, _mm_set1_epi8(7)));
    // All but ':' to '@' already come out at 16 or more; those are set to 0xFF.
    return _mm_or_si128(value, _mm_and_si128(aboveNine, _mm_cmpgt_epi8(_mm_set1_epi8('A'), c)));
}

// Eight pairs of digit values (first digit in the low byte of each 16-bit lane) to their
// bytes, one per lane: first × 16 + second forms in the high byte, then moves down.
inline __m128i PairBytes(__m128i values) noexcept
{
    return _mm_srli_epi16(_mm_add_epi16(values, _mm_slli_epi16(values, 12)), 8);
}

// Sixteen characters as bytes. Code units of two bytes are packed with saturation: those
// beyond 0xFF become 0xFF and those from 0x8000 on 0x00, neither of them a digit.
inline __m128i SixteenBytes(const char* chars) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars));
}
template <class Char>
requires(sizeof(Char) == 2) inline __m128i SixteenBytes(const Char* chars) noexcept
{
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(chars)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + 8)));
}

// Decodes 16 pairs when all 32 characters are digits; false, with nothing written, when
// any is not (the caller decodes those pairs one by one).
template <class Char> inline bool DecodeSixteenPairs(const Char* chars, std::uint8_t* out) noexcept
{
    const __m128i first = DigitValues(SixteenBytes(chars));
    const __m128i second = DigitValues(SixteenBytes(chars + 16));
    // Adding 0x70 without wrapping sets the top bit of every byte of 0x10 or more.
    if (_mm_movemask_epi8(_mm_adds_epu8(_mm_or_si128(first, second), _mm_set1_epi8(0x70))) != 0)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(PairBytes(first), PairBytes(second)));
    return true;
}
#endif

template <class Char> bool AllAscii(const Char* text, std::size_t textLength) noexcept
{
    std::uint32_t units = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(Char) == 2)
    {
        __m128i any = _mm_setzero_si128();
        for (; i + 8 <= textLength; i += 8)
            any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)));
        // Every unit below 0x80: no bit of 0xFF80 is set in any lane.
        const __m128i high = _mm_and_si128(any, _mm_set1_epi16(static_cast<short>(0xFF80)));
        units = _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF ? 0 : 0x80;
    }
#endif
    for (; i < textLength; ++i)
        units |= Code(text[i]);
    return units < 0x80;
}

template <class Char>
void Decode(const Char* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept
{
    if (!text || !out)
        return;
    const std::size_t pairs = count < textLength / 2 ? count : textLength / 2;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four-byte characters (wchar_t outside Windows) take the plain loop.
    if constexpr (sizeof(Char) <= 2)
        for (; i + 16 <= pairs; i += 16)
            if (!DecodeSixteenPairs(text + 2 * i, out + i))
                for (std::size_t j = i; j < i + 16; ++j)
                    out[j] = PairValue(text + 2 * j);
#endif
    for (; i < pairs; ++i)
        out[i] = PairValue(text + 2 * i);
}
} // namespace

void HexToBytes(const char* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept
{
    Decode(text, textLength, count, out);
}

void HexToBytes(const char16_t* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept
{
    Decode(text, textLength, count, out);
}

void HexToBytes(const wchar_t* text, std::size_t textLength, std::size_t count, std::uint8_t* out) noexcept
{
    Decode(text, textLength, count, out);
}

bool IsAsciiText(const char16_t* text, std::size_t textLength) noexcept
{
    return AllAscii(text, textLength);
}

bool IsAsciiText(const wchar_t* text, std::size_t textLength) noexcept
{
    return AllAscii(text, textLength);
}
