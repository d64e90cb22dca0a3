#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

#include "plugins/Paint/options/ToolConfigWindow.h"
#include "window/drawing/Metrics.h"

namespace paint {

CConfigDropDownPicker::CConfigDropDownPicker()
{
    // One item per row: the popup is a vertical list.
    const int cell = GetSmallIconCaptionHeight();
    SetLayout(1);
    SetItemSize(SIZE{cell, cell});
    SetMargins(RECT{});
    SetItemSpacing(SIZE{1, 1});
    SetItemsPerLine(1);
}

LRESULT CConfigDropDownPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CREATE)
        return CPaintDropDownPicker::HandleMessage(message, wParam, lParam);
    const LRESULT result = CPaintDropDownPicker::HandleMessage(message, wParam, lParam);
    if (result == -1)
        return -1;
    // Fresh pictures for every window; the selection, the option's value,
    // is not touched.
    m_images.Clear();
    LoadItemImages();
    return result;
}

void CConfigDropDownPicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    m_images.Draw(dc, index, rect);
}

void CConfigDropDownPicker::OnItemSelected(int index)
{
    if (m_observer != nullptr)
        m_observer->OnItemChanged(this, index);
}

bool CConfigDropDownPicker::CreateIn(HWND parent, const RECT& rect, CToolConfigItemObserver* observer)
{
    if (m_window != nullptr)
        return false;
    m_observer = observer;
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr);
}

bool CConfigDropDownPicker::CreateItem(CToolConfigWindow* parent, const RECT& rect,
                                       CToolConfigItemObserver* observer)
{
    return parent != nullptr && CreateIn(parent->GetHandle(), rect, observer);
}

int CConfigDropDownPicker::GetItemWidth() const
{
    // The face's content size only reads its layout.
    return const_cast<CDropDownItemPicker&>(GetFace()).GetContentWidth();
}

int CConfigDropDownPicker::GetItemHeight() const
{
    return const_cast<CDropDownItemPicker&>(GetFace()).GetContentHeight();
}

} // namespace paint
