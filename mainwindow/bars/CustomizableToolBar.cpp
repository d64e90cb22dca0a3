#include "base/core/Platform.h"

#include "mainwindow/bars/CustomizableToolBar.h"

#include "window/bars/ToolBarCmdTarget.h"
#include "window/images/ToolBarImageMgr.h"

#include <new>

bool CCustomizableToolBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY && lParam != 0) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT answer = 0;
        bool handled = true;
        switch (header->code) {
        case TBN_INITCUSTOMIZE:
            answer = TBNRF_HIDEHELP;
            break;
        case TBN_QUERYINSERT:
            answer = 1;
            break;
        case TBN_QUERYDELETE:
            answer = OnQueryDelete(*reinterpret_cast<NMTOOLBARW*>(lParam));
            break;
        case TBN_GETBUTTONINFOW:
            answer = OnGetButtonInfo(*reinterpret_cast<NMTOOLBARW*>(lParam));
            break;
        case TBN_TOOLBARCHANGE:
            answer = OnToolBarChange();
            break;
        case TBN_RESET:
            answer = OnReset();
            break;
        default:
            handled = false;
            break;
        }
        if (handled) {
            if (result != nullptr)
                *result = answer;
            return true;
        }
    }
    return CToolBarExPopup::OnChildNotify(message, wParam, lParam, result);
}

bool CCustomizableToolBar::SetButtons(const WORD* ids, int count, CToolBarImageMgr* images, int width,
                                      int height)
{
    if (m_window == nullptr || count < 0 || (count > 0 && ids == nullptr))
        return false;
    const int existing = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < existing; ++i)
        SendMessageW(m_window, TB_DELETEBUTTON, 0, 0);
    const bool flat = (SendMessageW(m_window, TB_GETSTYLE, 0, 0) & TBSTYLE_FLAT) != 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        button.iString = -1;
        if (ids[i] == 0) {
            button.fsStyle = BTNS_SEP;
            // A separator's width travels in the image field.
            button.iBitmap = flat ? 6 : 8;
        } else {
            button.idCommand = ids[i];
            button.fsState = TBSTATE_ENABLED;
            button.iBitmap = images != nullptr ? images->GetImageIndex(CToolBarImageMgr::Normal, ids[i]) : -1;
            if (button.iBitmap < 0)
                button.iBitmap = I_IMAGENONE;
        }
        if (!SendMessageW(m_window, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)))
            return false;
    }
    m_buttonCount = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    m_delayedLayout = true;
    SetSizes(SIZE{width + m_buttonMargin.cx, height + m_buttonMargin.cy}, SIZE{width, height});
    if (images != nullptr) {
        SendMessageW(m_window, TB_SETIMAGELIST, 0,
                     reinterpret_cast<LPARAM>(images->GetImageList(CToolBarImageMgr::Normal)));
        SendMessageW(m_window, TB_SETDISABLEDIMAGELIST, 0,
                     reinterpret_cast<LPARAM>(images->GetImageList(CToolBarImageMgr::Disabled)));
    }
    return true;
}

void CCustomizableToolBar::SetResetList(const WORD* ids, const WORD* flags, int count)
{
    m_resetList.clear();
    if (m_window == nullptr)
        return;
    if (ids == nullptr || flags == nullptr)
        count = 0;
    const int buttons = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < buttons; ++i) {
        auto record = std::make_unique<ResetRecord>();
        if (!SendMessageW(m_window, TB_GETBUTTON, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(&record->button)))
            continue;
        record->shown = i < count && ids[i] != 0 ? (flags[i] != 0 ? 1 : 0) : 1;
        m_resetList.push_back(std::move(record));
    }
    for (int i = 0; i < count; ++i) {
        if (ids[i] == 0 || flags[i] != 0)
            continue;
        const LRESULT index = SendMessageW(m_window, TB_COMMANDTOINDEX, ids[i], 0);
        if (index >= 0)
            SendMessageW(m_window, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
    }
    m_buttonCount = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    m_delayedLayout = true;
}

void CCustomizableToolBar::BeginCustomize()
{
    m_changeState = kUnchanged;
    RunCustomizeDialog();
}

void CCustomizableToolBar::RunCustomizeDialog()
{
    if (m_dialog)
        m_dialog(*this);
    else if (m_window != nullptr)
        SendMessageW(m_window, TB_CUSTOMIZE, 0, 0);
}

const CCustomizableToolBar::ResetRecord* CCustomizableToolBar::GetResetRecord(int index) const
{
    if (index < 0 || index >= GetResetCount())
        return nullptr;
    return m_resetList[static_cast<size_t>(index)].get();
}

LRESULT CCustomizableToolBar::OnQueryDelete(const NMTOOLBARW& notify) const
{
    if (notify.tbButton.idCommand != 0 && (notify.tbButton.fsState & TBSTATE_HIDDEN) != 0)
        return 0;
    return 1;
}

LRESULT CCustomizableToolBar::OnGetButtonInfo(NMTOOLBARW& notify)
{
    const ResetRecord* record = GetResetRecord(notify.iItem);
    if (record == nullptr)
        return 0;
    notify.tbButton = record->button;
    if (record->button.idCommand != 0 && notify.pszText != nullptr && notify.cchText > 0) {
        CString text;
        if (!GetButtonTip(static_cast<UINT>(record->button.idCommand), text))
            text = L"";
        // The buffer is the control's: never more than it says it holds.
        const size_t room = static_cast<size_t>(notify.cchText) - 1;
        const size_t length = text.GetLength() < room ? text.GetLength() : room;
        for (size_t i = 0; i < length; ++i)
            notify.pszText[i] = text[i];
        notify.pszText[length] = L'\0';
    }
    return 1;
}

LRESULT CCustomizableToolBar::OnToolBarChange()
{
    m_changeState = kEdited;
    RefreshStates();
    return 1;
}

LRESULT CCustomizableToolBar::OnReset()
{
    const int existing = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < existing; ++i)
        SendMessageW(m_window, TB_DELETEBUTTON, 0, 0);
    for (const auto& record : m_resetList) {
        if (record->shown == 0)
            continue;
        TBBUTTON button = record->button;
        SendMessageW(m_window, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
    m_buttonCount = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    m_delayedLayout = true;
    m_changeState = kReset;
    RefreshStates();
    return 1;
}

void CCustomizableToolBar::RefreshStates()
{
    if (m_target != nullptr)
        UpdateButtons(m_target);
}
