#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

namespace quillset {

// The size of a new brush (template 109 in the plug-in's language): a width
// and a height of up to five digits each. OK is refused, silently, while
// either text is not a number above 0; Cancel, Escape and the close box end
// it with IDCANCEL. The caller sets the size, runs the dialog and on IDOK
// reads it back; a size of 0 shows as an empty box.
//
// Main thread only; made on the caller's stack.
class CDialogNewImageOption : public CDialog
{
public:
    static constexpr int kMaxDigits = 5;

    explicit CDialogNewImageOption(HWND parent);
    ~CDialogNewImageOption() override = default;

    void SetSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    void GetSize(int& width, int& height) const
    {
        width = m_width;
        height = m_height;
    }

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnOk();

    int m_width = 0;
    int m_height = 0;
};

} // namespace quillset
