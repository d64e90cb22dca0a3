#include "base/core/Platform.h"

#include "window/bars/CoolBar.h"

#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/StateService.h"
#include "window/core/WindowMessages.h"

void CCoolBar::CCoolBarCmdUI::Enable(bool enable)
{
    if (m_bar == nullptr)
        return;
    const int index = static_cast<int>(m_index);
    DWORD state = m_bar->GetButtonState(index);
    state = enable ? state & ~kDisabled : state | kDisabled;
    m_bar->SetButtonState(index, state);
}

void CCoolBar::CCoolBarCmdUI::SetCheck(int check)
{
    if (m_bar == nullptr)
        return;
    const int index = static_cast<int>(m_index);
    DWORD state = m_bar->GetButtonState(index);
    state = check == 1 ? state | kChecked : state & ~kChecked;
    m_bar->SetButtonState(index, state);
}

CCoolBar::CCoolBar()
{
    AddIdleReceiver(this);
    SetOrientation(1);
    SetMargins(RECT{2, 2, 2, 2});
    SetItemSize(SIZE{32, 32});
    SetItemSpacing(SIZE{1, 1});
    SetItemsPerLine(1);
}

CCoolBar::~CCoolBar()
{
    RemoveIdleReceiver(this);
}

LRESULT CCoolBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CItemPicker::HandleMessage(message, wParam, lParam);
        if (result != -1)
            Relayout();
        return result;
    }
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            OnRepeatTick();
            return 0;
        }
        break;
    case WM_IDLE_COMMAND_UPDATE:
    case WM_INITIAL_UPDATE:
        if ((GetStyle() & WS_VISIBLE) != 0 && IsWindowVisible(m_window) && m_target != nullptr)
            UpdateButtons(m_target);
        return 0;
    }
    return CItemPicker::HandleMessage(message, wParam, lParam);
}

void CCoolBar::OnSize(WPARAM type, LPARAM size)
{
    if (m_alignFar)
        Relayout();
}

int CCoolBar::ButtonWidth(const CCoolBarButton& button)
{
    if ((button.m_style & kSeparator) != 0)
        return GetSeparatorWidth(button);
    if ((button.m_style & kSpacer) != 0)
        return GetSpacerWidth(button);
    int width = m_itemSize.cx;
    if ((button.m_style & kDropDown) != 0)
        width += GetDropDownWidth();
    return width;
}

int CCoolBar::GetContentWidth()
{
    if (m_buttons.empty())
        return 0;
    int width = 0;
    if (m_orientation == 1) {
        for (const CCoolBarButton& button : m_buttons) {
            const int w = ButtonWidth(button);
            if (w > width)
                width = w;
        }
    } else {
        for (const CCoolBarButton& button : m_buttons)
            width += ButtonWidth(button) + m_spacing.cx;
    }
    return width + m_margins.left + m_margins.right;
}

int CCoolBar::GetContentHeight()
{
    if (m_buttons.empty())
        return 0;
    if (m_orientation == 1)
        return m_margins.top + m_margins.bottom + GetButtonCount() * (m_itemSize.cy + m_spacing.cy);
    return m_margins.top + m_margins.bottom + m_itemSize.cy;
}

bool CCoolBar::GetItemRect(int index, RECT* rect)
{
    if (!IsValid(index))
        return false;
    *rect = m_buttons[static_cast<size_t>(index)].m_rect;
    return true;
}

bool CCoolBar::ClickItem(int index)
{
    if (!CItemPicker::ClickItem(index) || !IsValid(index))
        return false;
    const CCoolBarButton& button = m_buttons[static_cast<size_t>(index)];
    if ((button.m_state & kDisabled) != 0)
        return false;
    if ((button.m_style & kAutoRepeat) != 0)
        StopRepeat();
    return true;
}

void CCoolBar::UpdateButtons(CCmdTarget* target)
{
    CCoolBarCmdUI record;
    record.m_bar = this;
    record.m_count = static_cast<UINT>(m_buttons.size());
    for (record.m_index = 0; record.m_index < record.m_count; ++record.m_index) {
        if (!IsValid(static_cast<int>(record.m_index)))
            break;
        const CCoolBarButton& button = m_buttons[record.m_index];
        record.m_id = button.m_id;
        if ((button.m_style & (kSeparator | kSpacer)) == 0)
            record.DoUpdate(target);
    }
}

int CCoolBar::HitTest(POINT point)
{
    RECT area{};
    GetClientArea(&area);
    if (!PtInRect(&area, point))
        return -1;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (PtInRect(&m_buttons[i].m_rect, point))
            return static_cast<int>(i);
    return -1;
}

void CCoolBar::OnPressed(POINT point, int index)
{
    CItemPicker::OnPressed(point, index);
    if (!IsValid(index))
        return;
    const CCoolBarButton& button = m_buttons[static_cast<size_t>(index)];
    if ((button.m_state & kDisabled) != 0)
        return;
    if ((button.m_style & (kDropDown | kWholeDropDown)) != 0)
        OnDropDown(point, index);
    else if ((button.m_style & kAutoRepeat) != 0)
        StartRepeat(button);
}

void CCoolBar::OnLButtonUp(POINT point, WPARAM keys)
{
    CItemPicker::OnLButtonUp(point, keys);
    if (m_repeatCommand != 0)
        StopRepeat();
}

void CCoolBar::OnClick(POINT point, int index, LPARAM extra)
{
    if (!IsValid(index))
        return;
    const CCoolBarButton& button = m_buttons[static_cast<size_t>(index)];
    if ((button.m_style & (kSeparator | kSpacer | kDropDown | kWholeDropDown)) != 0 ||
        (button.m_state & kDisabled) != 0)
        return;
    PostCommand(button.m_id);
}

void CCoolBar::PostCommand(UINT id)
{
    if (m_target == nullptr || id == 0)
        return;
    const HWND target = m_target->GetTargetWindow();
    if (target != nullptr)
        PostMessageW(target, WM_COMMAND, id, 0);
}

void CCoolBar::StartRepeat(const CCoolBarButton& button)
{
    if (button.m_id == 0 || m_window == nullptr)
        return;
    m_repeatCommand = button.m_id;
    m_repeatInterval = static_cast<unsigned>(button.m_data) < 10 ? 500 : button.m_data;
    SetTimer(m_window, kRepeatTimer, static_cast<UINT>(m_repeatInterval), nullptr);
}

void CCoolBar::StopRepeat()
{
    if (m_window != nullptr)
        KillTimer(m_window, kRepeatTimer);
    m_repeatCommand = 0;
}

void CCoolBar::OnRepeatTick()
{
    PostCommand(m_repeatCommand);
}

bool CCoolBar::Create(CWindow* parent, const RECT& rect)
{
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, 0, nullptr);
}

void CCoolBar::SetAlignFar(bool alignFar)
{
    m_alignFar = alignFar;
    Relayout();
}

int CCoolBar::AddButton(const CCoolBarButton& button)
{
    m_buttons.push_back(button);
    Relayout();
    return GetButtonCount() - 1;
}

int CCoolBar::InsertButton(int index, const CCoolBarButton& button)
{
    if (index >= 0 && index <= GetButtonCount())
        m_buttons.insert(m_buttons.begin() + index, button);
    Relayout();
    return index;
}

bool CCoolBar::SetButton(int index, const CCoolBarButton& button)
{
    if (!IsValid(index))
        return false;
    m_buttons[static_cast<size_t>(index)] = button;
    Relayout();
    InvalidateItem(index);
    return true;
}

bool CCoolBar::CopyButton(int index, CCoolBarButton& button) const
{
    if (!IsValid(index))
        return false;
    button = m_buttons[static_cast<size_t>(index)];
    return true;
}

int CCoolBar::FindButton(UINT id) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].m_id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CCoolBar::GetButtonID(int index) const
{
    return IsValid(index) ? m_buttons[static_cast<size_t>(index)].m_id : 0;
}

int CCoolBar::GetButtonData(int index) const
{
    return IsValid(index) ? m_buttons[static_cast<size_t>(index)].m_data : 0;
}

DWORD CCoolBar::GetButtonState(int index) const
{
    return IsValid(index) ? m_buttons[static_cast<size_t>(index)].m_state : 0;
}

void CCoolBar::SetButtonData(int index, int data)
{
    if (IsValid(index))
        m_buttons[static_cast<size_t>(index)].m_data = data;
}

void CCoolBar::SetButtonState(int index, DWORD state)
{
    if (!IsValid(index))
        return;
    // The idle pass sets every button's state after each message; only a
    // change may cost a repaint.
    DWORD& current = m_buttons[static_cast<size_t>(index)].m_state;
    if (current == state)
        return;
    current = state;
    InvalidateItem(index);
}

bool CCoolBar::LoadBitmaps(SIZE image, const ToolBitmapDesc& normal, const ToolBitmapDesc* hot,
                           const ToolBitmapDesc* disabled, const ToolBitmapDesc* pressed)
{
    return m_images.LoadBitmaps(CSize(image), normal, hot, disabled, pressed, true);
}

bool CCoolBar::Relayout()
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    const bool fromFar = m_alignFar && m_window != nullptr;
    if (!fromFar) {
        int p = m_orientation == 1 ? m_margins.top : m_margins.left;
        for (CCoolBarButton& button : m_buttons) {
            const int width = ButtonWidth(button);
            if (m_orientation == 1) {
                button.m_rect = RECT{m_margins.left, p, m_margins.left + width, p + m_itemSize.cy};
                p += m_itemSize.cy + m_spacing.cy;
            } else {
                button.m_rect = RECT{p, m_margins.top, p + width, m_margins.top + m_itemSize.cy};
                p += width + m_spacing.cx;
            }
        }
    } else {
        int q = m_orientation == 1 ? m_margins.bottom : m_margins.right;
        for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it) {
            const int width = ButtonWidth(*it);
            if (m_orientation == 1) {
                it->m_rect = RECT{m_margins.left, client.bottom - q - m_itemSize.cy, m_margins.left + width,
                                  client.bottom - q};
                q += m_itemSize.cy + m_spacing.cy;
            } else {
                it->m_rect = RECT{client.right - q - width, m_margins.top, client.right - q,
                                  m_margins.top + m_itemSize.cy};
                q += width + m_spacing.cx;
            }
        }
    }
    SetItemCount(GetButtonCount());
    RefreshToolTips();
    return true;
}
