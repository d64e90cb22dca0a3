#pragma once

#include "base/core/Platform.h"

#include "browser/thumbnail/ThumbnailViewHost.h"

class CMainFrame;
class CThumbnailView;

// The main frame as its thumbnail view sees it, and the frame's image window
// as the view shares commands and the current item with it. A member of the
// frame; window thread only. What later parts of the frame will do (the
// background picture, screen modes, batch jobs, the wallpaper list) answers
// "nothing done" here.
class CFrameThumbnailHost : public IThumbnailViewHost, public IThumbnailImageWindow
{
public:
    explicit CFrameThumbnailHost(CMainFrame& frame) : m_frame(frame) {}

    // IThumbnailViewHost.
    HWND GetMainWindow() override;
    IThumbnailImageWindow* GetImageWindow() override;
    void SetStatusText(int field, const wchar_t* text) override;
    void DrawBackgroundPicture(HWND window, HDC dc, COLORREF color) override;
    void GetBackgroundPictureRect(HWND window, RECT& rect) override;
    bool IsPointInVisibleRect(HWND window, POINT point) override;
    void OpenBackgroundLink() override;
    bool OpenItem(int index, int forceBrowse) override;
    void ToggleScreenMode() override;
    void ToggleFullScreen() override;
    int SearchOnTyping(wchar_t character) override;
    int SortBy(int kind, int attribute) override;
    bool LocateInFolderView(const wchar_t* name) override { return false; }
    bool IsFolderViewVisible() override;
    void RunBatchRename() override {}
    int GetShowCheckBoard() override;
    int GetOperationMode() override;
    int GetAutoRebuild() override;
    int GetForceMButtonFullscreen() override { return 0; }
    bool IsWallpaperSliderAvailable() override { return false; }
    bool IsDragOutAllowed() override;
    int AppendToWallpaperList(const std::vector<CString>& paths) override { return -1; }
    int AppendServiceMenuItems(HMENU menu, int position) override { return 0; }
    bool ShowPrintPreview(HWND owner, IImage* image, const wchar_t* documentName) override;

    // IThumbnailImageWindow over the frame's image window.
    int OnCommand(UINT id) override;
    int OnUpdateCommand(CCmdUI* commandUI, UINT id) override;
    int GetCurrentIndex() override;
    int GetScrollLineLevel(int axis) override;
    // The thumbnail view joins the image window's subscribers; while the
    // window follows the list it also hears the view's activations.
    bool Subscribe(CImageWindowObserver* observer, void* data, int flags) override;
    bool Unsubscribe(CImageWindowObserver* observer, void* data) override;

    // The thumbnail view that subscribed last and has not left; null.
    CThumbnailView* GetSubscribedView() const { return m_subscribed; }

private:
    CMainFrame& m_frame;
    CThumbnailView* m_subscribed = nullptr;
};
