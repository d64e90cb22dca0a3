#include "base/core/Platform.h"

#include "window/bars/ToolBar.h"

#include "window/bars/ToolBarCmdTarget.h"
#include "window/bars/ToolBarTemplate.h"
#include "window/core/StateService.h"
#include "window/core/WindowMessages.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

namespace {

constexpr DWORD kInvertedState = TBSTATE_ENABLED;

DWORD StyleWord(const TBBUTTON& button)
{
    return static_cast<DWORD>(button.fsStyle) | (static_cast<DWORD>(button.fsState) << 16);
}

bool SameButton(TBBUTTON a, TBBUTTON b)
{
    std::memset(a.bReserved, 0, sizeof(a.bReserved));
    std::memset(b.bReserved, 0, sizeof(b.bReserved));
    return std::memcmp(&a, &b, sizeof(TBBUTTON)) == 0;
}

} // namespace

CToolBar::CToolBar()
{
    AddIdleReceiver(this);
}

CToolBar::~CToolBar()
{
    RemoveIdleReceiver(this);
}

bool CToolBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && header->code == TTN_GETDISPINFOW &&
            OnToolTipText(reinterpret_cast<NMTTDISPINFOW*>(lParam))) {
            if (result != nullptr)
                *result = 0;
            return true;
        }
    }
    return CToolBarCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CToolBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CToolBarCtrl::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        SendMessageW(m_window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageW(m_window, TB_AUTOSIZE, 0, 0);
        SetSizes(m_buttonSize, m_imageSize);
        return 0;
    case WM_IDLE_COMMAND_UPDATE:
    case WM_INITIAL_UPDATE:
        if ((GetStyle() & WS_VISIBLE) != 0 && IsWindowVisible(m_window) && m_target != nullptr)
            UpdateButtons(m_target);
        return 0;
    }
    return CToolBarCtrl::HandleMessage(message, wParam, lParam);
}

bool CToolBar::Create(CWindow* parent, UINT id, DWORD style, DWORD extraStyle)
{
    const RECT empty{};
    return CToolBarCtrl::Create(style | extraStyle | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE |
                                    CCS_NOMOVEY,
                                empty, parent != nullptr ? parent->GetHandle() : nullptr, id);
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    if (m_window != nullptr) {
        SendMessageW(m_window, TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
        SendMessageW(m_window, TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
        InvalidateRect(m_window, nullptr, TRUE);
    }
    m_buttonSize = button;
    m_imageSize = image;
}

bool CToolBar::SetButtons(const int* ids, int count)
{
    if (m_window == nullptr)
        return false;
    const int existing = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < existing; ++i)
        SendMessageW(m_window, TB_DELETEBUTTON, 0, 0);
    const bool flat = (SendMessageW(m_window, TB_GETSTYLE, 0, 0) & TBSTYLE_FLAT) != 0;
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        button.fsState = TBSTATE_ENABLED;
        button.iString = -1;
        const int id = ids != nullptr ? ids[i] : 0;
        if (ids != nullptr && id == 0) {
            button.fsStyle = BTNS_SEP;
            // A separator's width travels in the image field.
            button.iBitmap = flat ? 6 : 8;
        } else {
            button.idCommand = id;
            button.iBitmap = ids != nullptr ? image++ : 0;
        }
        if (!SendMessageW(m_window, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)))
            return false;
    }
    m_buttonCount = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    m_delayedLayout = true;
    return true;
}

bool CToolBar::LoadToolBar(const CToolBarTemplate& toolBar, const ToolBitmapDesc& normal,
                           const ToolBitmapDesc* hot, const ToolBitmapDesc* disabled)
{
    std::unique_ptr<int[]> ids(new (std::nothrow) int[toolBar.m_count > 0 ? toolBar.m_count : 1]);
    if (!ids)
        return false;
    for (int i = 0; i < toolBar.m_count; ++i)
        ids[i] = toolBar.m_ids[i];
    const bool made = SetButtons(ids.get(), toolBar.m_count);
    m_images.Clear();
    if (!made)
        return false;
    const SIZE image{toolBar.m_width, toolBar.m_height};
    SetSizes(SIZE{image.cx + m_buttonMargin.cx, image.cy + m_buttonMargin.cy}, image);
    return LoadBitmaps(image, normal, hot, disabled);
}

bool CToolBar::AddBitmapButtons(const int* ids, int count, SIZE image, const ToolBitmapDesc& normal,
                                const ToolBitmapDesc* hot)
{
    if (!SetButtons(ids, count))
        return false;
    m_images.Clear();
    SetSizes(SIZE{image.cx + m_buttonMargin.cx, image.cy + m_buttonMargin.cy}, image);
    return LoadBitmaps(image, normal, hot, nullptr);
}

bool CToolBar::LoadBitmaps(SIZE image, const ToolBitmapDesc& normal, const ToolBitmapDesc* hot,
                           const ToolBitmapDesc* disabled)
{
    if (!m_images.LoadBitmaps(CSize(image), normal, hot, disabled, nullptr, true))
        return false;
    return ApplyImageLists();
}

bool CToolBar::ApplyImageLists()
{
    if (m_window == nullptr)
        return true;
    const struct
    {
        int list;
        UINT message;
    } lists[] = {{CToolImageList::Normal, TB_SETIMAGELIST},
                 {CToolImageList::Hot, TB_SETHOTIMAGELIST},
                 {CToolImageList::Disabled, TB_SETDISABLEDIMAGELIST}};
    for (const auto& entry : lists) {
        HIMAGELIST list = m_images.GetImageList(entry.list);
        if (list != nullptr)
            SendMessageW(m_window, entry.message, 0, reinterpret_cast<LPARAM>(list));
    }
    return true;
}

int CToolBar::CommandToIndex(UINT id) const
{
    if (m_window == nullptr)
        return -1;
    return static_cast<int>(SendMessageW(m_window, TB_COMMANDTOINDEX, id, 0));
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON button{};
    return GetButton(index, button) ? static_cast<UINT>(button.idCommand) : 0;
}

bool CToolBar::GetButton(int index, TBBUTTON& button) const
{
    if (m_window == nullptr ||
        !SendMessageW(m_window, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return false;
    button.fsState ^= kInvertedState;
    return true;
}

bool CToolBar::SetButton(int index, const TBBUTTON& newButton)
{
    TBBUTTON current{};
    if (m_window == nullptr ||
        !SendMessageW(m_window, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&current)))
        return false;
    TBBUTTON button = newButton;
    button.fsState ^= kInvertedState;
    std::memset(button.bReserved, 0, sizeof(button.bReserved));
    if (SameButton(current, button))
        return false;

    // Deleting and inserting would paint twice; the bar is hidden meanwhile
    // without a repaint of its own.
    const LONG style = GetWindowLongW(m_window, GWL_STYLE);
    if ((style & WS_VISIBLE) != 0)
        SetWindowLongW(m_window, GWL_STYLE, style & ~WS_VISIBLE);
    SendMessageW(m_window, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
    SendMessageW(m_window, TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    if ((style & WS_VISIBLE) != 0)
        SetWindowLongW(m_window, GWL_STYLE, GetWindowLongW(m_window, GWL_STYLE) | WS_VISIBLE);

    const bool currentSeparator = (current.fsStyle & BTNS_SEP) != 0;
    const bool newSeparator = (button.fsStyle & BTNS_SEP) != 0;
    if (currentSeparator == newSeparator && (!newSeparator || current.iBitmap == button.iBitmap)) {
        RECT rect{};
        if (!SendMessageW(m_window, TB_GETITEMRECT, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(&rect)))
            return false;
        return InvalidateRect(m_window, &rect, TRUE) != FALSE;
    }
    return InvalidateRect(m_window, nullptr, TRUE) != FALSE;
}

DWORD CToolBar::GetButtonStyle(UINT index) const
{
    TBBUTTON button{};
    if (!GetButton(static_cast<int>(index), button))
        return 0;
    return StyleWord(button);
}

void CToolBar::SetButtonStyle(UINT index, DWORD style)
{
    TBBUTTON button{};
    if (!GetButton(static_cast<int>(index), button) || StyleWord(button) == style)
        return;
    button.fsStyle = static_cast<BYTE>(style);
    button.fsState = static_cast<BYTE>(style >> 16);
    SetButton(static_cast<int>(index), button);
    m_delayedLayout = true;
}

int CToolBar::GetButtonInfo(int index, UINT& id, DWORD& style, int& image) const
{
    TBBUTTON button{};
    if (!GetButton(index, button))
        return -1;
    id = static_cast<UINT>(button.idCommand);
    style = StyleWord(button);
    image = button.iBitmap;
    return image;
}

bool CToolBar::SetButtonInfo(int index, UINT id, DWORD style, int image)
{
    TBBUTTON button{};
    if (!GetButton(index, button))
        return false;
    TBBUTTON changed = button;
    changed.idCommand = static_cast<int>(id);
    changed.fsStyle = static_cast<BYTE>(style);
    changed.fsState = static_cast<BYTE>(style >> 16);
    changed.iBitmap = image;
    if (SameButton(button, changed))
        return false;
    SetButton(index, changed);
    m_delayedLayout = true;
    return true;
}

bool CToolBar::GetButtonTipByIndex(int index, CString& text)
{
    TBBUTTON button{};
    if (m_window == nullptr ||
        !SendMessageW(m_window, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return false;
    return GetButtonTip(static_cast<UINT>(button.idCommand), text);
}

void CToolBar::AutoSize()
{
    m_delayedLayout = false;
    SendMessageW(m_window, TB_AUTOSIZE, 0, 0);
}

bool CToolBar::OnToolTipText(NMTTDISPINFOW* info)
{
    CString text;
    if (!GetButtonTip(static_cast<UINT>(info->hdr.idFrom), text) || text.GetLength() > kMaxTipLength)
        return false;
    wmemcpy(info->szText, text.GetText(), text.GetLength() + 1);
    info->lpszText = info->szText;
    return true;
}

void CToolBar::GetItemRect(int index, RECT* rect)
{
    if (m_delayedLayout)
        AutoSize();
    if (m_window == nullptr ||
        !SendMessageW(m_window, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect))) {
        rect->right = rect->left;
        rect->bottom = rect->top;
    }
}

bool CToolBar::SetButtonText(int index, const wchar_t* text)
{
    if (index < 0 || text == nullptr || m_window == nullptr)
        return false;
    const size_t length = wcslen(text);
    if (length > kMaxButtonText)
        return false;
    // The control takes a list of strings ended by an empty one.
    wchar_t buffer[kMaxButtonText + 2];
    wmemcpy(buffer, text, length);
    buffer[length] = 0;
    buffer[length + 1] = 0;
    const LRESULT stringIndex = SendMessageW(m_window, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(buffer));
    if (stringIndex == -1)
        return false;
    // Placed by the control's own index, so that texts added to the control
    // by others keep the two lists aligned.
    if (static_cast<size_t>(stringIndex) >= m_texts.size())
        m_texts.resize(static_cast<size_t>(stringIndex) + 1);
    m_texts[static_cast<size_t>(stringIndex)] = text;
    TBBUTTON button{};
    if (!GetButton(index, button))
        return false;
    button.iString = stringIndex;
    SetButton(index, button);
    m_delayedLayout = true;
    return true;
}

bool CToolBar::GetButtonText(int index, CString& text)
{
    TBBUTTON button{};
    if (m_texts.empty() || !GetButton(index, button))
        return false;
    if (button.iString < 0 || button.iString >= static_cast<INT_PTR>(m_texts.size()))
        return false;
    text = m_texts[static_cast<size_t>(button.iString)];
    return true;
}

CString CToolBar::GetButtonText(int index)
{
    CString text;
    if (!GetButtonText(index, text))
        return CString();
    return text;
}

bool CToolBar::GetButtonTip(UINT id, CString& text)
{
    return m_target != nullptr && m_target->GetToolTipText(id, text);
}

void CToolBar::UpdateButtons(CCmdTarget* target)
{
    CToolBarCmdUI record;
    record.m_toolBar = this;
    record.m_count = static_cast<UINT>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    for (record.m_index = 0; record.m_index < record.m_count; ++record.m_index) {
        TBBUTTON button{};
        if (!GetButton(static_cast<int>(record.m_index), button))
            continue;
        record.m_id = static_cast<UINT>(button.idCommand);
        if ((button.fsStyle & BTNS_SEP) == 0)
            record.DoUpdate(target);
    }
}
