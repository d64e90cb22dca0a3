#include "base/core/Platform.h"

#include "controls/visual/ToolWindowEx.h"

#include "controls/visual/VisualManager.h"
#include "window/drawing/Fills.h"

CToolWindowEx::CToolWindowEx(CVisualManager* manager) : m_manager(manager) {}

CToolWindowEx::~CToolWindowEx()
{
    // A window destroyed without its WM_DESTROY reaching us (the object
    // going first) must not stay in the manager's list.
    Unregister();
}

void CToolWindowEx::Register()
{
    if (m_manager == nullptr)
        m_manager = GetVisualManager();
    if (m_manager == nullptr || m_registered)
        return;
    m_registered = m_manager->AddThemeObserver(this, nullptr, 0);
    m_manager->LoadCloseButton();
    m_manager->LoadPopupTitleBar();
    m_manager->LoadChildTitleBar();
    m_closeButtonSize = m_manager->GetCloseButtonSize();
}

void CToolWindowEx::Unregister()
{
    if (m_manager != nullptr && m_registered)
        m_manager->RemoveThemeObserver(this);
    m_registered = false;
}

LRESULT CToolWindowEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        Register();
        break;
    case WM_DESTROY:
        Unregister();
        break;
    }
    return CTitledToolWindow::HandleMessage(message, wParam, lParam);
}

SIZE CToolWindowEx::GetCloseButtonSize()
{
    // Without the bitmap the window still needs a button to be closed by;
    // the plain one is drawn there.
    if (m_closeButtonSize.cx < 1 || m_closeButtonSize.cy < 1)
        return CTitledToolWindow::GetCloseButtonSize();
    return m_closeButtonSize;
}

void CToolWindowEx::DrawCloseButton(HDC dc, const RECT& rect, bool hot, bool pressed)
{
    const int state = pressed ? 2 : (hot ? 1 : 0);
    if (m_manager == nullptr || !m_manager->DrawCloseButton(dc, rect, state))
        CTitledToolWindow::DrawCloseButton(dc, rect, hot, pressed);
}

int CToolWindowEx::GetTitleHeight()
{
    return m_manager != nullptr ? m_manager->GetTitleHeight() : CTitledToolWindow::GetTitleHeight();
}

void CToolWindowEx::DrawFrame(HDC dc, const RECT& client)
{
    if (m_manager == nullptr || !m_manager->IsSkinned()) {
        CTitledToolWindow::DrawFrame(dc, client);
        return;
    }
    RECT clip{};
    const bool clipped = GetClipBox(dc, &clip) != ERROR;
    const int title = GetTitleHeight();
    const bool popup = (GetStyle() & WS_POPUP) != 0;
    const int drawn = popup ? m_manager->DrawPopupTitleBar(dc, client, clipped ? &clip : nullptr, title)
                            : m_manager->DrawChildTitleBar(dc, client, clipped ? &clip : nullptr, title);
    if (!drawn) {
        CTitledToolWindow::DrawFrame(dc, client);
        return;
    }
    RECT body{};
    if (popup)
        m_manager->GetPopupBodyRect(client, title, body);
    else
        m_manager->GetChildBodyRect(client, title, body);
    FillSolidRect(dc, body, m_manager->GetWindowColor());
}

COLORREF CToolWindowEx::GetBodyColor()
{
    return m_manager != nullptr ? m_manager->GetWindowColor() : CTitledToolWindow::GetBodyColor();
}

COLORREF CToolWindowEx::GetTitleTextColor()
{
    return m_manager != nullptr ? m_manager->GetTitleColor() : CTitledToolWindow::GetTitleTextColor();
}

HFONT CToolWindowEx::GetTitleFont()
{
    return m_manager != nullptr ? m_manager->GetTitleFont() : CTitledToolWindow::GetTitleFont();
}

void CToolWindowEx::OnThemeChanged(int code)
{
    if (m_window != nullptr && IsWindow(m_window))
        InvalidateRect(m_window, nullptr, TRUE);
}
