#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/ControlPoints.h"
#include "plugins/Paint/shapes/RectangularShapeTool.h"

#include <memory>

namespace paint {

class CControlPointRenderer;

// A two-point shape that stays editable after the drag: its control points
// are shown (pulsing, on timer 200) and can be dragged to reshape it. The
// shape is committed when the user presses off the points (which starts a
// new shape) or changes tool, and removed by Esc.
//
// Window thread only.
class CControlPointShapeTool : public CRectangularShapeTool
{
public:
    // The timer that animates the control points.
    static constexpr UINT_PTR kPointTimerId = 200;
    static constexpr UINT kPointTimerPeriod = 200;

    explicit CControlPointShapeTool(int toolRow);
    ~CControlPointShapeTool() override;

    bool SetToolMgr(CToolMgr* manager) override;
    void OnActivate() override;
    void OnDeactivate() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    HCURSOR GetCursor(CCanvas* canvas, POINT point) override;
    int OnTimer(CCanvas* canvas, POINT point, UINT_PTR timerId) override;
    // Also hides the points.
    void ResetShape() override;
    // The points are shown; the shape stays pending.
    void EndShapeDrag() override;

    // Moves the dragged point with the pointer; nothing when none is
    // dragged.
    virtual void DragPoint(POINT viewPoint);
    // The first point whose handle holds the view point, else -1.
    virtual int HitTestPoint(POINT viewPoint);
    // The start and end points, in that order.
    virtual void AddControlPoints();
    // Point index moved from oldPoint to newPoint (image pixels): index 0
    // is the start, the last index the end.
    virtual void MovePoint(int index, POINT oldPoint, POINT newPoint);
    virtual void OnBeginPointDrag(int index) { (void)index; }
    virtual void OnEndPointDrag(int index) { (void)index; }

    CControlPoints& GetControlPoints() { return m_points; }
    bool IsDraggingPoint() const { return m_pointDragging; }
    int GetDraggedIndex() const { return m_dragIndex; }
    // Null before the first activation.
    CControlPointRenderer* GetPointRenderer() const { return m_renderer.get(); }

protected:
    // The pointer's previous position during a point drag (image pixels).
    POINT GetLastDragPoint() const { return m_lastDragPoint; }

private:
    void RemoveRenderer();
    void HidePoints();

    CControlPoints m_points;
    std::unique_ptr<CControlPointRenderer> m_renderer;
    bool m_pointDragging = false;
    int m_dragIndex = -1;
    POINT m_lastDragPoint{0, 0};
};

} // namespace paint
