#include "base/core/Platform.h"

#include "window/bars/ItemPicker.h"

#include "base/graphics/GdiOwners.h"

#include <commctrl.h>

#include <cwchar>

namespace {

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

LRESULT CItemPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_toolTip.Create(WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, m_window);
        break;
    case WM_DESTROY:
        if (m_toolTip.GetHandle() != nullptr)
            m_toolTip.DestroyWindow();
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(m_window, &paint);
        OnPaint(dc);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_NOTIFY:
        if (OnToolTipNotify(reinterpret_cast<NMHDR*>(lParam)))
            return 0;
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        const int index = HitTest(PointFrom(lParam));
        if (index != -1) {
            if (message == WM_LBUTTONDBLCLK)
                OnItemDoubleClick(index);
            else if (message == WM_RBUTTONDOWN)
                OnItemRButtonDown(index);
            else
                OnItemRButtonUp(index);
        }
        return 0;
    }
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}

bool CItemPicker::OnToolTipNotify(NMHDR* header)
{
    if (header == nullptr || header->code != TTN_GETDISPINFOW)
        return false;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    CString text;
    if (!GetItemToolTip(static_cast<int>(header->idFrom), text))
        return false;
    const size_t length = text.GetLength() < kMaxTipLength ? text.GetLength() : kMaxTipLength;
    wmemcpy(info->szText, text.GetText(), length);
    info->szText[length] = 0;
    info->lpszText = info->szText;
    return true;
}

int CItemPicker::InvalidateItem(int index)
{
    if (index < 0 || index >= m_itemCount)
        return 0;
    RECT rect{};
    if (m_window != nullptr && GetItemRect(index, &rect))
        InvalidateRect(m_window, &rect, TRUE);
    return 1;
}

int CItemPicker::GetContentWidth()
{
    const int perLine = LineLength();
    const int lines = m_itemCount / perLine + (m_itemCount % perLine != 0 ? 1 : 0);
    const int pitch = m_itemSize.cx + m_spacing.cx;
    return (m_orientation == 0 ? lines : perLine) * pitch + m_margins.left + m_margins.right;
}

int CItemPicker::GetContentHeight()
{
    const int perLine = LineLength();
    const int lines = m_itemCount / perLine + (m_itemCount % perLine != 0 ? 1 : 0);
    const int pitch = m_itemSize.cy + m_spacing.cy;
    return (m_orientation == 1 ? lines : perLine) * pitch + m_margins.top + m_margins.bottom;
}

int CItemPicker::GetCellRect(int line, int position, RECT* rect)
{
    RECT area{};
    GetClientArea(&area);
    const int pitchX = m_itemSize.cx + m_spacing.cx;
    const int pitchY = m_itemSize.cy + m_spacing.cy;
    if (m_orientation == 1) {
        rect->left = area.left + position * pitchX;
        rect->top = area.top + line * pitchY;
    } else {
        rect->left = area.left + line * pitchX;
        rect->top = area.top + position * pitchY;
    }
    rect->right = rect->left + m_itemSize.cx;
    rect->bottom = rect->top + m_itemSize.cy;
    return 1;
}

bool CItemPicker::GetItemRect(int index, RECT* rect)
{
    if (index < 0 || index >= m_itemCount)
        return false;
    const int perLine = LineLength();
    return GetCellRect(index / perLine, index % perLine, rect) != 0;
}

void CItemPicker::GetClientArea(RECT* rect)
{
    *rect = RECT{};
    if (m_window != nullptr)
        GetClientRect(m_window, rect);
    rect->left += m_margins.left;
    rect->top += m_margins.top;
    rect->right -= m_margins.right;
    rect->bottom -= m_margins.bottom;
}

int CItemPicker::HitTest(POINT point)
{
    if (m_itemSize.cx <= 0 || m_itemSize.cy <= 0)
        return -1;
    RECT area{};
    GetClientArea(&area);
    if (!PtInRect(&area, point))
        return -1;
    const int x = point.x - m_margins.left;
    const int y = point.y - m_margins.top;
    const int pitchX = m_itemSize.cx + m_spacing.cx;
    const int pitchY = m_itemSize.cy + m_spacing.cy;
    // An offset equal to the item size still counts as the cell.
    if (x % pitchX > m_itemSize.cx || y % pitchY > m_itemSize.cy)
        return -1;
    const int column = x / pitchX;
    const int row = y / pitchY;
    const int position = m_orientation == 1 ? column : row;
    const int line = m_orientation == 1 ? row : column;
    const int perLine = LineLength();
    if (position >= perLine)
        return -1;
    const int index = line * perLine + position;
    return index < m_itemCount ? index : -1;
}

bool CItemPicker::OnEraseBackground(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    CGdiObject<HRGN> clip(CreateRectRgnIndirect(&client));
    SelectClipRgn(dc, clip.Get());
    for (int i = 0; i < m_itemCount; ++i) {
        RECT cell{};
        if (GetItemRect(i, &cell))
            ExcludeClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    }
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SelectClipRgn(dc, nullptr);
    return true;
}

void CItemPicker::OnPaint(HDC dc)
{
    for (int i = 0; i < m_itemCount; ++i) {
        RECT cell{};
        if (!GetItemRect(i, &cell))
            continue;
        if (m_paintBuffer.Begin(dc, cell) == 0)
            continue;
        DrawItem(m_paintBuffer, i, cell);
        m_paintBuffer.BlitTo(dc);
    }
}

bool CItemPicker::ClickItem(int index)
{
    if (!CanSelectItem(index))
        return false;
    SelectItem(index);
    return true;
}

void CItemPicker::InvalidateAll()
{
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CItemPicker::SetItemCount(int count)
{
    if (count < 0 || count == m_itemCount)
        return;
    m_itemCount = count;
    InvalidateAll();
}

void CItemPicker::SetItemsPerLine(int count)
{
    if (count < 0)
        return;
    m_itemsPerLine = count;
    InvalidateAll();
}

void CItemPicker::SetOrientation(int orientation)
{
    m_orientation = orientation;
    InvalidateAll();
}

void CItemPicker::SetItemSize(SIZE size)
{
    if (size.cx < 1 || size.cy < 1 || (size.cx == m_itemSize.cx && size.cy == m_itemSize.cy))
        return;
    m_itemSize = size;
    InvalidateAll();
}

void CItemPicker::SetItemSpacing(SIZE spacing)
{
    m_spacing = spacing;
    InvalidateAll();
}

void CItemPicker::SetMargins(const RECT& margins)
{
    m_margins = margins;
    InvalidateAll();
}

int CItemPicker::SelectItem(int index)
{
    if (index >= m_itemCount || !OnSelectionChanging(GetSelection(), index))
        return 0;
    if (index != m_selection) {
        const int old = m_selection;
        m_selection = index;
        InvalidateItem(old);
        InvalidateItem(index);
    }
    OnSelectionChanged(index);
    return 1;
}

int CItemPicker::RefreshToolTips()
{
    const HWND tip = m_toolTip.GetHandle();
    if (m_window == nullptr || tip == nullptr)
        return 0;
    const int count = static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
    for (int id = 0; id < count; ++id) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.hwnd = m_window;
        info.uId = static_cast<UINT_PTR>(id);
        SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    for (int i = 0; i < m_itemCount; ++i) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = m_window;
        info.uId = static_cast<UINT_PTR>(i);
        GetItemRect(i, &info.rect);
        info.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    return 1;
}
