#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ClosedRectangularShapeTool.h"
#include "plugins/Paint/shapes/RegularPolygonToolConfig.h"

#include <vector>

namespace paint {

// Draws a regular polygon or star centred on the drag's start, its first
// vertex at the pointer.
//
// Window thread only.
class CRegularPolygonTool : public CClosedRectangularShapeTool
{
public:
    CRegularPolygonTool();
    ~CRegularPolygonTool() override = default;

    CShapeToolConfig* GetShapeConfig() override { return &m_config; }
    // The shape keys, then "PolygonTool.Style", "PolygonTool.Sides" and
    // "PolygonTool.InnerRadius" (the ratio times 1000).
    void LoadSettings() override;
    void SaveSettings() override;

    // The vertices' bounds, widened by the outline when one is drawn.
    RECT GetShapeBounds() override;
    bool DrawClosedShape(CGraphics2D* graphics, const CGraphicsPen* pen, const CGraphicsBrush* brush,
                         POINT start, POINT end) override;

    // The vertices of a polygon (star: 2 * sides, the odd ones at
    // innerRatio of the radius) centred on centre with its first vertex
    // toward tip, each coordinate truncated.
    static std::vector<CGraphicsPoint> MakeVertices(POINT centre, POINT tip, int sides, bool star,
                                                    double innerRatio);

private:
    std::vector<CGraphicsPoint> CurrentVertices();

    CRegularPolygonToolConfig m_config;
};

} // namespace paint
