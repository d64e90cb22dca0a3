#include "base/core/Platform.h"

#include "dialogs/filetypes/DialogOptionsFileType.h"

#include "appcore/settings/AppContext.h"
#include "dialogs/common/SettingDialogModule.h"
#include "dialogs/filetypes/FileTypePageIds.h"

#include <utility>

CDialogOptionsFileType::CDialogOptionsFileType(std::function<int()> chosenSettingMode)
    : CDialogOptionsFileType(std::move(chosenSettingMode), nullptr, nullptr)
{}

CDialogOptionsFileType::CDialogOptionsFileType(std::function<int()> chosenSettingMode, CModule* module,
                                               const CAssociationEnvironment* environment)
    : CDialogPageFileType(module != nullptr ? module : GetSettingDialogModule(), kTemplateId, nullptr,
                          environment),
      m_chosenSettingMode(std::move(chosenSettingMode)),
      m_settings(environment != nullptr ? environment->settings : GetAppContext())
{}

CDialogOptionsFileType::~CDialogOptionsFileType() = default;

int CDialogOptionsFileType::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    int autoCreate = GetAutoCreate();
    if (m_settings != nullptr && m_settings->ReadInt(nullptr, L"RegisterContextMenu", &autoCreate) != 0)
        SetAutoCreate(autoCreate);
    return CDialogPageFileType::OnInitDialog(wParam, lParam);
}

bool CDialogOptionsFileType::OnSetActive()
{
    UpdateEnabling();
    return CDialogPageFileType::OnSetActive();
}

bool CDialogOptionsFileType::OnOK()
{
    const bool result = CDialogPageFileType::OnOK();
    if (m_settings != nullptr)
        m_settings->WriteInt(nullptr, L"RegisterContextMenu", GetAutoCreate());
    return result;
}

void CDialogOptionsFileType::UpdateEnabling()
{
    if (GetHandle() == nullptr)
        return;
    const bool portable = m_chosenSettingMode && m_chosenSettingMode() == kSettingModePortable;
    for (int id : {static_cast<int>(IDC_FILETYPE_TREE), static_cast<int>(IDC_FILETYPE_AUTO_CREATE),
                   static_cast<int>(IDC_FILETYPE_RESTORE)}) {
        if (HWND control = ::GetDlgItem(GetHandle(), id))
            ::EnableWindow(control, portable ? FALSE : TRUE);
    }
}
