#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/selectiontools/LassoSelectionToolConfig.h"
#include "plugins/Paint/selectiontools/SelectionShapeToolConfig.h"
#include "plugins/Paint/shapes/FreeformShapeTool.h"

namespace paint {

// A freeform shape drawn into the selection mask ("Lasso Tool"): by default
// the outline follows the pointer while the button is down and the shape
// closes at release. The selection modes and the mask's fixed colours are
// those of the rectangle and ellipse selection tools; its style is kept as
// "LassoTool.FreeformStyle".
//
// Window thread only.
class CLassoSelectionTool : public CFreeformShapeTool
{
public:
    static constexpr const wchar_t* kFreeformStyleKey = L"LassoTool.FreeformStyle";

    CLassoSelectionTool();
    ~CLassoSelectionTool() override = default;

    CFreeformShapeToolConfig* GetFreeformConfig() override { return &m_config; }
    CLassoSelectionToolConfig& GetLassoConfig() { return m_config; }

    bool IsPaintingMask() const override { return true; }
    bool SupportsMaskPainting() const override { return false; }
    bool SupportsDrawMode() const override { return false; }
    int GetBlendMode() override;

    void LoadSettings() override;
    void SaveSettings() override;

    // In replace mode the selection is backed up and cleared as the shape
    // begins.
    void BeginShape() override;
    bool DrawFreeform(CGraphics2D* graphics, const std::vector<POINT>& points) override;

    int GetSelectionMode() { return selection_shape::NormalizeMode(m_config.GetSelectionMode()); }

private:
    CLassoSelectionToolConfig m_config;
};

} // namespace paint
