#pragma once

#include "base/core/Platform.h"

#include <cstdint>

namespace paint {

class CSurface;

// The scanline flood fill of the fill tool and the magic wand: from a seed,
// every 4-connected pixel whose source colour is near the seed's colour is
// written into the target with the write mode (a composite code: 1 erase,
// 4 blend over, anything else replace). Diagonal neighbours are not
// connected.
//
// Nearness: for a reference r and a pixel p,
//   D = floor(Ar((Rr-Rp)^2+1)/256) + floor(Ar((Gr-Gp)^2+1)/256)
//     + floor(Ar((Br-Bp)^2+1)/256) + (Ar-Ap)^2
// and p matches when 4T^2 >= D. T = 0 matches only equal pixels; T = 256
// matches every pixel. With a fully transparent reference only the alpha
// difference counts.
//
// The fill keeps its pending seeds on the heap, never on the call stack, so
// a region of any size fills without deep recursion. Source and target may
// be one surface: a written pixel is never read again.
//
// Window thread only, like the surfaces it works on.
class CFloodFillFilter
{
public:
    explicit CFloodFillFilter(int writeMode = 2) : m_writeMode(writeMode) {}

    int GetWriteMode() const { return m_writeMode; }
    void SetWriteMode(int mode) { m_writeMode = mode; }

    // D <= 4T^2 for 0xAARRGGBB colours; a negative tolerance reads as 0.
    static bool Matches(uint32_t reference, uint32_t pixel, int tolerance);
    // The pixel after writing color over it with a write mode.
    static uint32_t WritePixel(uint32_t pixel, uint32_t color, int mode);

    // Fills from seed (image coordinates) inside clip, which is cut to the
    // source, the target and the mask. With a mask, a pixel whose mask alpha
    // is 0 is never entered, and one with a partial mask value takes the
    // written colour in proportion to it. out becomes the bounding rectangle
    // of the written pixels, empty (and nothing changed) when the clip is
    // empty, does not hold the seed, or the seed is not selected. False only
    // when a surface is unusable (not 32-bit, or the visited map cannot be
    // made).
    bool Fill(RECT& out, CSurface& target, const CSurface& source, const RECT& clip, POINT seed,
              uint32_t color, int tolerance, const CSurface* mask = nullptr) const;

private:
    int m_writeMode;
};

} // namespace paint
