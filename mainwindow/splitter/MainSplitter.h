#pragma once

#include "base/core/Platform.h"

#include <functional>
#include <memory>

#include "mainwindow/splitter/FolderSplitter.h"
#include "mainwindow/splitter/SplitterEx.h"
#include "mainwindow/splitter/ImageSplitter.h"
#include "viewer/windows/ImageWindow.h"

class CFolderView;
class CFolderViewHost;
class CFrame;
class CImageController;
class CImageView;
class CInformationWindow;
class CMainFrameContext;
class CThumbnailView;
class CView;
class IThumbnailViewHost;

// The main frame's client: the folder pane on the left (a CFolderSplitter
// with the folder view and, hosted there, the image window), the image area
// in the centre (a CImageSplitter with the image window and the thumbnail
// view) and the information window docked on the right (floating in full
// screen). A splitter left without any window is hidden and taken out of the
// layout.
//
// The image window moves between its hosts when the user drags its title
// strip: the splitter captures the mouse, locks its window updates and draws
// an inverted frame where the window would go. The drag ends at the button
// release, which places the window; losing the capture, WM_CANCELMODE or
// Escape end it without placing anything. Either way the frame is erased,
// the lock and the DC given back and the capture released, so no lock can
// outlive the drag.
//
// Window thread only. The main frame owns the splitter and hands it its
// context and the thumbnail view's host before the window is created; both
// outlive the splitter.
class CMainSplitter : public CSplitterEx
{
public:
    enum : int
    {
        kHostFolderPane = 0,
        kHostImageArea = 1,
        kHostNone = 2,
    };
    static constexpr int kNoSide = 4;

    // Told where a dragged image window was dropped (host 0 or 1, side 0 to
    // 3). Without one the splitter places the window itself (switching the
    // thumbnail view on for a drop into the folder pane).
    using PlacementHandler = std::function<void(int host, int side)>;

    explicit CMainSplitter(CImageController* controller);
    ~CMainSplitter() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The splitter's window as a visible child of the parent; false when it
    // or any of its panes could not be made.
    bool Create(CWindow* parent);
    using CSplitterEx::Create;

    void SetFrameContext(const CMainFrameContext* context);
    void SetThumbnailViewHost(IThumbnailViewHost* host) { m_imageSplitter.SetThumbnailViewHost(host); }
    void SetFolderViewHost(CFolderViewHost* host) { m_folderSplitter.SetFolderViewHost(host); }
    // The frame the views belong to (their active-view frame).
    void SetFrame(CFrame* frame);
    void SetPlacementHandler(PlacementHandler handler) { m_placementHandler = std::move(handler); }

    // Host 1: the image area, the image window on the side of the thumbnail
    // view; any other host: the folder pane, at that side of the folder view.
    // Before the window exists only the values are kept. A side outside 0 to
    // 3 stands for the host's default (1 top in the image area, 3 bottom in
    // the folder pane). Always 1.
    int PlaceImageWindow(int host, int side);
    int GetImageWindowHost() const { return m_imageWindowHost; }
    void SetImageWindowHostValue(int host) { m_imageWindowHost = host == kHostImageArea ? 1 : 0; }
    int GetImagePaneSide() const { return m_folderSplitter.GetImageSide(); }
    int GetThumbnailSide() const { return m_imageSplitter.GetThumbnailSide(); }

    int ShowImageWindow();
    int HideImageWindow(int flag);
    int ShowThumbnailView();
    int HideThumbnailView();
    int ShowFolderView();
    int HideFolderView();
    int ShowInformationView();
    int HideInformationView();
    // 0 unless the information window is shown.
    int UpdateInformationView(int index);

    CImageWindow* GetImageWindow() { return &m_imageWindow; }
    CImageView* GetImageView() { return m_imageWindow.GetView(); }
    CThumbnailView* GetThumbnailView() const { return m_imageSplitter.GetThumbnailView(); }
    CFolderView* GetFolderView() const { return m_folderSplitter.GetFolderView(); }
    CInformationWindow* GetInformationWindow() const { return m_informationWindow.get(); }
    CImageSplitter& GetImageSplitter() { return m_imageSplitter; }
    CFolderSplitter& GetFolderSplitter() { return m_folderSplitter; }
    // The image view when the thumbnail view is hidden or the image window is
    // shown in the image area; otherwise the thumbnail view.
    CView* GetMainView();

    bool IsImageWindowVisible() const;
    bool IsThumbnailViewVisible() const { return m_imageSplitter.IsThumbnailViewVisible(); }
    bool IsFolderViewVisible() const { return m_folderSplitter.IsFolderViewVisible(); }
    bool IsInformationViewVisible() const;

    // Sizes below 1 stand for 200.
    int GetFolderPaneSize(bool& collapsed) const;
    void SetFolderPaneSize(int size, bool collapsed);
    int GetInformationPaneSize(bool& collapsed) const;
    void SetInformationPaneSize(int size, bool collapsed);
    int GetImagePaneSize(bool& collapsed) const { return m_folderSplitter.GetImagePaneSize(collapsed); }
    void SetImagePaneSize(int size, bool collapsed) { m_folderSplitter.SetImagePaneSize(size, collapsed); }
    int GetThumbnailPaneSize(bool& collapsed) const { return m_imageSplitter.GetListSize(collapsed); }
    void SetThumbnailPaneSize(int size, bool collapsed) { m_imageSplitter.SetListSize(size, collapsed); }

    // The stored layout: the image window's place, then the four pane sizes.
    void RestoreLayout(const CMainFrameContext& context);
    // The pane sizes into the context: the image, thumbnail and folder panes
    // only in window mode (0), the information pane in every mode but full
    // screen (2).
    void StoreLayout(CMainFrameContext& context, int screenMode) const;

    void OnLanguageChanged();
    void OnSettingsChanged();

    // The drag of the image window; the point in screen coordinates.
    void BeginImageWindowDrag(POINT screen);
    // Ends a running drag without placing the window.
    void CancelImageWindowDrag();
    bool IsDragging() const { return m_dragging != 0; }
    const RECT& GetDragFrame() const { return m_lastFrame; }
    bool IsUpdateLocked() const { return m_updateLock.IsLocked(); }

    // Drop targets; points in the splitter's window coordinates.
    int ChooseDropHost(POINT point);
    // (host << 16) | side; a host above 1 or a side above 3 is no target.
    int HitTestDropTarget(POINT point);
    // 0 without a target; else the rectangle the image window would get.
    int GetDropRect(POINT point, RECT& rect);

protected:
    // The window DC of a drag, given back at the end or with the object.
    class CDragDC
    {
    public:
        CDragDC() = default;
        CDragDC(const CDragDC&) = delete;
        CDragDC& operator=(const CDragDC&) = delete;
        ~CDragDC() { Release(); }
        bool Acquire(HWND window, DWORD flags);
        void Release();
        HDC Get() const { return m_dc; }

    private:
        HWND m_window = nullptr;
        HDC m_dc = nullptr;
    };
    // LockWindowUpdate held by the drag; one window at a time system-wide.
    class CUpdateLock
    {
    public:
        CUpdateLock() = default;
        CUpdateLock(const CUpdateLock&) = delete;
        CUpdateLock& operator=(const CUpdateLock&) = delete;
        ~CUpdateLock() { Unlock(); }
        bool Lock(HWND window);
        void Unlock();
        bool IsLocked() const { return m_locked != 0; }

    private:
        int m_locked = 0;
    };

    int OnCreate(LPARAM lParam);
    void OnDragMove(POINT client, WPARAM keys);
    void OnDragEnd(POINT client);
    void EndDrag();
    void DrawDragFrame(const RECT& frame);
    // Client point of this splitter to its window coordinates.
    POINT ClientToWindowPoint(POINT client) const;
    // A pane splitter's client rectangle in this splitter's window
    // coordinates.
    RECT PaneClientInWindow(const CWindow& pane) const;
    void PlaceDropped(int host, int side);
    void MoveImageWindowTo(int host);
    void SyncFolderBeforeAdd();
    void SyncFolderAfterRemove();
    void SyncImageBeforeAdd();
    void SyncImageAfterRemove();
    int GetScreenMode() const;

    CImageSplitter m_imageSplitter;
    CFolderSplitter m_folderSplitter;
    CImageWindow m_imageWindow;
    std::unique_ptr<CInformationWindow> m_informationWindow;
    int m_imageWindowHost = kHostImageArea;
    int m_dragging = 0;
    RECT m_lastFrame{0, 0, 0, 0};
    RECT m_dragRect{0, 0, 0, 0};
    POINT m_dragStart{0, 0};

    const CMainFrameContext* m_context = nullptr;
    PlacementHandler m_placementHandler;
    // The drag's window DC, update lock and the focus it took for Escape.
    CDragDC m_dragDC;
    CUpdateLock m_updateLock;
    HWND m_focusBeforeDrag = nullptr;
};
