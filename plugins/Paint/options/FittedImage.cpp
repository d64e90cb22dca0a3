#include "base/core/Platform.h"

#include "plugins/Paint/options/FittedImage.h"

#include "image/raster/Image.h"

#include <cstdint>

namespace paint {

RECT GetFittedImageRect(const RECT& rect, SIZE imageSize)
{
    const int64_t width = static_cast<int64_t>(rect.right) - rect.left;
    const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top;
    const int64_t imageWidth = imageSize.cx;
    const int64_t imageHeight = imageSize.cy;
    if (width <= 0 || height <= 0 || imageWidth <= 0 || imageHeight <= 0)
        return RECT{rect.left, rect.top, rect.left, rect.top};

    int64_t fittedWidth = imageWidth;
    int64_t fittedHeight = imageHeight;
    if (imageWidth > width || imageHeight > height) {
        // The smaller of the two ratios decides; products instead of
        // quotients keep the truncation exact, so a side that fits the rect
        // comes out as the rect's side and not one pixel short of it.
        if (height * imageWidth <= width * imageHeight) {
            fittedHeight = height;
            fittedWidth = imageWidth * height / imageHeight;
        } else {
            fittedWidth = width;
            fittedHeight = imageHeight * width / imageWidth;
        }
    }
    const LONG left = static_cast<LONG>(rect.left + (width - fittedWidth) / 2);
    const LONG top = static_cast<LONG>(rect.top + (height - fittedHeight) / 2);
    return RECT{left, top, static_cast<LONG>(left + fittedWidth), static_cast<LONG>(top + fittedHeight)};
}

void DrawImageFitted(HDC dc, const RECT& rect, const CImage& image)
{
    if (!image.IsValid())
        return;
    const RECT fitted = GetFittedImageRect(rect, SIZE{image.GetWidth(), image.GetHeight()});
    if (fitted.right <= fitted.left || fitted.bottom <= fitted.top)
        return;
    image.Draw(dc, fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top);
}

} // namespace paint
