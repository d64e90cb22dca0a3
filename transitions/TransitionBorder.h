#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionBand.h"

#include <vector>

// The base of the border renderers: a boundary moves in every cell from one
// side or corner (the origin) to the opposite one. Rules are written in
// depths, the distance from the cell's edge on the origin side, so one rule
// serves all eight origins; DepthBox turns a box of depths into area
// coordinates.
class CTransitionBorder : public CTransitionBand
{
public:
    // 0 Left, 1 Top, 2 Right, 3 Bottom, 4 TopLeft, 5 TopRight, 6 BottomLeft,
    // 7 BottomRight; a value out of range keeps 0, so that every renderer
    // made has frames.
    void SetOrigin(int origin);
    // 0 Hide, 1 Reveal, 2 Push; out of range keeps 0.
    void SetStyle(int style);
    int GetOrigin() const { return m_origin; }
    int GetStyle() const { return m_style; }

protected:
    struct CLayout
    {
        POINT start{};
        bool movesX = false;
        bool movesY = false;
        int dirX = 0;
        int dirY = 0;
        CGrid grid;
        // Cells along each axis: 1 on an axis that does not move.
        int CellsX() const { return movesX ? grid.x.cells : 1; }
        int CellsY() const { return movesY ? grid.y.cells : 1; }
        int CellW() const { return grid.x.cellSize; }
        int CellH() const { return grid.y.cellSize; }
        // Frames to cross a cell: the most of the moving axes, at least 1.
        int Frames() const;
    };
    // A front position: the depth reached on each moving axis.
    struct CFront
    {
        int x = 0;
        int y = 0;
    };

    bool IsCorner() const { return m_origin >= 4; }
    // The grid and the movement for this renderer's frame divisor.
    CLayout MakeLayout(unsigned divisor) const;
    // The front after frame k (from 0) of a show, slide or stretch.
    static CFront FrontAfter(const CLayout& layout, int frame);
    // The area rectangle of depths [x0, x1) x [y0, y1) in cell (i, j); an
    // axis that does not move spans the whole area. Not clipped.
    RECT DepthBox(const CLayout& layout, int i, int j, int x0, int x1, int y0, int y1) const;
    // The cell's part inside the area; empty when none.
    RECT CellInArea(const CLayout& layout, int i, int j) const;
    // Copies the part of rect inside the area from the target buffer and
    // marks it changed.
    void ShowTarget(RECT rect);
    // Scales the part of source inside the area into the part of rect inside
    // the area, nearest neighbour, and marks it changed.
    void StretchInto(const CMemDC& source, RECT sourceRect, RECT rect);
    void FillAndMark(RECT rect);
    // The L-shaped pair (or, at a side, the strip) between the box behind
    // the old front and the one behind the new front.
    void AddBehindStrips(const CLayout& layout, int i, int j, CFront before, CFront after,
                         std::vector<RECT>& rects) const;
    // The pair the box ahead of the front leaves when it shrinks.
    void AddAheadStrips(const CLayout& layout, int i, int j, CFront before, CFront after,
                        std::vector<RECT>& rects) const;
    // Ends a frame: the changes reach the window, then the pause, unless the
    // transition was stopped, in which case the rest follows at once.
    void EndFrame(HDC dc);

    int m_origin = 0;
    int m_style = 0;
};
