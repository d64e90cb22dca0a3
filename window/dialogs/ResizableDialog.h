#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Size.h"
#include "window/dialogs/Dialog.h"
#include "window/dialogs/ResizeLayout.h"

// A dialog with a sizing border whose controls follow its size by the anchors
// of its layout, recorded at WM_INITDIALOG, and which will not shrink below a
// minimum track size (by default the size its template gave it). Window
// thread only, like every dialog.
class CResizableDialog : public CDialog
{
public:
    using CDialog::CDialog;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Lays out the children without the default WM_INITDIALOG processing.
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // Records every child as staying where it is; subclasses call this and
    // then set anchors by control id.
    virtual void InitLayout();
    // The first size asked for is kept, so the minimum is the size the
    // system created the dialog with unless a subclass says otherwise.
    virtual bool GetMinTrackSize(CSize& size);

    CResizeLayout& GetLayout() { return m_layout; }

protected:
    CResizeLayout m_layout;
    CSize m_minTrackSize{0, 0};
};
