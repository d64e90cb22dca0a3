#include "base/core/Platform.h"

#include "window/panes/WindowScroller.h"

#include <cstdlib>

namespace {

CWindowScroller* g_running = nullptr;

} // namespace

CWindowScroller* CWindowScroller::GetRunning()
{
    return g_running;
}

HHOOK CWindowScroller::GetKeyboardHook()
{
    return g_running != nullptr ? g_running->m_keyboardHook : nullptr;
}

LRESULT CALLBACK CWindowScroller::KeyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (g_running == nullptr)
        return 0;
    const LRESULT result = CallNextHookEx(g_running->m_keyboardHook, code, wParam, lParam);
    // Any key ends the mode; losing the capture destroys the window.
    if (g_running != nullptr && GetCapture() == g_running->m_window)
        ReleaseCapture();
    return result;
}

int CWindowScroller::LoadCursors(HINSTANCE module, UINT neutral, UINT left, UINT up, UINT right, UINT down)
{
    m_neutralCursor = LoadCursorW(module, MAKEINTRESOURCEW(neutral));
    m_leftCursor = LoadCursorW(module, MAKEINTRESOURCEW(left));
    m_upCursor = LoadCursorW(module, MAKEINTRESOURCEW(up));
    m_rightCursor = LoadCursorW(module, MAKEINTRESOURCEW(right));
    m_downCursor = LoadCursorW(module, MAKEINTRESOURCEW(down));
    return 1;
}

int CWindowScroller::Start(CWindow* owner, CWindowScrollerHandler* handler, POINT origin, int divisor,
                           int interval)
{
    m_owner = owner;
    m_handler = handler;
    m_origin = CPoint(origin.x, origin.y);
    m_divisor = divisor < 1 ? 1 : divisor;
    m_interval = interval < 1 ? 1 : interval;
    HWND ownerWindow = owner != nullptr ? owner->GetHandle() : nullptr;
    if (!Create(L"", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, ownerWindow, nullptr, nullptr))
        return 0;
    UpdateWindow(m_window);
    ShowWindow(SW_SHOW);
    if (ownerWindow != nullptr)
        SetFocus(ownerWindow);
    return 1;
}

void CWindowScroller::ShowCursor(HCURSOR cursor)
{
    m_currentCursor = cursor;
    if (cursor != nullptr)
        SetCursor(cursor);
}

void CWindowScroller::OnMouseMove()
{
    m_step = CPoint(0, 0);
    POINT position{};
    if (!GetPointerPos(position))
        return;
    const int dx = position.x - m_origin.x;
    const int dy = position.y - m_origin.y;
    const int directions = m_handler != nullptr ? m_handler->GetAutoScrollDirections() : 0;
    bool horizontal = false;
    bool vertical = false;
    switch (directions) {
    case CWindowScrollerHandler::kHorizontal:
        if (std::abs(dy) > kDeadZone)
            m_moved = 1;
        horizontal = std::abs(dx) > kDeadZone;
        break;
    case CWindowScrollerHandler::kVertical:
        if (std::abs(dx) > kDeadZone)
            m_moved = 1;
        vertical = std::abs(dy) > kDeadZone;
        break;
    case CWindowScrollerHandler::kBoth:
        if (std::abs(dx) > kDeadZone || std::abs(dy) > kDeadZone) {
            // One axis at a time, never diagonally.
            horizontal = std::abs(dy) < std::abs(dx);
            vertical = !horizontal;
        }
        break;
    default:
        return;
    }
    if (horizontal) {
        ShowCursor(dx > 0 ? m_rightCursor : m_leftCursor);
        m_step.x = dx / m_divisor;
        if (m_step.x == 0)
            m_step.x = dx > 0 ? 1 : -1;
    } else if (vertical) {
        ShowCursor(dy > 0 ? m_downCursor : m_upCursor);
        m_step.y = dy / m_divisor;
        if (m_step.y == 0)
            m_step.y = dy > 0 ? 1 : -1;
    } else {
        ShowCursor(m_neutralCursor);
    }
}

LRESULT CWindowScroller::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        g_running = this;
        m_keyboardHook =
            SetWindowsHookExW(WH_KEYBOARD, &CWindowScroller::KeyboardProc, nullptr, GetCurrentThreadId());
        SetCapture(m_window);
        SetTimer(m_window, kTimerId, static_cast<UINT>(m_interval), nullptr);
        break;
    case WM_CAPTURECHANGED:
        // Destroying the window releases the capture once more; the window
        // is already on its way then.
        if (reinterpret_cast<HWND>(lParam) != m_window && !m_destroying) {
            m_destroying = 1;
            DestroyWindow();
        }
        return 0;
    case WM_DESTROY:
        m_destroying = 1;
        KillTimer(m_window, kTimerId);
        if (m_keyboardHook != nullptr) {
            UnhookWindowsHookEx(m_keyboardHook);
            m_keyboardHook = nullptr;
        }
        if (g_running == this)
            g_running = nullptr;
        break;
    case WM_MOUSEMOVE:
        OnMouseMove();
        return 0;
    case WM_TIMER:
        if (wParam == kTimerId && (m_step.x != 0 || m_step.y != 0)) {
            m_moved = 1;
            if (m_handler != nullptr)
                m_handler->AutoScrollBy(m_step.x, m_step.y);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (GetCapture() == m_window)
            ReleaseCapture();
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (m_moved && GetCapture() == m_window)
            ReleaseCapture();
        return 0;
    case WM_PAINT:
        ValidateRect(m_window, nullptr);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
