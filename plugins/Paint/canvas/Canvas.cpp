#include "base/core/Platform.h"

#include "plugins/Paint/canvas/Canvas.h"

#include "plugins/Paint/canvas/Tool.h"

#include <climits>
#include <cmath>

namespace paint {

namespace {

// Truncates toward zero, except that a value within rounding noise of a
// whole number is that number: 33 / 1.1 comes out as 29.999999999999996,
// and truncating it would hand the tool a different pixel from the one the
// renderers' integer mapping shows under the pointer. Values beyond the
// coordinate range saturate instead of overflowing the conversion.
LONG TruncateCoordinate(double value)
{
    const double nearest = std::nearbyint(value);
    const double noise = 1e-9 * std::fmax(1.0, std::fabs(value));
    const double whole = std::fabs(value - nearest) <= noise ? nearest : std::trunc(value);
    if (whole >= static_cast<double>(LONG_MAX))
        return LONG_MAX;
    if (whole <= static_cast<double>(LONG_MIN))
        return LONG_MIN;
    return static_cast<LONG>(whole);
}

POINT ScalePoint(POINT point, double factor)
{
    return {TruncateCoordinate(point.x * factor), TruncateCoordinate(point.y * factor)};
}

POINT DividePoint(POINT point, double divisor)
{
    return {TruncateCoordinate(point.x / divisor), TruncateCoordinate(point.y / divisor)};
}

RECT ScaleRect(const RECT& rect, double factor)
{
    return {TruncateCoordinate(rect.left * factor), TruncateCoordinate(rect.top * factor),
            TruncateCoordinate(rect.right * factor), TruncateCoordinate(rect.bottom * factor)};
}

RECT DivideRect(const RECT& rect, double divisor)
{
    return {TruncateCoordinate(rect.left / divisor), TruncateCoordinate(rect.top / divisor),
            TruncateCoordinate(rect.right / divisor), TruncateCoordinate(rect.bottom / divisor)};
}

using ToolMouseHandler = int (CTool::*)(CCanvas*, POINT);

// Children of a canvas are drawn, never routed to: the tool gets every
// event, in the canvas's own space.
int RouteToTool(CCanvas& canvas, POINT point, ToolMouseHandler handler)
{
    CTool* tool = canvas.GetCurrentTool();
    if (!tool)
        return -1;
    return (tool->*handler)(&canvas, canvas.ParentToComponent(point));
}

} // namespace

int CCanvas::OnLButtonDown(POINT point)
{
    return RouteToTool(*this, point, &CTool::OnLButtonDown);
}

int CCanvas::OnLButtonUp(POINT point)
{
    return RouteToTool(*this, point, &CTool::OnLButtonUp);
}

int CCanvas::OnLButtonDblClk(POINT point)
{
    return RouteToTool(*this, point, &CTool::OnLButtonDblClk);
}

int CCanvas::OnRButtonDown(POINT point)
{
    return RouteToTool(*this, point, &CTool::OnRButtonDown);
}

int CCanvas::OnRButtonUp(POINT point)
{
    return RouteToTool(*this, point, &CTool::OnRButtonUp);
}

int CCanvas::OnMouseMove(POINT point)
{
    return RouteToTool(*this, point, &CTool::OnMouseMove);
}

int CCanvas::OnKeyDown(UINT key, UINT flags)
{
    CTool* tool = GetCurrentTool();
    if (!tool)
        return 0;
    return tool->OnKeyDown(this, key, flags);
}

HCURSOR CCanvas::GetCursor(POINT point)
{
    CTool* tool = GetCurrentTool();
    if (!tool)
        return nullptr;
    return tool->GetCursor(this, ParentToComponent(point));
}

int CCanvas::OnTimer(POINT point, UINT_PTR timerId)
{
    CTool* tool = GetCurrentTool();
    if (!tool)
        return 0;
    return tool->OnTimer(this, ParentToComponent(point), timerId);
}

bool CCanvas::StoreWorkRectsAndUpdate(const RECT* rects, int count)
{
    const bool stored = StoreWorkRects(rects, count);
    UpdateOverlays();
    return stored;
}

bool CCanvas::StoreWorkRectAndUpdate(const RECT& rect)
{
    const bool stored = StoreWorkRect(rect);
    UpdateOverlays();
    return stored;
}

void CCanvas::RecomposeRectsAndUpdate(const RECT* rects, int count)
{
    RecomposeRects(rects, count);
    UpdateOverlays();
}

void CCanvas::RecomposeRectAndUpdate(const RECT& rect)
{
    RecomposeRect(rect);
    UpdateOverlays();
}

void CCanvas::RecomposeAllAndUpdate()
{
    RecomposeAll();
    UpdateOverlays();
}

void CCanvas::RecomposeMaskRectsAndUpdate(const RECT* rects, int count)
{
    RecomposeMaskRects(rects, count);
    UpdateOverlays();
}

void CCanvas::RecomposeMaskRectAndUpdate(const RECT& rect)
{
    RecomposeMaskRect(rect);
    UpdateOverlays();
}

void CCanvas::RecomposeMaskAllAndUpdate()
{
    RecomposeMaskAll();
    UpdateOverlays();
}

void CCanvas::SetZoom(double zoom)
{
    // Also refuses NaN, which every later division would spread.
    if (!(zoom > 0.0))
        return;
    m_zoom = zoom;
}

POINT CCanvas::ViewToCanvas(POINT point) const
{
    return DividePoint(point, m_zoom);
}

RECT CCanvas::ViewToCanvasRect(const RECT& rect) const
{
    return DivideRect(rect, m_zoom);
}

POINT CCanvas::CanvasToView(POINT point) const
{
    return ScalePoint(point, m_zoom);
}

RECT CCanvas::CanvasToViewRect(const RECT& rect) const
{
    return ScaleRect(rect, m_zoom);
}

POINT CCanvas::CanvasToRoot(POINT point) const
{
    return ComponentToRoot(CanvasToView(point));
}

RECT CCanvas::CanvasToRoot(const RECT& rect) const
{
    return ComponentToRoot(CanvasToViewRect(rect));
}

POINT CCanvas::RootToCanvas(POINT point) const
{
    return ViewToCanvas(RootToComponent(point));
}

RECT CCanvas::RootToCanvas(const RECT& rect) const
{
    return ViewToCanvasRect(RootToComponent(rect));
}

SIZE CCanvas::GetZoomedSize() const
{
    const SIZE size = GetImageSize();
    return {TruncateCoordinate(size.cx * m_zoom), TruncateCoordinate(size.cy * m_zoom)};
}

} // namespace paint
