#pragma once

#include "base/core/Platform.h"

#include "mainwindow/frame/FrameMenuSources.h"

class CAppContext;

// What the program's generated menus list beyond the service manager: the
// explorer runs and the output-folder history of the menu helpers, the
// application's language modules, the slide-show themes and the installer's
// mark. Main thread only.
class CProgramFrameMenus final : public CFrameMenuSources
{
public:
    CProgramFrameMenus(CServiceMgr* manager, CAppContext* settings, CResourceManager* languages)
        : CFrameMenuSources(manager), m_settings(settings), m_languages(languages)
    {}

    int InsertExplorerItems(HMENU menu, int kind, int firstId, int position) override;
    int InsertOutputFolderItems(HMENU menu, int firstId, int position) override;
    int InsertContextMenuExplorerItems(HMENU menu, int position, const wchar_t* location) override;
    CResourceManager* GetResourceManager() override { return m_languages; }
    int GetTransitionThemeCount() override;
    bool GetTransitionTheme(int index, CString& name, bool& builtIn) override;
    bool IsInstalledByInstaller() override;

private:
    CAppContext* m_settings;
    CResourceManager* m_languages;
};
