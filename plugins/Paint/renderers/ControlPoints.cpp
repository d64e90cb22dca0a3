#include "base/core/Platform.h"

#include "plugins/Paint/renderers/ControlPoints.h"

#include "plugins/Paint/renderers/RendererList.h"

#include <algorithm>

namespace paint {

double CControlPoints::GetZoom() const
{
    return m_view != nullptr ? m_view->GetZoom() : 1.0;
}

POINT CControlPoints::GetImagePoint(int index) const
{
    if (index < 0 || index >= GetCount())
        return POINT{0, 0};
    return m_points[static_cast<size_t>(index)];
}

POINT CControlPoints::GetPoint(int index) const
{
    if (index < 0 || index >= GetCount())
        return POINT{0, 0};
    const POINT point = m_points[static_cast<size_t>(index)];
    const double zoom = GetZoom();
    return POINT{static_cast<LONG>(point.x * zoom), static_cast<LONG>(point.y * zoom)};
}

bool CControlPoints::SetPoint(int index, POINT point)
{
    if (index < 0 || index >= GetCount())
        return false;
    const POINT old = m_points[static_cast<size_t>(index)];
    m_points[static_cast<size_t>(index)] = point;
    NotifyObservers<CControlPointsObserver>(
        [&](CControlPointsObserver* observer) { observer->OnControlPointChanged(index, old, point); });
    return true;
}

RECT CControlPoints::GetBounds() const
{
    if (m_points.empty())
        return RECT{0, 0, 0, 0};
    RECT bounds{m_points[0].x, m_points[0].y, m_points[0].x + 1, m_points[0].y + 1};
    for (const POINT& point : m_points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x + 1);
        bounds.bottom = std::max(bounds.bottom, point.y + 1);
    }
    return bounds;
}

} // namespace paint
