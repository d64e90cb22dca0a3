#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

namespace paint {

// The regular polygon tool's outline: a simple polygon or a star.
// Values: 0 simple polygon, 1 star polygon. Item 0 is selected at construction.
// Window thread only.
class CPolygonStylePicker : public CConfigDropDownPicker
{
public:
    CPolygonStylePicker();
    ~CPolygonStylePicker() override = default;

    // The selected item's value; -1 only when a base left nothing selected.
    int GetValue() const;
    // A negative value selects the first item; a value past the last item
    // leaves the selection as it is.
    void SetValue(int value);

    bool LoadItemImages() override;
    bool GetItemToolTip(int index, CString& text) override;
};

} // namespace paint
