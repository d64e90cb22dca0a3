#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/transform/RegionMoveTool.h"

namespace paint {

// "Move Selection Tool": moves and resizes the selection mask itself; the
// place the selection leaves becomes unselected. Esc puts the mask back.
//
// Window thread only.
class CMoveSelectionTool : public CRegionMoveTool
{
public:
    CMoveSelectionTool();
    ~CMoveSelectionTool() override = default;

    bool SupportsMaskPainting() const override { return true; }
    bool IsPaintingMask() const override { return true; }
    void OnActivate() override;
    bool AcceptPress(POINT) override { return true; }
    bool Lift() override;
    bool CanNudge() override { return true; }
    void CommitTransform() override;
    void CancelTransform() override;

protected:
private:
    CSurface m_saved;
};

} // namespace paint
