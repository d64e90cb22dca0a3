#include "base/core/Platform.h"

#include "plugins/Paint/pickers/PopupPicker.h"

#include "plugins/Paint/pickers/PopupPickerCallback.h"
#include "window/core/MonitorFunctions.h"

namespace paint {

CPopupPicker::CPopupPicker(bool autoDelete) : m_autoDelete(autoDelete) {}

CPopupPicker::~CPopupPicker()
{
    // An object deleted while its window is up (its owner going away) takes
    // the window with it; the window's last call must not delete the object
    // a second time.
    m_autoDelete = false;
    if (m_window != nullptr)
        DestroyWindow();
}

int CPopupPicker::Show(int x, int y, HWND owner, DWORD style)
{
    if (m_window != nullptr || GetContentWidth() == 0 || GetContentHeight() == 0)
        return 0;
    m_owner = owner;
    m_creating = true;
    const bool created =
        CreateEx(0, nullptr, L"", (style & ~WS_VISIBLE) | WS_POPUP, x, y, 0, 0, owner, nullptr, nullptr);
    m_creating = false;
    if (!created || m_window == nullptr)
        return 0;
    ShowWindow(SW_SHOWNOACTIVATE);
    Place();
    SetCapture(m_window);
    return 1;
}

void CPopupPicker::Place()
{
    RECT placed{};
    ::GetWindowRect(m_window, &placed);
    if ((GetStyle() & WS_CHILD) != 0 && m_owner != nullptr)
        CWindow::ScreenToClient(m_owner, &placed);
    RECT rect{placed.left, placed.top, placed.left + GetContentWidth(), placed.top + GetContentHeight()};
    const RECT screen = GetVirtualScreenRect();
    if (rect.right > screen.right)
        OffsetRect(&rect, screen.right - rect.right, 0);
    if (rect.left < screen.left)
        OffsetRect(&rect, screen.left - rect.left, 0);
    // No room below the face: open above it instead.
    if (rect.bottom > screen.bottom) {
        RECT owner{};
        if (m_owner != nullptr)
            ::GetWindowRect(m_owner, &owner);
        OffsetRect(&rect, 0, -((rect.bottom - rect.top) + (owner.bottom - owner.top)));
    }
    m_popupRect = rect;
    MoveWindow(rect, true);
}

void CPopupPicker::Close(int index)
{
    if (m_callback != nullptr)
        m_callback->OnPopupClosed(index);
    if (m_window != nullptr && GetCapture() == m_window)
        ReleaseCapture();
    // With auto-delete this is the object's last line.
    DestroyWindow();
}

bool CPopupPicker::PreTranslateMessage(MSG* message)
{
    if (m_window != nullptr && GetCapture() != m_window)
        SetCapture(m_window);
    if (message->hwnd == m_window) {
        // The object may be gone once the message has been handled.
        TranslateMessage(message);
        DispatchMessageW(message);
        return true;
    }
    return CItemPicker::PreTranslateMessage(message);
}

LRESULT CPopupPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        m_pressedInside = true;
        break;
    case WM_LBUTTONUP:
        return OnLButtonUp(wParam, lParam);
    case WM_ACTIVATEAPP:
        if (wParam == 0) {
            CItemPicker::HandleMessage(message, wParam, lParam);
            Close(-1);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = CItemPicker::HandleMessage(message, wParam, lParam);
        if (GetCapture() == m_window)
            ReleaseCapture();
        return result;
    }
    case WM_DESTROY:
        m_pressedInside = false;
        m_clickedItem = -1;
        break;
    }
    return CItemPicker::HandleMessage(message, wParam, lParam);
}

LRESULT CPopupPicker::OnLButtonUp(WPARAM wParam, LPARAM lParam)
{
    // The release of the press that opened the popup.
    if (!m_pressedInside)
        return 0;
    m_pressedInside = false;
    m_clickedItem = -1;
    CItemPicker::HandleMessage(WM_LBUTTONUP, wParam, lParam);
    const int clicked = m_clickedItem;
    m_clickedItem = -1;
    if (clicked == -1) {
        Close(-1);
        return 0;
    }
    // Closes (and may end the object) when the item was selected.
    ClickItem(clicked);
    return 0;
}

void CPopupPicker::OnClick(POINT point, int item, LPARAM extra)
{
    m_clickedItem = item;
}

void CPopupPicker::OnReleasedOver(POINT point, int item)
{
    InvalidateItem(item);
}

bool CPopupPicker::ClickItem(int index)
{
    if (!CItemPicker::ClickItem(index))
        return false;
    Close(index);
    return true;
}

bool CPopupPicker::OnEraseBackground(HDC dc)
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    RECT inside = client;
    DrawEdge(dc, &inside, EDGE_RAISED, BF_RECT | BF_ADJUST);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    for (int i = 0; i < m_itemCount; ++i) {
        RECT cell{};
        if (GetItemRect(i, &cell))
            ExcludeClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    }
    FillRect(dc, &inside, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(dc, saved);
    return true;
}

void CPopupPicker::PostNcDestroy()
{
    m_pressedInside = false;
    if (m_autoDelete && !m_creating)
        delete this;
}

} // namespace paint
