#include "base/core/Platform.h"

#include "window/core/Frame.h"

#include "window/core/StateService.h"
#include "window/core/View.h"
#include "window/core/WindowMessages.h"

CFrame::CFrame()
{
    AddIdleWindow(this);
}

CFrame::~CFrame()
{
    RemoveIdleWindow(this);
}

bool CFrame::Create(const CString& caption, DWORD style, int x, int y, int width, int height, HWND parent,
                    HMENU menu, void* parameter)
{
    if (!CWindow::Create(caption.IsEmpty() ? L"" : static_cast<const wchar_t*>(caption), style, x, y, width,
                         height, parent, menu, parameter))
        return false;
    UpdateWindow(m_window);
    InitialUpdateFrame();
    return true;
}

void CFrame::InitialUpdateFrame()
{
    SendMessageToDescendants(WM_INITIAL_UPDATE, 0, 0, true, true);
}

bool CFrame::LoadAccelerators(HINSTANCE instance, const wchar_t* tableName)
{
    m_accelerators = ::LoadAcceleratorsW(instance, tableName);
    return m_accelerators != nullptr;
}

bool CFrame::TranslateAccelerator(MSG* message)
{
    if (message->message < WM_KEYDOWN || message->message > WM_SYSDEADCHAR || m_accelerators == nullptr)
        return false;
    return ::TranslateAcceleratorW(m_window, m_accelerators, message) != 0;
}

bool CFrame::PreTranslateMessage(MSG* message)
{
    if (CWindow::PreTranslateMessage(message))
        return true;
    if (m_activeView != nullptr && m_activeView->PreTranslateMessage(message))
        return true;
    return TranslateAccelerator(message);
}

LRESULT CFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The active view answers 0 for a command it took.
        if (m_activeView != nullptr && m_activeView->OnCommand(wParam, lParam) == 0)
            return 0;
        break;
    case WM_ACTIVATE: {
        CWindow::HandleMessage(message, wParam, lParam);
        if (m_activeView != nullptr) {
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
                m_activeView->OnActivateView(true, m_activeView, m_activeView);
            // The view may have been cleared by its own activation.
            if (m_activeView != nullptr)
                m_activeView->OnActivateFrame(LOWORD(wParam), this);
        }
        return 0;
    }
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

void CFrame::SetActiveView(CView* view, bool notify)
{
    if (view == m_activeView)
        return;
    CView* old = m_activeView;
    m_activeView = nullptr;
    if (old != nullptr) {
        old->OnActivateView(false, view, old);
        // The deactivated view made another one active: that one wins.
        if (m_activeView != nullptr)
            return;
    }
    m_activeView = view;
    if (view != nullptr && notify)
        view->OnActivateView(true, view, old);
}
