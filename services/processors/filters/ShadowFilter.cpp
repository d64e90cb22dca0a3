#include "base/core/Platform.h"

#include "services/processors/filters/ShadowFilter.h"

#include "services/processors/filters/GaussianBlurFilter.h"
#include "services/processors/filters/MaskFilter.h"
#include "services/processors/filters/OpacityMaskFilter.h"
#include "services/processors/filters/SplitRGBAFilter.h"

#include "image/raster/Image.h"

bool CShadowFilter::Apply(CImage* image)
{
    return Run(image, shadowColour, keyColour, tolerance, offsetX, offsetY, blurRadius, shadowOnly, nullptr);
}

bool CShadowFilter::MakeShadow(CImage& object, uint32_t colour, float radius, CImage& out)
{
    if (!HasPixels(&object))
        return false;
    CImage alpha;
    CSplitRGBAFilter split;
    if (!split.Run(&object, 3, true, false, &alpha))
        return false;
    CGaussianBlurFilter blur;
    blur.radius = radius;
    if (!blur.Apply(&alpha))
        return false;
    const int width = object.GetWidth();
    const int height = object.GetHeight();
    if (!out.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 32) ||
        !out.FillRect(0, 0, width, height, colour))
        return false;
    return COpacityMaskFilter::Run(&out, &alpha, nullptr);
}

bool CShadowFilter::Run(CImage* image, uint32_t colour, uint32_t key, float tolerance, int x, int y,
                        float radius, bool shadowOnly, CImage* target)
{
    if (!HasPixels(image))
        return false;
    // 255 on the background, 0 on the object.
    CImage mask;
    if (!CMaskFilter::Run(image, key, tolerance, &mask))
        return false;
    CImage background;
    if (!shadowOnly && !COpacityMaskFilter::Run(image, &mask, &background))
        return false;
    CImage object;
    CImage shadow;
    if (!mask.Negative() || !COpacityMaskFilter::Run(image, &mask, &object) ||
        !MakeShadow(object, colour, radius, shadow))
        return false;
    if (shadowOnly)
        return PlaceResult(shadow, *image, target);
    if (!background.BlendImage(shadow, x, y, 255))
        return false;
    shadow.Destroy();
    if (!background.BlendImage(object, 0, 0, 255))
        return false;
    return PlaceResult(background, *image, target);
}
