#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigItemPicker.h"

namespace paint {

// How a new selection combines with the one there is, as an inline row.
// Values: 0 replace, 1 add, 2 subtract. Item 1 is selected at construction.
// Window thread only.
class CSelectionModePicker : public CConfigItemPicker
{
public:
    CSelectionModePicker();
    ~CSelectionModePicker() override = default;

    // The selected item's value; -1 only when a base left nothing selected.
    int GetValue() const;
    // A negative value selects the first item; a value past the last item
    // leaves the selection as it is.
    void SetValue(int value);

    bool LoadItemImages() override;
    bool GetItemToolTip(int index, CString& text) override;
};

} // namespace paint
