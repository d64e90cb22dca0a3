#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

namespace paint {

// The arc tool's shape: an open arc or a closed pie slice.
// Values: 0 arc, 1 pie. Item 0 is selected at construction.
// Window thread only.
class CArcStylePicker : public CConfigDropDownPicker
{
public:
    CArcStylePicker();
    ~CArcStylePicker() override = default;

    // The selected item's value; -1 only when a base left nothing selected.
    int GetValue() const;
    // A negative value selects the first item; a value past the last item
    // leaves the selection as it is.
    void SetValue(int value);

    bool LoadItemImages() override;
    bool GetItemToolTip(int index, CString& text) override;
};

} // namespace paint
