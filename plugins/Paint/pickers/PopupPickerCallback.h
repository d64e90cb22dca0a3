#pragma once

#include "base/core/Platform.h"

namespace paint {

// Told when a popup picker has closed. index is the chosen item, -1 when
// the popup closed without a choice (a click outside it, a drag from one
// item to another, the application losing the activation).
//
// Window thread only. Called before the popup's window is destroyed; the
// popup may be an auto-delete one, so the callback keeps no pointer to it.
class CPopupPickerCallback
{
public:
    virtual ~CPopupPickerCallback() = default;

    virtual void OnPopupClosed(int index) = 0;

protected:
    CPopupPickerCallback() = default;
    CPopupPickerCallback(const CPopupPickerCallback&) = default;
    CPopupPickerCallback& operator=(const CPopupPickerCallback&) = default;
};

} // namespace paint
