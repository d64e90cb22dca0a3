#pragma once

#include "base/core/Platform.h"

#include "dialogs/common/FormDialog.h"

class CAppContext;

// The basic settings: the start, exit and update choices of the settings
// store, written on OK; reports whether any of them changed.
class CDialogBasicSetting : public CFormDialog
{
public:
    static constexpr int kOpenLastId = 1001;
    static constexpr int kClearHistoryId = 1002;
    static constexpr int kCheckUpdateId = 1003;

    CDialogBasicSetting(HWND parent, CAppContext& settings, const wchar_t* title = L"Basic Settings");

    bool IsChanged() const { return m_changed; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    CAppContext& m_settings;
    bool m_changed = false;
};
