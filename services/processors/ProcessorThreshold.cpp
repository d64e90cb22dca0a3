#include "base/core/Platform.h"

#include "services/processors/ProcessorThreshold.h"

#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/filters/ThresholdFilter.h"

#include <cstdint>

int CProcessorThreshold::Apply(CImage* image, const CProcessorSimpleOption& option)
{
    if (image == nullptr)
        return 0;
    // The level is a byte; only the value's low byte counts.
    CThresholdFilter filter;
    return filter.Run(image, static_cast<uint8_t>(option.GetValue() & 0xFF)) ? 1 : 0;
}
