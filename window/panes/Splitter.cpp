#include "base/core/Platform.h"

#include "window/panes/Splitter.h"

#include <algorithm>

namespace {

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool IsVerticalBar(int side)
{
    return side == CSplitter::kLeft || side == CSplitter::kRight;
}

int Opposite(int side)
{
    return (side + 2) % 4;
}

bool ValidSide(int side)
{
    return side >= 0 && side < 4;
}

void LayoutPane(int side, RECT& remaining, const CWindow* centre, CSplitter::Pane& pane, int barWidth)
{
    if (pane.window == nullptr) {
        pane.pane.SetRectEmpty();
        pane.bar.SetRectEmpty();
        return;
    }
    if (centre == nullptr) {
        pane.pane = remaining;
        pane.bar.SetRectEmpty();
        remaining = RECT{remaining.left, remaining.top, remaining.left, remaining.top};
        return;
    }
    const bool horizontal = IsVerticalBar(side);
    const int available = horizontal ? remaining.right - remaining.left : remaining.bottom - remaining.top;
    int extent = pane.size;
    if ((pane.flags & CSplitter::kCollapsible) && (pane.flags & CSplitter::kCollapsed))
        extent = (pane.flags & CSplitter::kFillsWhenCollapsed) ? available : 0;
    extent = std::max(0, std::min(extent, available - barWidth));
    const int bar = std::min(barWidth, std::max(0, available - extent));
    pane.pane = remaining;
    pane.bar = remaining;
    switch (side) {
    case CSplitter::kLeft:
        pane.pane.right = remaining.left + extent;
        pane.bar.left = pane.pane.right;
        pane.bar.right = pane.bar.left + bar;
        remaining.left = pane.bar.right;
        break;
    case CSplitter::kRight:
        pane.pane.left = remaining.right - extent;
        pane.bar.right = pane.pane.left;
        pane.bar.left = pane.bar.right - bar;
        remaining.right = pane.bar.left;
        break;
    case CSplitter::kTop:
        pane.pane.bottom = remaining.top + extent;
        pane.bar.top = pane.pane.bottom;
        pane.bar.bottom = pane.bar.top + bar;
        remaining.top = pane.bar.bottom;
        break;
    default:
        pane.pane.top = remaining.bottom - extent;
        pane.bar.bottom = pane.pane.top;
        pane.bar.top = pane.bar.bottom - bar;
        remaining.bottom = pane.bar.top;
        break;
    }
}

bool FirstGoesSecond(const CSplitter::Pane& pane)
{
    return (pane.flags & CSplitter::kCollapsible) && (pane.flags & CSplitter::kFillsWhenCollapsed);
}

void PlacePane(CWindow* window, const RECT& rect)
{
    if (window != nullptr && window->GetHandle() != nullptr)
        ::SetWindowPos(window->GetHandle(), nullptr, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

CSplitter::~CSplitter()
{
    ReleaseTracking();
}

void CSplitter::LayoutPanes(RECT& rect, const CWindow* centre, Pane* panes, int barWidth)
{
    if (FirstGoesSecond(panes[kLeft])) {
        LayoutPane(kRight, rect, centre, panes[kRight], barWidth);
        LayoutPane(kLeft, rect, centre, panes[kLeft], barWidth);
    } else {
        LayoutPane(kLeft, rect, centre, panes[kLeft], barWidth);
        LayoutPane(kRight, rect, centre, panes[kRight], barWidth);
    }
    if (FirstGoesSecond(panes[kTop])) {
        LayoutPane(kBottom, rect, centre, panes[kBottom], barWidth);
        LayoutPane(kTop, rect, centre, panes[kTop], barWidth);
    } else {
        LayoutPane(kTop, rect, centre, panes[kTop], barWidth);
        LayoutPane(kBottom, rect, centre, panes[kBottom], barWidth);
    }
}

void CSplitter::ComputeLayout()
{
    RECT client{};
    GetClientRect(m_window, &client);
    LayoutPanes(client, m_center, m_panes, m_barWidth);
    m_centerRect = client;
}

LRESULT CSplitter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        Relayout();
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_window, &paint);
        if (dc != nullptr)
            OnDraw(dc);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE: {
        const POINT point = PointFrom(lParam);
        if (m_mouseMode == kDraggingBar) {
            MoveBarDrag(point);
        } else if (m_mouseMode == kIdle) {
            const int side = HitTest(point);
            if (side != -1)
                UpdateCursor(side, point);
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        const POINT point = PointFrom(lParam);
        const int side = HitTest(point);
        if (side != -1 && m_mouseMode == kIdle) {
            UpdateCursor(side, point);
            RECT grip{};
            GetGripRect(side, grip);
            if (IsPaneCollapsible(side) && PtInRect(&grip, point)) {
                m_trackedSide = side;
                m_mouseMode = kPressingGrip;
            } else if (IsPaneResizable(side)) {
                BeginBarDrag(side, point);
            }
        }
        break;
    }
    case WM_LBUTTONUP: {
        const POINT point = PointFrom(lParam);
        if (m_mouseMode == kDraggingBar)
            EndBarDrag(point);
        else if (m_mouseMode == kPressingGrip)
            EndGripClick(point);
        break;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_window) {
            if (m_mouseMode == kDraggingBar)
                CancelBarDrag();
            else if (m_mouseMode == kPressingGrip)
                m_mouseMode = kIdle;
        }
        break;
    case WM_CANCELMODE:
        if (m_mouseMode == kDraggingBar)
            CancelBarDrag();
        else if (m_mouseMode == kPressingGrip)
            m_mouseMode = kIdle;
        break;
    case WM_DESTROY:
        if (m_mouseMode == kDraggingBar)
            CancelBarDrag();
        break;
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}

void CSplitter::OnSize(WPARAM, LPARAM)
{
    PlacePane(m_center, m_centerRect);
    for (const Pane& pane : m_panes)
        PlacePane(pane.window, pane.pane);
}

int CSplitter::HasVisiblePanes()
{
    if (m_center != nullptr)
        return 1;
    for (const Pane& pane : m_panes) {
        if (pane.window != nullptr)
            return 1;
    }
    return 0;
}

int CSplitter::GetGripRect(int side, RECT& rect)
{
    if (!ValidSide(side))
        return 0;
    const Pane& pane = m_panes[side];
    rect = pane.bar;
    if (IsPaneCollapsed(side))
        return 1;
    const bool vertical = IsVerticalBar(side);
    const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    if (length > 50) {
        const int start = (length - 50) / 2;
        if (vertical) {
            rect.top += start;
            rect.bottom = rect.top + 50;
        } else {
            rect.left += start;
            rect.right = rect.left + 50;
        }
    }
    return 1;
}

HCURSOR CSplitter::GetGripCursor()
{
    if (m_gripCursor)
        return m_gripCursor.Get();
    return LoadCursorW(nullptr, IDC_HAND);
}

HCURSOR CSplitter::GetSplitCursor(int side)
{
    return LoadCursorW(nullptr, IsVerticalBar(side) ? IDC_SIZEWE : IDC_SIZENS);
}

void CSplitter::OnDraw(HDC dc)
{
    for (int side = 0; side < 4; ++side) {
        if (m_panes[side].window != nullptr)
            DrawBar(dc, side, m_panes[side].bar);
    }
}

void CSplitter::DrawBar(HDC dc, int side, const RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
}

int CSplitter::HitTest(POINT point)
{
    for (int side = 0; side < 4; ++side) {
        if (m_panes[side].window != nullptr && m_panes[side].bar.PtInRect(point))
            return side;
    }
    return -1;
}

int CSplitter::CreateSplitter(CWindow* parent)
{
    m_owner = parent;
    HWND parentWindow = parent != nullptr ? parent->GetHandle() : nullptr;
    if (!Create(L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parentWindow, nullptr, nullptr))
        return 0;
    UpdateWindow(m_window);
    ShowWindow(SW_SHOW);
    return 1;
}

int CSplitter::AttachWindow(CWindow* window)
{
    if (window == nullptr || window->GetHandle() == nullptr)
        return 0;
    ::SetParent(window->GetHandle(), m_window);
    return 1;
}

int CSplitter::SetCenterWindow(CWindow* window)
{
    m_center = window;
    Relayout();
    return 1;
}

int CSplitter::SetPane(int side, CWindow* window)
{
    if (!ValidSide(side))
        return 0;
    m_panes[side].window = window;
    Relayout();
    return 1;
}

int CSplitter::SetCenterAndPane(CWindow* centre, int side, CWindow* window)
{
    if (!ValidSide(side))
        return 0;
    m_center = centre;
    m_panes[side].window = window;
    Relayout();
    return 1;
}

int CSplitter::SetWindows(CWindow* centre, CWindow* left, CWindow* top, CWindow* right, CWindow* bottom)
{
    m_center = centre;
    m_panes[kLeft].window = left;
    m_panes[kTop].window = top;
    m_panes[kRight].window = right;
    m_panes[kBottom].window = bottom;
    Relayout();
    return 1;
}

CWindow* CSplitter::GetPane(int side) const
{
    return ValidSide(side) ? m_panes[side].window : nullptr;
}

CRect CSplitter::GetPaneRect(int side) const
{
    return ValidSide(side) ? m_panes[side].pane : CRect(0, 0, 0, 0);
}

CRect CSplitter::GetBarRect(int side) const
{
    return ValidSide(side) ? m_panes[side].bar : CRect(0, 0, 0, 0);
}

int CSplitter::GetPaneSize(int side) const
{
    return ValidSide(side) ? m_panes[side].size : 0;
}

int CSplitter::FindPane(const CWindow* window) const
{
    if (window == nullptr)
        return -1;
    for (int side = 0; side < 4; ++side) {
        if (m_panes[side].window == window)
            return side;
    }
    return -1;
}

void CSplitter::SetPaneSize(int side, int size, bool collapsed)
{
    if (!ValidSide(side))
        return;
    Pane& pane = m_panes[side];
    if (pane.size == size && IsPaneCollapsed(side) == collapsed)
        return;
    pane.size = size;
    pane.flags = collapsed ? (pane.flags | kCollapsed) : (pane.flags & ~kCollapsed);
    if (m_window != nullptr)
        Relayout();
}

void CSplitter::ResizePane(int side, int size)
{
    if (!ValidSide(side) || m_panes[side].size == size)
        return;
    m_panes[side].size = size;
    if (m_window != nullptr)
        Relayout();
}

void CSplitter::SetPaneFlag(int side, int flag, bool on)
{
    if (!ValidSide(side))
        return;
    const int flags = on ? (m_panes[side].flags | flag) : (m_panes[side].flags & ~flag);
    if (flags == m_panes[side].flags)
        return;
    m_panes[side].flags = flags;
    if (m_window != nullptr)
        Relayout();
}

bool CSplitter::HasFlag(int side, int flag) const
{
    return ValidSide(side) && (m_panes[side].flags & flag) != 0;
}

void CSplitter::SwapPanes(int side, int other)
{
    if (!ValidSide(side) || !ValidSide(other) || side == other)
        return;
    std::swap(m_panes[side], m_panes[other]);
    Relayout();
}

int CSplitter::HasBarOnSide(const CWindow* window, int side) const
{
    if (window == nullptr || !ValidSide(side))
        return 0;
    if (window == m_center)
        return m_panes[side].window != nullptr ? 1 : 0;
    const int paneSide = FindPane(window);
    if (paneSide == -1)
        return 0;
    return m_center != nullptr && side == Opposite(paneSide) ? 1 : 0;
}

int CSplitter::PreviewDock(CWindow* window, int side, RECT& centre, RECT& pane) const
{
    if (!ValidSide(side))
        return 0;
    Pane panes[4] = {m_panes[0], m_panes[1], m_panes[2], m_panes[3]};
    const int current = FindPane(window);
    if (current != -1 && current != side) {
        panes[side] = panes[current];
        panes[current] = Pane{};
    } else {
        panes[side].window = window;
    }
    const CWindow* centreWindow = m_center != nullptr ? m_center : window;
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    LayoutPanes(client, centreWindow, panes, m_barWidth);
    centre = client;
    pane = panes[side].pane;
    return 1;
}

void CSplitter::Relayout()
{
    if (m_window == nullptr)
        return;
    ComputeLayout();
    OnSize(0, 0);
    InvalidateRect(m_window, nullptr, TRUE);
}

void CSplitter::InvalidateBar(int side)
{
    if (m_window != nullptr && ValidSide(side))
        InvalidateRect(m_window, &m_panes[side].bar, TRUE);
}

void CSplitter::InvalidateWindows()
{
    if (m_center != nullptr && m_center->GetHandle() != nullptr)
        InvalidateRect(m_center->GetHandle(), nullptr, TRUE);
    for (const Pane& pane : m_panes) {
        if (pane.window != nullptr && pane.window->GetHandle() != nullptr)
            InvalidateRect(pane.window->GetHandle(), nullptr, TRUE);
    }
}

void CSplitter::UpdateCursor(int side, POINT point)
{
    if (!ValidSide(side))
        return;
    HCURSOR cursor = nullptr;
    const bool collapsible = IsPaneCollapsible(side);
    const bool resizable = IsPaneResizable(side);
    if (collapsible && IsPaneCollapsed(side)) {
        cursor = GetGripCursor();
    } else if (collapsible) {
        RECT grip{};
        GetGripRect(side, grip);
        if (!resizable || PtInRect(&grip, point))
            cursor = GetGripCursor();
        else
            cursor = GetSplitCursor(side);
    } else if (resizable) {
        cursor = GetSplitCursor(side);
    }
    if (cursor != nullptr)
        SetCursor(cursor);
}

int CSplitter::ClampTrackingPos(int side, POINT point) const
{
    RECT client{};
    GetClientRect(m_window, &client);
    const int half = m_barWidth / 2;
    switch (side) {
    case kLeft:
        return std::clamp(static_cast<int>(point.x), static_cast<int>(client.left + half),
                          std::max(static_cast<int>(client.left + half), static_cast<int>(client.right)));
    case kTop:
        return std::clamp(static_cast<int>(point.y), static_cast<int>(client.top + half),
                          std::max(static_cast<int>(client.top + half), static_cast<int>(client.bottom)));
    case kRight:
        return std::clamp(static_cast<int>(point.x), static_cast<int>(client.left),
                          std::max(static_cast<int>(client.left), static_cast<int>(client.right - half)));
    default:
        return std::clamp(static_cast<int>(point.y), static_cast<int>(client.top),
                          std::max(static_cast<int>(client.top), static_cast<int>(client.bottom - half)));
    }
}

void CSplitter::DrawTrackLine(int position)
{
    if (m_trackingDC == nullptr)
        return;
    const RECT& bar = m_panes[m_trackedSide].bar;
    POINT origin;
    int width, height;
    if (IsVerticalBar(m_trackedSide)) {
        origin = POINT{position - 2, 1};
        width = 4;
        height = bar.bottom - 2;
    } else {
        origin = POINT{1, position - 2};
        width = bar.right - 2;
        height = 4;
    }
    ::ClientToScreen(m_window, &origin);
    static const WORD kChecker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CGdiObject<HBITMAP> pattern(CreateBitmap(8, 8, 1, 1, kChecker));
    CGdiObject<HBRUSH> brush(CreatePatternBrush(pattern));
    if (!brush)
        return;
    SetBrushOrgEx(m_trackingDC, origin.x, origin.y, nullptr);
    CSelectedObject selected(m_trackingDC, brush.Get());
    PatBlt(m_trackingDC, origin.x, origin.y, width, height, PATINVERT);
}

void CSplitter::BeginBarDrag(int side, POINT point)
{
    m_trackedSide = side;
    m_mouseMode = kDraggingBar;
    m_trackingPos = ClampTrackingPos(side, point);
    m_trackingWindow = GetDesktopWindow();
    if (LockWindowUpdate(m_trackingWindow)) {
        m_trackingDC = GetDCEx(m_trackingWindow, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
        if (m_trackingDC == nullptr)
            LockWindowUpdate(nullptr);
    }
    if (m_trackingDC == nullptr)
        m_trackingWindow = nullptr;
    DrawTrackLine(m_trackingPos);
}

void CSplitter::MoveBarDrag(POINT point)
{
    const int position = ClampTrackingPos(m_trackedSide, point);
    if (position == m_trackingPos)
        return;
    DrawTrackLine(m_trackingPos);
    m_trackingPos = position;
    DrawTrackLine(m_trackingPos);
}

void CSplitter::ReleaseTracking()
{
    if (m_trackingDC != nullptr) {
        ReleaseDC(m_trackingWindow, m_trackingDC);
        LockWindowUpdate(nullptr);
    }
    m_trackingDC = nullptr;
    m_trackingWindow = nullptr;
}

void CSplitter::EndBarDrag(POINT point)
{
    RECT client{};
    GetClientRect(m_window, &client);
    const int half = m_barWidth / 2;
    const int side = m_trackedSide;
    const bool vertical = IsVerticalBar(side);
    const int coordinate = vertical ? point.x : point.y;
    const int limit = vertical ? client.right : client.bottom;
    const int edge = std::clamp(side == kLeft || side == kTop ? coordinate - half : coordinate + half, 0,
                                std::max(0, limit));
    DrawTrackLine(m_trackingPos);
    ReleaseTracking();
    m_mouseMode = kIdle;
    m_panes[side].size = side == kLeft || side == kTop ? edge : limit - edge;
    Relayout();
}

void CSplitter::CancelBarDrag()
{
    DrawTrackLine(m_trackingPos);
    ReleaseTracking();
    m_mouseMode = kIdle;
}

void CSplitter::EndGripClick(POINT point)
{
    m_mouseMode = kIdle;
    if (m_panes[m_trackedSide].bar.PtInRect(point))
        ToggleCollapsed(m_trackedSide);
}
