#include "base/core/Platform.h"

#include "image/raster/BGRAImage.h"

#include <cstring>
#include <utility>

namespace {

bool Intersect(const RECT& a, const RECT& b, RECT& result)
{
    result.left = a.left > b.left ? a.left : b.left;
    result.top = a.top > b.top ? a.top : b.top;
    result.right = a.right < b.right ? a.right : b.right;
    result.bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    if (result.left >= result.right || result.top >= result.bottom) {
        result = RECT{};
        return false;
    }
    return true;
}

} // namespace

bool CBGRAImage::Create(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    if (IsValid() && GetWidth() == width && GetHeight() == height && GetBitCount() == 32)
        return true;
    // keep lets a smaller picture reuse the block; zeroFill makes it
    // transparent black whatever the block held.
    return CImage::Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 32, true, true);
}

bool CBGRAImage::CopyFrom(const CImage& source)
{
    if (!source.IsValid())
        return false;
    return CImage::Copy(source, true, true);
}

bool CBGRAImage::CopyFromAs32(const CImage& source)
{
    return CopyFrom(source) && ConvertTo32();
}

bool CBGRAImage::CopyRectFrom(const CImage& source, const RECT& rect)
{
    if (!source.IsValid())
        return false;
    RECT area = rect;
    // A rectangle given right to left or bottom to top is still an area.
    if (area.left > area.right)
        std::swap(area.left, area.right);
    if (area.top > area.bottom)
        std::swap(area.top, area.bottom);
    RECT clipped{};
    if (!Intersect(area, RECT{0, 0, source.GetWidth(), source.GetHeight()}, clipped))
        return false;
    // Crop is const in effect but not declared so; it leaves the source as
    // it was when given a destination.
    return const_cast<CImage&>(source).Crop(clipped, this);
}

bool CBGRAImage::CreateFromBitmap(HDC dc, HBITMAP bitmap, bool keep32)
{
    return CImage::CreateFromBitmap(dc, bitmap, keep32) && ConvertTo32();
}

bool CBGRAImage::CreateFromIcon(HICON icon)
{
    return CImage::CreateFromIcon(icon) && ConvertTo32();
}

bool CBGRAImage::CreateFromText(const wchar_t* text, UINT format, uint32_t background, uint32_t textColor,
                                HFONT font, int angle)
{
    return CImage::CreateFromText(text, format, background, textColor, font, angle);
}

bool CBGRAImage::ConvertTo32()
{
    return IncreaseBitCount(32);
}

bool CBGRAImage::Fill(const RECT& rect, uint32_t color)
{
    return FillRect(rect, color);
}

bool CBGRAImage::FillAll(uint32_t color)
{
    return Fill(GetBounds(), color);
}

uint32_t CBGRAImage::GetPixel(int x, int row) const
{
    uint32_t color;
    std::memcpy(&color, GetPixelAddress(x, row), 4);
    return color;
}

void CBGRAImage::SetPixel(int x, int row, uint32_t color)
{
    std::memcpy(GetPixelAddress(x, row), &color, 4);
}

bool CBGRAImage::ClipRects(const RECT& destinationBounds, const RECT& destinationRect,
                           const RECT& sourceBounds, const RECT& sourceRect, RECT& destinationResult,
                           RECT& sourceResult)
{
    destinationResult = RECT{};
    sourceResult = RECT{};
    RECT d{}, s{};
    if (!Intersect(destinationRect, destinationBounds, d) || !Intersect(sourceRect, sourceBounds, s))
        return false;
    const LONG dx = sourceRect.left - destinationRect.left;
    const LONG dy = sourceRect.top - destinationRect.top;
    const RECT moved{d.left + dx, d.top + dy, d.right + dx, d.bottom + dy};
    if (!Intersect(moved, s, sourceResult))
        return false;
    destinationResult = RECT{sourceResult.left - dx, sourceResult.top - dy, sourceResult.right - dx,
                             sourceResult.bottom - dy};
    return true;
}

bool CBGRAImage::ClipAgainst(const CBGRAImage& source, const RECT& destination, const RECT& sourceRect,
                             RECT& outDest, RECT& outSource) const
{
    if (!IsValid() || !source.IsValid() || GetBitCount() != 32 || source.GetBitCount() != 32)
        return false;
    return ClipRects(GetBounds(), destination, source.GetBounds(), sourceRect, outDest, outSource);
}

bool CBGRAImage::Blit(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect, DWORD rop)
{
    if (rop != SRCCOPY && rop != SRCINVERT)
        return false;
    RECT d{}, s{};
    if (!ClipAgainst(source, destination, sourceRect, d, s))
        return false;
    const size_t bytes = static_cast<size_t>(d.right - d.left) * 4;
    const int height = d.bottom - d.top;
    for (int line = height - 1; line >= 0; --line) {
        BYTE* target = GetPixelAddress(d.left, GetHeight() - 1 - (d.top + line));
        const BYTE* from = source.GetPixelAddress(s.left, source.GetHeight() - 1 - (s.top + line));
        if (rop == SRCCOPY) {
            // memmove: a blit within one image may overlap itself.
            std::memmove(target, from, bytes);
        } else {
            for (size_t i = 0; i < bytes; ++i)
                target[i] ^= from[i];
        }
    }
    return true;
}

bool CBGRAImage::Copy(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect)
{
    return Blit(destination, source, sourceRect, SRCCOPY);
}

bool CBGRAImage::Swap(const RECT& rect, CBGRAImage& other, const RECT& otherRect)
{
    if (!IsValid() || !other.IsValid())
        return false;
    Blit(rect, other, otherRect, SRCINVERT);
    other.Blit(otherRect, *this, rect, SRCINVERT);
    Blit(rect, other, otherRect, SRCINVERT);
    return true;
}

bool CBGRAImage::AlphaBlend(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect,
                            int constantAlpha)
{
    RECT d{}, s{};
    if (!ClipAgainst(source, destination, sourceRect, d, s))
        return false;
    const int k = constantAlpha < 0 ? 0 : (constantAlpha > 255 ? 255 : constantAlpha);
    const int width = d.right - d.left;
    const int height = d.bottom - d.top;
    for (int line = height - 1; line >= 0; --line) {
        BYTE* target = GetPixelAddress(d.left, GetHeight() - 1 - (d.top + line));
        const BYTE* from = source.GetPixelAddress(s.left, source.GetHeight() - 1 - (s.top + line));
        for (int x = 0; x < width; ++x, target += 4, from += 4) {
            int a = from[3];
            if (k != 255) {
                const int product = a * k;
                a = (product + ((product + 128) >> 8) + 128) >> 8;
            }
            // The two ends of the rule need no arithmetic, and most pixels
            // of a picture are at one of them: an opaque pixel covers the
            // target, a transparent one leaves it as it was (an invisible
            // target pixel is cleared, as the rule below would).
            if (a == 255) {
                std::memcpy(target, from, 4);
                continue;
            }
            if (a == 0) {
                if (target[3] == 0)
                    std::memset(target, 0, 4);
                continue;
            }
            const int t = target[3] * (255 - a) + 128;
            const int w = (t + (t >> 8)) >> 8;
            const int out = a + w;
            if (out == 0) {
                std::memset(target, 0, 4);
                continue;
            }
            for (int c = 0; c < 3; ++c)
                target[c] = static_cast<BYTE>((from[c] * a + target[c] * w) / out);
            target[3] = static_cast<BYTE>(out);
        }
    }
    return true;
}
