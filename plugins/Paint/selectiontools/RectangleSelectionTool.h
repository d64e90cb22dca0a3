#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/selectiontools/RectangularSelectionTool.h"

namespace paint {

// Selects the rectangle the drag spans ("Rectangle Selection Tool").
//
// Window thread only.
class CRectangleSelectionTool : public CRectangularSelectionTool
{
public:
    CRectangleSelectionTool();
    ~CRectangleSelectionTool() override = default;

    // Fills first, then outlines, each when given.
    bool DrawSelectionShape(CGraphics2D* graphics, const CGraphicsPen* pen, const CGraphicsBrush* brush,
                            POINT start, POINT end) override;
};

} // namespace paint
