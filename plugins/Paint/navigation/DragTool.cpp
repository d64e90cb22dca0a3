#include "base/core/Platform.h"

#include "plugins/Paint/navigation/DragTool.h"

#include "plugins/Paint/canvas/Canvas.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/tools/ViewContext.h"

namespace paint {

CDragTool::CDragTool()
{
    SetToolRow(kToolDrag);
}

POINT CDragTool::ToScreen(CCanvas* canvas, POINT point) const
{
    // Worked out from the event's point rather than the message queue's
    // pointer position: the event's point is converted with the scroll
    // position in force when it arrived, so the answer is the pointer's
    // real place even right after the view scrolled, and messages sent
    // (not posted) carry no queue position at all.
    POINT screen = canvas != nullptr ? canvas->ComponentToRoot(point) : point;
    const CViewContext* context = GetViewContext();
    if (context == nullptr)
        return screen;
    screen = context->ContentToClient(screen);
    if (HWND window = context->GetWindow())
        ClientToScreen(window, &screen);
    return screen;
}

void CDragTool::OnDeactivate()
{
    m_dragging = false;
}

int CDragTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CAbstractTool::OnLButtonDown(canvas, point);
    m_dragging = true;
    SetCursor(LoadToolCursor(kDraggingCursor));
    m_lastScreenPoint = ToScreen(canvas, point);
    return 0;
}

int CDragTool::OnMouseMove(CCanvas* canvas, POINT point)
{
    if (!m_dragging)
        return 0;
    const POINT current = ToScreen(canvas, point);
    if (CViewContext* context = GetViewContext())
        context->ScrollBy(m_lastScreenPoint.x - current.x, m_lastScreenPoint.y - current.y);
    m_lastScreenPoint = current;
    return 1;
}

int CDragTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    CAbstractTool::OnLButtonUp(canvas, point);
    if (!m_dragging)
        return -1;
    m_dragging = false;
    return 0;
}

HCURSOR CDragTool::GetCursor(CCanvas*, POINT)
{
    return LoadToolCursor(m_dragging ? kDraggingCursor : kIdleCursor);
}

} // namespace paint
