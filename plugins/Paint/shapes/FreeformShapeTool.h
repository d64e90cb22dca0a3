#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/FreeformShapeToolConfig.h"
#include "plugins/Paint/shapes/ShapeTool.h"

#include <vector>

namespace paint {

// A shape made of a list of image points, in one of three styles: "Free
// Line" (the outline follows the pointer while the button is down, closed at
// release), "Polygon" (one vertex per click, closed) and "Lines" (one vertex
// per click, left open). While vertices are placed the last point is a
// rubber band that follows the pointer; a double-click, a right click or a
// click back near the first vertex ends the shape. Holding Ctrl while
// moving adds points as the free line does.
//
// Window thread only.
class CFreeformShapeTool : public CShapeTool
{
public:
    enum : int
    {
        kStyleFreeLine = 0,
        kStylePolygon = 1,
        kStyleLines = 2,
    };

    explicit CFreeformShapeTool(int toolRow) : CShapeTool(toolRow) {}
    ~CFreeformShapeTool() override = default;

    void OnActivate() override;
    int OnLButtonDown(CCanvas* canvas, POINT point) override;
    int OnMouseMove(CCanvas* canvas, POINT point) override;
    int OnLButtonUp(CCanvas* canvas, POINT point) override;
    int OnLButtonDblClk(CCanvas* canvas, POINT point) override;
    int OnRButtonDown(CCanvas* canvas, POINT point) override;

    bool CanFill() const override { return true; }
    CShapeToolConfig* GetShapeConfig() override { return GetFreeformConfig(); }
    // The bounds of the point path, widened by the pen when an outline is
    // drawn, clipped to the target.
    RECT GetShapeBounds() override;
    bool DrawShape(CGraphics2D* graphics) override;
    // The point list is emptied too.
    void ResetShape() override;
    // Once per shape: every click of a polygon is a press, but only the
    // first may take the backups that Esc goes back to.
    void OnBeginShape() override;

    virtual CFreeformShapeToolConfig* GetFreeformConfig() = 0;
    // Chooses pen and brush from the fill mode and the style, then
    // DrawPoints.
    virtual bool DrawFreeform(CGraphics2D* graphics, const std::vector<POINT>& points);
    virtual bool DrawCurrentPoints(CGraphics2D* graphics) { return DrawFreeform(graphics, m_points); }
    // Either pen or brush may be null.
    virtual bool DrawPoints(CGraphics2D* graphics, const CGraphicsPen* pen, const CGraphicsBrush* brush,
                            const std::vector<POINT>& points);
    // A new shape begins: pending, the draw settings cached.
    virtual void BeginShape();

    // The configured style, held to 0 .. 2.
    int GetFreeformStyle();
    const std::vector<POINT>& GetPoints() const { return m_points; }

protected:
    void AddPoint(POINT viewPoint);
    void MoveLastPoint(POINT viewPoint);
    void AddVertex(POINT viewPoint);
    // Drops the rubber-band end and commits; false (nothing done) with
    // fewer than four points.
    bool FinishPolygon();

    std::vector<POINT> m_points;

private:
    // Set by a press that reached this tool, cleared by its release: the
    // release that trails a double-click has no press of its own.
    bool m_pressed = false;
    bool m_shapeBegun = false;
};

} // namespace paint
