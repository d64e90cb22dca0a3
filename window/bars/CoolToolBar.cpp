#include "base/core/Platform.h"

#include "window/bars/CoolToolBar.h"

#include "window/drawing/Fills.h"
#include "window/images/ToolBarImageMgr.h"
#include "window/theme/BackgroundPainter.h"

#include <cstring>

CCoolToolBar::CCoolToolBar()
{
    SetOrientation(0);
    SetMargins(RECT{4, 4, 4, 4});
}

LRESULT CCoolToolBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CCoolBar::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        OnCreateBar();
        RunCreateButtons();
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
    return CCoolBar::HandleMessage(message, wParam, lParam);
}

bool CCoolToolBar::RunCreateButtons()
{
    if (!CreateButtons())
        return false;
    OnButtonsCreated();
    return true;
}

void CCoolToolBar::OnPaint(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    if (m_paintBuffer.Begin(dc, client) == 0)
        return;
    DrawBackground(m_paintBuffer, client);
    for (int i = 0; i < GetButtonCount(); ++i) {
        RECT rect{};
        if (GetItemRect(i, &rect))
            DrawItem(m_paintBuffer, i, rect);
    }
    m_paintBuffer.BlitTo(dc);
}

void CCoolToolBar::DrawItem(HDC dc, int index, const RECT& rect)
{
    if (!IsValid(index))
        return;
    const CCoolBarButton& button = m_buttons[static_cast<size_t>(index)];
    if ((button.m_style & kSpacer) != 0)
        return;
    if ((button.m_style & kSeparator) != 0) {
        DrawSeparator(dc, index, rect);
        return;
    }
    DrawButtonState(dc, index, rect);
    RECT content = rect;
    if ((button.m_style & kDropDown) != 0) {
        RECT arrow = rect;
        arrow.left = rect.right - GetDropDownWidth();
        DrawDropDownArrow(dc, arrow);
        content.right = arrow.left;
    }
    if ((button.m_style & kText) != 0)
        DrawButtonText(dc, index, content);
    else
        DrawButtonImage(dc, index, content, button.m_image);
}

bool CCoolToolBar::GetItemToolTip(int index, CString& text)
{
    if (!IsValid(index))
        return false;
    const CCoolBarButton& button = m_buttons[static_cast<size_t>(index)];
    if ((button.m_style & (kSeparator | kSpacer)) != 0)
        return false;
    return GetToolTipText(button.m_id, text);
}

void CCoolToolBar::DrawBackground(HDC dc, const RECT& rect)
{
    if (m_painter != nullptr) {
        m_painter->PaintBackgroundFor(dc, m_painter->MapRectFromWindow(m_window, rect));
        return;
    }
    FillSolidRect(dc, rect, RGB(0x34, 0x34, 0x34));
}

void CCoolToolBar::DrawButtonState(HDC dc, int index, const RECT& rect)
{
    if ((GetButtonState(index) & kDisabled) != 0)
        return;
    const int state = index == GetPressedItem() ? 2 : index == GetHotItem() ? 1 : 0;
    DrawButtonFrame(dc, index, rect, state);
}

void CCoolToolBar::DrawSeparator(HDC dc, int index, const RECT& rect)
{
    const int x = rect.left + (rect.right - rect.left) / 2;
    const int height = rect.bottom - rect.top;
    FillSolidRectXY(dc, x, rect.top, 1, height, GetSysColor(COLOR_BTNSHADOW));
    FillSolidRectXY(dc, x + 1, rect.top, 1, height, GetSysColor(COLOR_BTNHIGHLIGHT));
}

bool CCoolToolBar::DrawButtonImage(HDC dc, int index, const RECT& rect, int image)
{
    const bool disabled = (GetButtonState(index) & kDisabled) != 0;
    HIMAGELIST list = m_images.GetImageList(disabled ? CToolImageList::Disabled : CToolImageList::Normal);
    int width = 0;
    int height = 0;
    if (list == nullptr || !ImageList_GetIconSize(list, &width, &height))
        return false;
    IMAGELISTDRAWPARAMS params{};
    params.cbSize = sizeof(params);
    params.himl = list;
    params.i = image;
    params.hdcDst = dc;
    params.x = rect.left + (rect.right - rect.left - width) / 2;
    params.y = rect.top + (rect.bottom - rect.top - height) / 2;
    params.rgbBk = CLR_DEFAULT;
    params.rgbFg = CLR_DEFAULT;
    params.fStyle = ILD_TRANSPARENT;
    params.dwRop = SRCCOPY;
    return ImageList_DrawIndirect(&params) != FALSE;
}

bool CCoolToolBar::SetButtons(const CCoolToolBarEntry* table, int count, CToolBarImageMgr* images)
{
    if (table == nullptr || images == nullptr || !SetButtonsFromTable(table, count, images))
        return false;
    m_images.SetLists(images->GetImageList(0), nullptr, images->GetImageList(1), nullptr, false);
    return true;
}

bool CCoolToolBar::SetButtonsFromTable(const CCoolToolBarEntry* table, int count, CToolBarImageMgr* images)
{
    m_buttons.clear();
    for (int i = 0; i < count; ++i) {
        CCoolBarButton button;
        if (table[i].m_id == 0) {
            button.m_style = table[i].m_style != 0 ? kSpacer : kSeparator;
            button.m_image = -1;
        } else {
            button.m_id = table[i].m_id;
            button.m_style = table[i].m_style;
            button.m_image = images->GetImageIndex(0, table[i].m_id);
        }
        m_buttons.push_back(button);
    }
    Relayout();
    return true;
}

int CCoolToolBar::CopyToolBarButtons(CCoolToolBarEntry* destination, const CCoolToolBarEntry* source,
                                     int count)
{
    if (count > 0)
        std::memcpy(destination, source, sizeof(CCoolToolBarEntry) * static_cast<size_t>(count));
    return count;
}

bool CCoolToolBar::RecreateButtons()
{
    if (m_window != nullptr) {
        ClearButtons();
        RunCreateButtons();
    }
    return true;
}

void CCoolToolBar::SetBackgroundPainter(CBackgroundPainter* painter)
{
    m_painter = painter;
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

bool CCoolToolBar::PlaceInRect(RECT& area, bool fromLeft)
{
    if (m_window == nullptr)
        return false;
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    const int width = GetContentWidth() < areaWidth ? GetContentWidth() : areaWidth;
    const int height = GetContentHeight() < areaHeight ? GetContentHeight() : areaHeight;
    RECT place{};
    if (fromLeft) {
        place.left = area.left;
        place.right = area.left + width;
    } else {
        place.left = area.right - width;
        place.right = area.right;
    }
    place.top = area.top + (areaHeight - height) / 2;
    place.bottom = place.top + height;
    ::SetWindowPos(m_window, nullptr, place.left, place.top, width, height, SWP_NOZORDER);
    if (fromLeft)
        area.left = place.right;
    else
        area.right = place.left;
    return true;
}
