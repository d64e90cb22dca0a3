#include "base/core/Platform.h"

#include "plugins/Paint/freehand/ControlPointHandler.h"

#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/renderers/ControlPointRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/tools/AbstractTool.h"

namespace paint {

CControlPointHandler::CControlPointHandler() = default;

CControlPointHandler::~CControlPointHandler()
{
    // The list does not own its renderers: leaving ours in it would leave
    // the list a pointer to freed memory.
    // Only a list it is still in: after Remove the list may be gone.
    if (m_renderer != nullptr && m_installedList != nullptr)
        m_installedList->RemoveRenderer(m_renderer.get());
}

void CControlPointHandler::Attach(CAbstractTool* tool, CControlPointHandlerObserver* observer)
{
    m_tool = tool;
    m_observer = observer;
    CPaintPaper* paper = tool != nullptr ? tool->GetPaper() : nullptr;
    m_points.SetCanvas(paper, tool != nullptr ? tool->GetRendererList() : nullptr);
}

bool CControlPointHandler::Install()
{
    CRendererList* list = m_tool != nullptr ? m_tool->GetRendererList() : nullptr;
    if (list == nullptr)
        return false;
    if (m_renderer == nullptr)
        m_renderer = std::make_unique<CControlPointRenderer>(list);
    m_renderer->SetControlPoints(m_tool->GetPaper(), &m_points);
    m_renderer->SetVisible(false);
    if (!list->Contains(m_renderer.get()) && !list->AddRenderer(m_renderer.get(), true))
        return false;
    m_installedList = list;
    return true;
}

void CControlPointHandler::Remove()
{
    m_points.GetPoints().clear();
    if (m_renderer != nullptr && m_installedList != nullptr)
        m_installedList->RemoveRenderer(m_renderer.get());
    m_installedList = nullptr;
}

void CControlPointHandler::Show()
{
    if (m_observer != nullptr)
        m_observer->OnSupplyControlPoints(m_points);
    if (m_renderer == nullptr)
        return;
    m_renderer->SetVisible(true);
    m_renderer->InvalidateMarkers();
    if (m_tool != nullptr)
        m_tool->StartTimer(kBlinkTimer, kBlinkPeriod);
}

void CControlPointHandler::Hide()
{
    if (IsVisible()) {
        if (m_tool != nullptr)
            m_tool->StopTimer(kBlinkTimer);
        m_renderer->SetVisible(false);
    }
    m_points.GetPoints().clear();
}

bool CControlPointHandler::IsVisible() const
{
    return m_renderer != nullptr && m_renderer->IsVisible();
}

void CControlPointHandler::BeginDrag(POINT point, int index)
{
    if (index < 0 || index >= m_points.GetCount())
        return;
    m_dragging = true;
    m_dragIndex = index;
    m_lastDragPoint = point;
}

void CControlPointHandler::Drag(POINT point)
{
    if (!m_dragging)
        return;
    const double zoom = m_points.GetZoom();
    const double scale = zoom > 0.0 ? zoom : 1.0;
    const POINT oldPoint = m_points.GetImagePoint(m_dragIndex);
    const POINT newPoint{oldPoint.x + static_cast<LONG>((point.x - m_lastDragPoint.x) / scale),
                         oldPoint.y + static_cast<LONG>((point.y - m_lastDragPoint.y) / scale)};
    m_lastDragPoint = point;
    if (newPoint.x == oldPoint.x && newPoint.y == oldPoint.y)
        return;
    m_points.SetPoint(m_dragIndex, newPoint);
    if (m_observer != nullptr)
        m_observer->OnControlPointMoved(m_dragIndex, oldPoint, newPoint);
}

void CControlPointHandler::EndDrag(POINT point)
{
    Drag(point);
    m_dragging = false;
    m_dragIndex = -1;
}

void CControlPointHandler::OnTimer(UINT_PTR id)
{
    if (id == kBlinkTimer && IsVisible())
        m_renderer->OnTimer();
}

} // namespace paint
