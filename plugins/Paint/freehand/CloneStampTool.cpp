#include "base/core/Platform.h"

#include "plugins/Paint/freehand/CloneStampTool.h"

#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CCloneStampTool::CCloneStampTool()
    : CFreeHandTool(kToolCloneStamp, L"CloneStampTool.Brush", L"CloneStampTool.Spacing",
                    L"CloneStampTool.Pressure")
{}

void CCloneStampTool::OnActivate()
{
    CFreeHandTool::OnActivate();
    m_sourceSet = false;
    m_destinationFixed = false;
    m_marker.Attach(this, this);
    m_marker.Install();
}

void CCloneStampTool::OnDeactivate()
{
    CFreeHandTool::OnDeactivate();
    m_marker.Hide();
    m_marker.Remove();
}

int CCloneStampTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    if (!m_sourceSet || IsShiftKeyDown()) {
        CommitPending();
        CPaintTool::OnLButtonDown(canvas, point);
        m_sourcePoint = point;
        m_sourceSet = true;
        m_destinationFixed = false;
        ShowPointColorStatus(point);
        // Hidden and shown again so the marker moves to the new point.
        m_marker.Hide();
        m_marker.Show();
        return 1;
    }
    if (!m_destinationFixed || IsControlKeyDown()) {
        m_destinationStart = point;
        m_destinationFixed = true;
        ShowTwoPointStatus(ToImage(m_sourcePoint), ToImage(m_destinationStart));
    }
    return CFreeHandTool::OnLButtonDown(canvas, point);
}

int CCloneStampTool::OnTimer(CCanvas*, POINT, UINT_PTR timerId)
{
    m_marker.OnTimer(timerId);
    return timerId == CControlPointHandler::kBlinkTimer ? 1 : 0;
}

void CCloneStampTool::FillStrokeParams(SStrokeParams& params)
{
    CFreeHandTool::FillStrokeParams(params);
    params.mode = SStrokeParams::kModeClone;
    params.sourcePoint = ToImage(m_sourcePoint);
    params.destinationPoint = ToImage(m_destinationStart);
}

void CCloneStampTool::ShowPointerStatus(POINT point)
{
    if (!m_sourceSet)
        ShowPointColorStatus(point);
    else if (m_destinationFixed)
        ShowTwoPointStatus(ToImage(m_sourcePoint), ToImage(m_destinationStart));
    else
        ShowPointColorStatus(m_sourcePoint);
}

void CCloneStampTool::OnSupplyControlPoints(CControlPoints& points)
{
    points.GetPoints().clear();
    points.GetPoints().push_back(ToImage(m_sourcePoint));
}

} // namespace paint
