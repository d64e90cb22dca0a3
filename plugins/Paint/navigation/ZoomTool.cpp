#include "base/core/Platform.h"

#include "plugins/Paint/navigation/ZoomTool.h"

#include "plugins/Paint/canvas/Canvas.h"
#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/tools/ViewContext.h"

namespace paint {

CZoomTool::CZoomTool()
{
    SetToolRow(kToolZoom);
}

void CZoomTool::ZoomStep(CCanvas* canvas, POINT point)
{
    const bool zoomOut = IsControlKeyDown();
    SetCursor(LoadToolCursor(zoomOut ? kZoomOutCursor : kZoomInCursor));
    CViewContext* context = GetViewContext();
    if (canvas == nullptr || context == nullptr)
        return;
    // The canvas's conversion truncates toward zero, which would take a
    // point just left of or above the image for its first pixel.
    if (point.x < 0 || point.y < 0)
        return;
    const POINT image = canvas->ViewToCanvas(point);
    const SIZE size = canvas->GetImageSize();
    if (image.x >= size.cx || image.y >= size.cy)
        return;
    context->ZoomAt(context->ContentToClient(canvas->ComponentToRoot(point)), !zoomOut);
}

void CZoomTool::OnDeactivate()
{
    if (!m_zooming)
        return;
    StopTimer(kRepeatTimer);
    m_zooming = false;
}

int CZoomTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CAbstractTool::OnLButtonDown(canvas, point);
    m_zooming = true;
    ZoomStep(canvas, point);
    StartTimer(kRepeatTimer, kRepeatPeriod);
    return 0;
}

int CZoomTool::OnTimer(CCanvas* canvas, POINT point, UINT_PTR timerId)
{
    if (!m_zooming || timerId != kRepeatTimer)
        return 0;
    ZoomStep(canvas, point);
    return 1;
}

int CZoomTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    CAbstractTool::OnLButtonUp(canvas, point);
    if (!m_zooming)
        return -1;
    StopTimer(kRepeatTimer);
    m_zooming = false;
    return 0;
}

int CZoomTool::OnMouseMove(CCanvas*, POINT point)
{
    ShowPointColorStatus(point);
    return 0;
}

HCURSOR CZoomTool::GetCursor(CCanvas*, POINT)
{
    return LoadToolCursor(kToolCursor);
}

} // namespace paint
