#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/tools/PaintTool.h"

namespace paint {

// A painting tool whose drawing goes through a 2-D graphics object: what
// DrawOnTarget draws is DrawWith.
//
// Window thread only.
class CDrawingTool : public CPaintTool
{
public:
    CDrawingTool() = default;
    ~CDrawingTool() override = default;

    bool Draw(CGraphics2D* graphics) override { return DrawWith(graphics); }
    // Draws the tool's shape; true to keep what was drawn.
    virtual bool DrawWith(CGraphics2D* graphics) = 0;
};

} // namespace paint
