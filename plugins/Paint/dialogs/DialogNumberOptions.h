#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

namespace paint {

// What the dialogs that ask for one number in a range share: a title and a
// label set when given, the range, the value in and out, and an end that is
// IDOK or IDCANCEL only.
//
// Window thread only; made on the caller's stack.
class CDialogNumberOptions : public CDialog
{
public:
    void SetTitle(const CString& title) { m_title = title; }
    void SetLabel(const CString& label) { m_label = label; }
    // A reversed range is taken the right way round.
    void SetRange(int minimum, int maximum);
    void SetValue(int value) { m_value = value; }
    int GetValue() const { return m_value; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    // Sets the title and the label; the dialogs add their controls.
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    // commonControls: the ICC_ classes the template's controls need.
    CDialogNumberOptions(HWND parent, UINT templateId, DWORD commonControls);
    ~CDialogNumberOptions() override = default;

    void ShowNumber(int id, int value);
    // Ends the dialog on IDOK and IDCANCEL clicks, taking the value from
    // ReadValue on IDOK; true when the message was one of them.
    bool HandleEndCommand(UINT message, WPARAM wParam);
    virtual int ReadValue() const = 0;

    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;

private:
    CString m_title;
    CString m_label;
};

} // namespace paint
