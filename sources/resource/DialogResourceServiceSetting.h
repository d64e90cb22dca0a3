#pragma once

#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"

class CModule;

// The Resource service's settings dialog over "ResourceAsFolder". The caller
// sets the flag, runs the dialog and on IDOK reads it back; the dialog
// neither reads nor writes settings. Main thread only; made on the caller's
// stack.
class CDialogResourceServiceSetting : public CDialog
{
public:
    static constexpr UINT kTemplateId = 351;
    static constexpr int kAsFolderId = 1578;

    // module: null for the module the program's texts come from.
    explicit CDialogResourceServiceSetting(HWND parent, const CModule* module = nullptr);
    ~CDialogResourceServiceSetting() override = default;

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_resourceAsFolder = 1;

private:
    const CModule* m_resources;
};
