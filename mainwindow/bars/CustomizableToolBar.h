#pragma once

#include "base/core/Platform.h"

#include "mainwindow/bars/ToolBarExPopup.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

class CToolBarImageMgr;

// The main window's tool bar, which the user rearranges in the system's
// Customize Toolbar dialog. It keeps the full default list so that the
// dialog's Reset brings back the default bar (separators included), answers
// the dialog's questions, and remembers what the user did last so the owner
// knows whether to save or forget the arrangement. Window thread only.
class CCustomizableToolBar : public CToolBarExPopup
{
public:
    enum ChangeState
    {
        kUnchanged = 0,
        kReset = 1,
        kEdited = 2,
    };

    struct ResetRecord
    {
        TBBUTTON button{};
        // 1: on the bar after a reset; 0: only offered in the dialog.
        int shown = 1;
    };

    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Replaces every button: ids of 0 are separators (6 pixels wide on a flat
    // bar, 8 otherwise), the others take the image the manager has for them.
    // The button size is the image size plus the margins set beforehand.
    // False when the list cannot be copied or a button cannot be added.
    bool SetButtons(const WORD* ids, int count, CToolBarImageMgr* images, int width, int height);
    // Takes the buttons now on the bar as the reset list, then removes those
    // whose flag is 0 (separators always stay).
    void SetResetList(const WORD* ids, const WORD* flags, int count);
    // Opens the Customize Toolbar dialog and returns when it is closed.
    void BeginCustomize();
    int GetChangeState() const { return m_changeState; }
    // Runs in place of the control's dialog (tests); empty: the control's.
    void SetCustomizeDialog(std::function<void(CCustomizableToolBar&)> dialog)
    {
        m_dialog = std::move(dialog);
    }

    int GetResetCount() const { return static_cast<int>(m_resetList.size()); }
    const ResetRecord* GetResetRecord(int index) const;

    // The notification handlers, one per code the dialog sends.
    LRESULT OnQueryDelete(const NMTOOLBARW& notify) const;
    LRESULT OnGetButtonInfo(NMTOOLBARW& notify);
    LRESULT OnToolBarChange();
    LRESULT OnReset();

protected:
    // The control's own dialog; tests put their own loop in its place.
    virtual void RunCustomizeDialog();

private:
    void RefreshStates();

    std::vector<std::unique_ptr<ResetRecord>> m_resetList;
    int m_changeState = kUnchanged;
    std::function<void(CCustomizableToolBar&)> m_dialog;
};
