#include "base/core/Platform.h"

#include "services/processors/ProcessorAdjustGamma.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/GammaFilter.h"

int CProcessorAdjustGamma::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CGammaFilter filter;
    return filter.Run(image, static_cast<float>(option.GetValue()) / 10.0f) ? 1 : 0;
}

CString CProcessorAdjustGamma::FormatValue(int value)
{
    return FormatTenths(value);
}
