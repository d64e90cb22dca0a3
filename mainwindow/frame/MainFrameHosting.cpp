#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameHosting.h"

#include "mainwindow/frame/MainFrame.h"

#include "browser/thumbnail/ThumbnailView.h"
#include "image/raster/Image.h"
#include "mainwindow/frame/BackgroundLink.h"
#include "mainwindow/frame/FrameUpdates.h"
#include "mainwindow/frame/SoftwareUpdateGuard.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/drawing/Layout.h"
#include "window/drawing/WindowCloaking.h"

// --- window controller of the sessions ---

int CMainFrame::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (iid == IID_IKnown || iid == IID_IController || iid == IID_IWindowController ||
        iid == IID_IOffSiteViewerServiceController)
        part = static_cast<IOffSiteViewerServiceController*>(this);
    else if (iid == IID_IEditorServiceController)
        part = static_cast<IEditorServiceController*>(this);
    else
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

int CMainFrame::GetPlacement(WINDOWPLACEMENT* placement)
{
    if (placement == nullptr)
        return 0;
    if (m_context.GetScreenMode() == 2) {
        *placement = m_savedPlacement;
        return 1;
    }
    placement->length = sizeof(*placement);
    ::GetWindowPlacement(m_window, placement);
    return 1;
}

int CMainFrame::ShowMainWindow(const WINDOWPLACEMENT* placement)
{
    if (placement != nullptr && m_context.GetScreenMode() == 2) {
        // Full screen stays; the session's placement is the one used when
        // it is left.
        m_savedPlacement = *placement;
        m_savedPlacement.length = sizeof(m_savedPlacement);
        m_placementKept = 1;
        ShowCloaked(SW_SHOW);
    } else if (placement != nullptr) {
        WINDOWPLACEMENT applied = *placement;
        applied.length = sizeof(applied);
        ApplyPlacementCloaked(applied);
    } else {
        ShowCloaked(SW_SHOW);
    }
    m_shown = 1;
    // The session hid the screen windows with the frame.
    if (m_context.GetScreenMode() == 2)
        ReapplyFloatingScreenWindows();
    return 1;
}

// --- the updater ---

bool CMainFrameHosting::CanShowDialogNow() const
{
    if (m_frame.m_shown == 0 || m_frame.GetHandle() == nullptr || !::IsWindowVisible(m_frame.GetHandle()))
        return false;
    const HWND active = GetActiveProgramWindow();
    return active == nullptr || active == m_frame.GetHandle();
}

int CMainFrameHosting::OnUpdateAvailable(IFrameUpdateOffer* offer)
{
    if ((m_frame.m_stateFlags & CMainFrame::kUpdateDialogRunning) != 0)
        return -4;
    m_frame.m_stateFlags |= CMainFrame::kUpdateDialogRunning;
    const int result = RunSoftwareUpdate(offer);
    m_frame.m_stateFlags &= ~CMainFrame::kUpdateDialogRunning;
    // Answered or not to be shown now: the same update is not offered
    // again; a later or failed one is.
    if ((result == 0 || result == -4) && offer != nullptr)
        offer->MarkUpdated();
    return result;
}

int CMainFrameHosting::RunSoftwareUpdate(IFrameUpdateOffer* offer)
{
    if (offer == nullptr)
        return -1;
    if (!offer->CollectComponents() || !CanShowDialogNow())
        return -4;
    offer->MarkShown();
    if (offer->RunDialog(m_frame.GetHandle()) != 1)
        return -3;
    if (offer->GetKeptCount() <= 0)
        return -3;
    IDownloadedUpdate* update = nullptr;
    const int downloaded = offer->Download(m_frame.GetHandle(), &update);
    if (downloaded == -3)
        return -3;
    if (downloaded < 0) {
        // A null update shows the download failure.
        StartVerifiedUpdater(m_frame.GetHandle(), nullptr);
        return downloaded;
    }
    if (StartVerifiedUpdater(m_frame.GetHandle(), update) < 0)
        return -1;
    return m_frame.CloseMainWindow() != 0 ? 0 : -3;
}

int CMainFrameHosting::CheckForUpdates()
{
    if (m_frame.m_environment.updates == nullptr)
        return -1;
    std::unique_ptr<IFrameUpdateOffer> offer;
    const int result = m_frame.m_environment.updates->FetchUpdate(offer);
    if (result < 0)
        return result;
    if (!offer)
        return -1;
    return OnUpdateAvailable(offer.get());
}

int CMainFrameHosting::ShowUpdateMessage(const wchar_t* message)
{
    if (message == nullptr)
        return -1;
    if (m_frame.GetHandle() == nullptr || !::IsWindow(m_frame.GetHandle()))
        return -4;
    if (CImageWindow* window = m_frame.m_mainSplitter.GetImageWindow())
        window->ShowMessage(message);
    return 0;
}

int CMainFrameHosting::ShowNews(const CNewsFeed* feed)
{
    if (feed == nullptr)
        return -1;
    if (m_frame.GetHandle() == nullptr || !::IsWindow(m_frame.GetHandle()))
        return -4;
    if (CImageWindow* window = m_frame.m_mainSplitter.GetImageWindow())
        window->SetNews(*feed);
    return 0;
}

// --- the updater's picture for empty panes ---

void CMainFrameHosting::SetBackgroundPicture(IImage* picture, const wchar_t* link, const RECT& linkRect)
{
    m_backgroundPicture.Attach(picture);
    m_pictureCache.Destroy();
    m_pictureLink = link != nullptr ? link : L"";
    m_pictureLinkRect = linkRect;
    if (CImageView* view = m_frame.m_mainSplitter.GetImageView())
        view->SetBackgroundPicture(m_backgroundPicture ? &m_viewPicture : nullptr);
    RedrawImageArea();
}

HWND CMainFrameHosting::GetImageAreaWindow() const
{
    CMainSplitter& splitter = const_cast<CMainSplitter&>(m_frame.m_mainSplitter);
    if (splitter.GetImageWindowHost() == CMainSplitter::kHostImageArea && splitter.IsImageWindowVisible() &&
        splitter.GetImageView() != nullptr)
        return splitter.GetImageView()->GetHandle();
    CThumbnailView* thumbnails = splitter.GetThumbnailView();
    return thumbnails != nullptr ? thumbnails->GetHandle() : nullptr;
}

void CMainFrameHosting::RedrawImageArea()
{
    HWND pane = GetImageAreaWindow();
    if (pane == nullptr)
        return;
    CImageView* view = m_frame.m_mainSplitter.GetImageView();
    if (view != nullptr && pane == view->GetHandle()) {
        view->Redraw();
        return;
    }
    // The thumbnails repaint their empty background only while idle.
    if (!m_frame.IsSearching())
        ::InvalidateRect(pane, nullptr, FALSE);
}

bool CMainFrameHosting::GetBackgroundPictureRect(HWND window, RECT& rect)
{
    ::SetRectEmpty(&rect);
    int size[2] = {0, 0};
    if (!m_backgroundPicture || window == nullptr || window != GetImageAreaWindow() ||
        !m_backgroundPicture->GetSize(size) || size[0] <= 0 || size[1] <= 0)
        return false;
    RECT client{};
    if (!::GetClientRect(window, &client) || ::IsRectEmpty(&client))
        return false;
    RECT box = client;
    FitSizeToRect(SIZE{size[0], size[1]}, box, FitPicture);
    CenterRectInRect(client, box);
    rect = box;
    return !::IsRectEmpty(&rect);
}

void CMainFrameHosting::DrawBackgroundPicture(HWND window, HDC dc, COLORREF color)
{
    RECT rect{};
    if (dc == nullptr || !GetBackgroundPictureRect(window, rect))
        return;
    int size[2] = {0, 0};
    m_backgroundPicture->GetSize(size);
    // The picture's background is the pane's colour, made opaque (blue in
    // the low byte).
    const uint32_t background =
        0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    if (rect.right - rect.left == size[0] && rect.bottom - rect.top == size[1]) {
        m_backgroundPicture->Draw(dc, &rect, nullptr, &background, 0, 0, nullptr);
        return;
    }
    if (!m_pictureCache.IsValid() || m_pictureCache.GetWidth() != size[0] ||
        m_pictureCache.GetHeight() != size[1]) {
        if (!m_pictureCache.Create(size[0], size[1]))
            return;
    }
    const RECT whole{0, 0, size[0], size[1]};
    m_backgroundPicture->Draw(m_pictureCache.GetDC(), &whole, nullptr, &background, 0, 0, nullptr);
    const int previous = ::SetStretchBltMode(dc, HALFTONE);
    POINT origin{};
    ::SetBrushOrgEx(dc, 0, 0, &origin);
    ::StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 m_pictureCache.GetDC(), 0, 0, size[0], size[1], SRCCOPY);
    ::SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    ::SetStretchBltMode(dc, previous);
}

bool CMainFrameHosting::IsPointInVisibleRect(HWND window, POINT point)
{
    RECT rect{};
    int size[2] = {0, 0};
    if (!GetBackgroundPictureRect(window, rect) || !m_backgroundPicture->GetSize(size) || size[0] == 0)
        return false;
    const double scale = static_cast<double>(rect.right - rect.left) / size[0];
    RECT link{static_cast<LONG>(m_pictureLinkRect.left * scale),
              static_cast<LONG>(m_pictureLinkRect.top * scale),
              static_cast<LONG>(m_pictureLinkRect.right * scale),
              static_cast<LONG>(m_pictureLinkRect.bottom * scale)};
    ::OffsetRect(&link, rect.left, rect.top);
    RECT visible{};
    if (!::IntersectRect(&visible, &link, &rect))
        return false;
    return ::PtInRect(&visible, point) != FALSE;
}

void CMainFrameHosting::OpenBackgroundLink()
{
    if (!m_pictureLink.IsEmpty())
        ::OpenBackgroundLink(m_frame.GetHandle(), m_pictureLink.GetText());
}

// --- the image window's current image ---

bool CMainFrameHosting::GetCurrentImage(CImage& image)
{
    CImageWindow* window = m_frame.m_mainSplitter.GetImageWindow();
    return window != nullptr && window->CopyCurrentImage(image);
}
