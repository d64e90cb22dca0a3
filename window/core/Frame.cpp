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
    // A message pulled while the window goes (a pane pumping as it is
    // destroyed, a late post) finds nothing here to translate it for.
    if (m_window == nullptr || m_destroying != 0)
        return false;
    if (CWindow::PreTranslateMessage(message))
        return true;
    if (CView* view = GetActiveView())
        if (view->PreTranslateMessage(message))
            return true;
    return TranslateAccelerator(message);
}

bool CFrame::PreTranslateWithKeysFirst(MSG* message)
{
    if (m_window == nullptr || m_destroying != 0)
        return false;
    if ((message->hwnd == m_window || ::IsChild(m_window, message->hwnd)) && TranslateAccelerator(message))
        return true;
    return CFrame::PreTranslateMessage(message);
}

CView* CFrame::GetActiveView() const
{
    if (m_activeView == nullptr || m_destroying != 0)
        return nullptr;
    // The owner may have destroyed the view with its window without telling
    // the frame: a window no longer bound to the view means the object may be
    // gone too.
    if (m_activeViewWindow != nullptr &&
        CWindow::FromHandlePermanent(m_activeViewWindow) != static_cast<const CWindow*>(m_activeView))
        return nullptr;
    return m_activeView;
}

LRESULT CFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_destroying = 0;
        break;
    case WM_DESTROY:
        // The parent hears WM_DESTROY before its children: the views are
        // still whole, but from here on nothing routes to them.
        m_destroying = 1;
        m_activeView = nullptr;
        m_activeViewWindow = nullptr;
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

LRESULT CFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The active view answers 0 for a command it took.
        if (CView* view = GetActiveView())
            if (view->OnCommand(wParam, lParam) == 0)
                return 0;
        break;
    case WM_ACTIVATE: {
        CWindow::HandleMessage(message, wParam, lParam);
        if (CView* view = GetActiveView()) {
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
                view->OnActivateView(true, view, view);
            // The view may have been cleared by its own activation.
            if (CView* still = GetActiveView())
                still->OnActivateFrame(LOWORD(wParam), this);
        }
        return 0;
    }
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

void CFrame::SetActiveView(CView* view, bool notify)
{
    CView* old = GetActiveView();
    if (view == old && view == m_activeView)
        return;
    m_activeView = nullptr;
    m_activeViewWindow = nullptr;
    if (old != nullptr) {
        old->OnActivateView(false, view, old);
        // The deactivated view made another one active: that one wins.
        if (m_activeView != nullptr)
            return;
    }
    // A frame that is going takes no new view.
    if (m_destroying != 0)
        return;
    m_activeView = view;
    m_activeViewWindow = view != nullptr ? view->GetHandle() : nullptr;
    if (view != nullptr && notify)
        view->OnActivateView(true, view, old);
}
