#include "base/core/Platform.h"

#include "services/processors/ProcessorBackgroundStrip.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorServiceBackgroundStrip.h"
#include "services/processors/filters/BackgroundStripFilter.h"
#include "services/processors/options/BackgroundStripOption.h"

#include <new>

IProcessorService* CProcessorBackgroundStrip::NewService()
{
    return new (std::nothrow) CProcessorServiceBackgroundStrip(this, CBackgroundStripOption());
}

uint32_t CProcessorBackgroundStrip::TopLeftColor(const CImage& image)
{
    // Rows are stored bottom-up: the picture's top row is the last.
    return image.GetPixelColorChecked(0, image.GetHeight() - 1, true);
}

int CProcessorBackgroundStrip::ApplyOption(CImage* image, const CBackgroundStripOption& option)
{
    if (image == nullptr || !image->IsValid())
        return 0;
    CBackgroundStripFilter filter;
    filter.keyColour = option.GetAutoPick() != 0 ? TopLeftColor(*image) : option.GetBackgroundColor();
    filter.tolerance = option.GetTolerance();
    filter.colourToAlpha = option.GetReverseAlphaBlending() != 0;
    return filter.Apply(image) ? 1 : 0;
}
