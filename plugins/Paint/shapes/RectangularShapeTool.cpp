#include "base/core/Platform.h"

#include "plugins/Paint/shapes/RectangularShapeTool.h"

#include "plugins/Paint/canvas/KeyState.h"

#include <algorithm>
#include <cstdlib>

namespace paint {

namespace {

int SignOf(int value)
{
    return value < 0 ? -1 : 1;
}

} // namespace

void CRectangularShapeTool::OnActivate()
{
    CShapeTool::OnActivate();
    m_start = POINT{0, 0};
    m_end = POINT{0, 0};
    ShowShapeStatus();
}

int CRectangularShapeTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CShapeTool::OnLButtonDown(canvas, point);
    m_start = ToImage(point);
    UpdateEnd(point);
    ShowShapeStatus();
    return 1;
}

int CRectangularShapeTool::OnMouseMove(CCanvas* canvas, POINT point)
{
    CShapeTool::OnMouseMove(canvas, point);
    if (m_pending)
        UpdateEnd(point);
    else
        ShowPointColorStatus(point);
    return 1;
}

int CRectangularShapeTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    CShapeTool::OnLButtonUp(canvas, point);
    if (m_pending) {
        UpdateEnd(point);
        EndShapeDrag();
    }
    m_aspectLocked = false;
    return 1;
}

RECT CRectangularShapeTool::GetNormalizedRect() const
{
    return RECT{std::min(m_start.x, m_end.x), std::min(m_start.y, m_end.y), std::max(m_start.x, m_end.x),
                std::max(m_start.y, m_end.y)};
}

RECT CRectangularShapeTool::GetStrokeBounds(const RECT& rect)
{
    const int lineSize = GetSavedLineSize();
    if (lineSize == 0)
        return rect;
    RECT grown = rect;
    InflateRect(&grown, lineSize + 1, lineSize + 1);
    return grown;
}

RECT CRectangularShapeTool::GetShapeBounds()
{
    RECT bounds = GetStrokeBounds(GetNormalizedRect());
    CSurface* target = GetTargetSurface();
    if (target == nullptr)
        return RECT{0, 0, 0, 0};
    const RECT all = target->GetBounds();
    if (!IntersectRect(&bounds, &bounds, &all))
        return RECT{0, 0, 0, 0};
    return bounds;
}

void CRectangularShapeTool::Constrain(POINT, POINT&, int, double) {}

void CRectangularShapeTool::EndShapeDrag()
{
    FinishShape();
}

void CRectangularShapeTool::ShowShapeStatus()
{
    ShowRectStatus(RECT{m_start.x, m_start.y, m_end.x, m_end.y});
}

int CRectangularShapeTool::GetConstraintMode()
{
    if (IsControlKeyDown()) {
        m_aspectLocked = false;
        return kConstrainCtrl;
    }
    if (IsShiftKeyDown()) {
        if (!m_aspectLocked) {
            const RECT box = GetNormalizedRect();
            const LONG width = box.right - box.left;
            const LONG height = box.bottom - box.top;
            // A box without area has no ratio to keep: the lock waits for one.
            if (width > 0 && height > 0) {
                m_aspectLocked = true;
                m_aspectRatio = static_cast<double>(width) / static_cast<double>(height);
            }
        }
        return m_aspectLocked ? kConstrainAspect : kConstrainNone;
    }
    m_aspectLocked = false;
    return kConstrainNone;
}

void CRectangularShapeTool::UpdateEnd(POINT viewPoint)
{
    m_end = ToImage(viewPoint);
    const int mode = GetConstraintMode();
    Constrain(m_start, m_end, mode, m_aspectRatio);
    RedrawShape();
    ScrollIntoView(viewPoint);
    ShowShapeStatus();
}

void CRectangularShapeTool::ConstrainSquare(POINT start, POINT& end, int mode, double ratio)
{
    if (mode != kConstrainCtrl && mode != kConstrainAspect)
        return;
    const int dx = end.x - start.x;
    const int dy = end.y - start.y;
    const int w = std::abs(dx);
    const int h = std::abs(dy);
    // A ratio of 0 or below cannot come from a locked box; it is read as 1
    // rather than dividing by it.
    const double safeRatio = ratio > 0.0 ? ratio : 1.0;
    if (w < h) {
        const int k = mode == kConstrainCtrl ? w : static_cast<int>(w / safeRatio);
        end.y = start.y + SignOf(dy) * k;
    } else {
        const int k = mode == kConstrainCtrl ? h : static_cast<int>(h * safeRatio);
        end.x = start.x + SignOf(dx) * k;
    }
}

void CRectangularShapeTool::ConstrainAxis(POINT start, POINT& end, int mode, double ratio)
{
    if (mode == kConstrainCtrl) {
        if (std::abs(end.x - start.x) < std::abs(end.y - start.y))
            end.x = start.x;
        else
            end.y = start.y;
    } else if (mode == kConstrainAspect) {
        ConstrainSquare(start, end, kConstrainCtrl, ratio);
    }
}

} // namespace paint
