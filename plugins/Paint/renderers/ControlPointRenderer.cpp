#include "base/core/Platform.h"

#include "plugins/Paint/renderers/ControlPointRenderer.h"

namespace paint {

CControlPointRenderer::~CControlPointRenderer()
{
    if (m_points != nullptr)
        m_points->RemoveObserver(this);
}

void CControlPointRenderer::SetControlPoints(CComponent* canvas, CControlPoints* points)
{
    SetCanvas(canvas);
    if (m_points == points)
        return;
    if (m_points != nullptr)
        m_points->RemoveObserver(this);
    m_points = points;
    if (m_points != nullptr)
        m_points->AddObserver(this);
}

void CControlPointRenderer::RenderOverlay(CSurface& target, const RECT& rect)
{
    if (GetCanvas() == nullptr || m_points == nullptr)
        return;
    // The points go into view coordinates at the zoom this renderer draws
    // with, whatever zoom source the points were given.
    const double zoom = GetZoom();
    const int count = m_points->GetCount();
    for (int i = 0; i < count; ++i) {
        const POINT point = m_points->GetImagePoint(i);
        const POINT centre{static_cast<LONG>(point.x * zoom), static_cast<LONG>(point.y * zoom)};
        DrawMarker(target, rect, centre, PulseOpacity(i, count));
    }
}

void CControlPointRenderer::InvalidateMarkers()
{
    if (m_points == nullptr)
        return;
    for (int i = 0; i < m_points->GetCount(); ++i)
        InvalidateMarker(m_points->GetImagePoint(i));
}

void CControlPointRenderer::OnVisibilityChanged()
{
    if (m_points != nullptr && m_points->GetCount() > 0)
        InvalidateMarkers();
}

void CControlPointRenderer::OnControlPointChanged(int index, POINT oldPoint, POINT newPoint)
{
    (void)index;
    if (!IsVisible())
        return;
    InvalidateMarker(oldPoint);
    InvalidateMarker(newPoint);
}

} // namespace paint
