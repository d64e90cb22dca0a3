#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ClosedRectangularShapeTool.h"

namespace paint {

// Draws an axis-aligned rectangle between the drag's two points.
//
// Window thread only.
class CRectangleTool : public CClosedRectangularShapeTool
{
public:
    CRectangleTool();
    ~CRectangleTool() override = default;

    bool DrawClosedShape(CGraphics2D* graphics, const CGraphicsPen* pen, const CGraphicsBrush* brush,
                         POINT start, POINT end) override;
};

} // namespace paint
