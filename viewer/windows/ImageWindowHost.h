#pragma once

#include "base/core/Platform.h"

class CImageListView;

// The main window as its image window sees it: the frame implements it
// (beside the host it gives the thumbnail view), tests give a recording one.
// The window never owns its host, which outlives the window's handle. Window
// thread only.
class IImageWindowHost
{
public:
    // Kinds of SetStatusText: 0 to 5 the status bar's panes, 6 and 7 the
    // search and load indicators, 8 the image title, 9 the image note.
    static constexpr int kStatusImageTitle = 8;
    static constexpr int kStatusImageNote = 9;

    // The main window: the owner of the view's menus.
    virtual HWND GetMainWindow() = 0;
    // kind 0 to 9 as above; icon only for pane 0 and the title, borrowed for
    // the call.
    virtual void SetStatusText(int kind, const wchar_t* text, HICON icon) = 0;
    virtual void SetImageTitle(const wchar_t* text, HICON icon) = 0;
    virtual void SetImageNote(const wchar_t* text) = 0;
    // The displayed scale (1 = 100 %); the frame formats it and hands it
    // back as the window's title detail.
    virtual void OnZoomChanged(float scale) = 0;
    // The window made index current; notifyFlag as its subscribers get it.
    virtual void OnCurrentIndexChanged(int index, int notifyFlag) = 0;
    // A key, button or large mouse move while running as a screen saver.
    virtual void OnUserActivity(UINT message, WPARAM value) = 0;

    // Open requests: true when the item was opened. OpenItem takes the open
    // route (images shown here, containers browsed into); ViewItem runs the
    // viewer the services provide for the item.
    virtual bool OpenItem(int index) = 0;
    virtual bool ViewItem(int index) = 0;
    virtual void OpenDroppedFiles(HDROP drop) = 0;

    // Screen modes: 0 the window, 1 simple screen, 2 full screen.
    virtual void ToggleScreenMode() = 0;
    virtual int GetScreenMode() = 0;
    virtual bool IsFullScreen() = 0;
    // False while the program runs as a screen saver, a package or another
    // start-up style without the window's title strip.
    virtual bool IsNormalRunMode() = 0;
    virtual void RefreshInformationWindow(int index) = 0;

    // The title strip: a drag hands the screen point over (the frame moves
    // the window to another place of its layout); a right click asks for
    // the placement menu at a screen point.
    virtual void BeginWindowDrag(POINT screen) = 0;
    virtual void ShowPlacementMenu(POINT screen) = 0;

    // The list view whose activations the window shows; null without one.
    virtual CImageListView* GetListView() = 0;

protected:
    ~IImageWindowHost() = default;
};
