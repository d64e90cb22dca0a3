#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

#include <commctrl.h>
#include <prsht.h>

// One page of a property sheet or wizard. The page carries the record the
// common control needs; the sheet copies it when it runs, so changes to the
// record (the title) reach only runs that start afterwards. The page window
// is bound to the object through the creation hook before its first message,
// and the property-sheet notifications become the virtual calls below.
// Window thread only; the page never owns its window.
class CPropertyPage : public CDialog
{
public:
    CPropertyPage(CModule* module, UINT templateId, HWND parent = nullptr);
    ~CPropertyPage() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual bool OnApply();
    virtual void OnReset();
    virtual bool OnOK();
    virtual void OnCancel();
    // False keeps the control from activating this page.
    virtual bool OnSetActive();
    // False keeps this page active.
    virtual bool OnKillActive();
    // False refuses to cancel.
    virtual bool OnQueryCancel();
    // 0 goes to the neighbouring page, -1 stays, anything else is the
    // template id of the page to go to.
    virtual INT_PTR OnWizardBack();
    virtual INT_PTR OnWizardNext();
    // False refuses to finish.
    virtual bool OnWizardFinish();
    // Turns PSN_ notifications into the calls above; true when handled.
    virtual bool OnPageNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The tab text of later runs; an empty title shows as "".
    void SetTitle(const CString& title);
    const CString& GetTitle() const { return m_title; }
    // False when the parent sheet has no such control.
    bool IsSheetButtonEnabled(int id) const;
    // Template ids become the template pointers the control compares with;
    // 0, -1 and ids no page of the sheet has pass unchanged.
    INT_PTR MapWizardTarget(INT_PTR value) const;

    const PROPSHEETPAGEW& GetPageRecord() const { return m_page; }

    static INT_PTR CALLBACK PageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static UINT CALLBACK PageCallback(HWND window, UINT message, PROPSHEETPAGEW* page);

protected:
    PROPSHEETPAGEW m_page{};
    CString m_title;
};
