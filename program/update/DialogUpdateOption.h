#pragma once

#include "base/core/Platform.h"

#include "program/update/UpdateIndex.h"
#include "base/text/String.h"
#include "window/controls/ListCtrl.h"
#include "window/dialogs/Dialog.h"
#include "window/drawing/MemDC.h"
#include "window/images/ImageList.h"

class CAppContext;
class CModule;

// The modal dialog in which the user decides about an announced update: the
// release notes, the offered components with check boxes that keep the
// dependencies between components consistent, the licence to accept. 1 to
// go on, 2 for later (also after turning the check off, or when closed).
//
// The component list stays the caller's; the dialog changes only the
// selected flags, which stay set after it ends.
//
// Threading: one window thread, as every dialog.
class CDialogUpdateOption : public CDialog
{
public:
    // settings: null for the program's facade.
    CDialogUpdateOption(CModule* module, CUpdateComponentList* components, HWND parent,
                        CAppContext* settings = nullptr);
    ~CDialogUpdateOption() override = default;

    CString versionText;
    CString releaseNotes;

    bool GetSelectedComponents(CUpdateComponentList& selected) const;
    int GetSelectedCount() const;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The list's rows, for callers that drive the dialog.
    CListCtrl& GetList() { return m_list; }
    // The banner picture; empty when the program carries none.
    const CMemDC& GetBanner() const { return m_banner; }
    HIMAGELIST GetImageList() const { return m_images; }

protected:
    // The question before turning the update check off: true for Yes.
    virtual bool AskDisableCheck();
    // The licence terms: the information dialog over the program's licence
    // text, the one the first-run wizard shows.
    virtual void ShowLicenseTerms();

private:
    CString LoadText(UINT id) const;
    void UpdateContinueButton();
    void OnItemChanged(const NMLISTVIEW& change);
    void SetRowCheck(size_t row, bool checked);

    CUpdateComponentList* m_components;
    CAppContext* m_settings;
    CListCtrl m_list;
    CImageList m_images;
    CMemDC m_banner;
    int m_initialised = 0;
};
