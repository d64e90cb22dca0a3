#include "base/core/Platform.h"

#include "window/drawing/Fills.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "window/drawing/Layout.h"
#include "window/drawing/MemDC.h"

void FillSolidRect(HDC dc, const RECT& rect, COLORREF color)
{
    SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void FillSolidRectXY(HDC dc, int x, int y, int cx, int cy, COLORREF color)
{
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(dc, rect, color);
}

void Draw3dFrame(HDC dc, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight, int thickness)
{
    const int t = thickness;
    FillSolidRectXY(dc, x, y, cx - t, t, topLeft);
    FillSolidRectXY(dc, x, y, t, cy - t, topLeft);
    // The right and bottom strips end at the frame's edge; given as positive
    // extents so no device has to order an inverted rectangle.
    FillSolidRectXY(dc, x + cx - t, y, t, cy, bottomRight);
    FillSolidRectXY(dc, x, y + cy - t, cx, t, bottomRight);
}

void Draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight, int thickness)
{
    Draw3dFrame(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, topLeft, bottomRight,
                thickness);
}

void FillRectFrame(HDC dc, HBRUSH brush, const RECT& outer, const RECT& inner)
{
    if (IsRectEmpty(&inner)) {
        FillRect(dc, &outer, brush);
        return;
    }
    const RECT strips[] = {
        {outer.left, outer.top, inner.right, inner.top},
        {outer.left, inner.top, inner.left, outer.bottom},
        {inner.left, inner.bottom, outer.right, outer.bottom},
        {inner.right, outer.top, outer.right, inner.bottom},
    };
    for (const RECT& strip : strips)
        FillRect(dc, &strip, brush);
}

void FillRectExcluding(HDC dc, const RECT& rect, HBRUSH brush, const RECT* excluded, int count)
{
    if (excluded == nullptr || count < 1) {
        FillRect(dc, &rect, brush);
        return;
    }
    CGdiObject<HRGN> region(CreateRectRgnIndirect(&rect));
    if (!region)
        return;
    SelectClipRgn(dc, region);
    for (int i = 0; i < count; ++i)
        ExcludeClipRect(dc, excluded[i].left, excluded[i].top, excluded[i].right, excluded[i].bottom);
    FillRect(dc, &rect, brush);
    SelectClipRgn(dc, nullptr);
}

void FillClient(HWND window, HDC dc, HBRUSH brush)
{
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, brush);
}

int FillChildBackground(HDC dc, HWND child, POINT offset, RECT& rect, HBRUSH brush, HWND parent)
{
    if (child == nullptr)
        return 0;
    if (parent == nullptr)
        parent = GetParent(child);
    GetWindowRectIn(child, parent, rect);
    OffsetRect(&rect, offset.x, offset.y);
    if (IsRectEmpty(&rect))
        return 0;
    FillRect(dc, &rect, brush != nullptr ? brush : GetSysColorBrush(COLOR_APPWORKSPACE));
    return 1;
}

void FillAroundChild(HDC dc, HWND child, const RECT& area, HBRUSH brush)
{
    HBRUSH inside = brush != nullptr ? brush : GetSysColorBrush(COLOR_APPWORKSPACE);
    if (child == nullptr) {
        FillRect(dc, &area, inside);
        return;
    }
    RECT childRect{};
    GetWindowRectInParent(child, childRect);
    OffsetRect(&childRect, area.left, area.top);
    FillRectExcluding(dc, area, GetSysColorBrush(COLOR_BTNFACE), &childRect, 1);
    FillRect(dc, &childRect, inside);
}

void DrawShadowFrame(HDC dc, const RECT& rect)
{
    CGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    CSelectedObject penScope(dc, pen);
    CSelectedObject brushScope(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void DrawFocusFrame(HDC dc, const RECT& rect)
{
    DrawShadowFrame(dc, rect);
    LOGBRUSH brush{BS_SOLID, RGB(0x32, 0x32, 0x32), 0};
    CGdiObject<HPEN> pen(ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr));
    CSelectedObject penScope(dc, pen);
    CSelectedObject brushScope(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void DrawDropDownArrow(HDC dc, const RECT& rect)
{
    CGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    CSelectedObject penScope(dc, pen);
    const int x0 = rect.left + (rect.right - rect.left - 7) / 2;
    const int y0 = rect.top + (rect.bottom - rect.top - 4) / 2;
    for (int i = 0; i < 4; ++i) {
        MoveToEx(dc, x0 + i, y0 + i, nullptr);
        LineTo(dc, x0 + 7 - i, y0 + i);
    }
}

bool FillCheckerboard(CImage& image, uint32_t color)
{
    if (!image.IsValid() || image.GetBitCount() != 32)
        return false;
    const int alpha = static_cast<int>(color >> 24);
    const int a = alpha + (alpha >> 7);
    const int channels[3] = {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                             static_cast<int>((color >> 16) & 0xFF)};
    // The two possible results of each channel, over white and over grey.
    BYTE overWhite[3], overGrey[3];
    for (int c = 0; c < 3; ++c) {
        overWhite[c] = static_cast<BYTE>((a * channels[c] + 255 * (256 - a)) >> 8);
        overGrey[c] = static_cast<BYTE>((a * channels[c] + 239 * (256 - a)) >> 8);
    }
    for (int row = 0; row < image.GetHeight(); ++row) {
        BYTE* p = image.GetRow(row);
        for (int column = 0; column < image.GetWidth(); ++column, p += 4) {
            const BYTE* value = ((row ^ column) & 4) ? overWhite : overGrey;
            p[0] = value[0];
            p[1] = value[1];
            p[2] = value[2];
            p[3] = 255;
        }
    }
    return true;
}

void DrawMemDCInDlgItem(HWND dialog, int id, HDC dc, const CMemDC& surface, int mode)
{
    RECT target{};
    if (!surface.IsValid() || !GetDlgItemRect(dialog, id, target))
        return;
    if (mode != 0) {
        FillRect(dc, &target, GetSysColorBrush(COLOR_WINDOW));
        const RECT control = target;
        FitSizeToRect(SIZE{surface.GetWidth(), surface.GetHeight()}, target, FitPicture);
        if (mode == 1)
            CenterRectInRect(control, target);
    }
    const int previous = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
               surface.GetDC(), 0, 0, surface.GetWidth(), surface.GetHeight(), SRCCOPY);
    SetStretchBltMode(dc, previous);
}
