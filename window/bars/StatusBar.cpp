#include "base/core/Platform.h"

#include "window/bars/StatusBar.h"

#include <commctrl.h>

#include <cwchar>
#include <new>

namespace {

// The pane border the control draws around each pane's text.
constexpr int kPaneBorder = 4;

} // namespace

LRESULT CStatusBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        const LRESULT result = CControlBar::HandleMessage(message, wParam, lParam);
        UpdateAllPanes(true, false);
        return result;
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}

bool CStatusBar::Create(CWindow* parent, UINT id)
{
    return CreateEx(parent, WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, id);
}

bool CStatusBar::CreateEx(CWindow* parent, DWORD style, UINT id)
{
    SetBarStyle(style & 0xFFFF);
    const RECT empty{};
    return CWindow::CreateEx(0, STATUSCLASSNAMEW, nullptr, (style & 0xFFFF0000) | WS_CHILD, empty, parent, id,
                             nullptr);
}

bool CStatusBar::SetPanes(int count, const int* widths, const UINT* ids)
{
    m_panes.reset();
    m_edges.reset();
    m_count = 0;
    if (count > 0) {
        m_panes.reset(new (std::nothrow) CStatusBarPane[count]);
        m_edges.reset(new (std::nothrow) int[count]);
        if (!m_panes || !m_edges) {
            m_panes.reset();
            m_edges.reset();
            return false;
        }
        m_count = count;
    }
    if (widths != nullptr || ids != nullptr) {
        for (int i = 0; i < m_count; ++i) {
            CStatusBarPane& pane = m_panes[i];
            pane.m_id = ids != nullptr ? ids[i] : 0;
            int width = widths != nullptr ? widths[i] : 0;
            if (width < 0)
                width = 0;
            else if (width == 0)
                width = GetSystemMetrics(SM_CXSCREEN) / 4;
            pane.m_width = width;
            pane.m_flags |= kTextWaiting;
        }
        if (m_count > 0)
            m_panes[0].m_style |= kStretch;
    }
    UpdateAllPanes(true, true);
    return true;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_panes[i].m_id == id)
            return i;
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return IsValid(index) ? m_panes[index].m_id : 0;
}

void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    if (m_window == nullptr ||
        const_cast<CStatusBar*>(this)->DefWindowProc(SB_GETRECT, static_cast<WPARAM>(index),
                                                     reinterpret_cast<LPARAM>(rect)) == 0)
        SetRectEmpty(rect);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, DWORD& style, int& width) const
{
    if (!IsValid(index))
        return;
    id = m_panes[index].m_id;
    style = m_panes[index].m_style;
    width = m_panes[index].m_width;
}

DWORD CStatusBar::GetPaneStyle(int index) const
{
    return IsValid(index) ? m_panes[index].m_style : 0;
}

CString CStatusBar::GetPaneText(int index) const
{
    return IsValid(index) ? m_panes[index].m_text : CString();
}

void CStatusBar::GetPaneText(int index, CString& text) const
{
    if (IsValid(index) && &text != &m_panes[index].m_text)
        text = m_panes[index].m_text;
}

void CStatusBar::SetPaneInfo(int index, UINT id, DWORD style, int width)
{
    if (!IsValid(index))
        return;
    CStatusBarPane& pane = m_panes[index];
    pane.m_id = id;
    bool layout = false;
    if (pane.m_style != style) {
        if ((pane.m_style & kStretch) == (style & kStretch)) {
            pane.m_flags |= kTextWaiting;
            pane.m_style = style;
            SetPaneTextRaw(index, pane.m_text, true);
        } else {
            pane.m_style = style;
            layout = true;
        }
    }
    if (pane.m_width != width) {
        pane.m_width = width;
        layout = true;
    }
    if (layout)
        UpdateAllPanes(true, false);
}

void CStatusBar::SetPaneStyle(int index, DWORD style)
{
    if (!IsValid(index) || m_panes[index].m_style == style)
        return;
    CStatusBarPane& pane = m_panes[index];
    if ((pane.m_style & kStretch) != (style & kStretch)) {
        pane.m_style = style;
        UpdateAllPanes(true, false);
    }
    pane.m_flags |= kTextWaiting;
    pane.m_style = style;
    SetPaneTextRaw(index, pane.m_text, true);
}

bool CStatusBar::SetPaneText(int index, const CString& text, bool update)
{
    return SetPaneTextRaw(index, text.GetText(), update);
}

bool CStatusBar::SetPaneTextRaw(int index, const wchar_t* text, bool update)
{
    if (!IsValid(index))
        return false;
    CStatusBarPane& pane = m_panes[index];
    if ((pane.m_flags & kTextWaiting) == 0) {
        if (text == nullptr ? pane.m_text.IsEmpty() : wcscmp(text, pane.m_text.GetText()) == 0)
            return true;
    }
    // The pane's own text is passed back in when a style change re-sends it.
    if (text != pane.m_text.GetText()) {
        if (text == nullptr)
            pane.m_text = L"";
        else
            pane.m_text = text;
    }
    if (!update) {
        pane.m_flags |= kTextWaiting;
        return true;
    }
    pane.m_flags &= ~kTextWaiting;
    if (m_window != nullptr) {
        const wchar_t* shown = (pane.m_style & kHideText) != 0 ? nullptr : pane.m_text.GetText();
        DefWindowProc(SB_SETTEXTW, static_cast<WPARAM>(index) | (pane.m_style & 0xFFFF),
                      reinterpret_cast<LPARAM>(shown));
    }
    return true;
}

void CStatusBar::UpdateAllPanes(bool layout, bool texts)
{
    if (layout && m_window != nullptr) {
        RECT rect{};
        GetWindowRect(m_window, &rect);
        OffsetRect(&rect, -rect.left, -rect.top);
        CalcInsideRect(rect, true);
        int borders[3]{};
        DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        const int gap = borders[2];
        int extra = rect.right - rect.left + gap;
        int stretching = 0;
        for (int i = 0; i < m_count; ++i) {
            extra -= m_panes[i].m_width + kPaneBorder + gap;
            if ((m_panes[i].m_style & kStretch) != 0)
                ++stretching;
        }
        int right = borders[0];
        for (int i = 0; i < m_count; ++i) {
            right += m_panes[i].m_width + kPaneBorder;
            if ((m_panes[i].m_style & kStretch) != 0 && extra > 0) {
                const int share = extra / stretching;
                right += share;
                extra -= share;
                --stretching;
            }
            m_edges[i] = right;
            right += gap;
        }
        DefWindowProc(SB_SETPARTS, static_cast<WPARAM>(m_count), reinterpret_cast<LPARAM>(m_edges.get()));
    }
    if (texts) {
        for (int i = 0; i < m_count; ++i)
            if ((m_panes[i].m_flags & kTextWaiting) != 0)
                SetPaneTextRaw(i, m_panes[i].m_text, true);
    }
}

void CStatusBar::CalcInsideRect(RECT& rect, bool horizontal) const
{
    CControlBar::CalcInsideRect(rect, horizontal);
    // The grip bit is a low style bit, which the window is not created with:
    // the bar style keeps it, and the control may add it to the window itself.
    if (m_window == nullptr || ((GetStyle() | m_barStyle) & SBARS_SIZEGRIP) == 0)
        return;
    const HWND parent = GetParent(m_window);
    if (parent != nullptr && IsZoomed(parent))
        return;
    int borders[3]{};
    const_cast<CStatusBar*>(this)->DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    rect.right -= borders[0] + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXBORDER);
}
