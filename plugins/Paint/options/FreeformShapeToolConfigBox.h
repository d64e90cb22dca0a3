#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeformStylePicker.h"
#include "plugins/Paint/options/ShapeToolConfigBox.h"

namespace paint {

// The free shape tool's option box: the shape items, then the freeform
// style ("Free Line", "Polygon", "Lines"), then the common paint items.
//
// Window thread only.
class CFreeformShapeToolConfigBox : public CShapeToolConfigBox
{
public:
    CFreeformShapeToolConfigBox() = default;
    ~CFreeformShapeToolConfigBox() override = default;

    bool PopulateShapeItems() override;

    // 0 free line, 1 polygon, 2 lines; negative values select 0.
    int GetFreeformStyle() const { return m_freeformStylePicker.GetValue(); }
    void SetFreeformStyle(int style) { m_freeformStylePicker.SetValue(style < 0 ? 0 : style); }
    CFreeformStylePicker& GetFreeformStylePicker() { return m_freeformStylePicker; }

private:
    CFreeformStylePicker m_freeformStylePicker;
};

} // namespace paint
