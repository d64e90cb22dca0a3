#include "base/core/Platform.h"

#include "sources/resource/DialogResourceServiceSetting.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"

CDialogResourceServiceSetting::CDialogResourceServiceSetting(HWND parent, const CModule* module)
    : CDialog(nullptr, kTemplateId, parent, false),
      m_resources(module != nullptr ? module : GetAppTextModule())
{}

int CDialogResourceServiceSetting::DoModal()
{
    if (m_resources == nullptr)
        return -1;
    const int result = DoModalIndirect(m_resources->LoadDialogTemplate(kTemplateId));
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogResourceServiceSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    CheckDlgButton(kAsFolderId, m_resourceAsFolder != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT CDialogResourceServiceSetting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK:
            m_resourceAsFolder = IsDlgButtonChecked(kAsFolderId) ? 1 : 0;
            ::EndDialog(m_window, IDOK);
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
