/*
 * Supplies the word table and the fallback for a quality code; codes 2 and 15 share one text.
 */
#include "test/Quality.h"

#include "readerdialog/QualityWord.h"

namespace
{
constexpr QualityText<char> kQualityWords[] = {
    {0, "swipe good"}, {2, "bad img"}, {3, "too fast"}, {4, "too slow"}, {15, "bad img"},
};
} // namespace

const char* QualityWord(short quality) noexcept
{
    return LookUpQualityWord(kQualityWords, "other reason", quality);
}
