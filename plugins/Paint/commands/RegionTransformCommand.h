#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/ActiveLayerCommand.h"
#include "plugins/Paint/surface/Surface.h"

class CImage;

namespace paint {

// Pixels moved from rectangle A to rectangle B of the active layer; the two
// may overlap. Each snapshot holds the pixels its rectangle does not have at
// the moment. Runs alternate the order of the two exchanges (A then B, then
// B then A, ...): reversing the order is what gives an overlap back exactly.
//
// Stream: u32 length A, container A, u32 length B, container B (length 0 for
// an empty rectangle).
class CRegionTransformCommand : public CActiveLayerCommand
{
public:
    // Each rectangle clipped to the layer; a rectangle that is not empty
    // takes its snapshot from its image, whose origin is the rectangle's
    // top-left corner (before clipping) and which must cover it. False when
    // both are empty, without an active layer, or when an image is missing
    // or too small.
    bool Init(CPaintPaper* paper, const RECT& rectA, const CImage* imageA, const RECT& rectB,
              const CImage* imageB, bool firstRun = true);

    bool Execute() override;
    bool ReadData(Stream* stream) override;
    bool WriteData(Stream* stream) override;

    const RECT& GetRectA() const { return m_rectA; }
    const RECT& GetRectB() const { return m_rectB; }

protected:
    // Both snapshots from the work surface at the clipped rectangles; false
    // when the work surface does not hold the active layer.
    bool InitFromWorkSurface(CPaintPaper* paper, const RECT& rectA, const RECT& rectB, bool firstRun);

private:
    // Attaches, clips both rectangles; false when both are empty.
    bool Prepare(CPaintPaper* paper, const RECT& rectA, const RECT& rectB, RECT& clippedA, RECT& clippedB);
    // Takes both snapshots over once every step of an initialisation worked,
    // so a failed one leaves the command as it was.
    void Adopt(CSurface& snapshotA, CSurface& snapshotB, const RECT& rectA, const RECT& rectB, bool firstRun);

    CSurface m_snapshotA;
    CSurface m_snapshotB;
    RECT m_rectA{0, 0, 0, 0};
    RECT m_rectB{0, 0, 0, 0};
    bool m_firstRun = true;
    bool m_reversed = false;
};

} // namespace paint
