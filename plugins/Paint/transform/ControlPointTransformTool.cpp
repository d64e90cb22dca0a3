#include "base/core/Platform.h"

#include "plugins/Paint/transform/ControlPointTransformTool.h"

#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/renderers/ControlPointRenderer.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

namespace {

// The control-point cursor of the tool resources.
constexpr UINT kControlPointCursorId = 141;
// Half the side of a point's handle, in view pixels.
constexpr int kPointHandleReach = 4;

} // namespace

CControlPointTransformTool::~CControlPointTransformTool()
{
    // The renderer observes m_points, which go before the base destroys it.
    DestroyOverlay();
}

void CControlPointTransformTool::BindPoints()
{
    CPaintPaper* paper = GetPaper();
    if (paper != nullptr)
        m_points.SetCanvas(static_cast<CCanvas*>(paper), &paper->GetContext().GetRendererList());
    else
        m_points.SetCanvas(nullptr, nullptr);
}

bool CControlPointTransformTool::SetToolMgr(CToolMgr* manager)
{
    const bool result = CTransformTool::SetToolMgr(manager);
    BindPoints();
    return result;
}

std::unique_ptr<CMarkerRenderer> CControlPointTransformTool::CreateOverlayRenderer()
{
    auto renderer = std::make_unique<CControlPointRenderer>();
    renderer->SetControlPoints(m_points.GetCanvas(), &m_points);
    return renderer;
}

void CControlPointTransformTool::StopDragging()
{
    m_dragging = false;
    m_draggedIndex = -1;
}

void CControlPointTransformTool::OnActivate()
{
    BindPoints();
    CTransformTool::OnActivate();
    StopDragging();
}

void CControlPointTransformTool::OnDeactivate()
{
    StopDragging();
    CTransformTool::OnDeactivate();
    m_points.GetPoints().clear();
    ClearStatus();
}

void CControlPointTransformTool::ResetTransform()
{
    CTransformTool::ResetTransform();
    StopDragging();
}

bool CControlPointTransformTool::CancelEdit()
{
    StopDragging();
    return CTransformTool::CancelEdit();
}

int CControlPointTransformTool::HitTestPoint(POINT viewPoint) const
{
    for (int i = 0; i < m_points.GetCount(); ++i) {
        const POINT centre = m_points.GetPoint(i);
        const RECT handle{centre.x - kPointHandleReach, centre.y - kPointHandleReach,
                          centre.x + kPointHandleReach + 1, centre.y + kPointHandleReach + 1};
        if (PtInRect(&handle, viewPoint))
            return i;
    }
    return -1;
}

HCURSOR CControlPointTransformTool::GetCursor(CCanvas*, POINT point)
{
    if (HitTestPoint(point) >= 0)
        return LoadToolCursor(kControlPointCursorId);
    return LoadCursorW(nullptr, IDC_ARROW);
}

int CControlPointTransformTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CPaintPaper* paper = GetPaper();
    const int index = paper != nullptr ? HitTestPoint(point) : -1;
    if (index < 0)
        return CTransformTool::OnLButtonDown(canvas, point);
    CTransformTool::OnLButtonDown(canvas, point);
    m_dragging = true;
    m_draggedIndex = index;
    m_lastDragPoint = paper->ViewToCanvas(point);
    // A press without movement already lifts the content.
    DragControlPoint(point);
    return 1;
}

int CControlPointTransformTool::OnMouseMove(CCanvas* canvas, POINT point)
{
    if (!m_dragging)
        return CTransformTool::OnMouseMove(canvas, point);
    DragControlPoint(point);
    return 1;
}

int CControlPointTransformTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    if (!m_dragging)
        return CTransformTool::OnLButtonUp(canvas, point);
    DragControlPoint(point);
    StopDragging();
    CTransformTool::OnLButtonUp(canvas, point);
    return 1;
}

void CControlPointTransformTool::DragControlPoint(POINT viewPoint)
{
    CPaintPaper* paper = GetPaper();
    if (!m_dragging || paper == nullptr || !LiftForPoints())
        return;
    const POINT point = paper->ViewToCanvas(viewPoint);
    POINT moved = m_points.GetImagePoint(m_draggedIndex);
    moved.x += point.x - m_lastDragPoint.x;
    moved.y += point.y - m_lastDragPoint.y;
    m_points.SetPoint(m_draggedIndex, moved);
    RedrawPoints();
    ScrollIntoView(viewPoint);
    ShowPointStatus(moved);
    m_lastDragPoint = point;
}

} // namespace paint
