#include "base/core/Platform.h"

#include "plugins/Paint/transform/MoveTool.h"

#include "base/geometry/Rect.h"
#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/paper/PaintPaper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace paint {

RECT CMoveTool::Normalized(const RECT& rect)
{
    CRect normal(rect);
    normal.NormalizeRect();
    return normal;
}

RECT CMoveTool::MoveHandle(const RECT& rect, int handle, POINT point)
{
    RECT moved = rect;
    const bool left = handle == 2 || handle == 5 || handle == 8;
    const bool right = handle == 4 || handle == 7 || handle == 9;
    const bool top = handle == 2 || handle == 3 || handle == 4;
    const bool bottom = handle == 5 || handle == 6 || handle == 7;
    if (left)
        moved.left = point.x;
    if (right)
        moved.right = point.x;
    if (top)
        moved.top = point.y;
    if (bottom)
        moved.bottom = point.y;
    return moved;
}

void CMoveTool::OnDeactivate()
{
    EndDrag();
    CResizableTool::OnDeactivate();
    ClearStatus();
}

bool CMoveTool::CancelEdit()
{
    EndDrag();
    return CResizableTool::CancelEdit();
}

void CMoveTool::ResetTransform()
{
    CResizableTool::ResetTransform();
    EndDrag();
    m_flipVertical = false;
    m_flipHorizontal = false;
}

void CMoveTool::EndDrag()
{
    m_dragMode = kDragNone;
    m_aspectLocked = false;
}

int CMoveTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    if (!AcceptPress(point))
        return 0;
    CResizableTool::OnLButtonDown(canvas, point);
    OnBeginDrag(point);
    return 1;
}

int CMoveTool::OnMouseMove(CCanvas*, POINT point)
{
    OnDrag(point);
    return 1;
}

int CMoveTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    const bool dragging = m_dragMode != kDragNone;
    if (dragging) {
        OnDrag(point);
        OnEndDrag();
    }
    CResizableTool::OnLButtonUp(canvas, point);
    return dragging ? 1 : 0;
}

void CMoveTool::OnBeginDrag(POINT viewPoint)
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr)
        return;
    const int hit = HitTest(viewPoint);
    if (hit >= 2 && hit <= 9) {
        m_dragMode = kDragResize;
        m_handle = hit;
        const RECT& bounds = GetBounds().GetBounds();
        const int width = bounds.right - bounds.left;
        const int height = bounds.bottom - bounds.top;
        if (width > 0 && height > 0)
            m_aspectRatio = static_cast<double>(width) / height;
        m_aspectLocked = true;
    } else {
        m_dragMode = kDragMove;
        m_handle = kHitInside;
        SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
    }
    m_lastDragPoint = paper->ViewToCanvas(viewPoint);
}

RECT CMoveTool::ConstrainResize(const RECT& rect) const
{
    const bool square = IsControlKeyDown();
    const bool ratio = !square && IsShiftKeyDown() && m_aspectLocked && m_aspectRatio > 0;
    if (!square && !ratio)
        return rect;
    // Only corner handles change both sides; an edge handle keeps its
    // freedom in the other direction.
    if (m_handle != 2 && m_handle != 4 && m_handle != 5 && m_handle != 7)
        return rect;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const double ratioWanted = square ? 1.0 : m_aspectRatio;
    int newWidth = std::abs(width);
    int newHeight = std::abs(height);
    if (newWidth >= newHeight * ratioWanted)
        newHeight = static_cast<int>(std::lround(newWidth / ratioWanted));
    else
        newWidth = static_cast<int>(std::lround(newHeight * ratioWanted));
    RECT constrained = rect;
    const int signX = width < 0 ? -1 : 1;
    const int signY = height < 0 ? -1 : 1;
    // The moving corner follows; the opposite one stays put.
    if (m_handle == 2 || m_handle == 5)
        constrained.left = rect.right - signX * newWidth;
    else
        constrained.right = rect.left + signX * newWidth;
    if (m_handle == 2 || m_handle == 4)
        constrained.top = rect.bottom - signY * newHeight;
    else
        constrained.bottom = rect.top + signY * newHeight;
    return constrained;
}

void CMoveTool::OnDrag(POINT viewPoint)
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr)
        return;
    const POINT point = paper->ViewToCanvas(viewPoint);
    if (m_dragMode == kDragNone) {
        ShowPointStatus(point);
        return;
    }
    if (!Lift())
        return;
    if (m_dragMode == kDragMove) {
        OffsetRect(&m_rect, point.x - m_lastDragPoint.x, point.y - m_lastDragPoint.y);
        GetBounds().SetBounds(m_rect);
        RedrawMoved(m_rect);
    } else {
        const RECT resized = ConstrainResize(MoveHandle(GetBounds().GetBounds(), m_handle, point));
        GetBounds().SetBounds(resized);
        m_rect = Normalized(resized);
        RedrawResized(resized);
    }
    ScrollIntoView(viewPoint);
    ShowRectStatus(GetBounds().GetBounds());
    m_lastDragPoint = point;
}

void CMoveTool::OnEndDrag()
{
    if (m_dragMode == kDragResize) {
        const RECT bounds = GetBounds().GetBounds();
        if (bounds.top > bounds.bottom)
            m_flipVertical = !m_flipVertical;
        if (bounds.left > bounds.right)
            m_flipHorizontal = !m_flipHorizontal;
        GetBounds().SetBounds(Normalized(bounds));
    }
    EndDrag();
}

void CMoveTool::Offset(int dx, int dy)
{
    if (!CanNudge() || !Lift())
        return;
    OffsetRect(&m_rect, dx, dy);
    GetBounds().SetBounds(m_rect);
    RedrawMoved(m_rect);
    ShowRectStatus(GetBounds().GetBounds());
}

void CMoveTool::ResizeBy(int dleft, int dtop, int dright, int dbottom)
{
    if (!CanNudge() || !Lift())
        return;
    RECT bounds = GetBounds().GetBounds();
    bounds.left += dleft;
    bounds.top += dtop;
    bounds.right += dright;
    bounds.bottom += dbottom;
    GetBounds().SetBounds(bounds);
    m_rect = Normalized(bounds);
    RedrawResized(bounds);
    ShowRectStatus(GetBounds().GetBounds());
}

void CMoveTool::RedrawMoved(const RECT& rect)
{
    const RECT old = GetAreaRect();
    RestoreArea();
    BackupArea(rect);
    DrawFloating(GetTargetSurface(), rect);
    const RECT changed[2] = {old, rect};
    InvalidateImageRegion(changed, 2);
}

void CMoveTool::RedrawResized(const RECT& rect)
{
    const RECT old = GetAreaRect();
    const RECT normal = Normalized(rect);
    RestoreArea();
    BackupArea(normal);
    DrawFloatingResized(GetTargetSurface(), rect);
    const RECT changed[2] = {old, normal};
    InvalidateImageRegion(changed, 2);
}

} // namespace paint
