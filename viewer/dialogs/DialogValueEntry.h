#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/AutoPositionDialog.h"

class CModule;

// The shape the image view's small dialogs share: one edit with a label, OK
// and Cancel, opened centred on the pointer. OK is offered only while the
// edit holds an acceptable value (numeric dialogs: a whole number), so an
// accepted value is never empty. Templates come from the current language's
// module. Main thread only; made on the caller's stack.
class CDialogValueEntry : public CAutoPositionDialog
{
public:
    static constexpr int kValueId = 1001;
    static constexpr int kPromptId = 1002;

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // module: null for the module the program's texts come from.
    CDialogValueEntry(UINT templateId, HWND parent, const CModule* module, bool numeric);

    // The edit's text; after IDOK the accepted one.
    CString m_value;

private:
    bool IsAcceptable(const CString& text) const;
    void UpdateOkButton();
    void OnOk();

    const CModule* m_resources;
    UINT m_template;
    bool m_numeric;
};
