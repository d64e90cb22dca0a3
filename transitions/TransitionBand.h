#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionBase.h"

// The base of the renderers that divide the area into a grid of cells
// (bands) and animate every cell the same way at the same time. It computes
// the grid and offers the drawing helpers: each changes the frame buffer
// under the runner's lock, and the changed rectangles gather in an update
// region that FlushUpdate copies to the window, so only the changed parts
// reach the screen.
class CTransitionBand : public CTransitionBase
{
public:
    // One axis of the grid: cells along it, the cell's extent in pixels,
    // the units a cell is crossed in and the units gained per frame.
    struct CAxis
    {
        int cells = 1;
        int cellSize = 0;
        int steps = 0;
        int step = 1;
        // Frames needed to cross a cell: steps / step.
        int Frames() const { return step > 0 ? steps / step : 0; }
    };
    struct CGrid
    {
        CAxis x;
        CAxis y;
    };

    // The grid over an area of that size for a duration and frame divisor,
    // bands cells on each axis at first, crossed in units of unitX x unitY
    // pixels. equalise makes both axes take the same number of frames (for
    // corner movements). A side shorter than bands x unit has no whole unit
    // per cell: with keepCells the cell keeps one unit (the border
    // renderers), otherwise the answer is false with that axis's steps 0
    // and nothing may be drawn (the split renderers).
    static bool ComputeBandGrid(SIZE area, unsigned duration, unsigned divisor, int bands, SIZE unit,
                                bool equalise, bool keepCells, CGrid& grid);

    int GetBands() const { return m_bands; }
    // A count below 1 keeps 1.
    void SetBands(int bands) { m_bands = bands >= 1 ? bands : 1; }

protected:
    // Normalises rect and cuts it to the area; false when nothing is left.
    bool ClipToArea(RECT& rect) const;
    static bool ClipToRect(RECT& rect, const RECT& other);
    // Copies rect of source into the frame buffer at the same place.
    void CopyRect(const CMemDC& source, const RECT& rect);
    // Copies into rect of the frame buffer the block of source at point.
    void CopyRectFrom(const CMemDC& source, const RECT& rect, POINT point);
    void FillBackground(const RECT& rect);
    // rect in area coordinates; an empty one is ignored.
    void AddUpdateRect(const RECT& rect);
    // Copies the region gathered since the last flush to the window's dc.
    void FlushUpdate(HDC dc);

    int m_bands = 1;
};
