#include "base/core/Platform.h"

#include "plugins/Paint/panes/ToolWindowEx.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintPanesResources.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

namespace paint {

CToolWindowEx::CToolWindowEx() : m_titleHeight(TitleHeightFor(GetGuiFontLineHeight())) {}

CToolWindowEx::~CToolWindowEx()
{
    // The window's messages come to this object; it must not outlive it.
    if (m_window != nullptr)
        DestroyWindow();
}

int CToolWindowEx::TitleHeightFor(int lineHeight)
{
    return AddCaptionPadding(lineHeight);
}

bool CToolWindowEx::Create(HWND parent)
{
    return CWindow::Create(L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr, nullptr) &&
           m_window != nullptr;
}

void CToolWindowEx::SetTitle(const CString& title)
{
    m_title = title;
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

int CToolWindowEx::Show()
{
    if (m_window == nullptr)
        return 0;
    m_shown = 1;
    ShowWindow(SW_SHOW);
    return 1;
}

int CToolWindowEx::Hide()
{
    if (m_window == nullptr)
        return 0;
    m_shown = 0;
    ShowWindow(SW_HIDE);
    return 1;
}

LRESULT CToolWindowEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        LoadCloseButtonSkin();
    return CTitledToolWindow::HandleMessage(message, wParam, lParam);
}

void CToolWindowEx::LoadCloseButtonSkin()
{
    m_closeSkin.Destroy();
    m_closeButtonSize = SIZE{0, 0};
    m_normalPart = m_hotPart = m_pressedPart = RECT{};
    const kit::CApplication* application = kit::GetApplication();
    // Pictures stay in the library itself; the language packs carry strings.
    if (application == nullptr ||
        !m_closeSkin.LoadFromResource(application->GetInstance(), MAKEINTRESOURCEW(IDB_PANES_CLOSE_BUTTON),
                                      RT_BITMAP, true) ||
        m_closeSkin.GetSize().cy < kSkinStates) {
        m_closeSkin.Destroy();
        return;
    }
    m_closeSkin.Premultiply(true);
    m_closeSkin.SetPremultipliedFlag(true);
    const int width = m_closeSkin.GetSize().cx;
    const int third = m_closeSkin.GetSize().cy / kSkinStates;
    m_closeButtonSize = SIZE{width, third};
    m_normalPart = RECT{0, 0, width, third};
    m_hotPart = RECT{0, third, width, 2 * third};
    m_pressedPart = RECT{0, 2 * third, width, 3 * third};
}

SIZE CToolWindowEx::GetCloseButtonSize()
{
    if (m_closeSkin.IsEmpty())
        return CTitledToolWindow::GetCloseButtonSize();
    return m_closeButtonSize;
}

RECT CToolWindowEx::GetCloseButtonPart(bool hot, bool pressed) const
{
    if (m_closeSkin.IsEmpty())
        return RECT{};
    if (pressed)
        return m_pressedPart;
    return hot ? m_hotPart : m_normalPart;
}

void CToolWindowEx::DrawCloseButton(HDC dc, const RECT& rect, bool hot, bool pressed)
{
    if (m_closeSkin.IsEmpty()) {
        CTitledToolWindow::DrawCloseButton(dc, rect, hot, pressed);
        return;
    }
    const RECT part = GetCloseButtonPart(hot, pressed);
    const RECT margins{kSkinMargin, kSkinMargin, kSkinMargin, kSkinMargin};
    // Mode 2 stretches the centre and the edges between the corners.
    m_closeSkin.DrawNineGridAlpha(dc, rect, part, margins, 2, true, false, 255);
}

int CToolWindowEx::GetTitle(CString& title)
{
    title = m_title;
    return 1;
}

} // namespace paint
