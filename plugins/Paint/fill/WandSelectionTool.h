#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/fill/FloodTool.h"
#include "plugins/Paint/fill/WandSelectionToolConfig.h"

namespace paint {

// The magic wand: floods the area of similar colour around a click into the
// selection mask. The colours come from the work surface. "Replace
// Selection" clears the old selection first, "Add Selection" sets the
// area's mask to full, "Subtract Selection" clears it there.
//
// Its selection mode is stored as "Selection.Mode", shared with the
// selection tools; the common paint keys keep their own values.
//
// Window thread only.
class CWandSelectionTool : public CFloodTool
{
public:
    static constexpr const wchar_t* kSelectionModeKey = L"Selection.Mode";

    CWandSelectionTool();
    ~CWandSelectionTool() override = default;

    CFloodToolConfig* GetFloodConfig() override { return &m_wandConfig; }
    CWandSelectionToolConfig& GetWandConfig() { return m_wandConfig; }

    // The target is always the selection mask.
    bool IsPaintingMask() const override { return true; }
    bool SupportsMaskPainting() const override { return false; }
    bool SupportsDrawMode() const override { return false; }

    void LoadSettings() override;
    void SaveSettings() override;

    // Replace mode backs up and clears the selection first.
    bool FillAt(POINT viewPoint) override;
    // Transparent for subtract, else opaque black.
    uint32_t GetFillColor() override;
    // Erase for subtract, else replace.
    int GetFillWriteMode() override;

private:
    CWandSelectionToolConfig m_wandConfig;
};

} // namespace paint
