#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

namespace quillset {

// The brush-set service's settings dialog (template 108 in the plug-in's
// language): one button that opens the system colour dialog on the brush
// colour. The caller sets m_color, runs the dialog and on IDOK reads it back;
// the dialog itself neither reads nor writes settings. A colour dialog
// cancelled leaves m_color as it was.
//
// Main thread only; made on the caller's stack.
class CDialogQuillsetServiceSetting : public CDialog
{
public:
    explicit CDialogQuillsetServiceSetting(HWND parent);
    ~CDialogQuillsetServiceSetting() override = default;

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    COLORREF m_color = 0;

private:
    void OnChooseColor();
};

} // namespace quillset
