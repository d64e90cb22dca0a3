#include "base/core/Platform.h"

#include "window/core/View.h"

#include "window/core/Frame.h"

void CView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    if (activate && IsTopParentActive())
        SetFocus(m_window);
}

LRESULT CView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        // The frame routes keys and commands, and takes the commands'
        // states, from its active view: whatever brought the focus here (a
        // click, a program's SetFocus), this view is now the one the user
        // works in.
        if (m_frame != nullptr && m_frame->GetHandle() != nullptr && !m_frame->IsDestroying() &&
            m_frame->GetActiveView() != this && (::GetAncestor(m_window, GA_ROOT) == m_frame->GetHandle()))
            m_frame->SetActiveView(this, true);
        break;
    case WM_MOUSEACTIVATE: {
        const LRESULT result = CWindow::HandleMessage(message, wParam, lParam);
        if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
            return result;
        if (m_frame == nullptr) {
            OnActivateView(true, this, this);
            return result;
        }
        HWND activated = reinterpret_cast<HWND>(wParam);
        HWND frame = m_frame->GetHandle();
        if (activated != frame && FromHandlePermanent(activated) != nullptr && !IsChild(activated, frame)) {
            OnActivateView(true, this, this);
            return MA_ACTIVATE;
        }
        HWND focus = GetFocus();
        if (m_frame->GetActiveView() != this || focus == m_window || IsChild(m_window, focus)) {
            m_frame->SetActiveView(this, true);
            return result;
        }
        OnActivateView(true, this, this);
        return result;
    }
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
