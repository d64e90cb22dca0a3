#pragma once

#include "base/core/Platform.h"

#include "window/core/PopupMenuHandler.h"
#include "window/panes/TabbedWindow.h"

class CBackgroundPainter;
class CFolderViewHost;
class CProviderPtrArray;
class CVisualManager;

// The explorer menu: one command per on-site explorer, this plus its
// position in the on-site list.
inline constexpr UINT kExplorerCommandFirst = 45001;
inline constexpr UINT kExplorerCommandLast = 45100;
// Icons of the tab strip's scroll arrows.
inline constexpr UINT kExplorerTabLeftArrowIcon = 370;
inline constexpr UINT kExplorerTabRightArrowIcon = 371;

// The tab strip in the title of the explorer bar: one tab per enabled
// on-site explorer, drawn by the visual manager over the folder view's
// background. When two or more tabs are hidden beyond an arrow, the arrow
// opens a menu of the hidden explorers instead of scrolling one tab; the
// menu's commands go to the main window. Window thread only; the host and
// the painter are lent and outlive the window.
class CExplorerTab : public CTabbedWindow, public CPopupMenuHandler
{
public:
    CExplorerTab() = default;
    ~CExplorerTab() override;

    void SetHost(CFolderViewHost* host) { m_host = host; }
    void SetBackgroundPainter(CBackgroundPainter* painter) { m_painter = painter; }
    // null: the program's manager (GetVisualManager) at creation.
    void SetVisualManager(CVisualManager* manager) { m_manager = manager; }
    // Forgets the image lists without destroying them: their owner does.
    void ReleaseImageLists();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawBackground(HDC dc, const RECT& rect) override;
    void DrawTabText(HDC dc, const Tab& tab, const RECT& rect) override;
    void DrawTabFrame(HDC dc, int index, const Tab& tab) override;
    void DrawLeftArrow(HDC dc, const RECT& rect) override;
    void DrawRightArrow(HDC dc, const RECT& rect) override;
    void ScrollLeft() override;
    void ScrollRight() override;
    HFONT GetTabFont() override;

    // CCmdTarget: the frame's states for the explorer menu's items.
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    HWND GetTargetWindow() override { return m_window; }

    // Appends the enabled explorers of the list, in list order, with their
    // names: with left, those at list positions up to position; otherwise
    // those from position on. The number of items.
    int FillExplorerMenu(HMENU menu, bool left, int position);
    // The list position the tab shows (its data); -1 outside the tabs.
    int GetTabExplorer(int index) const;

protected:
    // Shows the menu of the explorers hidden beyond one arrow, anchored at the
    // bottom-left corner of that arrow. Tests replace the tracking.
    virtual void TrackExplorerMenu(HMENU menu, POINT screen);
    void ShowHiddenExplorers(bool left);

private:
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    void DrawArrow(HDC dc, const RECT& rect, HICON icon);
    CVisualManager* Manager() const;

    CFolderViewHost* m_host = nullptr;
    CBackgroundPainter* m_painter = nullptr;
    CVisualManager* m_manager = nullptr;
    // Shared resource icons: the system frees them with the module.
    HICON m_leftArrowIcon = nullptr;
    HICON m_rightArrowIcon = nullptr;
};
