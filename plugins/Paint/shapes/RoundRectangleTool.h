#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ClosedRectangularShapeTool.h"
#include "plugins/Paint/shapes/RoundRectangleToolConfig.h"

namespace paint {

// Draws a rectangle with rounded corners between the drag's two points; the
// corner radius is the configured one, or with 0 a quarter of the shorter
// side up to 20 pixels.
//
// Window thread only.
class CRoundRectangleTool : public CClosedRectangularShapeTool
{
public:
    CRoundRectangleTool();
    ~CRoundRectangleTool() override = default;

    CShapeToolConfig* GetShapeConfig() override { return &m_config; }
    // The shape keys, then "RoundRectangleTool.Radius".
    void LoadSettings() override;
    void SaveSettings() override;

    bool DrawClosedShape(CGraphics2D* graphics, const CGraphicsPen* pen, const CGraphicsBrush* brush,
                         POINT start, POINT end) override;

    // The corner value drawn for a box of width and height with a
    // configured radius (0 automatic).
    static int GetCornerValue(int width, int height, int radius);

private:
    CRoundRectangleToolConfig m_config;
};

} // namespace paint
