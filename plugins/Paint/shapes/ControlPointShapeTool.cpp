#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ControlPointShapeTool.h"

#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/renderers/ControlPointRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

namespace {

// The cursor over a handle.
constexpr UINT kControlPointCursorId = 141;
// A handle covers the marker square: 4 view pixels either side of its point.
constexpr int kHandleReach = 4;

} // namespace

CControlPointShapeTool::CControlPointShapeTool(int toolRow) : CRectangularShapeTool(toolRow) {}

CControlPointShapeTool::~CControlPointShapeTool()
{
    RemoveRenderer();
    if (m_renderer != nullptr)
        m_renderer->SetControlPoints(nullptr, nullptr);
}

bool CControlPointShapeTool::SetToolMgr(CToolMgr* manager)
{
    const bool result = CRectangularShapeTool::SetToolMgr(manager);
    CPaintPaper* paper = GetPaper();
    if (paper != nullptr)
        m_points.SetCanvas(static_cast<CCanvas*>(paper), &paper->GetContext().GetRendererList());
    else
        m_points.SetCanvas(nullptr, nullptr);
    return result;
}

void CControlPointShapeTool::OnActivate()
{
    CRectangularShapeTool::OnActivate();
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr)
        return;
    CRendererList& list = paper->GetContext().GetRendererList();
    m_points.SetCanvas(static_cast<CCanvas*>(paper), &list);
    if (m_renderer == nullptr) {
        m_renderer = std::make_unique<CControlPointRenderer>();
        m_renderer->SetVisible(false);
    }
    m_renderer->SetControlPoints(static_cast<CCanvas*>(paper), &m_points);
    if (m_renderer->GetList() != &list) {
        RemoveRenderer();
        list.AddRenderer(m_renderer.get(), true);
    }
}

void CControlPointShapeTool::OnDeactivate()
{
    CRectangularShapeTool::OnDeactivate();
    HidePoints();
    m_points.GetPoints().clear();
    RemoveRenderer();
}

void CControlPointShapeTool::RemoveRenderer()
{
    if (m_renderer == nullptr)
        return;
    if (CRendererList* list = m_renderer->GetList())
        list->RemoveRenderer(m_renderer.get());
}

void CControlPointShapeTool::HidePoints()
{
    if (m_renderer != nullptr && m_renderer->IsVisible()) {
        m_renderer->SetVisible(false);
        StopTimer(kPointTimerId);
    }
}

void CControlPointShapeTool::EndShapeDrag()
{
    m_points.GetPoints().clear();
    AddControlPoints();
    if (m_renderer != nullptr) {
        m_renderer->SetVisible(true);
        StartTimer(kPointTimerId, kPointTimerPeriod);
    }
}

void CControlPointShapeTool::ResetShape()
{
    HidePoints();
    m_points.GetPoints().clear();
    m_pointDragging = false;
    m_dragIndex = -1;
    CRectangularShapeTool::ResetShape();
}

void CControlPointShapeTool::AddControlPoints()
{
    m_points.GetPoints().push_back(m_start);
    m_points.GetPoints().push_back(m_end);
}

int CControlPointShapeTool::HitTestPoint(POINT viewPoint)
{
    for (int i = 0; i < m_points.GetCount(); ++i) {
        const POINT centre = m_points.GetPoint(i);
        const RECT handle{centre.x - kHandleReach, centre.y - kHandleReach, centre.x + kHandleReach + 1,
                          centre.y + kHandleReach + 1};
        if (PtInRect(&handle, viewPoint))
            return i;
    }
    return -1;
}

int CControlPointShapeTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    if (m_pending) {
        const int index = HitTestPoint(point);
        if (index >= 0) {
            // Only the capture and the press point of the base: the shape is
            // reshaped, not begun.
            CAbstractTool::OnLButtonDown(canvas, point);
            m_pointDragging = true;
            m_dragIndex = index;
            OnBeginPointDrag(index);
            m_lastDragPoint = ToImage(point);
            DragPoint(point);
            return 1;
        }
        FinishShape();
    }
    m_points.GetPoints().clear();
    return CRectangularShapeTool::OnLButtonDown(canvas, point);
}

int CControlPointShapeTool::OnMouseMove(CCanvas* canvas, POINT point)
{
    if (m_pointDragging || m_points.GetCount() > 0) {
        DragPoint(point);
        return 1;
    }
    return CRectangularShapeTool::OnMouseMove(canvas, point);
}

int CControlPointShapeTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    if (m_pointDragging) {
        DragPoint(point);
        const int index = m_dragIndex;
        OnEndPointDrag(index);
        m_pointDragging = false;
        m_dragIndex = -1;
        CAbstractTool::OnLButtonUp(canvas, point);
        return 1;
    }
    return CRectangularShapeTool::OnLButtonUp(canvas, point);
}

void CControlPointShapeTool::DragPoint(POINT viewPoint)
{
    if (!m_pointDragging || m_dragIndex < 0 || m_dragIndex >= m_points.GetCount())
        return;
    const POINT now = ToImage(viewPoint);
    const POINT old = m_points.GetImagePoint(m_dragIndex);
    const POINT moved{old.x + now.x - m_lastDragPoint.x, old.y + now.y - m_lastDragPoint.y};
    if (moved.x == old.x && moved.y == old.y)
        return;
    m_points.SetPoint(m_dragIndex, moved);
    // MovePoint still sees the previous pointer position (GetLastDragPoint).
    MovePoint(m_dragIndex, old, moved);
    m_lastDragPoint = now;
    RedrawShape();
    ScrollIntoView(viewPoint);
}

void CControlPointShapeTool::MovePoint(int index, POINT, POINT newPoint)
{
    if (index == 0)
        m_start = newPoint;
    if (index == m_points.GetCount() - 1)
        m_end = newPoint;
}

HCURSOR CControlPointShapeTool::GetCursor(CCanvas* canvas, POINT point)
{
    if (m_pending && HitTestPoint(point) >= 0)
        return LoadToolCursor(kControlPointCursorId);
    return CRectangularShapeTool::GetCursor(canvas, point);
}

int CControlPointShapeTool::OnTimer(CCanvas* canvas, POINT point, UINT_PTR timerId)
{
    if (timerId == kPointTimerId && m_renderer != nullptr && m_renderer->IsVisible()) {
        m_renderer->OnTimer();
        return 1;
    }
    return CRectangularShapeTool::OnTimer(canvas, point, timerId);
}

} // namespace paint
