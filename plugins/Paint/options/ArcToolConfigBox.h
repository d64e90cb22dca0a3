#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ArcStylePicker.h"
#include "plugins/Paint/options/ShapeToolConfigBox.h"

namespace paint {

// The arc's box: the shape items, then the arc style (0 arc, 1 pie).
//
// Window thread only.
class CArcToolConfigBox : public CShapeToolConfigBox
{
public:
    CArcToolConfigBox() = default;
    ~CArcToolConfigBox() override = default;

    bool PopulateShapeItems() override;

    int GetArcStyle() const { return m_arcStylePicker.GetValue(); }
    // Negative values select 0.
    void SetArcStyle(int style) { m_arcStylePicker.SetValue(style < 0 ? 0 : style); }

    CArcStylePicker& GetArcStylePicker() { return m_arcStylePicker; }

private:
    CArcStylePicker m_arcStylePicker;
};

} // namespace paint
