#include "base/core/Platform.h"

#include "window/dialogs/ResizeLayout.h"

namespace {

// One axis of a child: near and far are the recorded edges, grow the change
// of the window's size and ratio its proportion to the recorded size.
void LayoutAxis(int anchor, int nearEdge, int farEdge, int grow, double ratio, LONG& newNear, LONG& newFar)
{
    if (anchor & CResizeLayout::kKeepNear)
        newNear = nearEdge;
    else if ((anchor & CResizeLayout::kKeepSize) && (anchor & CResizeLayout::kMoveFar))
        newNear = nearEdge + grow;
    else
        newNear = static_cast<LONG>(nearEdge * ratio);

    if (anchor & CResizeLayout::kMoveFar)
        newFar = farEdge + grow;
    else if (anchor & CResizeLayout::kKeepSize)
        newFar = newNear + (farEdge - nearEdge);
    else
        newFar = static_cast<LONG>(farEdge * ratio);
}

// A window recorded with no extent on an axis has nothing to scale from;
// ratio 1 keeps its children where they were instead of dividing by zero.
double AxisRatio(int current, int initial)
{
    return initial != 0 ? static_cast<double>(current) / initial : 1.0;
}

} // namespace

void CResizeLayout::Init(HWND window, int horizontal, int vertical)
{
    m_entries.clear();
    m_window = window;
    if (!IsWindow(window))
        return;
    GetWindowRect(window, &m_initialRect);
    for (HWND child = GetTopWindow(window); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        Append(child, horizontal, vertical);
}

void CResizeLayout::AddChild(HWND child)
{
    if (m_window != nullptr && child != nullptr)
        Append(child, kScale, kScale);
}

void CResizeLayout::Append(HWND child, int horizontal, int vertical)
{
    CEntry entry{CRect(), child, horizontal, vertical};
    GetWindowRect(child, &entry.rect);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&entry.rect), 2);
    m_entries.push_back(entry);
}

bool CResizeLayout::SetAnchor(HWND child, int horizontal, int vertical)
{
    for (CEntry& entry : m_entries) {
        if (entry.child == child) {
            entry.horizontal = horizontal;
            entry.vertical = vertical;
            return true;
        }
    }
    return false;
}

bool CResizeLayout::SetAnchorById(int id, int horizontal, int vertical)
{
    return SetAnchor(GetDlgItem(m_window, id), horizontal, vertical);
}

bool CResizeLayout::SetAllAnchors(int horizontal, int vertical)
{
    for (CEntry& entry : m_entries) {
        entry.horizontal = horizontal;
        entry.vertical = vertical;
    }
    return true;
}

int CResizeLayout::SetAnchorsByClass(const wchar_t* className, int horizontal, int vertical)
{
    int matched = 0;
    for (CEntry& entry : m_entries) {
        wchar_t name[200] = {};
        GetClassNameW(entry.child, name, 200);
        if (lstrcmpW(name, className) == 0) {
            entry.horizontal = horizontal;
            entry.vertical = vertical;
            ++matched;
        }
    }
    return matched;
}

void CResizeLayout::Apply()
{
    if (m_window == nullptr || !IsWindow(m_window))
        return;
    CRect current;
    GetWindowRect(m_window, &current);
    const int dw = current.Width() - m_initialRect.Width();
    const int dh = current.Height() - m_initialRect.Height();
    const double rx = AxisRatio(current.Width(), m_initialRect.Width());
    const double ry = AxisRatio(current.Height(), m_initialRect.Height());
    for (const CEntry& entry : m_entries) {
        const CRect& r = entry.rect;
        RECT placed{};
        LayoutAxis(entry.horizontal, r.left, r.right, dw, rx, placed.left, placed.right);
        LayoutAxis(entry.vertical, r.top, r.bottom, dh, ry, placed.top, placed.bottom);
        MoveWindow(entry.child, placed.left, placed.top, placed.right - placed.left,
                   placed.bottom - placed.top, TRUE);
    }
    InvalidateRect(m_window, nullptr, TRUE);
}
