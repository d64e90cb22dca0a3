#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

namespace paint {

// How the curve tool bends its line through the control points.
// Values: 0 cardinal spline, 1 Bezier spline. Item 0 is selected at construction.
// Window thread only.
class CCurveStylePicker : public CConfigDropDownPicker
{
public:
    CCurveStylePicker();
    ~CCurveStylePicker() override = default;

    // The selected item's value; -1 only when a base left nothing selected.
    int GetValue() const;
    // A negative value selects the first item; a value past the last item
    // leaves the selection as it is.
    void SetValue(int value);

    bool LoadItemImages() override;
    bool GetItemToolTip(int index, CString& text) override;
};

} // namespace paint
