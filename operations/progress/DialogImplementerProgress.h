#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

class CImplementerBase;

// The modal progress dialog of a background operation: a status line, a
// progress bar and Cancel. It starts its operation on the operation's worker
// thread when it opens and ends when the operation posts its end: with 1
// (IDOK) when it ran to its end, with 2 (IDCANCEL) when the user cancelled
// first. Cancel (the button, Escape or closing) asks the operation to stop
// and waits for its end, so the worker is always joined before DoModal
// returns. Questions of the worker are answered here on the main thread.
//
// Main thread only.
class CDialogImplementerProgress : public CDialog
{
public:
    static constexpr UINT kTemplateId = 165;
    static constexpr int kStatusId = 1021;
    static constexpr int kProgressId = 1022;

    // Both arguments 0 for the plain dialog; parent null: the active window.
    explicit CDialogImplementerProgress(HWND parent = nullptr, int flags = 0);

    // Lent; must outlive DoModal.
    void SetImplementer(CImplementerBase* implementer) { m_implementer = implementer; }
    void SetCaption(const wchar_t* caption) { m_caption = caption != nullptr ? caption : L""; }

    // IDOK when the operation ended by itself, IDCANCEL when it was cancelled
    // or could not start; -1 when the dialog cannot be made.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool WasCancelled() const { return m_cancelled; }

private:
    void ShowProgress();
    void RequestCancel();

    CImplementerBase* m_implementer = nullptr;
    CString m_caption;
    int m_flags;
    bool m_cancelled = false;
};
