#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

class CAppContext;

// "Message Settings": which confirmations the program asks and what a copy
// or move does when it meets an existing file. OK writes all six values when
// any differs from what the store holds now, nothing otherwise. Modal; main
// thread only.
class CDialogMessageSetting : public CDialog
{
public:
    // settings null: the program's facade.
    explicit CDialogMessageSetting(HWND parent, CAppContext* settings = nullptr);

    bool IsChanged() const { return m_changed != 0; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void OnOK();
    virtual void OnCancel();

private:
    CAppContext* m_settings;
    int m_changed = 0;
};
