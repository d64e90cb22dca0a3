#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenToolBar.h"

#include "mainwindow/bars/MainBar.h"
#include "window/images/MenuImageMgr.h"

bool CScreenToolBar::CreateButtons()
{
    std::vector<CCoolToolBarEntry> table;
    GetButtonTable(table);
    CToolBarImageMgr* images = nullptr;
    int sizeIndex = 1;
    if (m_environment.mainBar != nullptr) {
        images = m_environment.mainBar->GetCurrentImageMgr();
        sizeIndex = m_environment.mainBar->GetImageSizeIndex();
    }
    // Without pictures the buttons still come, blank, so the commands stay
    // reachable.
    CToolBarImageMgr none;
    CToolBarImageMgr* used = images != nullptr ? images : &none;
    const CSize image = used->GetImageSize();
    const int extra = sizeIndex == 0 ? 6 : 4;
    SetItemSize(SIZE{image.cx + extra, image.cy + extra});
    SetButtonsFromTable(table.data(), static_cast<int>(table.size()), used);
    if (images != nullptr)
        m_images.SetLists(images->GetImageList(CToolBarImageMgr::Normal), nullptr,
                          images->GetImageList(CToolBarImageMgr::Disabled), nullptr, false);
    else
        m_images.Clear();
    return true;
}

HMENU CScreenToolBar::LoadBarMenu() const
{
    if (m_environment.resources == nullptr)
        return nullptr;
    return LoadMenuW(m_environment.resources, MAKEINTRESOURCEW(m_environment.menuId));
}

bool CScreenToolBar::ShowMenuAt(UINT id, int position)
{
    const int index = FindButton(id);
    if (index < 0)
        return false;
    CMenuHandle menu(LoadBarMenu());
    HMENU popup = menu.Get() != nullptr ? GetSubMenu(menu.Get(), position) : nullptr;
    if (popup == nullptr)
        return false;
    ShowDropDownMenu(index, popup);
    return true;
}

int CScreenToolBar::EstimateMenuHeight(HMENU menu)
{
    const int row = GetSystemMetrics(SM_CYMENU);
    int height = 2 * GetSystemMetrics(SM_CYEDGE);
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        height += (info.fType & MFT_SEPARATOR) != 0 ? row / 2 : row;
    }
    return height;
}

bool CScreenToolBar::GetMenuPlacement(int index, int menuHeight, POINT& point, bool& downward)
{
    RECT button{};
    if (m_window == nullptr || !IsValid(index) || !GetItemRect(index, &button))
        return false;
    MapWindowPoints(m_window, nullptr, reinterpret_cast<POINT*>(&button), 2);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromRect(&button, MONITOR_DEFAULTTONEAREST), &monitor))
        monitor.rcWork = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    downward = button.bottom + menuHeight <= monitor.rcWork.bottom;
    point.x = button.left;
    point.y = downward ? button.bottom : button.top;
    return true;
}

UINT CScreenToolBar::ShowDropDownMenu(int index, HMENU menu)
{
    POINT point{};
    bool downward = true;
    if (menu == nullptr || !GetMenuPlacement(index, EstimateMenuHeight(menu), point, downward))
        return 0;
    m_menuButton = index;
    InvalidateItem(index);
    // The window around the bar stays revealed while the menu is open.
    if (m_handler != nullptr)
        m_handler->OnFloatingMenuTracking(true);
    const UINT flags = TPM_LEFTALIGN | (downward ? TPM_TOPALIGN : TPM_BOTTOMALIGN) | TPM_RIGHTBUTTON;
    const UINT command = TrackMenu(menu, flags, point);
    m_menuButton = -1;
    if (m_window != nullptr)
        InvalidateItem(index);
    if (m_handler != nullptr) {
        m_handler->OnFloatingMenuTracking(false);
        m_handler->OnFloatingButtonUp();
    }
    return command;
}

UINT CScreenToolBar::TrackMenu(HMENU menu, UINT flags, POINT point)
{
    // The main window owns the menu, so its commands and menu messages go
    // where every other command goes.
    HWND owner = m_environment.owner != nullptr ? m_environment.owner : m_window;
    return static_cast<UINT>(TrackPopupMenuEx(menu, flags, point.x, point.y, owner, nullptr));
}

void CScreenToolBar::DrawButtonState(HDC dc, int index, const RECT& rect)
{
    if (index == m_menuButton) {
        DrawButtonFrame(dc, index, rect, 2);
        return;
    }
    CMainCoolToolBar::DrawButtonState(dc, index, rect);
}

LRESULT CScreenToolBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        ::SetCapture(m_window);
        m_captureRelease = message == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_MBUTTONUP;
        break;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP: {
        // The default handling of a right release would ask for the menu
        // again through WM_CONTEXTMENU: it is shown once, below.
        const LRESULT result =
            message == WM_RBUTTONUP ? 0 : CMainCoolToolBar::HandleMessage(message, wParam, lParam);
        if (m_captureRelease == message) {
            m_captureRelease = 0;
            if (::GetCapture() == m_window)
                ::ReleaseCapture();
        }
        if (m_handler != nullptr)
            m_handler->OnFloatingButtonUp();
        if (message == WM_RBUTTONUP) {
            POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ::ClientToScreen(m_window, &point);
            OnContextMenu(point);
        }
        return result;
    }
    }
    return CMainCoolToolBar::HandleMessage(message, wParam, lParam);
}

void CScreenToolBar::OnContextMenu(POINT point)
{
    if (m_handler != nullptr)
        m_handler->OnFloatingContextMenu(point);
}

bool CScreenToolBar::OnMouseEnter(POINT point)
{
    const bool result = CMainCoolToolBar::OnMouseEnter(point);
    if (m_handler != nullptr)
        m_handler->OnFloatingPointerEntered();
    return result;
}

void CScreenToolBar::OnMouseLeave()
{
    CMainCoolToolBar::OnMouseLeave();
    if (m_handler != nullptr)
        m_handler->OnFloatingPointerUpdate();
}
