#include "base/core/Platform.h"

#include "window/theme/BackgroundPainterSupport.h"

#include "base/graphics/GdiOwners.h"

RECT CBackgroundPainterSupport::MapRectFromWindow(HWND source, const RECT& rect) const
{
    RECT result = rect;
    MapWindowPoints(source, nullptr, reinterpret_cast<POINT*>(&result), 2);
    MapWindowPoints(nullptr, GetPainterWindow(), reinterpret_cast<POINT*>(&result), 2);
    return result;
}

int CBackgroundPainterSupport::PaintBackgroundFor(HDC dc, const RECT& area)
{
    if (IsRectEmpty(&area))
        return 1;
    RECT client{};
    GetClientRect(GetPainterWindow(), &client);
    PaintBackgroundInto(dc, client, area);
    return 1;
}

BOOL CBackgroundPainterSupport::PaintBackgroundInto(HDC dc, const RECT& client, const RECT& area)
{
    POINT previous{};
    OffsetViewportOrgEx(dc, -area.left, -area.top, &previous);
    CGdiObject<HRGN> clip(CreateRectRgn(0, 0, area.right - area.left, area.bottom - area.top));
    CGdiObject<HRGN> existing(CreateRectRgn(0, 0, 0, 0));
    if (existing && GetClipRgn(dc, existing) > 0)
        CombineRgn(clip, clip, existing, RGN_AND);
    SelectClipRgn(dc, clip);
    PaintBackground(dc, client);
    // The child's DC goes back without any clip region.
    SelectClipRgn(dc, nullptr);
    return OffsetViewportOrgEx(dc, area.left, area.top, nullptr);
}
