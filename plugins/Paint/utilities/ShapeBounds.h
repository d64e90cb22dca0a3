#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2D.h"

#include <vector>

namespace paint {

// Rectangles that bound what a shape tool draws. None keeps state.

// rect grown by width + 1 on every side (room for a stroke of that width and
// its anti-aliased edge); width 0 copies rect.
RECT InflateRectBy(const RECT& rect, int width);

// The pixels the points cover: left/top the smallest x/y, right/bottom the
// largest x/y + 1; (0, 0, 0, 0) for no points.
RECT GetPointsBounds(const std::vector<POINT>& points);

// The bounds of the path through the points as the graphics back end would
// stroke it with pen (smoothing one of GraphicsSmoothing): exactly two points
// make a line, measured with a 1-pixel pen when none is given; more make a
// closed polygon, measured without a pen when none is given. (0, 0, 0, 0)
// for fewer than two points or when the graphics object or the path cannot be
// made. Window thread only; the GDI+ back end needs GDI+ started.
RECT GetPointPathBounds(const std::vector<POINT>& points, const CGraphicsPen* pen, int smoothing);

} // namespace paint
