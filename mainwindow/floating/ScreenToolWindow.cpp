#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenToolWindow.h"

#include "mainwindow/context/MainFrameContext.h"

CScreenToolWindow::~CScreenToolWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CScreenToolWindow::Create(HWND owner, DWORD style, const CMainFrameContext& context)
{
    SetLocked(context.IsBarLocked(CMainFrameContext::kToolBar));
    SetAutoHide(context.IsBarAutoHide(CMainFrameContext::kToolBar));
    m_toolSize = context.GetToolSize();
    m_carouselShrunk = context.GetCarouselShrinked() != 0 ? 1 : 0;
    m_toolStripShrunk = context.GetToolShrinked() != 0 ? 1 : 0;
    return CFloatingWindow::Create(L"", style | WS_CLIPCHILDREN, 0, 0, 640, GetBarHeight(), owner, nullptr,
                                   nullptr);
}

void CScreenToolWindow::ApplyContext(const CMainFrameContext& context)
{
    m_toolSize = context.GetToolSize();
    m_carouselShrunk = context.GetCarouselShrinked() != 0 ? 1 : 0;
    m_toolStripShrunk = context.GetToolShrinked() != 0 ? 1 : 0;
    Resize();
}

void CScreenToolWindow::OnSkinChanged()
{
    ++m_skinReloads;
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
}

void CScreenToolWindow::ShrinkCarousel(bool shrink)
{
    m_carouselShrunk = shrink ? 1 : 0;
    Resize();
}

void CScreenToolWindow::ShrinkToolStrip(bool shrink)
{
    m_toolStripShrunk = shrink ? 1 : 0;
    Resize();
}

int CScreenToolWindow::GetBarHeight() const
{
    const int size = m_toolSize < 0 ? 0 : m_toolSize > 3 ? 3 : m_toolSize;
    const int strip = m_toolStripShrunk != 0 ? 6 : 24 + 8 * size;
    const int carousel = m_carouselShrunk != 0 ? 6 : 72 + 16 * size;
    return strip + carousel;
}

int CScreenToolWindow::GetTitle(CString& title)
{
    return 0;
}

void CScreenToolWindow::OnClose()
{
    if (m_closeHandler)
        m_closeHandler();
}

void CScreenToolWindow::Resize()
{
    if (m_window == nullptr)
        return;
    RECT rect{};
    ::GetWindowRect(m_window, &rect);
    ::SetWindowPos(m_window, nullptr, 0, 0, rect.right - rect.left, GetBarHeight(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
