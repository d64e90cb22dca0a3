#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogNumberOptions.h"

namespace paint {

// A number on a track bar (template 236): the threshold asks through it. The
// title and the group's label are set when given; the left and right statics
// show the ends of the range, the centre one the value, updated while the
// thumb moves. OK takes the track bar's position (the bar keeps it inside
// the range); Cancel, Escape and the close box end it with IDCANCEL.
//
// Window thread only; made on the caller's stack.
class CDialogSliderOptions : public CDialogNumberOptions
{
public:
    explicit CDialogSliderOptions(HWND parent);
    ~CDialogSliderOptions() override = default;

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int ReadValue() const override;
};

} // namespace paint
