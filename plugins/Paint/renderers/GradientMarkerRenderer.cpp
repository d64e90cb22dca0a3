#include "base/core/Platform.h"

#include "plugins/Paint/renderers/GradientMarkerRenderer.h"

#include "plugins/Paint/surface/Surface.h"

#include <algorithm>

namespace paint {

namespace {

POINT ToView(POINT point, double zoom)
{
    return POINT{static_cast<LONG>(point.x * zoom), static_cast<LONG>(point.y * zoom)};
}

} // namespace

RECT CGradientMarkerRenderer::GetLineArea(POINT start, POINT end) const
{
    const double zoom = GetZoom();
    // The markers reach 4 view pixels past the points and the line one
    // more; the extra image pixel covers the truncation.
    const int reach = (zoom > 0 ? static_cast<int>(5 / zoom) : 0) + 1;
    return RECT{std::min(start.x, end.x) - reach, std::min(start.y, end.y) - reach,
                std::max(start.x, end.x) + reach, std::max(start.y, end.y) + reach};
}

void CGradientMarkerRenderer::MovePoint(POINT& point, POINT to)
{
    if (point.x == to.x && point.y == to.y)
        return;
    const RECT before = GetLineArea(m_start, m_end);
    point = to;
    if (!IsVisible())
        return;
    Invalidate(before);
    Invalidate(GetLineArea(m_start, m_end));
}

void CGradientMarkerRenderer::SetStartPoint(POINT point)
{
    MovePoint(m_start, point);
}

void CGradientMarkerRenderer::SetEndPoint(POINT point)
{
    MovePoint(m_end, point);
}

void CGradientMarkerRenderer::RenderOverlay(CSurface& target, const RECT& rect)
{
    if (!target.Is32Bit())
        return;
    const double zoom = GetZoom();
    const POINT start = ToView(m_start, zoom);
    const POINT end = ToView(m_end, zoom);
    DrawMarker(target, rect, start, PulseOpacity(0, 2));
    DrawMarker(target, rect, end, PulseOpacity(1, 2));
    // The buffer's pixel (0, 0) is the covered rectangle's top-left corner.
    const RECT buffer{0, 0, target.GetWidth(), target.GetHeight()};
    target.DrawLine(start.x - rect.left, start.y - rect.top, end.x - rect.left, end.y - rect.top, kLineColor,
                    buffer);
}

void CGradientMarkerRenderer::InvalidateMarkers()
{
    InvalidateMarker(m_start);
    InvalidateMarker(m_end);
}

void CGradientMarkerRenderer::OnVisibilityChanged()
{
    Invalidate(GetLineArea(m_start, m_end));
}

} // namespace paint
