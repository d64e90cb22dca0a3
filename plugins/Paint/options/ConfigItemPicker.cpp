#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigItemPicker.h"

#include "plugins/Paint/options/ToolConfigWindow.h"
#include "window/drawing/Metrics.h"

namespace paint {

CConfigItemPicker::CConfigItemPicker()
{
    // Columns of one item each: the items form a single row.
    const int cell = GetSmallIconCaptionHeight();
    SetOrientation(0);
    SetItemSize(SIZE{cell, cell});
    SetMargins(RECT{});
    SetItemSpacing(SIZE{1, 1});
    SetItemsPerLine(1);
}

LRESULT CConfigItemPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CREATE)
        return CPaintItemPicker::HandleMessage(message, wParam, lParam);
    const LRESULT result = CPaintItemPicker::HandleMessage(message, wParam, lParam);
    if (result == -1)
        return -1;
    RefreshToolTips();
    // Fresh pictures for every window; the selection, the option's value,
    // is not touched.
    m_images.Clear();
    LoadItemImages();
    return result;
}

void CConfigItemPicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    RECT content = rect;
    DrawItemBackground(dc, index, content);
    m_images.Draw(dc, index, content);
}

void CConfigItemPicker::OnSelectionChanged(int index)
{
    if (m_observer != nullptr)
        m_observer->OnItemChanged(this, index);
}

bool CConfigItemPicker::CreateIn(HWND parent, const RECT& rect, CToolConfigItemObserver* observer)
{
    if (m_window != nullptr)
        return false;
    m_observer = observer;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr);
}

bool CConfigItemPicker::CreateItem(CToolConfigWindow* parent, const RECT& rect,
                                   CToolConfigItemObserver* observer)
{
    return parent != nullptr && CreateIn(parent->GetHandle(), rect, observer);
}

int CConfigItemPicker::GetItemWidth() const
{
    // The content size only reads the layout.
    return const_cast<CConfigItemPicker*>(this)->GetContentWidth();
}

int CConfigItemPicker::GetItemHeight() const
{
    return const_cast<CConfigItemPicker*>(this)->GetContentHeight();
}

} // namespace paint
