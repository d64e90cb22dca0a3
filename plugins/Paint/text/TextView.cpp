#include "base/core/Platform.h"

#include "plugins/Paint/text/TextView.h"

namespace paint {

bool CTextView::Create(CWindow* parent, const RECT& rect)
{
    return CreateEx(WS_EX_STATICEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left,
                    rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    parent != nullptr ? parent->GetHandle() : nullptr, nullptr, nullptr);
}

void CTextView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    CView::OnActivateView(activate, activated, deactivated);
    if (activate && m_edit.GetHandle() != nullptr)
        SetFocus(m_edit.GetHandle());
}

LRESULT CTextView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (CView::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        RECT client{};
        GetClientRect(m_window, &client);
        return m_edit.Create(this, client) ? 0 : -1;
    }
    case WM_SIZE:
        if (m_edit.GetHandle() != nullptr)
            m_edit.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETFOCUS: {
        // The view itself takes no keys: its edit does.
        const LRESULT result = CView::HandleMessage(message, wParam, lParam);
        if (m_edit.GetHandle() != nullptr)
            SetFocus(m_edit.GetHandle());
        return result;
    }
    case WM_COMMAND:
        // The edit's notices go on to the frame, which turns them into text.
        if (lParam != 0 && reinterpret_cast<HWND>(lParam) == m_edit.GetHandle()) {
            HWND parent = ::GetParent(m_window);
            if (parent != nullptr)
                SendMessageW(parent, WM_COMMAND, wParam, lParam);
            return 0;
        }
        break;
    }
    return CView::HandleMessage(message, wParam, lParam);
}

} // namespace paint
