#include "base/core/Platform.h"

#include "window/tools/ToolWindow.h"

#include "base/graphics/GdiOwners.h"
#include "window/drawing/Fills.h"

namespace {

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

LRESULT CToolWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_window, &paint);
        if (dc != nullptr)
            OnPaint(dc);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN: {
        m_buttonDownFlag = 1;
        const LRESULT result = CControlBar::HandleMessage(message, wParam, lParam);
        if (GetPressedItem() != 0 && !(GetStyle() & WS_CHILD))
            BeginDrag(PointFrom(lParam));
        return result;
    }
    case WM_MOUSEMOVE:
        if (m_dragging) {
            // The release went somewhere else (a lost message, another
            // window's loop): the drag is over, not glued to the pointer.
            if (!(wParam & MK_LBUTTON)) {
                EndDrag();
                break;
            }
            DragTo(PointFrom(lParam));
            return 0;
        }
        break;
    case WM_LBUTTONUP: {
        const LRESULT result = CControlBar::HandleMessage(message, wParam, lParam);
        if (m_buttonDownFlag) {
            m_buttonDownFlag = 0;
            if (m_dragging)
                EndDrag();
        }
        return result;
    }
    case WM_CAPTURECHANGED:
        if (m_dragging && reinterpret_cast<HWND>(lParam) != m_window)
            EndDrag();
        break;
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}

void CToolWindow::OnPaint(HDC dc)
{
    RECT button{};
    GetCloseButtonClientRect(button);
    if (!IsRectEmpty(&button))
        DrawCloseButton(dc, button, GetHotItem() == 0, GetPressedItem() == 0);
}

void CToolWindow::GetCloseButtonRect(const RECT& client, RECT& button)
{
    const SIZE size = GetCloseButtonSize();
    if (size.cx < 1 || size.cy < 1) {
        button = client;
        button.left = button.right;
        return;
    }
    const SIZE margin = GetCloseButtonMargin();
    button.right = client.right - margin.cx;
    button.left = button.right - size.cx;
    button.top = client.top + margin.cy;
    button.bottom = button.top + size.cy;
}

void CToolWindow::DrawCloseButton(HDC dc, const RECT& rect, bool hot, bool pressed)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (pressed)
        Draw3dRect(dc, rect, shadow, light, 1);
    else if (hot)
        Draw3dRect(dc, rect, light, shadow, 1);
    const int dx = (rect.right - rect.left - 6) / 2;
    const int dy = (rect.bottom - rect.top - 6) / 2;
    const int left = rect.left + dx;
    const int right = rect.right - dx;
    const int top = rect.top + dy;
    const int bottom = rect.bottom - dy;
    CGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    CSelectedObject selected(dc, pen.Get());
    MoveToEx(dc, left, top, nullptr);
    LineTo(dc, right, bottom);
    MoveToEx(dc, left + 1, top, nullptr);
    LineTo(dc, right + 1, bottom);
    MoveToEx(dc, right, top, nullptr);
    LineTo(dc, left, bottom);
    MoveToEx(dc, right - 1, top, nullptr);
    LineTo(dc, left - 1, bottom);
}

bool CToolWindow::GetItemRect(int item, RECT& rect)
{
    if (item != 0)
        return false;
    GetCloseButtonClientRect(rect);
    return true;
}

int CToolWindow::HitTest(POINT point)
{
    RECT button{};
    GetCloseButtonClientRect(button);
    return PtInRect(&button, point) ? 0 : -1;
}

void CToolWindow::OnClick(POINT point, int item, LPARAM extra)
{
    if (item == 0)
        OnClose();
}

void CToolWindow::GetCloseButtonClientRect(RECT& rect)
{
    RECT client{};
    GetClientRect(m_window, &client);
    GetCloseButtonRect(client, rect);
}

int CToolWindow::GetCloseButtonAreaWidth()
{
    const SIZE size = GetCloseButtonSize();
    if (size.cx < 1 || size.cy < 1)
        return 0;
    return size.cx + 2 * GetCloseButtonMargin().cx;
}

void CToolWindow::InvalidateItem(int item)
{
    RECT rect{};
    if (m_window != nullptr && GetItemRect(item, rect))
        InvalidateRect(m_window, &rect, TRUE);
}

void CToolWindow::BeginDrag(POINT client)
{
    ::ClientToScreen(m_window, &client);
    m_lastDragPoint = client;
    SetCapture(m_window);
    m_dragging = 1;
    OnBeginDrag();
}

void CToolWindow::DragTo(POINT client)
{
    POINT point = client;
    ::ClientToScreen(m_window, &point);
    if (point.x != m_lastDragPoint.x || point.y != m_lastDragPoint.y) {
        RECT window{};
        GetWindowRect(m_window, &window);
        POINT target{window.left + point.x - m_lastDragPoint.x, window.top + point.y - m_lastDragPoint.y};
        if (CanMoveTo(target))
            MoveWindow(target.x, target.y, window.right - window.left, window.bottom - window.top, true);
    }
    // A refused or adjusted step does not pile up into a later jump.
    m_lastDragPoint = point;
}

void CToolWindow::EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = 0;
    // Releasing another window's capture would end someone else's drag.
    if (GetCapture() == m_window)
        ReleaseCapture();
    OnEndDrag();
}
