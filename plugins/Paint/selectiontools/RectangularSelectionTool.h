#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/selectiontools/SelectionShapeToolConfig.h"
#include "plugins/Paint/shapes/RectangularShapeTool.h"

namespace paint {

// A two-point shape drawn into the selection mask: the drag spans it and the
// release commits it. "Replace Selection" clears the old selection when the
// drag starts, "Add Selection" adds the shape, "Subtract Selection" clears
// what it covers. Esc during the drag brings the old selection back. No
// Ctrl or Shift constraint applies. The mask has no undo record: a
// committed selection change is not an undoable step of the image.
//
// Keys: "Selection.LineSize", "Selection.FillMode", "Selection.Mode" and
// "Selection.SmoothingMode" only (no paint or shape keys).
//
// Window thread only.
class CRectangularSelectionTool : public CRectangularShapeTool
{
public:
    explicit CRectangularSelectionTool(int toolRow);
    ~CRectangularSelectionTool() override = default;

    CShapeToolConfig* GetShapeConfig() override { return &m_config; }
    CSelectionShapeToolConfig& GetSelectionConfig() { return m_config; }

    bool IsPaintingMask() const override { return true; }
    bool SupportsMaskPainting() const override { return false; }
    bool SupportsDrawMode() const override { return false; }
    bool CanFill() const override { return true; }
    int GetBlendMode() override;

    void LoadSettings() override;
    void SaveSettings() override;

    // The mask backup is taken; in replace mode the selection is backed up
    // and cleared as well.
    void OnBeginShape() override;
    bool DrawBetween(CGraphics2D* graphics, POINT start, POINT end) override;
    virtual bool DrawSelectionShape(CGraphics2D* graphics, const CGraphicsPen* pen,
                                    const CGraphicsBrush* brush, POINT start, POINT end) = 0;

    int GetSelectionMode() { return selection_shape::NormalizeMode(m_config.GetSelectionMode()); }

private:
    CSelectionShapeToolConfig m_config;
};

} // namespace paint
