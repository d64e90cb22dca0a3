#include "base/core/Platform.h"

#include "services/processors/ProcessorEmboss.h"

#include "services/processors/ProcessorServiceEmboss.h"
#include "services/processors/filters/EmbossFilter.h"
#include "services/processors/options/EmbossOption.h"

#include <new>

IProcessorService* CProcessorEmboss::NewService()
{
    return new (std::nothrow) CProcessorServiceEmboss(this, CEmbossOption());
}

int CProcessorEmboss::ApplyOption(CImage* image, const CEmbossOption& option)
{
    if (image == nullptr)
        return 0;
    CEmbossFilter filter;
    filter.azimuth = option.GetAzimuth();
    filter.elevation = option.GetElevation();
    // A height of 0 (the slider's low end) is the flat shade everywhere.
    filter.bumpHeight = option.GetBumpHeight() * 3.0f;
    return filter.Apply(image) ? 1 : 0;
}
