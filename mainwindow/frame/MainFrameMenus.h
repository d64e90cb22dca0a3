#pragma once

#include "base/core/Platform.h"

class CFrameMenuSources;
class CMainFrame;

// The main frame's generated menus: the popups listing processors, editors,
// favourites, explorers, recent folders, open-with programs, languages,
// transition themes, sort keys and thumbnail sizes, rebuilt as they open,
// and the command ranges their entries run. A part of CMainFrame (one of its
// bases); it reaches the rest of the frame through it.
//
// Threading: main thread only, as the frame.
class CMainFrameMenus
{
public:
    // Dynamic command ranges whose provider icons the menu handler holds.
    static constexpr UINT kFirstProcessorCommand = 40001;
    static constexpr UINT kFirstEditorCommand = 41001;
    static constexpr UINT kFirstOpenExplorerCommand = 44001;
    static constexpr UINT kFirstStorageExplorerCommand2 = 44201;
    static constexpr UINT kFirstStorageExplorerCommand3 = 44401;
    static constexpr UINT kFirstSaveAsExplorerCommand = 44601;
    static constexpr UINT kFirstNewImageExplorerCommand = 44801;
    static constexpr UINT kFirstOnSiteExplorerCommand = 45001;
    static constexpr UINT kFirstStorageExplorerCommand = 45101;
    static constexpr UINT kFirstContextMenuExplorerCommand = 45201;
    static constexpr UINT kFirstOffSiteViewerCommand = 46001;
    // The generated ranges not named above; an id minus its range's first
    // id is the entry's index in its source list.
    static constexpr UINT kLastProcessorCommand = 41000;
    static constexpr UINT kLastEditorCommand = 42000;
    static constexpr UINT kFirstServiceFavoriteCommand = 42001;
    static constexpr UINT kFirstFavoriteCommand = 43001;
    static constexpr UINT kLastFavoriteCommand = 44000;
    static constexpr UINT kFirstMoveToRecentCommand = 45301;
    static constexpr UINT kFirstCopyToRecentCommand = 45401;
    static constexpr UINT kFirstSaveAllToRecentCommand = 45501;
    static constexpr UINT kFirstOpenHistoryCommand = 45601;
    static constexpr UINT kLastExplorerCommand = 46000;
    static constexpr UINT kFirstOpenWithCommand = 46201;
    static constexpr UINT kFirstLanguageCommand = 46401;
    static constexpr UINT kAutoLanguageCommand = 30289;
    static constexpr UINT kFirstTransitionThemeCommand = 46601;
    static constexpr UINT kFirstSortCommand = 47001;
    static constexpr UINT kLastSortCommand = 47100;
    static constexpr UINT kFirstThumbnailSizeCommand = 47101;
    static constexpr UINT kLastThumbnailSizeCommand = 47200;
    static constexpr UINT kFirstIndexedProcessorCommand = 47201;
    static constexpr UINT kFirstIndexedEditorCommand = 47251;
    static constexpr UINT kLastIndexedCommand = 47300;
    static constexpr int kMenuProcessorLimit = 100;
    static constexpr int kThumbnailSizeCount = 14;
    // Seven sort keys, then the attributes, 28 entries in all.
    static constexpr int kSortKeyCount = 7;
    static constexpr int kSortEntryCount = 28;

    // The width (= height) of thumbnail size entry index; 0 outside the table.
    static int GetMenuThumbnailSize(int index);
    // Sort kind and attribute of sort entry index; false for an unused slot.
    static bool GetSortMenuEntry(int index, int& kind, int& attribute);

    // Step 5 of the command table: true when one of the generated ranges (or
    // 30289) holds the id; its handler then ran, or did nothing for an index
    // without an entry.
    bool RunDynamicCommand(UINT id);
    // The ranges' handlers; each takes the command id.
    void RunProcessorCommand(UINT id);
    void RunEditorCommand(UINT id);
    void OpenFavoriteCommand(UINT id);
    void RunExplorerCommand(UINT id);
    void RunViewerCommand(UINT id);
    void OpenWithProgram(UINT id);
    void SelectLanguage(UINT id);
    void SetTransitionThemeCommand(UINT id);
    void SortByMenuEntry(UINT id);
    void SetThumbnailSize(UINT id);
    void RunCommandIndexed(UINT id);
    // What the generated menus list; never null.
    CFrameMenuSources& GetMenuSources();

protected:
    explicit CMainFrameMenus(CMainFrame& frame) : m_frame(frame) {}
    ~CMainFrameMenus() = default;

    // The run of each popup kind; menu is the popup being opened.
    void RebuildProcessorMenu(HMENU menu, bool advancedPopup);
    void RebuildFileMenu(HMENU menu);
    void RebuildFavoritesMenu(HMENU menu);
    void RebuildThumbnailSizeMenu(HMENU menu);
    void RebuildOpenWithMenu(HMENU menu);
    void RebuildLanguageMenu(HMENU menu);
    void RebuildViewerMenu(HMENU menu);
    void RebuildTransitionMenu(HMENU menu);
    void RebuildSortMenu(HMENU menu);
    void RemoveUninstallItem(HMENU menu);

    CMainFrame& m_frame;
};
