#pragma once

#include "base/core/Platform.h"

#include <commctrl.h>

// True for a list view's LVN_ITEMCHANGED that selects or deselects a row;
// focus and hot-tracking changes come the same way and leave the buttons
// that follow the selection alone.
inline bool IsSelectionChange(const NMHDR* header)
{
    if (header == nullptr || header->code != LVN_ITEMCHANGED)
        return false;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    return (change->uChanged & LVIF_STATE) != 0 &&
           ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) != 0;
}

inline bool IsSelectionChange(LPARAM lParam)
{
    return IsSelectionChange(reinterpret_cast<const NMHDR*>(lParam));
}
