#include "base/core/Platform.h"

#include "viewer/windows/ImageSplitter.h"

#include "app/settings/AppContext.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/context/MainFrameContext.h"
#include "viewer/windows/ImageWindow.h"

CImageSplitter::CImageSplitter(CImageController* controller) : m_controller(controller) {}

CImageSplitter::~CImageSplitter()
{
    DestroyThumbnailView();
    if (m_window != nullptr)
        DestroyWindow();
}

void CImageSplitter::DestroyThumbnailView()
{
    if (m_thumbnailView == nullptr)
        return;
    if (m_thumbnailShown != 0)
        SetPane(m_thumbnailSide, nullptr);
    m_thumbnailShown = 0;
    // The window first, so no message reaches a view that is going.
    if (m_thumbnailView->GetHandle() != nullptr)
        m_thumbnailView->DestroyWindow();
    m_thumbnailView.reset();
}

LRESULT CImageSplitter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CSplitterEx::HandleMessage(message, wParam, lParam);
        if (result < 0)
            return result;
        return OnCreate(lParam);
    }
    case WM_DESTROY:
        // The view's window goes with this one; the object must not stay
        // behind pointing at it.
        if (m_thumbnailView != nullptr) {
            m_thumbnailView->DestroyWindow();
            m_thumbnailView.reset();
            m_thumbnailShown = 0;
            m_panes[m_thumbnailSide].window = nullptr;
        }
        break;
    }
    return CSplitterEx::HandleMessage(message, wParam, lParam);
}

int CImageSplitter::OnCreate(LPARAM)
{
    CAppContext* settings = GetAppContext();
    const int runMode = settings != nullptr ? settings->GetRunMode() : kRunModeNormal;
    if (m_context != nullptr && runMode == kRunModeNormal && m_context->GetFrameStyle() == 0 &&
        m_context->GetShowThumbnail() != 0) {
        m_thumbnailView = CreateThumbnailView();
        if (m_thumbnailView != nullptr) {
            m_thumbnailShown = 1;
            m_center = m_centreWindow;
            m_panes[m_thumbnailSide].window = m_thumbnailView.get();
        }
    }
    return 0;
}

bool CImageSplitter::AdoptCentre(CImageWindow* window)
{
    if (window == nullptr || m_window == nullptr || window->GetHandle() == nullptr)
        return false;
    if (::SetParent(window->GetHandle(), m_window) == nullptr)
        return false;
    m_centreWindow = window;
    return true;
}

int CImageSplitter::ForgetCentre()
{
    m_centreWindow = nullptr;
    SetCenterWindow(nullptr);
    return 1;
}

int CImageSplitter::HideCentre(int flag)
{
    if (m_centreWindow == nullptr)
        return 0;
    if (m_centreWindow->IsShown())
        m_centreWindow->HideWindow(flag);
    SetCenterWindow(nullptr);
    return 1;
}

int CImageSplitter::ShowCentre()
{
    if (m_centreWindow == nullptr)
        return 0;
    if (!m_centreWindow->IsShown())
        m_centreWindow->ShowWindow();
    SetCenterWindow(m_centreWindow);
    return 1;
}

bool CImageSplitter::IsThumbnailViewVisible() const
{
    return m_thumbnailView != nullptr && m_thumbnailShown != 0;
}

std::unique_ptr<CThumbnailView> CImageSplitter::CreateThumbnailView()
{
    if (m_window == nullptr)
        return nullptr;
    auto view = std::make_unique<CThumbnailView>(m_controller, m_host);
    view->SetFrame(m_frame);
    if (!view->Create(m_window))
        return nullptr;
    return view;
}

int CImageSplitter::ShowThumbnailView()
{
    if (IsThumbnailViewVisible())
        return 1;
    if (m_thumbnailView == nullptr) {
        m_thumbnailView = CreateThumbnailView();
        if (m_thumbnailView == nullptr || m_thumbnailView->GetHandle() == nullptr) {
            m_thumbnailView.reset();
            return 0;
        }
    }
    m_thumbnailView->ShowWindow(SW_SHOW);
    m_thumbnailShown = 1;
    SetPane(m_thumbnailSide, m_thumbnailView.get());
    return 1;
}

int CImageSplitter::HideThumbnailView()
{
    if (!IsThumbnailViewVisible())
        return 0;
    m_thumbnailView->ShowWindow(SW_HIDE);
    m_thumbnailShown = 0;
    SetPane(m_thumbnailSide, nullptr);
    return 1;
}

int CImageSplitter::SetThumbnailSide(int side)
{
    if (side < kLeft || side > kBottom)
        return 0;
    if (side != m_thumbnailSide) {
        SwapPanes(m_thumbnailSide, side);
        m_thumbnailSide = side;
        Relayout();
    }
    return 1;
}

int CImageSplitter::GetThumbnailPaneSize(bool& collapsed) const
{
    collapsed = IsPaneCollapsed(m_thumbnailSide);
    return GetPaneSize(m_thumbnailSide);
}

void CImageSplitter::SetThumbnailPaneSize(int size, bool collapsed)
{
    SetPaneSize(m_thumbnailSide, size < 1 ? 200 : size, collapsed);
}

int CImageSplitter::HitTestSide(POINT point) const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    return HitTestSideIn(client, point);
}
