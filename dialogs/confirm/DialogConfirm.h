#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

// The confirmation dialog of the questions a user may silence: the message
// with an icon, OK (and Cancel for a question) and the check box "&Don't
// show the warning in the future". The check box is read whichever button
// closes the dialog; what to do with it is the caller's. The template is
// built in memory. Main thread only.
class CDialogConfirm : public CDialog
{
public:
    static constexpr int kTemplateId = 152;
    static constexpr int kDontShowAgainId = 1029;
    static constexpr int kMessageId = 1071;
    static constexpr int kIconId = 1613;

    // Icon flags: MB_ICONERROR (16) and MB_ICONINFORMATION (64) tell and
    // show OK only; any other (MB_ICONQUESTION 32, MB_ICONWARNING 48) asks
    // with OK and Cancel.
    CDialogConfirm(HWND parent, const wchar_t* message, UINT iconFlags, const wchar_t* caption = nullptr);
    ~CDialogConfirm() override = default;

    // IDOK or IDCANCEL (also for a template that cannot be built).
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool IsDontShowAgainChecked() const { return m_dontShowAgain; }
    void SetDontShowAgain(bool checked) { m_dontShowAgain = checked; }
    bool HasCancelButton() const { return m_iconFlags != MB_ICONERROR && m_iconFlags != MB_ICONINFORMATION; }

private:
    CString m_message;
    CString m_caption;
    UINT m_iconFlags;
    bool m_dontShowAgain = false;
};
