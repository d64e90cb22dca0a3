#include "base/core/Platform.h"

#include "viewer/windows/ImageSplitter.h"

#include "viewer/windows/ImageWindow.h"

CImageSplitter::~CImageSplitter()
{
    // The view is a child of this splitter: it goes before the splitter's
    // window so its object never outlives its window's messages.
    if (m_thumbnailView != nullptr && m_thumbnailView->GetHandle() != nullptr)
        m_thumbnailView->DestroyWindow();
    m_thumbnailView.reset();
    if (m_window != nullptr)
        DestroyWindow();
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

std::unique_ptr<CWindow> CImageSplitter::CreateThumbnailView()
{
    return nullptr;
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

int CImageSplitter::HitTestSideIn(const RECT& client, POINT point)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const int thirdX = width / 3;
    const int thirdY = height / 3;
    const int x = point.x - client.left;
    const int y = point.y - client.top;
    const int column = x < thirdX ? 0 : (x > 2 * thirdX ? 2 : 1);
    const int row = y < thirdY ? 0 : (y > 2 * thirdY ? 2 : 1);
    if (row == 0 && column == 1)
        return kTop;
    if (row == 1 && column == 0)
        return kLeft;
    if (row == 1 && column == 2)
        return kRight;
    if (row == 2 && column == 1)
        return kBottom;
    return 4;
}
