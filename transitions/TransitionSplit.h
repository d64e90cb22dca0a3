#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionBand.h"

// The base of the split renderers: every band opens at its centre line and
// the opening grows to its edges (motion Inside), or opens at its edges and
// closes in on the centre (Outside), along x (Horizontal), y (Vertical) or
// both. A cell is 2 x travel wide on a moving axis: the first half
// [start, centre), the second [centre, start + 2 x travel).
//
// An area side with fewer than two pixels per band has no travel: the
// renderer draws nothing.
class CTransitionSplit : public CTransitionBand
{
public:
    // 0 Inside, 1 Outside; out of range keeps 0.
    void SetMotion(int motion);
    // 0 Horizontal, 1 Vertical, 2 Both; out of range keeps 0.
    void SetOrientation(int orientation);
    // 0 Hide, 1 Reveal, 2 Push; out of range keeps 0.
    void SetStyle(int style);
    int GetMotion() const { return m_motion; }
    int GetOrientation() const { return m_orientation; }
    int GetStyle() const { return m_style; }

protected:
    // One interval of an axis and the shift that finds its content:
    // position p shows the source's position p + shift.
    struct CSpan
    {
        int low = 0;
        int high = 0;
        int shift = 0;
    };
    // What one moving axis of one cell shows after a frame with opening a.
    struct CAxisPieces
    {
        int start = 0;
        int centre = 0;
        int end = 0;
        // The open part's interval in each half, with the shift that slides
        // the to picture's piece into it.
        CSpan open[2];
        // The closed part's interval in each half, with the shift that slides
        // the from picture's piece into it.
        CSpan closed[2];
    };

    bool MovesX() const { return m_orientation != 1; }
    bool MovesY() const { return m_orientation != 0; }
    // False when an axis has no travel.
    bool MakeGrid(unsigned divisor, CGrid& grid) const;
    // The largest travel / step of the moving axes, at least 1.
    int FrameCount(const CGrid& grid) const;
    CAxisPieces PiecesFor(const CAxis& axis, int cell, int opening) const;
    // An interval pair turned into an area rectangle: a span on each moving
    // axis, the whole area on the other.
    RECT SpanRect(const CSpan* x, const CSpan* y) const;
    // Copies the part of rect inside the area from source shifted by
    // (dx, dy), dropping pixels whose content would come from beyond the
    // area; marks it changed.
    void CopyShifted(const CMemDC& source, RECT rect, int dx, int dy);
    // Scales the part of sourceRect inside the area into the part of rect
    // inside the area; marks it changed.
    void StretchInto(const CMemDC& source, RECT sourceRect, RECT rect);
    void FillAndMark(RECT rect);
    void EndFrame(HDC dc);

    int m_motion = 0;
    int m_orientation = 0;
    int m_style = 0;
};
