#include "base/core/Platform.h"

#include "plugins/Pupilite/redeye/RedEyeCorrection.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"

#include <algorithm>
#include <cstdint>

namespace pupilite {
namespace {

// An edge compared as unsigned, so a negative one counts as past the far
// border: a rectangle hanging off the left or top then clamps to an empty
// one and is refused, rather than correcting a part the user did not mark.
int ClampEdge(LONG edge, int limit)
{
    return static_cast<uint32_t>(edge) < static_cast<uint32_t>(limit) ? static_cast<int>(edge) : limit;
}

bool IsCorrectableDepth(const CImage& image)
{
    switch (image.GetBitCount()) {
    case 1:
    case 4:
    case 8:
        // Without a palette an index has no colour to blend.
        return image.HasPalette();
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

} // namespace

bool GetCorrectionRect(const RECT& eyeRect, int imageWidth, RECT* result)
{
    if (result == nullptr || eyeRect.right - eyeRect.left <= 0 || eyeRect.bottom - eyeRect.top <= 0)
        return false;
    RECT rect = eyeRect;
    // The elliptic region leaves its right and bottom edges out. The bottom
    // storage row comes from the top edge after the flip, hence the top moves
    // up; a top of 1 stays, as the editor always did.
    if (rect.top > 1)
        --rect.top;
    if (rect.right < imageWidth)
        ++rect.right;
    *result = rect;
    return true;
}

bool CorrectRedEye(CImage* image, const RECT& rect)
{
    if (image == nullptr || !image->IsValid() || !IsCorrectableDepth(*image))
        return false;
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    if (width <= 0 || height <= 0)
        return false;

    // Storage rows run bottom-up, so the vertical edges flip.
    const int x0 = ClampEdge(rect.left, width);
    const int x1 = ClampEdge(rect.right, width);
    const int y0 = height - ClampEdge(rect.bottom, height);
    const int y1 = height - ClampEdge(rect.top, height);
    // An empty or inverted rectangle would still make a region (GDI orders
    // the edges itself) and then correct pixels nobody marked.
    if (x0 >= x1 || y0 >= y1)
        return false;

    CGdiObject<HRGN> region(::CreateEllipticRgn(x0, y0, x1, y1));
    if (!region)
        return false;

    const float cx = static_cast<float>(static_cast<int64_t>(x0) + x1) * 0.5f;
    const float cy = static_cast<float>(static_cast<int64_t>(y0) + y1) * 0.5f;
    // 64-bit, as a large image's rectangle overflows an int.
    const float area = static_cast<float>(static_cast<int64_t>(y1 - y0) * (x1 - x0));

    // The region never holds its right and bottom edges, so the loops stop
    // before them and x1 = width or y1 = height is never touched.
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            if (!::PtInRegion(region.Get(), x, y))
                continue;
            const uint32_t color = image->GetPixelColor(x, y, true);
            const uint32_t blue = color & 0xFF;
            const uint32_t green = (color >> 8) & 0xFF;
            const float red = static_cast<float>((color >> 16) & 0xFF);
            const float dx = static_cast<float>(x) - cx;
            const float dy = static_cast<float>(y) - cy;
            float weight = 1.0f - 5.0f * (dx * dx + dy * dy) / area;
            if (weight < 0.0f)
                weight = 0.0f;
            const float target = static_cast<float>(std::min(green, blue));
            const int blended = static_cast<int>(red * (1.0f - weight) + target * weight);
            const uint32_t newRed = static_cast<uint32_t>(std::clamp(blended, 0, 255));
            // An unchanged pixel is left alone: a palette image with
            // duplicate entries would otherwise have its index swapped.
            if (newRed == ((color >> 16) & 0xFF))
                continue;
            image->SetPixelColor(x, y, (color & 0xFF00FFFFu) | (newRed << 16), true);
        }
    }
    return true;
}

bool RemoveRedEye(CImage* image, const RECT& eyeRect)
{
    if (image == nullptr || !image->IsValid())
        return false;
    RECT rect;
    if (!GetCorrectionRect(eyeRect, image->GetWidth(), &rect))
        return false;
    return CorrectRedEye(image, rect);
}

} // namespace pupilite
