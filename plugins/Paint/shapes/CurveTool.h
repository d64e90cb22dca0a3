#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ControlPointShapeTool.h"
#include "plugins/Paint/shapes/CurveToolConfig.h"

namespace paint {

// Draws a straight line while dragging; after the drag it becomes a curve
// through (cardinal spline) or controlled by (Bezier) four points, the two
// inner ones at the thirds of the line, each of them draggable.
//
// Window thread only.
class CCurveTool : public CControlPointShapeTool
{
public:
    CCurveTool();
    ~CCurveTool() override = default;

    CShapeToolConfig* GetShapeConfig() override { return &m_config; }
    // The shape keys, then "CurveTool.CurveStyle".
    void LoadSettings() override;
    void SaveSettings() override;

    bool CanFill() const override { return false; }
    void Constrain(POINT start, POINT& end, int mode, double ratio) override
    {
        ConstrainAxis(start, end, mode, ratio);
    }
    bool DrawBetween(CGraphics2D* graphics, POINT start, POINT end) override;
    // With four points, the hull of the curve's Bezier control points
    // widened by the pen; before, the two-point bounds.
    RECT GetShapeBounds() override;
    // Start, the two thirds (truncated), end.
    void AddControlPoints() override;

private:
    CCurveToolConfig m_config;
};

} // namespace paint
