#pragma once

#include "base/core/Platform.h"

#include "window/controls/Edit.h"

namespace paint {

// The edit part of the font size box, bound when the box first meets it:
// at most three characters, digits only. Enter and every change of its text
// send the size box's selection-change command to the box's parent; Enter
// itself goes no further. Window thread only.
class CFontSizeEdit : public CEdit
{
public:
    static constexpr int kMaxDigits = 3;

    // Limits the bound edit and refuses letters from then on.
    void Prepare();
    // Sends the size box's selection-change command to the box's parent.
    void SendSizeCommand();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace paint
