#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

namespace paint {

// Where a painting tool paints: into the image or into the selection mask.
// Values: 0 the image, 1 the selection mask. Item 0 is selected at construction.
// Window thread only.
class CPaintModePicker : public CConfigDropDownPicker
{
public:
    CPaintModePicker();
    ~CPaintModePicker() override = default;

    // The selected item's value; -1 only when a base left nothing selected.
    int GetValue() const;
    // A negative value selects the first item; a value past the last item
    // leaves the selection as it is.
    void SetValue(int value);

    bool LoadItemImages() override;
    bool GetItemToolTip(int index, CString& text) override;
};

} // namespace paint
