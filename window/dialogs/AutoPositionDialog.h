#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

// A dialog that opens centred on the mouse pointer, kept at or beyond screen
// coordinate 0 on each axis (it may still reach past the right or bottom
// edge). Window thread only.
class CAutoPositionDialog : public CDialog
{
public:
    using CDialog::CDialog;

    // Places the window without the default WM_INITDIALOG processing.
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    // Where the pointer was at the last message taken from the queue.
    virtual POINT GetPointerPosition() const;
};
