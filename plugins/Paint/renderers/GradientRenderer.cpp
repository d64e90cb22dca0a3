#include "base/core/Platform.h"

#include "plugins/Paint/renderers/GradientRenderer.h"

#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/surface/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace paint {

namespace {

bool IsUsable32(const CImage& image)
{
    return image.IsValid() && image.GetBitCount() == 32;
}

// Writes the colour into the pixel with weight w (1..255) by the pixel mode.
void WriteWeighted(uint8_t* pixel, const uint8_t* color, int w, int mode)
{
    switch (mode) {
    case CGradientRenderer::kPixelModeErase:
        if (w >= 255)
            std::memset(pixel, 0, 4);
        else
            pixel[3] = static_cast<uint8_t>(Mul255(pixel[3], 255 - w));
        break;
    case CGradientRenderer::kPixelModeOver: {
        const int alpha = w >= 255 ? color[3] : Mul255(w, color[3]);
        // An opaque colour over anything is the colour itself (the over
        // rule gives exactly that), and opaque ends are the common case.
        if (alpha == 255)
            std::memcpy(pixel, color, 4);
        else
            OverPixel(color, alpha, pixel, pixel);
        break;
    }
    default:
        MixPixel(pixel, color, w);
        break;
    }
}

} // namespace

void CGradientRenderer::SetStartColor(uint32_t color)
{
    if (color != m_startColor) {
        m_startColor = color;
        m_tableReady = false;
    }
}

void CGradientRenderer::SetEndColor(uint32_t color)
{
    if (color != m_endColor) {
        m_endColor = color;
        m_tableReady = false;
    }
}

void CGradientRenderer::Prepare()
{
    if (!m_tableReady)
        BuildTable();
}

void CGradientRenderer::BuildTable()
{
    uint8_t start[4];
    uint8_t end[4];
    ColorToPixel(m_startColor, start);
    ColorToPixel(m_endColor, end);
    // Each end's colour counts by its share of the alpha, so a fade from
    // transparent black to white stays white all the way instead of going
    // through grey.
    for (int i = 0; i < kTableSize; ++i) {
        const int d = Mul255(start[3], 255 - i);
        const int e = Mul255(end[3], i);
        const int f = d + e;
        uint8_t entry[4] = {0, 0, 0, static_cast<uint8_t>(f)};
        if (f != 0) {
            for (int c = 0; c < 3; ++c)
                entry[c] = static_cast<uint8_t>((start[c] * d + end[c] * e) / f);
        }
        m_table[i] = PixelToColor(entry);
    }
    m_tableReady = true;
}

float CGradientRenderer::GetFadeDistance(float t, float mapped) const
{
    return std::fabs(t - mapped);
}

uint32_t CGradientRenderer::GetTableEntry(int i) const
{
    return i >= 0 && i < kTableSize ? m_table[i] : 0;
}

uint32_t CGradientRenderer::GetColorAt(float mapped) const
{
    return m_table[static_cast<int>(mapped * 255.0f) & 0xFF];
}

float CGradientRenderer::OffsetX(int x) const
{
    return static_cast<float>(static_cast<int64_t>(x) - m_start.x);
}

float CGradientRenderer::OffsetY(int y) const
{
    return static_cast<float>(static_cast<int64_t>(y) - m_start.y);
}

float CGradientRenderer::GetDeltaX() const
{
    return static_cast<float>(static_cast<int64_t>(m_end.x) - m_start.x);
}

float CGradientRenderer::GetDeltaY() const
{
    return static_cast<float>(static_cast<int64_t>(m_end.y) - m_start.y);
}

bool CGradientRenderer::Render(CSurface& target, const RECT& rect, RECT& out)
{
    return RenderArea(target, rect, nullptr, nullptr, out);
}

bool CGradientRenderer::RenderMasked(CSurface& target, const RECT& rect, const CBGRAImage& mask,
                                     const RECT& maskRect, RECT& out)
{
    return RenderArea(target, rect, &mask, &maskRect, out);
}

bool CGradientRenderer::RenderArea(CSurface& target, const RECT& rect, const CBGRAImage* mask,
                                   const RECT* maskRect, RECT& out)
{
    out = RECT{0, 0, 0, 0};
    if (!target.Is32Bit() || (mask != nullptr && !IsUsable32(*mask)))
        return false;
    const int64_t width = static_cast<int64_t>(rect.right) - rect.left;
    const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top;
    if (mask != nullptr && (static_cast<int64_t>(maskRect->right) - maskRect->left != width ||
                            static_cast<int64_t>(maskRect->bottom) - maskRect->top != height))
        return false;
    if (m_start.x == m_end.x && m_start.y == m_end.y) {
        Finish();
        return true;
    }
    Prepare();

    // The part of rect inside the target (and, through the mask, inside the
    // mask), as offsets from rect's top-left corner. Sums in 64 bits: a
    // rectangle far outside must not wrap round into range.
    int64_t left = std::max<int64_t>(0, -static_cast<int64_t>(rect.left));
    int64_t top = std::max<int64_t>(0, -static_cast<int64_t>(rect.top));
    int64_t right = std::min<int64_t>(width, static_cast<int64_t>(target.GetWidth()) - rect.left);
    int64_t bottom = std::min<int64_t>(height, static_cast<int64_t>(target.GetHeight()) - rect.top);
    if (mask != nullptr) {
        left = std::max<int64_t>(left, -static_cast<int64_t>(maskRect->left));
        top = std::max<int64_t>(top, -static_cast<int64_t>(maskRect->top));
        right = std::min<int64_t>(right, static_cast<int64_t>(mask->GetWidth()) - maskRect->left);
        bottom = std::min<int64_t>(bottom, static_cast<int64_t>(mask->GetHeight()) - maskRect->top);
    }
    if (left >= right || top >= bottom) {
        Finish();
        return true;
    }

    // A mask that is the target itself would be read after this render has
    // written it; it is read from a copy.
    CBGRAImage maskCopy;
    const CImage* maskImage = mask;
    LONG maskLeft = 0;
    LONG maskTop = 0;
    if (mask != nullptr) {
        maskLeft = static_cast<LONG>(maskRect->left + left);
        maskTop = static_cast<LONG>(maskRect->top + top);
        if (static_cast<const CImage*>(mask) == static_cast<const CImage*>(&target)) {
            const RECT area{maskLeft, maskTop, static_cast<LONG>(maskRect->left + right),
                            static_cast<LONG>(maskRect->top + bottom)};
            if (!maskCopy.CopyRectFrom(*mask, area))
                return false;
            maskImage = &maskCopy;
            maskLeft = 0;
            maskTop = 0;
        }
    }

    const int x0 = static_cast<int>(rect.left + left);
    const int x1 = static_cast<int>(rect.left + right);
    const int y0 = static_cast<int>(rect.top + top);
    const int y1 = static_cast<int>(rect.top + bottom);
    const int mode = m_pixelMode;
    int boundLeft = x1, boundTop = y1, boundRight = x0, boundBottom = y0;
    for (int y = y0; y < y1; ++y) {
        uint8_t* pixel = target.GetPixelAddress(x0, target.RowOfLine(y));
        const uint8_t* maskPixel = nullptr;
        if (maskImage != nullptr) {
            const int maskLine = maskTop + (y - y0);
            maskPixel = maskImage->GetPixelAddress(maskLeft, maskImage->GetHeight() - 1 - maskLine);
        }
        bool lineWritten = false;
        for (int x = x0; x < x1; ++x, pixel += 4) {
            int m = 255;
            if (maskPixel != nullptr) {
                m = maskPixel[3];
                maskPixel += 4;
                if (m == 0)
                    continue;
            }
            const float t = GetParameter(x, y);
            const float mapped = MapParameter(t);
            // Guards the table index; finite points never give anything else.
            if (!(mapped >= 0.0f && mapped <= 1.0f))
                continue;
            int w = m;
            if (!IsInRange(t, mapped)) {
                const float u = GetFadeDistance(t, mapped);
                if (!(u < kFadeBand))
                    continue;
                const int fade = static_cast<int>(255.0f - u * 10000.0f);
                w = m == 255 ? fade : Mul255(m, fade);
            }
            if (w <= 0)
                continue;
            uint8_t color[4];
            ColorToPixel(GetColorAt(mapped), color);
            WriteWeighted(pixel, color, w, mode);
            lineWritten = true;
            boundLeft = std::min(boundLeft, x);
            boundRight = std::max(boundRight, x + 1);
        }
        if (lineWritten) {
            boundTop = std::min(boundTop, y);
            boundBottom = y + 1;
        }
    }
    if (boundLeft < boundRight && boundTop < boundBottom)
        out = RECT{boundLeft, boundTop, boundRight, boundBottom};
    Finish();
    return true;
}

} // namespace paint
