// sample_VemraQuorl: open automatically, enrol, capture a feature, compare.
#include "demo/Tour.h"

#include "sample/resource.h"

namespace demo
{

namespace
{

constexpr TourStep kSteps[] = {
    {IDC_AUTO_OPEN_DEVICE, L"设备详细信息如下"},
    {IDC_START_GET_TEMPLATE, L"模板合成成功"},
    {IDC_START_GET_FEATURE, L"特征获取成功"},
    {IDC_COMPARE_FINGER, L"time Spend:"},
};

} // namespace

const Tour kSampleTour{L"sample", IDC_LOG, IDC_IMAGE, kSteps};

} // namespace demo
