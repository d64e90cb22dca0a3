#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ArcToolConfig.h"
#include "plugins/Paint/shapes/ControlPointShapeTool.h"

namespace paint {

// Draws an arc (style 0) or a pie (style 1) of the ellipse inscribed in the
// drag's box. Its start angle and sweep (180 and 180 for every new shape)
// are mirrored to follow the drag's direction; after the drag, two more
// handles on the ellipse move the arc's start and end.
//
// Window thread only.
class CArcTool : public CControlPointShapeTool
{
public:
    static constexpr double kInitialAngle = 180.0;

    CArcTool();
    ~CArcTool() override = default;

    CShapeToolConfig* GetShapeConfig() override { return &m_config; }
    // The shape keys, then "ArcTool.ArcStyle".
    void LoadSettings() override;
    void SaveSettings() override;

    bool CanFill() const override { return true; }
    void Constrain(POINT start, POINT& end, int mode, double ratio) override
    {
        ConstrainSquare(start, end, mode, ratio);
    }
    // The angles start anew with every shape.
    void OnBeginShape() override;
    bool DrawBetween(CGraphics2D* graphics, POINT start, POINT end) override;
    // Start, end, and the handles at the drawn start and end angles.
    void AddControlPoints() override;
    void MovePoint(int index, POINT oldPoint, POINT newPoint) override;

    double GetStartAngle() const { return m_startAngle; }
    double GetSweep() const { return m_sweep; }
    // The start angle drawn for the current drag direction, in 0 .. 360.
    double GetDrawnStartAngle() const;

    // The start angle drawn for a drag from start to end (both directions
    // mirror it); its own inverse.
    static double MirrorAngle(double angle, double sweep, POINT start, POINT end);
    // The point at angle (degrees, clockwise on screen) on the ellipse
    // inscribed in box, truncated.
    static POINT PointOnEllipse(const RECT& box, double angle);

private:
    void PlaceAngleHandles();

    CArcToolConfig m_config;
    double m_startAngle = kInitialAngle;
    double m_sweep = kInitialAngle;
};

} // namespace paint
