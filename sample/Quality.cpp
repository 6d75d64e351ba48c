#include "sample/Quality.h"

#include "readerdialog/QualityWord.h"

namespace
{
constexpr QualityText<wchar_t> kQualityWords[] = {
    {0, L"刷的不错"}, {2, L"图像点数太少"}, {3, L"太快"}, {4, L"太慢"}, {15, L"图像质量太差"},
};
} // namespace

const wchar_t* QualityWord(short quality) noexcept
{
    return LookUpQualityWord(kQualityWords, L"其它质量问题", quality);
}
