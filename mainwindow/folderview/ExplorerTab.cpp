#include "base/core/Platform.h"

#include "mainwindow/folderview/ExplorerTab.h"

#include "base/core/HandleOwner.h"
#include "mainwindow/folderview/FolderViewHost.h"
#include "mainwindow/menus/ImageMenuHandler.h"
#include "controls/visual/VisualManager.h"
#include "services/manager/ProviderPtrArray.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/drawing/GuiText.h"
#include "window/theme/BackgroundPainter.h"

namespace {

constexpr int kArrowIconSize = 12;

} // namespace

CExplorerTab::~CExplorerTab()
{
    // A window that never got its WM_DESTROY still holds the bar's lists.
    ReleaseImageLists();
}

void CExplorerTab::ReleaseImageLists()
{
    m_normalImages.Detach();
    m_disabledImages.Detach();
}

CVisualManager* CExplorerTab::Manager() const
{
    return m_manager != nullptr ? m_manager : GetVisualManager();
}

LRESULT CExplorerTab::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(wParam, lParam);
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_INITMENUPOPUP:
        return OnInitMenuPopup(wParam, lParam);
    case WM_DRAWITEM: {
        CImageMenuHandler* images = m_host != nullptr ? m_host->GetMenuImageHandler() : nullptr;
        if (images != nullptr && images->OnDrawItem(m_window, reinterpret_cast<DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    }
    case WM_MEASUREITEM: {
        CImageMenuHandler* images = m_host != nullptr ? m_host->GetMenuImageHandler() : nullptr;
        if (images != nullptr && images->OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    }
    }
    return CTabbedWindow::HandleMessage(message, wParam, lParam);
}

LRESULT CExplorerTab::OnCreate(WPARAM wParam, LPARAM lParam)
{
    if (CTabbedWindow::HandleMessage(WM_CREATE, wParam, lParam) == -1)
        return -1;
    if (CVisualManager* manager = Manager())
        manager->LoadTabImages();
    // Shared: loaded once per process and freed by the system with the
    // module, so the strip never destroys them.
    HINSTANCE module = GetModuleHandleW(nullptr);
    m_leftArrowIcon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(kExplorerTabLeftArrowIcon), IMAGE_ICON, 0, 0, LR_SHARED));
    m_rightArrowIcon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(kExplorerTabRightArrowIcon), IMAGE_ICON, 0, 0, LR_SHARED));
    return 0;
}

LRESULT CExplorerTab::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id >= kExplorerCommandFirst && id <= kExplorerCommandLast) {
        HWND main = m_host != nullptr ? m_host->GetMainWindow() : nullptr;
        if (main != nullptr)
            SendMessageW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return 0;
    }
    return CTabbedWindow::HandleMessage(WM_COMMAND, wParam, lParam);
}

LRESULT CExplorerTab::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    HMENU menu = reinterpret_cast<HMENU>(wParam);
    UpdatePopupMenu(menu, lParam);
    if (CImageMenuHandler* images = m_host != nullptr ? m_host->GetMenuImageHandler() : nullptr)
        images->OnInitMenuPopup(menu);
    return 0;
}

void CExplorerTab::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (m_host != nullptr)
        m_host->UpdateFrameCommand(commandUI);
    else
        CPopupMenuHandler::OnUpdateCmdUI(commandUI);
}

void CExplorerTab::DrawBackground(HDC dc, const RECT& rect)
{
    if (m_painter != nullptr && m_window != nullptr) {
        m_painter->PaintBackgroundFor(dc, m_painter->MapRectFromWindow(m_window, rect));
        return;
    }
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
}

void CExplorerTab::DrawTabText(HDC dc, const Tab& tab, const RECT& rect)
{
    if (tab.text.IsEmpty())
        return;
    CVisualManager* manager = Manager();
    const COLORREF color = manager != nullptr ? manager->GetTextColor() : GetSysColor(COLOR_WINDOWTEXT);
    RECT area = rect;
    DrawTextWithFont(dc, tab.text, area, color, GetTabFont(), DT_SINGLELINE | DT_VCENTER);
}

void CExplorerTab::DrawTabFrame(HDC dc, int index, const Tab& tab)
{
    CVisualManager* manager = Manager();
    int state = index == GetHotItem() ? 1 : 0;
    if (index == GetCurrentTab())
        state += 4;
    if (manager == nullptr || !manager->DrawTab(dc, tab.rect, state))
        CTabbedWindow::DrawTabFrame(dc, index, tab);
}

void CExplorerTab::DrawArrow(HDC dc, const RECT& rect, HICON icon)
{
    if (icon == nullptr)
        return;
    const int x = rect.left + (rect.right - rect.left - kArrowIconSize) / 2;
    const int y = rect.top + (rect.bottom - rect.top - kArrowIconSize) / 2 + 2;
    DrawIconEx(dc, x, y, icon, kArrowIconSize, kArrowIconSize, 0, nullptr, DI_NORMAL);
}

void CExplorerTab::DrawLeftArrow(HDC dc, const RECT& rect)
{
    DrawArrow(dc, rect, m_leftArrowIcon);
}

void CExplorerTab::DrawRightArrow(HDC dc, const RECT& rect)
{
    DrawArrow(dc, rect, m_rightArrowIcon);
}

HFONT CExplorerTab::GetTabFont()
{
    CVisualManager* manager = Manager();
    return manager != nullptr ? manager->GetDefaultFont() : CTabbedWindow::GetTabFont();
}

int CExplorerTab::GetTabExplorer(int index) const
{
    return GetTab(index) != nullptr ? GetTabData(index) : -1;
}

void CExplorerTab::ScrollLeft()
{
    if (GetFirstVisible() < 2) {
        CTabbedWindow::ScrollLeft();
        return;
    }
    ShowHiddenExplorers(true);
}

void CExplorerTab::ScrollRight()
{
    if (GetTabCount() - GetLastVisible() - 1 < 2) {
        CTabbedWindow::ScrollRight();
        return;
    }
    ShowHiddenExplorers(false);
}

void CExplorerTab::ShowHiddenExplorers(bool left)
{
    // The hidden tabs are those beyond the arrow; the tabs hold the list
    // positions of enabled explorers only, so the bound is the list position
    // of the nearest hidden tab, not its tab index (disabled explorers before
    // it would shift the two apart).
    const int nearest = left ? GetFirstVisible() - 1 : GetLastVisible() + 1;
    const int position = GetTabExplorer(nearest);
    RECT arrow{};
    if (position < 0 || !GetTabBounds(nearest, arrow))
        return;
    CMenuOwner menu(CreatePopupMenu());
    if (!menu || FillExplorerMenu(menu.Get(), left, position) == 0)
        return;
    POINT corner{arrow.left, arrow.bottom};
    ClientToScreen(&corner);
    TrackExplorerMenu(menu.Get(), corner);
}

void CExplorerTab::TrackExplorerMenu(HMENU menu, POINT screen)
{
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, screen.x, screen.y, 0, m_window,
                   nullptr);
}

int CExplorerTab::FillExplorerMenu(HMENU menu, bool left, int position)
{
    const CProviderPtrArray* list = m_host != nullptr ? m_host->GetOnSiteExplorers() : nullptr;
    if (menu == nullptr || list == nullptr)
        return 0;
    const int limit = static_cast<int>(kExplorerCommandLast - kExplorerCommandFirst);
    int added = 0;
    for (int index = 0; index < list->GetCount() && index <= limit; ++index) {
        if (left ? index > position : index < position)
            continue;
        IExplorer* explorer = list->GetExplorerAt(index);
        if (!m_host->IsExplorerEnabled(explorer))
            continue;
        const wchar_t* name = explorer->GetName();
        if (AppendMenuW(menu, MF_STRING, kExplorerCommandFirst + static_cast<UINT>(index),
                        name != nullptr ? name : L"") != FALSE)
            ++added;
    }
    return added;
}
