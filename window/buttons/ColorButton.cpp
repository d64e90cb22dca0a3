#include "base/core/Platform.h"

#include "window/buttons/ColorButton.h"

#include "image/raster/BGRAImage.h"
#include "window/drawing/Fills.h"

void CColorButton::SetColor(uint32_t color)
{
    m_color = color;
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, FALSE);
}

void CColorButton::SetColorRef(COLORREF color)
{
    SetColor(0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
             (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color));
}

void CColorButton::DrawContent(const DRAWITEMSTRUCT& item, HTHEME, const RECT& content)
{
    RECT swatch = content;
    InflateRect(&swatch, -2, -2);
    CBGRAImage image;
    if (swatch.right <= swatch.left || swatch.bottom <= swatch.top ||
        !image.Create(swatch.right - swatch.left, swatch.bottom - swatch.top) ||
        !FillCheckerboard(image, m_color))
        return;
    const uint32_t flags = m_colorManaged != 0 ? static_cast<uint32_t>(CImage::kDrawColorManaged) : 0u;
    image.DrawInRect(item.hDC, swatch, nullptr, nullptr, flags);
}
