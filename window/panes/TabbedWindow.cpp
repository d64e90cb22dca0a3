#include "base/core/Platform.h"

#include "window/panes/TabbedWindow.h"

#include "base/graphics/GdiOwners.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

#include <algorithm>
#include <new>

namespace {

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

} // namespace

CTabbedWindow::CTabbedWindow()
{
    m_paintBuffer.Init(false);
}

CTabbedWindow::~CTabbedWindow() = default;

const CTabbedWindow::Tab* CTabbedWindow::GetTab(int index) const
{
    return ValidIndex(index) ? m_tabs[index].get() : nullptr;
}

RECT CTabbedWindow::GetTabArea() const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    RECT area = client;
    area.right = client.right - m_margin;
    area.left = std::min(static_cast<int>(m_margin), static_cast<int>(area.right));
    return area;
}

int CTabbedWindow::MeasureTabs(const RECT& area, int& fit)
{
    CClientDC dc(m_window);
    CSelectedObject font(dc, GetTabFont());
    int x = area.left;
    fit = 1;
    for (int i = 0; i < GetTabCount(); ++i) {
        Tab& tab = *m_tabs[i];
        RECT& rect = tab.rect;
        rect.left = x + 1;
        if (!tab.text.IsEmpty()) {
            SIZE extent{0, 0};
            GetTextExtentPoint32W(dc, tab.text.GetText(), static_cast<int>(tab.text.GetLength()), &extent);
            rect.right = rect.left + 3 * m_margin + m_imageSize.cx + extent.cx;
        } else {
            rect.right = rect.left + 2 * m_margin + m_imageSize.cx;
        }
        rect.top = area.top + m_topOffset;
        rect.bottom = area.bottom;
        x = rect.right;
        if (rect.right < area.right)
            fit = i + 1;
    }
    return x;
}

void CTabbedWindow::ExpandVisibleRange(const RECT& area, int& first, int& last)
{
    const int count = GetTabCount();
    int room = Width(area) - kArrowWidth;
    for (int i = first; i <= last; ++i)
        room -= Width(m_tabs[i]->rect) + 1;
    bool leftOpen = true, rightOpen = true;
    while (room > 0 && (leftOpen || rightOpen)) {
        if (leftOpen) {
            if (first > 0 && Width(m_tabs[first - 1]->rect) <= room) {
                --first;
                room -= Width(m_tabs[first]->rect);
            } else {
                leftOpen = false;
            }
        }
        if (rightOpen) {
            if (last < count - 1 && Width(m_tabs[last + 1]->rect) <= room) {
                ++last;
                room -= Width(m_tabs[last]->rect);
            } else {
                rightOpen = false;
            }
        }
    }
    RECT rect = area;
    if (first > 0)
        rect.left += kArrowWidth;
    if (last < count - 1)
        rect.right -= kArrowWidth;
    DistributeTabWidths(rect, first, last);
}

void CTabbedWindow::DistributeTabWidths(const RECT& rect, int first, int last)
{
    int x = rect.left;
    for (int i = first; i <= last; ++i) {
        RECT& tab = m_tabs[i]->rect;
        const int width = Width(tab);
        tab.left = x + 1;
        tab.right = tab.left + width;
        x = tab.right;
    }
    if (x <= rect.right)
        return;
    const unsigned n = static_cast<unsigned>(last - first + 1);
    // Unsigned on purpose: a strip narrower than its margin shares nothing
    // and every tab keeps its width.
    const unsigned share = static_cast<unsigned>(Width(rect) - m_margin) / n;
    unsigned pool = 0, wider = 0;
    for (int i = first; i <= last; ++i) {
        const unsigned width = static_cast<unsigned>(Width(m_tabs[i]->rect));
        if (width <= share)
            pool += share - width;
        else
            ++wider;
    }
    const unsigned enlarged = pool > 0 && wider > 0 ? share + pool / wider : share;
    x = rect.left;
    for (int i = first; i <= last; ++i) {
        RECT& tab = m_tabs[i]->rect;
        const unsigned width = static_cast<unsigned>(Width(tab));
        tab.left = x + 1;
        tab.right = tab.left + static_cast<int>(width > share ? enlarged : width);
        tab.top = rect.top + m_topOffset;
        tab.bottom = rect.bottom;
        x = tab.right;
    }
}

void CTabbedWindow::OnSize(WPARAM, LPARAM)
{
    const int count = GetTabCount();
    m_first = 0;
    m_last = count - 1;
    const RECT area = GetTabArea();
    if (count == 0 || IsRectEmpty(&area))
        return;
    m_leftArrow = nullptr;
    m_rightArrow = nullptr;
    int fit = 1;
    const int total = MeasureTabs(area, fit);
    if (total > area.right) {
        int n = std::min(count, std::max(fit, 2));
        int s = count - n;
        for (;;) {
            const int c = m_current;
            if (c < n) {
                m_first = 0;
                m_last = n - 1;
            } else if (c >= s) {
                m_first = s;
                m_last = count - 1;
            } else {
                m_first = m_last = c;
            }
            ExpandVisibleRange(area, m_first, m_last);
            bool wideEnough = true;
            for (int i = m_first; i <= m_last; ++i)
                wideEnough = wideEnough && Width(m_tabs[i]->rect) >= m_imageSize.cx + 2 * m_margin;
            if (n <= 1 || wideEnough)
                break;
            --n;
            ++s;
            MeasureTabs(area, fit);
        }
        if (m_first > 0) {
            m_leftArrowRecord.rect =
                RECT{area.left, area.top + m_topOffset, area.left + kArrowWidth, area.bottom};
            m_leftArrow = &m_leftArrowRecord;
        }
        if (m_last < count - 1) {
            const int right = m_tabs[m_last]->rect.right;
            m_rightArrowRecord.rect =
                RECT{right + 1, area.top + m_topOffset, right + 1 + kArrowWidth, area.bottom};
            m_rightArrow = &m_rightArrowRecord;
        }
    }
    InvalidateRect(m_window, nullptr, TRUE);
    UpdateWindow(m_window);
}

int CTabbedWindow::InsertTab(int index, int image, const CString& text, bool enabled, int data)
{
    index = std::clamp(index, 0, GetTabCount());
    std::unique_ptr<Tab> tab(new (std::nothrow) Tab);
    if (!tab)
        return -1;
    tab->image = image;
    tab->text = text;
    tab->enabled = enabled ? 1 : 0;
    tab->data = data;
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    OnSize(0, 0);
    return index;
}

int CTabbedWindow::RemoveTab(int index)
{
    if (!ValidIndex(index))
        return 0;
    m_tabs.erase(m_tabs.begin() + index);
    OnSize(0, 0);
    return 1;
}

int CTabbedWindow::GetTabData(int index) const
{
    return ValidIndex(index) ? m_tabs[index]->data : 0;
}

int CTabbedWindow::SetTabData(int index, int value)
{
    if (!ValidIndex(index))
        return 0;
    m_tabs[index]->data = value;
    return 1;
}

int CTabbedWindow::SetTabText(int index, const CString& text)
{
    if (!ValidIndex(index))
        return 0;
    m_tabs[index]->text = text;
    OnSize(0, 0);
    return 1;
}

int CTabbedWindow::EnableTab(int index, bool enabled)
{
    if (!ValidIndex(index))
        return 0;
    const int flag = enabled ? 1 : 0;
    if (m_tabs[index]->enabled != flag) {
        m_tabs[index]->enabled = flag;
        if (m_window != nullptr) {
            InvalidateRect(m_window, nullptr, TRUE);
            UpdateWindow(m_window);
        }
    }
    return 1;
}

int CTabbedWindow::GetTabBounds(int index, RECT& rect) const
{
    if (!ValidIndex(index))
        return 0;
    if (index < m_first)
        rect = m_leftArrowRecord.rect;
    else if (index > m_last)
        rect = m_rightArrowRecord.rect;
    else
        rect = m_tabs[index]->rect;
    return 1;
}

void CTabbedWindow::InvalidateTab(int index)
{
    RECT rect{};
    if (m_window != nullptr && GetTabBounds(index, rect))
        InvalidateRect(m_window, &rect, TRUE);
}

int CTabbedWindow::SelectTab(int index)
{
    if (!ValidIndex(index))
        return -1;
    if (index == m_current)
        return index;
    if (!m_tabs[index]->enabled)
        return -1;
    const int old = m_current;
    if (m_observer != nullptr && !m_observer->OnTabChanging(old, index))
        return -1;
    m_current = index;
    if (m_observer != nullptr)
        m_observer->OnTabChanged(old, index);
    if (!IsTabVisible(index))
        OnSize(0, 0);
    if (m_window != nullptr) {
        InvalidateRect(m_window, nullptr, TRUE);
        UpdateWindow(m_window);
    }
    return index;
}

int CTabbedWindow::SetImageLists(HIMAGELIST normal, HIMAGELIST disabled, SIZE imageSize)
{
    // The owner keeps the lists it handed over before.
    if (normal != nullptr) {
        m_normalImages.Detach();
        m_normalImages.Attach(normal);
    }
    if (disabled != nullptr) {
        m_disabledImages.Detach();
        m_disabledImages.Attach(disabled);
    }
    m_imageSize = imageSize;
    if (imageSize.cx < 24) {
        m_margin = 4;
        m_topOffset = 2;
    } else {
        m_margin = 6;
        m_topOffset = 4;
    }
    m_lineHeight = GetGuiFontLineHeight();
    return 1;
}

int CTabbedWindow::GetPreferredHeight() const
{
    return GetCaptionHeightFor(m_imageSize.cy);
}

HFONT CTabbedWindow::GetTabFont()
{
    return GetDefaultGuiFont();
}

int CTabbedWindow::HitTest(POINT point)
{
    if (m_leftArrow != nullptr && PtInRect(&m_leftArrow->rect, point))
        return m_first - 1;
    for (int i = std::max(0, m_first); i <= m_last && i < GetTabCount(); ++i) {
        if (PtInRect(&m_tabs[i]->rect, point))
            return i;
    }
    if (m_rightArrow != nullptr && PtInRect(&m_rightArrow->rect, point))
        return m_last + 1;
    return -1;
}

void CTabbedWindow::OnPressed(POINT, int item)
{
    if (item < m_first)
        ScrollLeft();
    else if (item > m_last)
        ScrollRight();
    else
        SelectTab(item);
}

void CTabbedWindow::OnDraw(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    if (!m_paintBuffer.Begin(dc, client))
        return;
    HDC buffer = m_paintBuffer.GetDC();
    DrawBackground(buffer, client);
    if (m_leftArrow != nullptr)
        DrawTab(buffer, m_first - 1, *m_leftArrow);
    for (int i = std::max(0, m_first); i <= m_last && i < GetTabCount(); ++i)
        DrawTab(buffer, i, *m_tabs[i]);
    if (m_rightArrow != nullptr)
        DrawTab(buffer, m_last + 1, *m_rightArrow);
    m_paintBuffer.BlitTo(dc);
}

void CTabbedWindow::DrawBackground(HDC dc, const RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
}

void CTabbedWindow::DrawTab(HDC dc, int index, const Tab& tab)
{
    DrawTabFrame(dc, index, tab);
    if (index < m_first) {
        DrawLeftArrow(dc, tab.rect);
        return;
    }
    if (index > m_last) {
        DrawRightArrow(dc, tab.rect);
        return;
    }
    const RECT& rect = tab.rect;
    if (Width(rect) < m_imageSize.cx + 2 * m_margin)
        return;
    HIMAGELIST list = tab.enabled ? m_normalImages.GetHandle() : m_disabledImages.GetHandle();
    if (list != nullptr && tab.image >= 0) {
        const int height = rect.bottom - rect.top;
        ImageList_Draw(list, tab.image, dc, rect.left + m_margin,
                       rect.top + 2 + (height - 2 - m_imageSize.cy) / 2, ILD_TRANSPARENT);
    }
    const RECT text{rect.left + m_margin + m_imageSize.cx + 2, rect.top + 2, rect.right - m_margin,
                    rect.bottom};
    DrawTabText(dc, tab, text);
}

void CTabbedWindow::DrawTabText(HDC dc, const Tab& tab, const RECT& rect)
{
    if (tab.text.IsEmpty())
        return;
    RECT area = rect;
    DrawTextWithFont(dc, tab.text, area, GetSysColor(tab.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT),
                     GetTabFont(), DT_SINGLELINE | DT_VCENTER);
}

void CTabbedWindow::DrawTabFrame(HDC dc, int index, const Tab& tab)
{
    CGdiObject<HPEN> light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    CGdiObject<HPEN> dark(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const int l = tab.rect.left, t = tab.rect.top, r = tab.rect.right, b = tab.rect.bottom;
    CSelectedObject selected(dc, light.Get());
    if (index == m_current && index >= m_first && index <= m_last) {
        Line(dc, l + 2, t + 1, r - 2, t + 1);
        Line(dc, l + 1, t + 2, r - 1, t + 2);
        SelectObject(dc, dark.Get());
        Line(dc, l, t + 2, l, b);
        Line(dc, l + 2, t, r - 2, t);
        Line(dc, l, t + 2, l + 2, t);
        Line(dc, r, t + 2, r, b);
        Line(dc, r - 2, t, r, t + 2);
        return;
    }
    if (index == GetHotItem())
        Line(dc, l + 2, t + 3, r - 2, t + 3);
    SelectObject(dc, dark.Get());
    if (index == 0)
        Line(dc, l, t + 4, l, b);
    Line(dc, l + 2, t + 2, r - 2, t + 2);
    Line(dc, l, t + 4, l + 2, t + 2);
    if (index + 1 != m_current)
        Line(dc, r, t + 4, r, b);
    Line(dc, r - 2, t + 2, r, t + 4);
}

LRESULT CTabbedWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return CControlBar::HandleMessage(message, wParam, lParam) == -1 ? -1 : 0;
    case WM_DESTROY:
        // The owner keeps the lists.
        m_normalImages.Detach();
        m_disabledImages.Detach();
        break;
    case WM_SIZE:
        if (GetTabCount() > 0)
            OnSize(wParam, lParam);
        return 0;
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
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}
