#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenBar.h"

#include "controls/visual/VisualManager.h"

LRESULT CScreenBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The skin is ready before the first paint of the window or its bars.
    if (message == WM_CREATE)
        if (CVisualManager* manager = GetManager() != nullptr ? GetManager() : GetVisualManager())
            manager->LoadScreenBarBackground();
    return CScreenWindow::HandleMessage(message, wParam, lParam);
}

void CScreenBar::PaintBackground(HDC dc, const RECT& client)
{
    CVisualManager* manager = GetManager() != nullptr ? GetManager() : GetVisualManager();
    if (manager != nullptr && manager->DrawScreenBarBackground(dc, client) != 0)
        return;
    const COLORREF old = ::SetBkColor(dc, GetBodyColor());
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

void CScreenBar::DrawBody(HDC dc, const RECT& rect)
{
    RECT client{};
    if (m_window != nullptr)
        ::GetClientRect(m_window, &client);
    PaintBackground(dc, client);
}
