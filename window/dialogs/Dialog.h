#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/core/Window.h"

class CModule;

// The base of every dialog box: runs a template from a module's resources or
// from memory, modally through the system's own dialog loop or modeless. The
// object meets its window through the thread's creation hook, before the
// window gets WM_SETFONT or WM_INITDIALOG; from then on it is an ordinary
// window object whose unhandled messages end in the system's default dialog
// processing.
//
// Threading: made, run and destroyed on one window thread. Ownership: the
// object never owns its window; a modal window is gone before DoModal
// returns, a modeless one must be destroyed by its owner before the object.
class CDialog : public CWindow
{
public:
    // A null parent without the ownerless flag becomes the window active now,
    // so a dialog built without a parent is owned by whatever was active.
    CDialog(CModule* module, UINT templateId, HWND parent = nullptr, bool ownerless = false);
    ~CDialog() override = default;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // 2 (IDCANCEL) without a module; -1 when the template is missing.
    virtual int DoModal();
    // Subclasses call this first, then answer TRUE or FALSE.
    virtual int OnInitDialog(WPARAM wParam, LPARAM lParam);
    // The value given to EndDialog, or -1 when the system cannot make the dialog.
    virtual int DoModalIndirect(const DLGTEMPLATE* dialogTemplate);

    // Modeless creation from the module's template; the caller shows the window.
    bool Create();
    // Modeless creation from a template in memory.
    bool CreateIndirect(const DLGTEMPLATE* dialogTemplate);

    void BeginModal();
    void EndModal();
    LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK StubDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // A missing or empty control gives an empty text and true; false only
    // when no buffer can be had. (windows.h renames these two, declaration
    // and calls alike, to their W forms.)
    bool GetDlgItemText(int id, CString& text) const;
    BOOL SetDlgItemText(int id, const CString& text);
    LRESULT CheckDlgButton(int id, int check);
    // True only for BST_CHECKED: an indeterminate button reads as false.
    bool IsDlgButtonChecked(int id) const;
    // Saving: the number of the last checked radio button of the group, -1
    // when none. Loading: checks button number index and clears the rest.
    void ExchangeRadioGroup(int firstId, int save, int& index);
    static void ExchangeRadioGroupFrom(HWND first, int save, int& index);

    HWND GetParentWindow() const { return m_parent; }
    CModule* GetModule() const { return m_module; }
    UINT GetTemplateId() const { return m_templateId; }

    // 1 while the window is being created or run modally; read directly by
    // dialogs shown either way to choose between EndDialog and DestroyWindow.
    int m_modal = 0;

protected:
    LRESULT OnNcDestroy(WPARAM wParam, LPARAM lParam);

    CModule* m_module;
    UINT m_templateId;
    HWND m_parent;
};
