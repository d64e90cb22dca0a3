#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeformShapeToolConfigBox.h"
#include "plugins/Paint/options/SelectionModePicker.h"

namespace paint {

// The lasso's option box: its own selection mode first, then the freeform
// shape items (the shape items and the freeform style). The lasso paints
// only the mask and has no draw mode, so no common item shows.
//
// Window thread only.
class CLassoSelectionToolConfigBox : public CFreeformShapeToolConfigBox
{
public:
    CLassoSelectionToolConfigBox();
    ~CLassoSelectionToolConfigBox() override = default;

    bool PopulateShapeItems() override;

    // 0 replace, 1 add, 2 subtract; negative values select 0.
    int GetLassoSelectionMode() const { return m_lassoSelectionPicker.GetValue(); }
    void SetLassoSelectionMode(int mode) { m_lassoSelectionPicker.SetValue(mode); }
    CSelectionModePicker& GetLassoSelectionPicker() { return m_lassoSelectionPicker; }

private:
    CSelectionModePicker m_lassoSelectionPicker;
};

} // namespace paint
