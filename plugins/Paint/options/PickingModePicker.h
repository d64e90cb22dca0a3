#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

namespace paint {

// What the colour picker does after a pick: stay the current tool or hand back to the tool before it.
// Values: 0 repeat, 1 alternate. Item 0 is selected at construction.
// Window thread only.
class CPickingModePicker : public CConfigDropDownPicker
{
public:
    CPickingModePicker();
    ~CPickingModePicker() override = default;

    // The selected item's value; -1 only when a base left nothing selected.
    int GetValue() const;
    // A negative value selects the first item; a value past the last item
    // leaves the selection as it is.
    void SetValue(int value);

    bool LoadItemImages() override;
    bool GetItemToolTip(int index, CString& text) override;
};

} // namespace paint
