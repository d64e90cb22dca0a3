#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/ControlPoints.h"
#include "plugins/Paint/transform/TransformTool.h"

namespace paint {

// A transform tool whose handles are free control points: a press on a
// point starts dragging it, and every drag step lifts the content (once)
// and lets the derived tool redraw it for the new points. The points are in
// image pixels and drawn by a control-point renderer on the canvas.
//
// Window thread only.
class CControlPointTransformTool : public CTransformTool
{
public:
    CControlPointTransformTool() = default;
    ~CControlPointTransformTool() override;

    bool SetToolMgr(CToolMgr* manager) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void ResetTransform() override;
    bool CancelEdit() override;
    HCURSOR GetCursor(CCanvas* canvas, POINT point) override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    std::unique_ptr<CMarkerRenderer> CreateOverlayRenderer() override;

    // True when the content is ready to follow the points.
    virtual bool LiftForPoints() { return true; }
    virtual void RedrawPoints() = 0;

    // Moves the dragged point by the pointer's movement (image pixels) since
    // the last call; nothing unless dragging and the lift succeeds.
    void DragControlPoint(POINT viewPoint);
    // The first point whose handle holds the view point, or -1.
    int HitTestPoint(POINT viewPoint) const;

    CControlPoints& GetControlPoints() { return m_points; }
    const CControlPoints& GetControlPoints() const { return m_points; }
    bool IsDragging() const { return m_dragging; }
    int GetDraggedIndex() const { return m_draggedIndex; }

private:
    void BindPoints();
    void StopDragging();

    CControlPoints m_points;
    bool m_dragging = false;
    int m_draggedIndex = -1;
    POINT m_lastDragPoint{0, 0};
};

} // namespace paint
