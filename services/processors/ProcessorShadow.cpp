#include "base/core/Platform.h"

#include "services/processors/ProcessorShadow.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorBackgroundStrip.h"
#include "services/processors/ProcessorServiceShadow.h"
#include "services/processors/filters/ShadowFilter.h"
#include "services/processors/options/ShadowOption.h"

#include <new>

IProcessorService* CProcessorShadow::NewService()
{
    return new (std::nothrow) CProcessorServiceShadow(this, CShadowOption());
}

int CProcessorShadow::ApplyOption(CImage* image, const CShadowOption& option)
{
    if (image == nullptr || !image->IsValid())
        return 0;
    CShadowFilter filter;
    filter.shadowColour = option.GetShadowColor();
    filter.keyColour = option.GetAutoPick() != 0 ? CProcessorBackgroundStrip::TopLeftColor(*image)
                                                 : option.GetBackgroundColor();
    filter.tolerance = option.GetTolerance();
    filter.offsetX = option.GetOffsetX();
    filter.offsetY = option.GetOffsetY();
    filter.blurRadius = option.GetDiffusion();
    filter.shadowOnly = option.GetShadowOnly() != 0;
    return filter.Apply(image) ? 1 : 0;
}
