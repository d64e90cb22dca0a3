#include "base/core/Platform.h"

#include "services/processors/ProcessorSkew.h"

#include "services/processors/ProcessorServiceSkew.h"
#include "services/processors/filters/SkewFilter.h"
#include "services/processors/options/SkewOption.h"

#include <cstdint>
#include <new>

namespace {

constexpr double kPi = 3.1415926;

float ToRadians(double degrees)
{
    return static_cast<float>(degrees * kPi / 180.0);
}

} // namespace

IProcessorService* CProcessorSkew::NewService()
{
    return new (std::nothrow) CProcessorServiceSkew(this, CSkewOption());
}

int CProcessorSkew::ApplyOption(CImage* image, const CSkewOption& option)
{
    if (image == nullptr)
        return 0;
    double horizontal = 0.0;
    double vertical = 0.0;
    option.GetAngles(horizontal, vertical);
    uint32_t color = 0;
    const bool hasColor = option.GetBackgroundColor(image, &color);
    // Always bilinear, whatever the record's interpolation says. The
    // record's horizontal angle runs the other way round from the filter's.
    CSkewFilter filter;
    return filter.Run(image, ToRadians(-horizontal), ToRadians(vertical), CTransformOption::kBilinear,
                      option.GetEdgeMode(), hasColor ? &color : nullptr, option.GetKeepSize() != 0)
               ? 1
               : 0;
}
