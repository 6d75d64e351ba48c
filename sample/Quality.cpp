#include "sample/Quality.h"

namespace
{
struct QualityText
{
    short code;
    const wchar_t* word;
};

constexpr QualityText kQualityWords[] = {
    {0, L"刷的不错"},
    {2, L"图像点数太少"},
    {3, L"太快"},
    {4, L"太慢"},
    {15, L"图像质量太差"},
};
} // namespace

const wchar_t* QualityWord(short quality) noexcept
{
    for (const QualityText& entry : kQualityWords)
        if (entry.code == quality)
            return entry.word;
    return L"其它质量问题";
}
