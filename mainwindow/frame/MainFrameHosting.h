#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "image/interface/ImageInterfaces.h"
#include "viewer/windows/ImageView.h"
#include "window/drawing/MemDC.h"

class CImage;
class CMainFrame;
struct CNewsFeed;
class IFrameUpdateOffer;

// The main frame as the software updater's host (the offer's dialog, the
// download and the restart, the updater's messages) and as the host of the
// updater's picture behind the empty pane that fills the image area, with
// its web link. A part of CMainFrame (one of its bases); it reaches the rest
// of the frame through it.
//
// Threading: main thread only, as the frame.
class CMainFrameHosting
{
public:
    // The updater's side, reached through the application's adapter.
    // -4 while an update dialog runs; else RunSoftwareUpdate's answer.
    int OnUpdateAvailable(IFrameUpdateOffer* offer);
    int RunSoftwareUpdate(IFrameUpdateOffer* offer);
    // The frame is shown and no other window of the program is active.
    bool CanShowDialogNow() const;
    // 0 shown, -1 no message, -4 no frame window.
    int ShowUpdateMessage(const wchar_t* message);
    // The updater's news, handed to the image window's ticker (which keeps
    // its own copy): 0 handed over, -1 no feed, -4 no frame window.
    int ShowNews(const CNewsFeed* feed);
    // The command: -1 without an updater, else the check's or the offer's
    // answer.
    int CheckForUpdates();

    // --- the updater's picture for empty panes ---
    // Takes the picture over (null drops it).
    void SetBackgroundPicture(IImage* picture, const wchar_t* link, const RECT& linkRect);
    IImage* GetBackgroundPicture() const { return m_backgroundPicture.Get(); }
    // The picture behind empty panes, for the pane that fills the image
    // area; window: the pane asking.
    bool GetBackgroundPictureRect(HWND window, RECT& rect);
    void DrawBackgroundPicture(HWND window, HDC dc, COLORREF color);
    bool IsPointInVisibleRect(HWND window, POINT point);
    // Opens the background picture's link when it is a web address.
    void OpenBackgroundLink();

    // The image window's current image copied into image; false without
    // one.
    bool GetCurrentImage(CImage& image);

protected:
    explicit CMainFrameHosting(CMainFrame& frame) : m_frame(frame) {}
    ~CMainFrameHosting() = default;

    // Seam of the host's tests.
    virtual HWND GetActiveProgramWindow() const { return ::GetActiveWindow(); }

    // The pane that fills the image area: the image view or the thumbnails.
    HWND GetImageAreaWindow() const;
    void RedrawImageArea();
    // The picture as the image view sees it.
    class CViewPicture final : public CImageView::IBackgroundPicture
    {
    public:
        explicit CViewPicture(CMainFrameHosting& frame) : m_frame(frame) {}
        void Draw(HWND view, HDC dc, COLORREF background) override
        {
            m_frame.DrawBackgroundPicture(view, dc, background);
        }
        bool IsLinkAt(HWND view, POINT point) override { return m_frame.IsPointInVisibleRect(view, point); }
        void OpenLink() override { m_frame.OpenBackgroundLink(); }

    private:
        CMainFrameHosting& m_frame;
    };

    CMainFrame& m_frame;
    CKnownPtr<IImage> m_backgroundPicture;
    CMemDC m_pictureCache;
    CString m_pictureLink;
    RECT m_pictureLinkRect{};
    CViewPicture m_viewPicture{*this};
};
