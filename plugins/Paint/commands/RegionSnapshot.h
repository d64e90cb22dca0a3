#pragma once

#include "base/core/Platform.h"

class CImage;

namespace paint {

class CPaintPaper;
class CSurface;

// The pixel steps the region commands share. A snapshot is a surface of a
// rectangle's size, addressed from 0,0.

// The work surface is a copy of layer index (same size, loaded from it): a
// region taken from it belongs to that layer.
bool WorkSurfaceHoldsLayer(CPaintPaper& paper, int index);
// rect clipped to the surface; false when nothing of it is left.
bool ClipToLayer(const CSurface& layer, const RECT& rect, RECT& clipped);
// The 32-bit pixels of source inside sourceRect become the snapshot; false
// (snapshot unchanged) unless the whole rectangle lies inside the source.
bool TakeSnapshot(CSurface& snapshot, const CImage& source, const RECT& sourceRect);
// The image is 32-bit and has exactly the rectangle's size.
bool HasRectSize(const CImage& image, const RECT& rect);
// The snapshot can be exchanged with the layer at rect.
bool FitsSnapshot(const CSurface& snapshot, const CSurface& layer, const RECT& rect);
// Swaps the snapshot's pixels with the layer's at rect, in place.
bool ExchangeSnapshot(CSurface& snapshot, CSurface& layer, const RECT& rect);
// The work surface takes the active layer's pixels in the rectangles, which
// are recomposed and repainted; without an active layer they are still
// recomposed.
void RefreshWorkRects(CPaintPaper& paper, const RECT* rects, int count);

} // namespace paint
