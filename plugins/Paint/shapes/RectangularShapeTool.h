#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ShapeTool.h"

namespace paint {

// A shape defined by two image points: where the drag started and where the
// pointer is. Ctrl and Shift constrain the end point (Constrain, chosen by
// the shape); the status shows the rectangle the points span. A plain
// two-point shape is committed when the button is released.
//
// Window thread only.
class CRectangularShapeTool : public CShapeTool
{
public:
    // Constraint modes Constrain is given.
    enum : int
    {
        kConstrainNone = 0,
        kConstrainCtrl = 1,
        kConstrainAspect = 3,
    };

    explicit CRectangularShapeTool(int toolRow) : CShapeTool(toolRow) {}
    ~CRectangularShapeTool() override = default;

    void OnActivate() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    int OnLButtonUp(CCanvas* canvas, POINT point) override;

    // The normalised start/end rectangle through GetStrokeBounds, clipped to
    // the target.
    RECT GetShapeBounds() override;
    bool DrawShape(CGraphics2D* graphics) override { return DrawCurrent(graphics); }

    // rect grown by line size + 1 on every side (unchanged for size 0).
    virtual RECT GetStrokeBounds(const RECT& rect);
    // May move end for the mode; nothing here.
    virtual void Constrain(POINT start, POINT& end, int mode, double ratio);
    virtual bool DrawBetween(CGraphics2D* graphics, POINT start, POINT end) = 0;
    virtual bool DrawCurrent(CGraphics2D* graphics) { return DrawBetween(graphics, m_start, m_end); }
    // The creating drag ended: FinishShape here.
    virtual void EndShapeDrag();
    // "left, top" and "width * height" of start and end.
    virtual void ShowShapeStatus();

    // End becomes the view point in image pixels, constrained by the keys
    // held; the shape is redrawn.
    void UpdateEnd(POINT viewPoint);
    // The constraint mode of the keys held now (locks or drops the aspect).
    int GetConstraintMode();

    POINT GetStartPoint() const { return m_start; }
    POINT GetEndPoint() const { return m_end; }
    bool IsAspectLocked() const { return m_aspectLocked; }
    double GetAspectRatio() const { return m_aspectRatio; }
    // start and end as a rectangle with left <= right and top <= bottom.
    RECT GetNormalizedRect() const;

    // Closed shapes and arcs: a square (Ctrl) or a box of the locked ratio
    // (Shift) in the drag's quadrant.
    static void ConstrainSquare(POINT start, POINT& end, int mode, double ratio);
    // Lines, arrows and curves: horizontal or vertical (Ctrl), 45 degrees
    // (Shift).
    static void ConstrainAxis(POINT start, POINT& end, int mode, double ratio);

protected:
    POINT m_start{0, 0};
    POINT m_end{0, 0};
    bool m_aspectLocked = false;
    double m_aspectRatio = 1.0;
};

} // namespace paint
