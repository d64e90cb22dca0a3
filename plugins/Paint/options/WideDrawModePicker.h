#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigItemPicker.h"

namespace paint {

// How painted pixels meet the pixels below them, as an inline row: the twin of CDrawModePicker for the wider
// option boxes. Values: 0 replace, 1 blend over, 2 erase. Item 0 is selected at construction. Window thread
// only.
class CWideDrawModePicker : public CConfigItemPicker
{
public:
    CWideDrawModePicker();
    ~CWideDrawModePicker() override = default;

    // The selected item's value; -1 only when a base left nothing selected.
    int GetValue() const;
    // A negative value selects the first item; a value past the last item
    // leaves the selection as it is.
    void SetValue(int value);

    bool LoadItemImages() override;
    bool GetItemToolTip(int index, CString& text) override;
};

} // namespace paint
