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
    CMoveSelectionTool() = default;
    ~CMoveSelectionTool() override = default;

    const wchar_t* GetName() const override;
    const wchar_t* GetDisplayName() const override;
    HICON GetIcon() const override;
    bool HasShortcutKey() const override;
    int GetShortcutKey() const override;

    bool SupportsMaskPainting() const override { return true; }
    bool IsPaintingMask() const override { return true; }
    void OnActivate() override;
    bool AcceptPress(POINT) override { return true; }
    bool Lift() override;
    bool CanNudge() override { return true; }
    void CommitTransform() override;
    void CancelTransform() override;

protected:
    HCURSOR GetToolCursor() const override;

private:
    CSurface m_saved;
};

} // namespace paint
