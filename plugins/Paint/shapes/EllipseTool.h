#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ClosedRectangularShapeTool.h"

namespace paint {

// Draws the ellipse inscribed in the box of the drag's two points.
//
// Window thread only.
class CEllipseTool : public CClosedRectangularShapeTool
{
public:
    CEllipseTool();
    ~CEllipseTool() override = default;

    bool DrawClosedShape(CGraphics2D* graphics, const CGraphicsPen* pen, const CGraphicsBrush* brush,
                         POINT start, POINT end) override;
};

} // namespace paint
