#include "base/core/Platform.h"

#include "plugins/Paint/panes/HistoryWindow.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintPanesResources.h"

namespace paint {

CHistoryWindow::~CHistoryWindow()
{
    // The window's messages come to this object; it must not outlive it.
    if (m_window != nullptr)
        DestroyWindow();
}

LRESULT CHistoryWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        if (CToolWindowEx::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        CString title;
        kit::LoadLibraryText(IDS_PANES_HISTORY, title);
        SetTitle(title);
        return m_list.Create(m_window, kListId) ? 0 : -1;
    }
    return CToolWindowEx::HandleMessage(message, wParam, lParam);
}

void CHistoryWindow::OnSize(WPARAM type, LPARAM size)
{
    if (m_list.GetHandle() == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    client.top += GetTitleHeight();
    if (client.top > client.bottom)
        client.top = client.bottom;
    m_list.MoveWindow(client);
}

} // namespace paint
