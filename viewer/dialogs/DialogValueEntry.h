#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/AutoPositionDialog.h"

class CModule;

// The shape the image view's small dialogs share: one edit with a label, OK
// and Cancel, opened centred on the pointer. OK is offered only while the
// edit holds an acceptable value, and Enter on a refused value leaves the
// dialog open, so IDOK always comes with an accepted value. Templates come
// from the current language's module. Main thread only; made on the
// caller's stack.
class CDialogValueEntry : public CAutoPositionDialog
{
public:
    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    int GetEditId() const { return m_editId; }

protected:
    // lengthLimit: the most characters the user can type, 0 for no limit.
    // module: null for the module the program's texts come from.
    CDialogValueEntry(UINT templateId, int editId, int lengthLimit, HWND parent, const CModule* module);

    // The edit's text when the dialog opens.
    virtual CString GetPresetText() = 0;
    virtual bool IsAcceptable(const CString& text) const = 0;
    // Takes the value of an accepted text, before the dialog closes.
    virtual void Accept(const CString& text) = 0;

private:
    void UpdateOkButton();
    void OnOk();

    const CModule* m_resources;
    UINT m_template;
    int m_editId;
    int m_lengthLimit;
};

// The decimal integer a text starts with, as the number edits read it:
// leading blanks and one sign allowed, reading stops at the first other
// character, a text without digits reads as 0. Read in 64 bits and clamped
// to int, so a long row of digits is a large number, never a wrapped one.
int ReadLeadingInteger(const wchar_t* text);
