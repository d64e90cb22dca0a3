#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "mainwindow/context/HotKeyBinding.h"
#include "window/dialogs/Dialog.h"

// Edits one hot key of the wallpaper slider: a bare key in the hot-key
// control and Ctrl, Alt and Shift from the check boxes. OK asks the validator
// first and keeps the dialog open on a combination another command holds.
class CDialogChangeHotKey : public CDialog
{
public:
    CDialogChangeHotKey(HWND parent, CHotKeyValidator* validator);

    // The binding whose name and hot key the dialog starts from; null keeps
    // the name and hot key set below.
    void SetBinding(CHotKeyBinding* binding) { m_binding = binding; }
    void SetName(const CString& name) { m_name = name; }
    const CString& GetName() const { return m_name; }
    void SetHotKey(int hotKey) { m_hotKey = hotKey; }
    // The composed hot key after IDOK.
    int GetHotKey() const { return m_hotKey; }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The 16-bit value from the hot-key control's key and flags and the
    // three check boxes.
    static int Compose(int controlValue, bool ctrl, bool shift, bool alt);

private:
    int ComposeFromControls() const;
    void ShowComposed();
    bool OnOK();

    CHotKeyBinding* m_binding = nullptr;
    CHotKeyValidator* m_validator;
    CString m_name;
    int m_hotKey = 0;
};
