#include "base/core/Platform.h"

#include "services/processors/AspectRatioCrop.h"

#include "image/raster/Image.h"

#include <cmath>

namespace {

// trunc(value) as a side of at most limit, or 0 when value gives no side
// (below 1, or not a number).
int SideWithin(double value, int limit)
{
    if (!(value >= 1.0))
        return 0;
    return value >= limit ? limit : static_cast<int>(value);
}

} // namespace

bool CropToAspectRatio(CImage* image, float ratio, CImage* destination)
{
    if (image == nullptr || !image->IsValid() || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return false;
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    // In the ratio's own single precision, which rounds 900 x (16 / 9) back
    // to 1600 where double precision would leave 1599.99...; a huge product
    // simply means "no narrower than the picture".
    const int fittedWidth = SideWithin(std::trunc(static_cast<float>(height) * ratio), width);
    if (fittedWidth > 0 && fittedWidth < width) {
        const int left = (width - fittedWidth) / 2;
        return image->Crop(left, 0, left + fittedWidth, height, destination);
    }
    const int fittedHeight = SideWithin(std::trunc(static_cast<float>(width) / ratio), height);
    if (fittedHeight > 0 && fittedHeight < height) {
        const int top = (height - fittedHeight) / 2;
        return image->Crop(0, top, width, top + fittedHeight, destination);
    }
    return destination != nullptr ? destination->Copy(*image, true, true) : true;
}
