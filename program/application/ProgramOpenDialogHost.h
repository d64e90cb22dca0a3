#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "dialogs/open/DialogOpen.h"

class CMainFrame;

// The open dialog's view of the running program: the services' open
// filters, and the browse menu of "Open..." followed by the enabled open
// explorers, drawn by the main window's menu handler. Made on the stack for
// one run of the dialog; main thread only.
class CProgramOpenDialogHost final : public COpenDialogHost
{
public:
    // frame: lent; null draws the menu plainly.
    explicit CProgramOpenDialogHost(CMainFrame* frame) : m_frame(frame) {}

    void FillTypes(HWND combo) override;
    HMENU PrepareBrowseMenu() override;
    bool IsBrowseCommandEnabled(UINT id) override;
    bool RunBrowseCommand(UINT id, HWND owner, CString& address) override;
    bool HandleMenuMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    using CMenuOwner = CMenuOwner;

    CMainFrame* m_frame;
    CMenuOwner m_menu;
};
