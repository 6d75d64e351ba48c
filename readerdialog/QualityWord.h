#pragma once
// The word a main dialog logs for the image quality code of a swipe.
#include <cstddef>

template <class C> struct QualityText
{
    short code;
    const C* word;
};

// The word of `table` for `quality`, or `other` for a code the table does not list.
template <class C, std::size_t N>
constexpr const C* LookUpQualityWord(const QualityText<C> (&table)[N], const C* other, short quality) noexcept
{
    for (const QualityText<C>& entry : table)
        if (entry.code == quality)
            return entry.word;
    return other;
}
