#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/SelectionModePicker.h"
#include "plugins/Paint/options/ShapeToolConfigBox.h"

namespace paint {

// The rectangle and ellipse selection tools' option box: their own
// selection mode (replace, add, subtract) first, then the shape items. The
// tools paint only the mask and have no draw mode, so no common item shows.
//
// Window thread only.
class CSelectionShapeToolConfigBox : public CShapeToolConfigBox
{
public:
    CSelectionShapeToolConfigBox();
    ~CSelectionShapeToolConfigBox() override = default;

    bool PopulateShapeItems() override;

    // 0 replace, 1 add, 2 subtract; negative values select 0.
    int GetShapeSelectionMode() const { return m_shapeSelectionPicker.GetValue(); }
    void SetShapeSelectionMode(int mode) { m_shapeSelectionPicker.SetValue(mode); }
    CSelectionModePicker& GetShapeSelectionPicker() { return m_shapeSelectionPicker; }

private:
    CSelectionModePicker m_shapeSelectionPicker;
};

} // namespace paint
