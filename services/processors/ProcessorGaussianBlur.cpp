#include "base/core/Platform.h"

#include "services/processors/ProcessorGaussianBlur.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/GaussianBlurFilter.h"

int CProcessorGaussianBlur::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CGaussianBlurFilter filter;
    return filter.Run(image, static_cast<float>(option.GetValue()) / 10.0f) ? 1 : 0;
}

CString CProcessorGaussianBlur::FormatValue(int value)
{
    return FormatTenths(value);
}
