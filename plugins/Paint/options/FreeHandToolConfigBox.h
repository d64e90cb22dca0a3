#pragma once
#include "base/core/Platform.h"

#include "plugins/Paint/options/BrushPicker.h"
#include "plugins/Paint/options/EditConfigItem.h"
#include "plugins/Paint/options/PaintToolConfigBox.h"
#include "plugins/Paint/options/PercentageSlider.h"

namespace paint {

class CBrushMgr;
class CFreeHandTool;

// The option box of the brush, the eraser and the clone stamp: after the
// inline draw mode (when the tool has one) the brush tip, the pressure and
// the dab spacing, then the common paint items.
//
// The controls hold the values with or without windows, so the tool's
// configuration reads and writes them while the box is hidden too.
//
// Window thread only.
class CFreeHandToolConfigBox : public CPaintToolConfigBox
{
public:
    static constexpr int kMinSpacing = 1;
    static constexpr int kMaxSpacing = 1000;

    CFreeHandToolConfigBox() = default;
    ~CFreeHandToolConfigBox() override = default;

    // SetTool, then the brush picker shows the manager's tips with the
    // first one selected.
    virtual bool SetToolAndBrushes(CAbstractTool* tool, CBrushMgr* brushes);
    // Null when the stored tool is no free-hand tool.
    virtual CFreeHandTool* GetFreeHandTool() const;

    bool PopulateItems() override;

    // The selected tip's index (-1 when none is); negative indexes and
    // indexes past the list are ignored.
    int GetBrush() const;
    void SetBrush(int index);
    // The field's number: empty text 1; 0 or below (text that starts with
    // no number reads as 0) 1; above kMaxSpacing kMaxSpacing.
    int GetSpacing() const;
    // Writes the number as it is; the reader clamps.
    void SetSpacing(int spacing);
    // 0 to 1, the percentage bar's value.
    float GetPressure() const;
    void SetPressure(float pressure);

    CBrushPicker& GetBrushPicker() { return m_brushPicker; }
    CEditConfigItem& GetSpacingItem() { return m_spacingItem; }
    CPercentageSlider& GetPressureSlider() { return m_pressureSlider; }

private:
    CBrushPicker m_brushPicker;
    CEditConfigItem m_spacingItem;
    CPercentageSlider m_pressureSlider;
};

} // namespace paint
