#include "base/core/Platform.h"

#include "mainwindow/splitter/SplitterEx.h"

#include "controls/visual/VisualManager.h"

CSplitterEx::~CSplitterEx()
{
    StopWatchingTheme();
}

LRESULT CSplitterEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CSplitter::HandleMessage(message, wParam, lParam);
        if (result < 0)
            return result;
        return OnCreate(lParam);
    }
    case WM_DESTROY:
        // The manager outlives the window but not necessarily this object's
        // next use; a destroyed splitter has nothing to repaint.
        StopWatchingTheme();
        break;
    }
    return CSplitter::HandleMessage(message, wParam, lParam);
}

int CSplitterEx::OnCreate(LPARAM)
{
    CVisualManager* manager = GetVisualManager();
    if (manager != nullptr && m_watched == nullptr) {
        if (manager->AddThemeObserver(this, nullptr, 0))
            m_watched = manager;
        manager->LoadSplitterImages();
    }
    return 0;
}

void CSplitterEx::StopWatchingTheme()
{
    if (m_watched != nullptr) {
        m_watched->RemoveThemeObserver(this);
        m_watched = nullptr;
    }
}

void CSplitterEx::DrawBar(HDC dc, int side, const RECT& rect)
{
    CVisualManager* manager = m_watched != nullptr ? m_watched : GetVisualManager();
    const bool skinned = manager != nullptr && manager->IsSkinned() != 0;
    if (!skinned || manager->DrawSplitterBackground(dc, rect) == 0)
        FillRect(dc, &rect, GetSysColorBrush(COLOR_3DFACE));
    if (manager == nullptr)
        return;
    RECT grip{};
    if (!GetGripRect(side, grip))
        return;
    const bool columns = side == kLeft || side == kRight;
    const int state = GetPressedItem() == side ? 2 : (GetHotItem() == side ? 1 : 0);
    manager->DrawSplitterGripper(dc, grip, columns, state);
    const int arrow = IsPaneCollapsed(side) ? OppositeSide(side) : side;
    const SIZE size = manager->GetSplitterArrowSize(arrow);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    RECT box{grip.left, grip.top, grip.left + size.cx, grip.top + size.cy};
    OffsetRect(&box, ((grip.right - grip.left) - size.cx) / 2, ((grip.bottom - grip.top) - size.cy) / 2);
    manager->DrawSplitterArrow(dc, box, arrow);
}

void CSplitterEx::OnThemeChanged(int)
{
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

int CSplitterEx::HitTestSideIn(const RECT& client, POINT point)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int thirdX = width / 3;
    const int thirdY = height / 3;
    const int x = point.x - client.left;
    const int y = point.y - client.top;
    const int column = x < thirdX ? 0 : (x > 2 * thirdX ? 2 : 1);
    const int row = y < thirdY ? 0 : (y > 2 * thirdY ? 2 : 1);
    if (row == 0 && column == 1)
        return kTop;
    if (row == 1 && column == 0)
        return kLeft;
    if (row == 1 && column == 2)
        return kRight;
    if (row == 2 && column == 1)
        return kBottom;
    return 4;
}

int CSplitterEx::HitTestSide(POINT point) const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    return HitTestSideIn(client, point);
}

int CSplitterEx::GetPaneLayout(int side, bool& collapsed) const
{
    collapsed = IsPaneCollapsed(side);
    return GetPaneSize(side);
}

void CSplitterEx::SetPaneLayout(int side, int size, bool collapsed)
{
    SetPaneSize(side, size < 1 ? 200 : size, collapsed);
}

bool CSplitterEx::MoveSidePane(int& side, int to)
{
    if (to < kLeft || to > kBottom)
        return false;
    if (to != side) {
        SwapPanes(side, to);
        side = to;
        Relayout();
    }
    return true;
}
