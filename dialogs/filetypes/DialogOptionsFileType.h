#pragma once

#include "base/core/Platform.h"

#include "dialogs/filetypes/DialogPageFileType.h"

#include <functional>

class CAppContext;

// The options sheet's File Types page: the engine's type tree, with the
// auto-create box kept as "RegisterContextMenu". In portable mode the
// associations are not the program's to write, so the page is disabled
// while the Setting Mode page has that mode chosen.
//
// Window thread only.
class CDialogOptionsFileType : public CDialogPageFileType
{
public:
    static constexpr UINT kTemplateId = 182;

    // chosenSettingMode: the Setting Mode page's current choice (0 registry,
    // 1 local, 2 portable); empty: never portable.
    explicit CDialogOptionsFileType(std::function<int()> chosenSettingMode);
    // module and environment null: the program's.
    CDialogOptionsFileType(std::function<int()> chosenSettingMode, CModule* module,
                           const CAssociationEnvironment* environment);
    ~CDialogOptionsFileType() override;

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    bool OnSetActive() override;
    // The base page's OK, then "RegisterContextMenu", changed or not.
    bool OnOK() override;
    void UpdateEnabling() override;

private:
    std::function<int()> m_chosenSettingMode;
    CAppContext* m_settings;
};
