#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/ActiveLayerCommand.h"
#include "plugins/Paint/surface/Surface.h"

namespace paint {

// Pixels of one rectangle of the active layer: the snapshot holds the
// pixels the layer does not have at the moment, and each Execute exchanges
// them with the layer's. Built from the work surface, so the first run puts
// what a tool painted into the layer.
//
// Stream: the snapshot as a container.
class CRegionCommand : public CActiveLayerCommand
{
public:
    // False for an empty rectangle, no active layer, a rectangle outside the
    // layer, or a work surface that does not hold the active layer (it would
    // put another layer's pixels into this one). The rectangle is clipped
    // to the layer. With firstRun false the first Execute leaves the work
    // surface alone (it already shows those pixels).
    bool Init(CPaintPaper* paper, const RECT& rect, bool firstRun = true);

    bool Execute() override;
    bool ReadData(Stream* stream) override;
    bool WriteData(Stream* stream) override;

    const RECT& GetRect() const { return m_rect; }

private:
    CSurface m_snapshot;
    RECT m_rect{0, 0, 0, 0};
    bool m_firstRun = true;
};

} // namespace paint
