#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstddef>

namespace paint {

// One choice of an icon option picker: the icon resource of its picture and
// the string resource of its tool tip (0: no tip).
struct OptionPickerItem
{
    UINT iconId;
    UINT tipId;
};

template <std::size_t Count> constexpr int OptionPickerItemCount(const OptionPickerItem (&)[Count])
{
    return static_cast<int>(Count);
}

// Adds the items' icons in item order. Every icon is tried, so one missing
// picture does not shift the others onto the wrong items; false when any
// is missing.
template <class Picker, std::size_t Count>
bool AddOptionPickerIcons(Picker& picker, const OptionPickerItem (&items)[Count])
{
    bool all = true;
    for (const OptionPickerItem& item : items)
        all = picker.AddItemImage(item.iconId) && all;
    return all;
}

// The tip of item index in the library's language; false, with the text
// emptied, outside the items or for an item without a tip.
bool LoadOptionPickerTip(const OptionPickerItem* items, int count, int index, CString& text);

template <std::size_t Count>
bool LoadOptionPickerTip(const OptionPickerItem (&items)[Count], int index, CString& text)
{
    return LoadOptionPickerTip(items, static_cast<int>(Count), index, text);
}

// The value rule of the pickers whose value is the item index: a negative
// value selects item 0, a value past the last item leaves the selection as
// it is.
template <class Picker> void SelectOptionPickerValue(Picker& picker, int value)
{
    if (value >= picker.GetItemCount())
        return;
    picker.SelectItem(value < 0 ? 0 : value);
}

} // namespace paint
