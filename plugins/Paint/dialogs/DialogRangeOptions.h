#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogNumberOptions.h"

namespace paint {

// A number in a range (template 237): feather, inflate and deflate ask
// through it. The title and the label are set when given; an edit with an
// up-down control shows the value. OK reads the edit as a decimal number (0
// when it is none) and clamps it to the range: a value typed far beyond it
// would otherwise run a feather or an inflate for minutes on the window
// thread. Cancel, Escape and the close box end it with IDCANCEL.
//
// Window thread only; made on the caller's stack.
class CDialogRangeOptions : public CDialogNumberOptions
{
public:
    explicit CDialogRangeOptions(HWND parent);
    ~CDialogRangeOptions() override = default;

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The text as the dialog takes it: a decimal number (sign allowed,
    // surrounding blanks ignored, 0 for anything else), clamped to the range.
    int ParseValue(const wchar_t* text) const;

private:
    int ReadValue() const override;
};

} // namespace paint
