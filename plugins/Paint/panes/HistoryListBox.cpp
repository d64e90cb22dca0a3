#include "base/core/Platform.h"

#include "plugins/Paint/panes/HistoryListBox.h"

namespace paint {

bool CHistoryListBox::Create(HWND parent, UINT id)
{
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;
    if (!CListBox::Create(style, RECT{}, parent, id))
        return false;
    ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    return true;
}

int CHistoryListBox::Attach(CPaintPaper* paper)
{
    if (paper == nullptr)
        return 0;
    m_paper = paper;
    return 1;
}

int CHistoryListBox::Detach()
{
    m_paper = nullptr;
    return 1;
}

} // namespace paint
