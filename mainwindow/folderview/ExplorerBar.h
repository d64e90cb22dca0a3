#pragma once

#include "base/core/Platform.h"

#include "mainwindow/folderview/ExplorerTab.h"
#include "controls/visual/ToolWindowEx.h"
#include "window/images/ToolBarImageMgr.h"
#include "window/panes/TabbedWindowObserver.h"

#include <vector>

class CBackgroundPainter;
class CFolderView;
class CFolderViewHost;
class IExplorer;

// The command that shows and hides the folder view.
inline constexpr UINT kExplorerPaneCommand = 30206;

// The title strip of the folder view: the explorer tab strip and a close
// button. Tabs follow the on-site list: one per enabled explorer, in list
// order; each tab's data is its explorer's list position. The explorers'
// icons are kept in an image map keyed by the explorer object, so an
// explorer without an icon, or a list that changed since, never shifts
// another explorer's picture. Window thread only; the owner view, its host
// and the painter are lent.
class CExplorerBar : public CToolWindowEx, public CTabbedWindowObserver
{
public:
    explicit CExplorerBar(CVisualManager* manager = nullptr);
    ~CExplorerBar() override;

    void SetOwner(CFolderView* owner, CFolderViewHost* host);
    void SetBackgroundPainter(CBackgroundPainter* painter);
    // A visible child of parent; false when a window could not be made.
    bool Create(HWND parent);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(WPARAM type, LPARAM size) override;
    void OnClose() override;
    int GetTitleHeight() override { return GetBarHeight(); }
    void DrawFrame(HDC dc, const RECT& client) override;

    // CTabbedWindowObserver.
    int OnTabChanging(int oldIndex, int newIndex) override { return 1; }
    int OnTabChanged(int oldIndex, int newIndex) override;

    // Selects the explorer's tab (when it has one). 1.
    int SetCurrentExplorer(IExplorer* explorer);
    IExplorer* GetCurrentExplorer() const { return m_current; }
    // Adds tabs of explorers that became enabled and removes those of
    // explorers that are disabled or gone, keeping list order.
    void RefreshTabs();
    void UpdateTabTitles();
    int GetBarHeight();
    // The tab strip's area: the client from the left edge to the close
    // button.
    RECT GetTabStripRect();
    // The tab of an explorer, -1 when it has none.
    int FindTab(IExplorer* explorer) const;

    CExplorerTab& GetTabStrip() { return m_tab; }
    const CToolBarImageMgr& GetImages() const { return m_images; }

private:
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    void CreateTabs();
    void AddExplorerImages(IExplorer* explorer);
    int InsertExplorerTab(int tabIndex, int position, IExplorer* explorer);
    IExplorer* ExplorerAt(int position) const;
    // The list position of a tab's explorer when the list still holds it,
    // else -1; tab data is brought up to date.
    int Resync(int tab);

    CFolderView* m_owner = nullptr;
    CFolderViewHost* m_host = nullptr;
    IExplorer* m_current = nullptr;
    CExplorerTab m_tab;
    CToolBarImageMgr m_images;
    CBackgroundPainter* m_painter = nullptr;
    // The explorer each tab shows, in tab order: positions in the list move
    // when the services' lists are rebuilt, the objects do not.
    std::vector<IExplorer*> m_tabExplorers;
};
