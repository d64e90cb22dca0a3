#include "base/core/Platform.h"

#include "window/views/ScrollView.h"

#include "base/graphics/GdiOwners.h"
#include "window/core/SystemInfo.h"
#include "window/print/TouchFunctions.h"
#include "window/views/ScrollRequests.h"

#include <algorithm>
#include <cstdlib>

namespace {

int g_wheelScrollLines = 0;
bool g_wheelScrollLinesKnown = false;

int SystemWheelScrollLines()
{
    UINT lines = 0;
    if (SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        return static_cast<int>(lines);
    return 3;
}

int WorkOutWheelScrollLines()
{
    const UINT message = RegisterWindowMessageW(L"MSH_SCROLL_LINES_MSG");
    if (message == 0)
        return SystemWheelScrollLines();
    // An old wheel driver answers for itself through its own window.
    HWND driver = FindWindowW(L"MouseZ", L"Magellan MSWHEEL");
    if (driver != nullptr)
        return static_cast<int>(SendMessageW(driver, message, 0, 0));
    return SystemWheelScrollLines();
}

} // namespace

int CScrollView::GetWheelScrollLines()
{
    if (!g_wheelScrollLinesKnown) {
        g_wheelScrollLines = WorkOutWheelScrollLines();
        g_wheelScrollLinesKnown = true;
    }
    return g_wheelScrollLines;
}

void CScrollView::SetWheelScrollLines(int lines)
{
    g_wheelScrollLines = lines;
    g_wheelScrollLinesKnown = lines >= -1;
}

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line)
{
    const int oldMapMode = m_mapMode;
    m_mapMode = mapMode;
    m_totalLogical = total;
    POINT sizes[3] = {{total.cx, total.cy}, {page.cx, page.cy}, {line.cx, line.cy}};
    {
        CClientDC screen(nullptr);
        if (screen) {
            const int saved = ::SaveDC(screen);
            ::SetMapMode(screen, mapMode);
            ::LPtoDP(screen, sizes, 3);
            ::RestoreDC(screen, saved);
        }
    }
    m_totalDevice = CSize(sizes[0].x, std::abs(sizes[0].y));
    m_pageDevice = CSize(sizes[1].x, std::abs(sizes[1].y));
    m_lineDevice = CSize(sizes[2].x, std::abs(sizes[2].y));
    if (m_pageDevice.cx == 0)
        m_pageDevice.cx = m_totalDevice.cx / 10;
    if (m_pageDevice.cy == 0)
        m_pageDevice.cy = m_totalDevice.cy / 10;
    if (m_lineDevice.cx == 0)
        m_lineDevice.cx = m_pageDevice.cx / 10;
    if (m_lineDevice.cy == 0)
        m_lineDevice.cy = m_pageDevice.cy / 10;
    if (m_window != nullptr) {
        UpdateBars();
        if (oldMapMode != m_mapMode)
            InvalidateRect(m_window, nullptr, TRUE);
    }
}

void CScrollView::GetScrollBarSizes(CSize& barSize) const
{
    const CSystemInfo& info = GetProcessSystemInfo();
    barSize.cx = info.GetScrollBarSize(true);
    barSize.cy = info.GetScrollBarSize(false);
    if (GetStyle() & WS_BORDER) {
        --barSize.cx;
        --barSize.cy;
    }
}

bool CScrollView::GetTrueClientSize(CSize& size, CSize& barSize) const
{
    RECT client{};
    GetClientRect(m_window, &client);
    size = CSize(client.right, client.bottom);
    GetScrollBarSizes(barSize);
    const DWORD style = GetStyle();
    if ((style & WS_VSCROLL) && barSize.cx != 0)
        size.cx += barSize.cx;
    if (style & WS_HSCROLL)
        size.cy += barSize.cy;
    return barSize.cx < size.cx && barSize.cy < size.cy;
}

void CScrollView::GetScrollBarState(SIZE client, CSize& needed, CSize& range, CPoint& moveTo) const
{
    CSize barSize(0, 0);
    GetScrollBarSizes(barSize);
    range = CSize(m_totalDevice.cx - client.cx, m_totalDevice.cy - client.cy);
    moveTo = GetDeviceScrollPosition();
    bool horizontal = range.cx > 0;
    if (!horizontal)
        moveTo.x = 0;
    else
        range.cy += barSize.cy;
    const bool vertical = range.cy > 0;
    if (!vertical) {
        moveTo.y = 0;
    } else {
        range.cx += barSize.cx;
        // The vertical bar's room may push the width over after all.
        if (!horizontal && range.cx > 0) {
            horizontal = true;
            range.cy += barSize.cy;
        }
    }
    if (range.cx > 0 && moveTo.x >= range.cx)
        moveTo.x = range.cx;
    if (range.cy > 0 && moveTo.y >= range.cy)
        moveTo.y = range.cy;
    needed = CSize(horizontal ? 1 : 0, vertical ? 1 : 0);
}

void CScrollView::UpdateBars()
{
    if (m_insideUpdate)
        return;
    m_insideUpdate = 1;
    CSize client(0, 0), barSize(0, 0);
    if (!GetTrueClientSize(client, barSize)) {
        RECT rect{};
        GetClientRect(m_window, &rect);
        if (rect.right > 0 && rect.bottom > 0)
            ShowScrollBar(SB_BOTH, false);
        m_insideUpdate = 0;
        return;
    }
    CSize needed(0, 0), range(0, 0);
    CPoint moveTo(0, 0);
    GetScrollBarState(client, needed, range, moveTo);
    if (moveTo.x < 0)
        moveTo.x = 0;
    if (moveTo.y < 0)
        moveTo.y = 0;
    CSize thumbClient = client;
    if (needed.cx)
        thumbClient.cy -= barSize.cy;
    if (needed.cy)
        thumbClient.cx -= barSize.cx;
    ScrollToDevicePosition(moveTo);

    ShowScrollBar(SB_HORZ, needed.cx != 0);
    if (needed.cx) {
        SCROLLINFO info{};
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        info.nMax = m_totalDevice.cx - 1;
        info.nPage = static_cast<UINT>(thumbClient.cx);
        SetScrollInfo(SB_HORZ, &info, true);
    }
    ShowScrollBar(SB_VERT, needed.cy != 0);
    if (needed.cy) {
        SCROLLINFO info{};
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        info.nMax = m_totalDevice.cy - 1;
        info.nPage = static_cast<UINT>(thumbClient.cy);
        SetScrollInfo(SB_VERT, &info, true);
    }
    m_insideUpdate = 0;
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    CPoint position(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
    if (m_centerContent) {
        RECT client{};
        GetClientRect(m_window, &client);
        if (m_totalDevice.cx < client.right)
            position.x = (client.right - m_totalDevice.cx) / -2;
        if (m_totalDevice.cy < client.bottom)
            position.y = (client.bottom - m_totalDevice.cy) / -2;
    }
    return position;
}

CPoint CScrollView::GetScrollPosition() const
{
    CPoint position = GetDeviceScrollPosition();
    if (m_mapMode != MM_TEXT && m_mapMode != 0) {
        CClientDC screen(nullptr);
        if (screen) {
            const int saved = ::SaveDC(screen);
            ::SetMapMode(screen, m_mapMode);
            ::DPtoLP(screen, &position, 1);
            ::RestoreDC(screen, saved);
        }
    }
    return position;
}

void CScrollView::ScrollToPosition(POINT position)
{
    CPoint device(position.x, position.y);
    if (m_mapMode != MM_TEXT && m_mapMode != 0) {
        CClientDC screen(nullptr);
        if (screen) {
            const int saved = ::SaveDC(screen);
            ::SetMapMode(screen, m_mapMode);
            ::LPtoDP(screen, &device, 1);
            ::RestoreDC(screen, saved);
        }
    }
    device.x = ClampScrollValue(device.x, 0, std::max(0, GetScrollLimit(SB_HORZ)));
    device.y = ClampScrollValue(device.y, 0, std::max(0, GetScrollLimit(SB_VERT)));
    ScrollToDevicePosition(device);
}

void CScrollView::ScrollToDevicePosition(POINT position)
{
    SetScrollPos(SB_HORZ, position.x, true);
    SetScrollPos(SB_VERT, position.y, true);
    OnScrolled();
}

int CScrollView::ScrollBy(SIZE offset, int doScroll)
{
    const DWORD style = GetStyle();
    if (!(style & WS_HSCROLL))
        offset.cx = 0;
    if (!(style & WS_VSCROLL))
        offset.cy = 0;
    const int oldX = GetScrollPos(SB_HORZ);
    const int oldY = GetScrollPos(SB_VERT);
    const int newX =
        ClampScrollValue(static_cast<long long>(oldX) + offset.cx, 0, std::max(0, GetScrollLimit(SB_HORZ)));
    const int newY =
        ClampScrollValue(static_cast<long long>(oldY) + offset.cy, 0, std::max(0, GetScrollLimit(SB_VERT)));
    if (newX == oldX && newY == oldY)
        return 0;
    if (!doScroll)
        return 1;
    ScrollWindow(oldX - newX, oldY - newY);
    if (newX != oldX)
        SetScrollPos(SB_HORZ, newX, true);
    if (newY != oldY)
        SetScrollPos(SB_VERT, newY, true);
    OnScrolled();
    return 1;
}

int CScrollView::OnScrollBy(SIZE offset, int doScroll)
{
    const int moved = ScrollBy(offset, doScroll);
    if (moved && doScroll)
        UpdateWindow(m_window);
    return moved;
}

int CScrollView::OnScroll(UINT code, int position, int doScroll)
{
    const int x = GetScrollPos(SB_HORZ);
    const int y = GetScrollPos(SB_VERT);
    const UINT horizontal = code & 0xFF;
    const UINT vertical = (code >> 8) & 0xFF;
    const int newX = horizontal <= SB_BOTTOM
                         ? RequestedScrollPosition(horizontal, x, m_lineDevice.cx, m_pageDevice.cx, position)
                         : x;
    const int newY = vertical <= SB_BOTTOM
                         ? RequestedScrollPosition(vertical, y, m_lineDevice.cy, m_pageDevice.cy, position)
                         : y;
    const int moved = ScrollBy(SIZE{newX - x, newY - y}, doScroll);
    if (moved && doScroll)
        UpdateWindow(m_window);
    return moved;
}

int CScrollView::GetScrollTrackPos(int bar)
{
    return GetScrollTrackPosition(*this, bar);
}

int CScrollView::OnMouseWheel(UINT keys, short delta, POINT point)
{
    if (keys & (MK_SHIFT | MK_CONTROL))
        return 0;
    return DoMouseWheel(keys, delta, point);
}

int CScrollView::DoMouseWheel(UINT, short delta, POINT)
{
    const DWORD style = GetStyle();
    if (!(style & (WS_VSCROLL | WS_HSCROLL)))
        return 0;
    const int lines = GetWheelScrollLines();
    const bool vertical = (style & WS_VSCROLL) != 0;
    const int page = vertical ? m_pageDevice.cy : m_pageDevice.cx;
    const int line = vertical ? m_lineDevice.cy : m_lineDevice.cx;
    int offset;
    if (lines == -1) { // WHEEL_PAGESCROLL, which the header gives as unsigned
        offset = delta <= 0 ? page : -page;
    } else {
        // Rounded to the nearest notch count, halves away from zero; what a
        // partial notch leaves over is not carried to the next one.
        const int notches = MulDiv(-delta, lines, WHEEL_DELTA);
        offset = ClampScrollValue(static_cast<long long>(notches) * line, -page, page);
    }
    const int moved = ScrollBy(vertical ? SIZE{0, offset} : SIZE{offset, 0}, 1);
    if (moved)
        UpdateWindow(m_window);
    return moved;
}

void CScrollView::OnPrepareDC(HDC dc)
{
    if (m_mapMode == 0)
        return;
    ::SetMapMode(dc, m_mapMode);
    const CPoint position = GetDeviceScrollPosition();
    ::SetViewportOrgEx(dc, -position.x, -position.y, nullptr);
}

int CScrollView::OnGesture(HGESTUREINFO handle)
{
    return m_pan.Dispatch(
        handle, [this](const GESTUREINFO& info) { OnGestureBegin(info); },
        [this](const GESTUREINFO& info) { OnGestureEnd(info); },
        [this](const GESTUREINFO& info) { return OnPan(info); });
}

int CScrollView::OnPan(const GESTUREINFO& info)
{
    const CPoint location(info.ptsLocation.x, info.ptsLocation.y);
    if (info.dwFlags & GF_BEGIN) {
        m_pan.Begin(location, m_window, UsePanningFeedback(info));
        OnPanBegin(location);
        return 1;
    }
    const SIZE offset = m_pan.Move(info, m_window);
    if (info.dwFlags & GF_END)
        OnPanEnd(location);
    OnPanBy(offset, 1);
    if (m_pan.HasFeedback())
        UpdatePanFeedback(m_pan.GetDistance(), (info.dwFlags & GF_INERTIA) != 0);
    return 1;
}

int CScrollView::GetPanBoundaryState(CSize& state) const
{
    const DWORD style = GetStyle();
    auto edge = [&](int bar, DWORD barStyle) {
        if (!(style & barStyle))
            return 0;
        const int position = GetScrollPos(bar);
        if (position <= 0)
            return -1;
        return position >= GetScrollLimit(bar) ? 1 : 0;
    };
    state = CSize(edge(SB_HORZ, WS_HSCROLL), edge(SB_VERT, WS_VSCROLL));
    return 1;
}

int CScrollView::UpdatePanFeedback(SIZE distance, BOOL inertia)
{
    CSize state(0, 0);
    GetPanBoundaryState(state);
    const LONG x = state.cx != 0 ? distance.cx : 0;
    const LONG y = state.cy != 0 ? distance.cy : 0;
    if (x == 0 && y == 0)
        return 0;
    TryUpdatePanningFeedback(m_window, x, y, inertia);
    return 1;
}

LRESULT CScrollView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL: {
        const UINT request = LOBYTE(LOWORD(wParam));
        const int position =
            request == SB_THUMBPOSITION || request == SB_THUMBTRACK ? GetScrollTrackPos(SB_HORZ) : 0;
        OnScroll(MAKEWORD(request, 0xFF), position, 1);
        break;
    }
    case WM_VSCROLL: {
        const UINT request = LOBYTE(LOWORD(wParam));
        const int position =
            request == SB_THUMBPOSITION || request == SB_THUMBTRACK ? GetScrollTrackPos(SB_VERT) : 0;
        OnScroll(MAKEWORD(0xFF, request), position, 1);
        break;
    }
    case WM_GESTURE: {
        HGESTUREINFO handle = reinterpret_cast<HGESTUREINFO>(lParam);
        if (OnGesture(handle)) {
            TryCloseGestureInfoHandle(handle);
            return 0;
        }
        break;
    }
    case WM_MOUSEWHEEL: {
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point);
        return 0;
    }
    }
    return CPrintableView::HandleMessage(message, wParam, lParam);
}
