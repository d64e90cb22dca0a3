#pragma once

#include "base/core/Platform.h"

namespace paint {

class CRendererList;
class CSurface;

// The dashed outline of a selection mask ("marching ants"), made for one
// drawing on the stack. A view pixel is on the outline when its mask value is
// set and one of its four view neighbours (each looked up through the view
// mapping) is clear, or lies beyond the view; outline pixels become opaque
// white or black in diagonal stripes of period 10 that the phase shifts by
// one pixel per step.
class CMarchingAntsRenderer
{
public:
    static constexpr int kPeriod = 10;

    CMarchingAntsRenderer(CRendererList& list, int phase) : m_list(list), m_phase(phase) {}

    // Draws the outline inside area (view coordinates, already clipped to the
    // view and the buffer) into target, which covers covered. mask is the
    // selection mask of the list's image size; pixels it does not hold count
    // as clear.
    void Render(CSurface& target, const RECT& covered, const RECT& area, const CSurface& mask);

    // White for phase + x + y in the first half of a period, else black.
    static bool IsWhite(int phase, int x, int y) { return (phase + x + y) % kPeriod < kPeriod / 2; }

private:
    CRendererList& m_list;
    int m_phase;
};

} // namespace paint
