#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"

#include "plugins/Paint/surface/PixelRules.h"

#include "base/graphics/GdiOwners.h"
#include "base/graphics/RotatedText.h"
#include "services/processors/filters/RotateFilter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace paint {

namespace {

// One image and the rectangle of it an operation touches.
struct SurfaceArea
{
    const CImage* image;
    RECT rect;
};

bool IsUsable32(const CImage& image)
{
    return image.IsValid() && image.GetBitCount() == 32;
}

bool SameSize(const RECT& a, const RECT& b)
{
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// Narrows rectangles of one size, aligned at their top-left corners, to the
// part that lies inside every image. False when nothing is left. Sums are
// taken in 64 bits: a rectangle far outside must not wrap round into range.
bool ClipAreas(SurfaceArea* areas, size_t count)
{
    const int64_t width = static_cast<int64_t>(areas[0].rect.right) - areas[0].rect.left;
    const int64_t height = static_cast<int64_t>(areas[0].rect.bottom) - areas[0].rect.top;
    int64_t left = 0, top = 0, right = width, bottom = height;
    for (size_t i = 0; i < count; ++i) {
        const RECT& r = areas[i].rect;
        left = std::max<int64_t>(left, -static_cast<int64_t>(r.left));
        top = std::max<int64_t>(top, -static_cast<int64_t>(r.top));
        right = std::min<int64_t>(right, static_cast<int64_t>(areas[i].image->GetWidth()) - r.left);
        bottom = std::min<int64_t>(bottom, static_cast<int64_t>(areas[i].image->GetHeight()) - r.top);
    }
    if (left >= right || top >= bottom)
        return false;
    for (size_t i = 0; i < count; ++i) {
        RECT& r = areas[i].rect;
        r = RECT{static_cast<LONG>(r.left + left), static_cast<LONG>(r.top + top),
                 static_cast<LONG>(r.left + right), static_cast<LONG>(r.top + bottom)};
    }
    return true;
}

// An area read from the surface that is being written is copied out first,
// so the operation reads the pixels as they were before it began.
bool DetachFromTarget(const CImage& target, SurfaceArea& area, CBGRAImage& holder)
{
    if (area.image != &target)
        return true;
    if (!holder.CopyRectFrom(*area.image, area.rect))
        return false;
    area.image = &holder;
    area.rect = RECT{0, 0, area.rect.right - area.rect.left, area.rect.bottom - area.rect.top};
    return true;
}

const uint8_t* PixelOf(const CImage& image, LONG x, LONG y)
{
    return image.GetPixelAddress(x, image.GetHeight() - 1 - y);
}

uint8_t* PixelOf(CImage& image, LONG x, LONG y)
{
    return image.GetPixelAddress(x, image.GetHeight() - 1 - y);
}

// Runs step(destination, first, second) over every pixel of the clipped
// areas: areas[0] is the target, areas[1] and areas[2] (when count says so)
// are read.
template <typename Step> void ForEachPixel(CImage& target, const SurfaceArea* areas, size_t count, Step step)
{
    const LONG width = areas[0].rect.right - areas[0].rect.left;
    const LONG height = areas[0].rect.bottom - areas[0].rect.top;
    for (LONG line = 0; line < height; ++line) {
        uint8_t* d = PixelOf(target, areas[0].rect.left, areas[0].rect.top + line);
        const uint8_t* first =
            count > 1 ? PixelOf(*areas[1].image, areas[1].rect.left, areas[1].rect.top + line) : d;
        const uint8_t* second =
            count > 2 ? PixelOf(*areas[2].image, areas[2].rect.left, areas[2].rect.top + line) : first;
        for (LONG x = 0; x < width; ++x, d += 4, first += 4, second += 4)
            step(d, first, second);
    }
}

// The checks and clipping shared by the masked operations: target, mask
// and (when given) source, all of one size. The areas come back clipped and
// detached from the target.
bool PrepareMasked(CSurface& target, const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                   const CBGRAImage* source, const RECT* sourceRect, SurfaceArea* areas, size_t& count,
                   CBGRAImage& maskHolder, CBGRAImage& sourceHolder)
{
    if (!target.Is32Bit() || !IsUsable32(mask) || (source && !IsUsable32(*source)))
        return false;
    if (!SameSize(destination, maskRect) || (sourceRect && !SameSize(destination, *sourceRect)))
        return false;
    areas[0] = SurfaceArea{&target, destination};
    areas[1] = SurfaceArea{&mask, maskRect};
    count = 2;
    if (source)
        areas[count++] = SurfaceArea{source, *sourceRect};
    if (!ClipAreas(areas, count))
        return false;
    return DetachFromTarget(target, areas[1], maskHolder) &&
           (count < 3 || DetachFromTarget(target, areas[2], sourceHolder));
}

} // namespace

uint32_t CSurface::GetPixelAt(int x, int y) const
{
    if (!Is32Bit() || !Contains(x, RowOfLine(y)))
        return 0;
    return GetPixel(x, RowOfLine(y));
}

void CSurface::SetPixelAt(int x, int y, uint32_t color)
{
    if (Is32Bit() && Contains(x, RowOfLine(y)))
        SetPixel(x, RowOfLine(y), color);
}

bool CSurface::CompositeRect(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect,
                             int mode)
{
    if (!Is32Bit() || !IsUsable32(source) || !SameSize(destination, sourceRect))
        return false;
    if (!IsCompositeMode(mode))
        return true;
    SurfaceArea areas[2] = {{this, destination}, {&source, sourceRect}};
    if (!ClipAreas(areas, 2))
        return false;
    CBGRAImage holder;
    if (!DetachFromTarget(*this, areas[1], holder))
        return false;
    const CBGRAImage& from = *static_cast<const CBGRAImage*>(areas[1].image);
    // Copy and source over are the blits CBGRAImage already has.
    if (mode == kCompositeCopy)
        return Copy(areas[0].rect, from, areas[1].rect);
    if (mode == kCompositeSourceOver)
        return AlphaBlend(areas[0].rect, from, areas[1].rect, 255);
    ForEachPixel(*this, areas, 2,
                 [mode](uint8_t* d, const uint8_t* s, const uint8_t*) { CompositePixel(s, d, mode, d); });
    return true;
}

bool CSurface::CompositeRectMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                                   const CBGRAImage& source, const RECT& sourceRect, int mode)
{
    if (!Is32Bit() || !IsUsable32(mask) || !IsUsable32(source) || !SameSize(destination, maskRect) ||
        !SameSize(destination, sourceRect))
        return false;
    if (!IsCompositeMode(mode))
        return true;
    SurfaceArea areas[3];
    size_t count = 0;
    CBGRAImage maskHolder, sourceHolder;
    if (!PrepareMasked(*this, destination, mask, maskRect, &source, &sourceRect, areas, count, maskHolder,
                       sourceHolder))
        return false;
    ForEachPixel(*this, areas, count, [mode](uint8_t* d, const uint8_t* m, const uint8_t* s) {
        CompositePixelMasked(d, s, mode, m[3]);
    });
    return true;
}

bool CSurface::CompositeColorMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                                    uint32_t color, int mode)
{
    if (!Is32Bit() || !IsUsable32(mask) || !SameSize(destination, maskRect))
        return false;
    if (!IsCompositeMode(mode))
        return true;
    SurfaceArea areas[3];
    size_t count = 0;
    CBGRAImage maskHolder, sourceHolder;
    if (!PrepareMasked(*this, destination, mask, maskRect, nullptr, nullptr, areas, count, maskHolder,
                       sourceHolder))
        return false;
    uint8_t source[4];
    ColorToPixel(color, source);
    ForEachPixel(*this, areas, count, [mode, &source](uint8_t* d, const uint8_t* m, const uint8_t*) {
        CompositePixelMasked(d, source, mode, m[3]);
    });
    return true;
}

bool CSurface::CopyMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                          const CBGRAImage& source, const RECT& sourceRect)
{
    SurfaceArea areas[3];
    size_t count = 0;
    CBGRAImage maskHolder, sourceHolder;
    if (!PrepareMasked(*this, destination, mask, maskRect, &source, &sourceRect, areas, count, maskHolder,
                       sourceHolder))
        return false;
    ForEachPixel(*this, areas, count,
                 [](uint8_t* d, const uint8_t* m, const uint8_t* s) { MixPixel(d, s, m[3]); });
    return true;
}

bool CSurface::FillMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                          uint32_t color)
{
    SurfaceArea areas[3];
    size_t count = 0;
    CBGRAImage maskHolder, sourceHolder;
    if (!PrepareMasked(*this, destination, mask, maskRect, nullptr, nullptr, areas, count, maskHolder,
                       sourceHolder))
        return false;
    uint8_t fill[4];
    ColorToPixel(color, fill);
    ForEachPixel(*this, areas, count,
                 [&fill](uint8_t* d, const uint8_t* m, const uint8_t*) { MixPixel(d, fill, m[3]); });
    return true;
}

bool CSurface::BlendMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                           const CBGRAImage& source, const RECT& sourceRect)
{
    SurfaceArea areas[3];
    size_t count = 0;
    CBGRAImage maskHolder, sourceHolder;
    if (!PrepareMasked(*this, destination, mask, maskRect, &source, &sourceRect, areas, count, maskHolder,
                       sourceHolder))
        return false;
    ForEachPixel(*this, areas, count, [](uint8_t* d, const uint8_t* m, const uint8_t* s) {
        if (m[3] == 0)
            return;
        uint8_t over[4];
        OverPixel(s, s[3], d, over);
        MixPixel(d, over, m[3]);
    });
    return true;
}

bool CSurface::MultiplyMask(const RECT& rect, const CBGRAImage& mask, const RECT& maskRect)
{
    SurfaceArea areas[3];
    size_t count = 0;
    CBGRAImage maskHolder, sourceHolder;
    if (!PrepareMasked(*this, rect, mask, maskRect, nullptr, nullptr, areas, count, maskHolder, sourceHolder))
        return false;
    ForEachPixel(*this, areas, count, [](uint8_t* d, const uint8_t* m, const uint8_t*) {
        if (m[3] == 255)
            return;
        if (m[3] == 0)
            std::memset(d, 0, 4);
        else
            d[3] = static_cast<uint8_t>(Mul255(d[3], m[3]));
    });
    return true;
}

bool CSurface::BlendRect(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect,
                         int opacity)
{
    if (!Is32Bit() || !IsUsable32(source))
        return false;
    if (&source != this)
        return AlphaBlend(destination, source, sourceRect, opacity);
    RECT d{}, s{};
    if (!ClipRects(GetBounds(), destination, GetBounds(), sourceRect, d, s))
        return false;
    CBGRAImage holder;
    if (!holder.CopyRectFrom(*this, s))
        return false;
    return AlphaBlend(d, holder, holder.GetBounds(), opacity);
}

bool CSurface::BlendColorRect(const RECT& rect, uint32_t color)
{
    if (!Is32Bit())
        return false;
    SurfaceArea area{this, rect};
    if (rect.right <= rect.left || rect.bottom <= rect.top || !ClipAreas(&area, 1))
        return false;
    ForEachPixel(*this, &area, 1,
                 [color](uint8_t* d, const uint8_t*, const uint8_t*) { BlendColorOver(d, color); });
    return true;
}

bool CSurface::DrawLine(int x0, int y0, int x1, int y1, uint32_t color, const RECT& clip)
{
    if (!Is32Bit())
        return false;
    // The clip rectangle is the caller's; the surface's own edges bound it
    // in any case, so a clip larger than the surface never writes outside.
    const int64_t left = std::max<int64_t>(clip.left, 0);
    const int64_t top = std::max<int64_t>(clip.top, 0);
    const int64_t right = std::min<int64_t>(clip.right, GetWidth());
    const int64_t bottom = std::min<int64_t>(clip.bottom, GetHeight());
    // Bresenham with doubled differences, in 64 bits so far-apart ends
    // cannot overflow the error term.
    int64_t x = x0, y = y0;
    const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
    const int64_t dy = -std::llabs(static_cast<int64_t>(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int64_t error = dx + dy;
    for (;;) {
        if (x >= left && x < right && y >= top && y < bottom)
            BlendColorOver(PixelOf(*this, static_cast<LONG>(x), static_cast<LONG>(y)), color);
        if (x == x1 && y == y1)
            break;
        const int64_t doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y += sy;
        }
    }
    return true;
}

bool CSurface::Fill(uint8_t value)
{
    return CImage::Clear(value);
}

bool CSurface::Clear()
{
    return Fill(static_cast<uint8_t>(0));
}

bool CSurface::Resample(int width, int height, int mode)
{
    if (!IsValid() || width <= 0 || height <= 0)
        return false;
    if (width == GetWidth() && height == GetHeight())
        return true;
    return CImage::Resample(width, height, mode);
}

bool CSurface::Scale(double factor)
{
    if (!IsValid() || !(factor > 0.0))
        return false;
    const double width = GetWidth() * factor;
    const double height = GetHeight() * factor;
    // A factor that would overflow an int is no size at all.
    if (width >= 2147483647.0 || height >= 2147483647.0)
        return false;
    return Resample(static_cast<int>(width), static_cast<int>(height), 0);
}

bool CSurface::Rotate(int angle)
{
    if (!IsValid())
        return false;
    switch (angle) {
    case 0:
        return true;
    case 90:
        return RotateRight();
    case 180:
        return Rotate180();
    case 270:
        return RotateLeft();
    default:
        return false;
    }
}

bool CSurface::RotateByAngle(double degrees)
{
    if (!IsValid())
        return false;
    // Edge mode 3 reads transparency outside the picture, so the corners
    // the turn uncovers are clear rather than white.
    CRotateFilter filter;
    return filter.Run(this, static_cast<float>(degrees), 2, 3, nullptr, true, false) && ConvertTo32();
}

bool CSurface::Flip(bool vertical)
{
    if (!IsValid())
        return false;
    return vertical ? FlipVertical() : Mirror();
}

bool CSurface::DrawText(const wchar_t* text, RECT& rect, UINT format, HFONT font, uint32_t color)
{
    if (!Is32Bit())
        return false;
    if (format & DT_CALCRECT) {
        const CMemoryDC dc(CreateCompatibleDC(nullptr));
        if (!dc)
            return false;
        RECT measured{rect.left, rect.top, rect.left, rect.top};
        if (!DrawRotatedText(dc, text, &measured, format, 0, font))
            return false;
        rect.right = measured.right;
        rect.bottom = measured.bottom;
        return true;
    }
    CBGRAImage rendered;
    if (!rendered.CreateFromText(text, format, 0, color, font, 0) || !rendered.ConvertTo32())
        return false;
    AlphaBlend(rect, rendered, rendered.GetBounds(), 255);
    return true;
}

} // namespace paint
