#include "base/core/Platform.h"

#include "services/processors/ProcessorAddNoise.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/NoiseFilter.h"

int CProcessorAddNoise::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    CNoiseFilter filter;
    filter.amount = option.GetValue();
    return filter.Apply(image) ? 1 : 0;
}
