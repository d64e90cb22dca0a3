#include "base/core/Platform.h"

#include "services/processors/ProcessorResize.h"

#include "image/raster/Image.h"
#include "services/processors/AspectRatioCrop.h"
#include "services/processors/ProcessorServiceResize.h"
#include "services/processors/options/ResizeOption.h"

#include <new>

namespace {

// Bicubic, except where the image library picks its own method (32-bit
// images and 24-bit reductions).
constexpr int kResampleMode = 5;

// Mode 0: the picture cut to the target's proportions, then scaled to the
// target exactly. The cut goes to a copy, so a scale the image library
// refuses (a size beyond its limit) leaves the picture as it was.
bool ResizeExactly(CImage& image, int width, int height)
{
    // At the zero defaults there is no target ratio: nothing to do, and
    // nothing done.
    if (width < 1 || height < 1)
        return false;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    if (static_cast<float>(image.GetHeight()) * ratio == static_cast<float>(image.GetWidth()))
        return image.Resize(width, height, kResampleMode, false, true);
    CImage cropped;
    if (!CropToAspectRatio(&image, ratio, &cropped) ||
        !cropped.Resize(width, height, kResampleMode, false, true))
        return false;
    return image.TakeOver(cropped, true);
}

} // namespace

IProcessorService* CProcessorResize::NewService()
{
    return new (std::nothrow) CProcessorServiceResize(this, CResizeOption());
}

int CProcessorResize::ApplyOption(CImage* image, const CResizeOption& option)
{
    if (image == nullptr || !image->IsValid() || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return 0;
    // The image library sizes its result in 64 bits and refuses one beyond
    // its limit before it touches the picture; a side of 0 or below is
    // refused the same way.
    bool done = false;
    switch (option.GetMode()) {
    case CResizeOption::kWidthAndHeight:
        done = ResizeExactly(*image, option.GetWidth(), option.GetHeight());
        break;
    case CResizeOption::kWidth:
        done = option.GetWidth() >= 1 && image->Resize(option.GetWidth(), 0, kResampleMode, true, true);
        break;
    case CResizeOption::kHeight:
        done = option.GetHeight() >= 1 && image->Resize(0, option.GetHeight(), kResampleMode, true, true);
        break;
    default: {
        // A square picture counts as upright.
        const int side = option.GetLongerSide();
        const bool wide = image->GetWidth() > image->GetHeight();
        done = side >= 1 && image->Resize(wide ? side : 0, wide ? 0 : side, kResampleMode, true, true);
        break;
    }
    }
    return done ? 1 : 0;
}
