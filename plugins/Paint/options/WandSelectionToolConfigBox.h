#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/FloodToolConfigBox.h"
#include "plugins/Paint/options/SelectionModePicker.h"

namespace paint {

// The magic wand's option box: its own selection mode (replace, add,
// subtract) first, then the flood box's items. The wand paints neither the
// image nor with a draw mode, so no common item shows.
//
// Window thread only.
class CWandSelectionToolConfigBox : public CFloodToolConfigBox
{
public:
    CWandSelectionToolConfigBox();
    ~CWandSelectionToolConfigBox() override = default;

    bool PopulateItems() override;

    // 0 replace, 1 add, 2 subtract; negative values select 0.
    int GetWandSelectionMode() const { return m_wandSelectionPicker.GetValue(); }
    void SetWandSelectionMode(int mode) { m_wandSelectionPicker.SetValue(mode); }

    CSelectionModePicker& GetWandSelectionPicker() { return m_wandSelectionPicker; }

private:
    CSelectionModePicker m_wandSelectionPicker;
};

} // namespace paint
