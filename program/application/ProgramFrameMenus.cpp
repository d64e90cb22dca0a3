#include "base/core/Platform.h"

#include "program/application/ProgramFrameMenus.h"

#include "appcore/histories/StorageFolderHistory.h"
#include "operations/explorers/MenuHelpers.h"
#include "appcore/settings/AppContext.h"
#include "transitions/TransitionTheme.h"
#include "transitions/TransitionThemeMgr.h"

namespace {

// The context-menu explorers see the open location; the selection of the
// active pane is not offered from the main menu.
class CLocationOnlyHost final : public CContextMenuExplorerHost
{
public:
    explicit CLocationOnlyHost(const wchar_t* location) : m_location(location != nullptr ? location : L"") {}
    bool GetLocationUri(CString& uri) override
    {
        if (m_location.IsEmpty())
            return false;
        uri = m_location;
        return true;
    }
    CImageSourceSelection* GetSelection(int* count) override
    {
        if (count != nullptr)
            *count = 0;
        return nullptr;
    }

private:
    CString m_location;
};

} // namespace

int CProgramFrameMenus::InsertExplorerItems(HMENU menu, int kind, int firstId, int position)
{
    return InsertProviderMenuItems(menu, kind, firstId, position);
}

int CProgramFrameMenus::InsertOutputFolderItems(HMENU menu, int firstId, int position)
{
    CStorageFolderHistory* history = m_settings != nullptr ? m_settings->GetStorageFolderHistory() : nullptr;
    if (history == nullptr)
        return position;
    return InsertStorageFolderHistoryItems(menu, *history, firstId, position);
}

int CProgramFrameMenus::InsertContextMenuExplorerItems(HMENU menu, int position, const wchar_t* location)
{
    CLocationOnlyHost host(location);
    return ::InsertContextMenuExplorerItems(&host, menu, position);
}

int CProgramFrameMenus::GetTransitionThemeCount()
{
    const CTransitionThemeMgr* themes = GetTransitionThemeManager();
    return themes != nullptr ? themes->GetCount() : 0;
}

bool CProgramFrameMenus::GetTransitionTheme(int index, CString& name, bool& builtIn)
{
    const CTransitionThemeMgr* themes = GetTransitionThemeManager();
    CTransitionTheme* theme = themes != nullptr ? themes->GetTheme(index) : nullptr;
    if (theme == nullptr)
        return false;
    name = theme->GetDisplayName();
    builtIn = theme->IsBuiltIn();
    return true;
}

bool CProgramFrameMenus::IsInstalledByInstaller()
{
    return ::IsInstalledByInstaller();
}
