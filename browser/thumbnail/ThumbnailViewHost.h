#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "browser/thumbnail/ImageWindowObserver.h"

#include <vector>

class CCmdUI;
class IImage;

// What the thumbnail view asks of the main window's image window. The main
// frame hands out an adapter over its image window; tests hand out a fake.
class IThumbnailImageWindow
{
public:
    // 0 when the image window handled the command.
    virtual int OnCommand(UINT id) = 0;
    virtual int OnUpdateCommand(CCmdUI* commandUI, UINT id) = 0;
    // The index the image window shows, -1 none.
    virtual int GetCurrentIndex() = 0;
    virtual int GetScrollLineLevel(int axis) = 0;
    // The image window's subscribers: data and flags travel with the
    // registration. False for null, or for an observer not registered.
    virtual bool Subscribe(CImageWindowObserver* observer, void* data, int flags) = 0;
    virtual bool Unsubscribe(CImageWindowObserver* observer, void* data) = 0;

protected:
    ~IThumbnailImageWindow() = default;
};

// The main window as the thumbnail view sees it: the frame implements it; the
// view never owns it and it outlives the view. Window thread only.
class IThumbnailViewHost
{
public:
    virtual HWND GetMainWindow() = 0;
    // Null while the frame has no image window.
    virtual IThumbnailImageWindow* GetImageWindow() = 0;
    virtual void SetStatusText(int field, const wchar_t* text) = 0;

    // The background picture of the idle panes and its link.
    virtual void DrawBackgroundPicture(HWND window, HDC dc, COLORREF color) = 0;
    // Empty when the window shows no picture.
    virtual void GetBackgroundPictureRect(HWND window, RECT& rect) = 0;
    // point in the window's client coordinates.
    virtual bool IsPointInVisibleRect(HWND window, POINT point) = 0;
    virtual void OpenBackgroundLink() = 0;

    // Opening items and the screen modes.
    virtual bool OpenItem(int index, int forceBrowse) = 0;
    virtual void ToggleScreenMode() = 0;
    virtual void ToggleFullScreen() = 0;
    virtual int SearchOnTyping(wchar_t character) = 0;
    virtual int SortBy(int kind, int attribute) = 0;
    virtual bool LocateInFolderView(const wchar_t* name) = 0;
    virtual bool IsFolderViewVisible() = 0;
    virtual void RunBatchRename() = 0;

    // The main window's settings the view follows.
    virtual int GetShowCheckBoard() = 0;
    virtual int GetOperationMode() = 0;
    virtual int GetAutoRebuild() = 0;
    virtual int GetForceMButtonFullscreen() = 0;

    // Application services.
    // Not run by another process.
    virtual bool IsWallpaperSliderAvailable() = 0;
    // Turns the paths into source addresses (asking once about folders) and
    // appends them to the wallpaper list; 0 or a negative code.
    virtual int AppendToWallpaperList(const std::vector<CString>& paths) = 0;
    // Adds the services' entries for the open location at position; the
    // count added.
    virtual int AppendServiceMenuItems(HMENU menu, int position) = 0;
    virtual bool ShowPrintPreview(HWND owner, IImage* image, const wchar_t* documentName) = 0;
    // False when the items may not leave the program by a drag (an image
    // package whose author withheld copying).
    virtual bool IsDragOutAllowed() { return true; }

protected:
    ~IThumbnailViewHost() = default;
};
