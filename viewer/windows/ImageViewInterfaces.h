#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"

class IImage;

// {E51F5BD4-B903-4EA8-ACF7-83C0D9128AEB}
inline constexpr GUID IID_IImageView = {
    0xE51F5BD4, 0xB903, 0x4EA8, {0xAC, 0xF7, 0x83, 0xC0, 0xD9, 0x12, 0x8A, 0xEB}};
// {E0E306D3-CAFF-47F4-95DD-C6B897193F8B}
inline constexpr GUID IID_IImageViewSite = {
    0xE0E306D3, 0xCAFF, 0x47F4, {0x95, 0xDD, 0xC6, 0xB8, 0x97, 0x19, 0x3F, 0x8B}};

class IImageViewSite;

// The image view as its host makes and ends it. Slots: 0 QueryInterface,
// 1 Release, 2 Create, 3 Destroy, 4 GetWindow. The host owns the view;
// Release does nothing. Window thread only.
class IImageView : public IKnown
{
public:
    // 0 without a site or when the window cannot be made; 1 otherwise.
    virtual int Create(IImageViewSite* site, HWND parent, UINT id, const RECT& rect) = 0;
    virtual int Destroy() = 0;
    virtual HWND GetWindow() = 0;

protected:
    ~IImageView() = default;
};

// What the image view asks of its host (the image window; never the main
// frame, which the view does not know). Slots: 0 QueryInterface, 1 Release,
// then the operations in the order below. The view never releases its site,
// and the site outlives the view's window. Window thread only.
class IImageViewSite : public IKnown
{
public:
    // The window that owns the view's popup menus.
    virtual HWND GetOwnerWindow() = 0;
    // Non-zero while the host shows a browsed list; while 0 the view shows
    // the idle picture and ignores nearly all input.
    virtual int IsActive() = 0;
    // The current item, -1 for none.
    virtual int GetCurrentIndex() = 0;
    virtual int GetImageCount() = 0;
    // Makes the index current when it differs: the host refreshes its
    // status texts (only the position with positionOnly) and tells its
    // observers unless quiet.
    virtual void SetCurrentIndex(int index, int quiet, int positionOnly) = 0;
    // After every paint, the displayed scale of the current image (0: none).
    virtual void OnZoomChanged(float scale) = 0;
    // The current image finished loading.
    virtual void UpdateImageInfo() = 0;
    // A key, button or large mouse move while the program runs as a screen
    // saver.
    virtual void OnUserActivity(UINT message, WPARAM value) = 0;
    // 0: the viewer the services provide for the item; 1: the main window's
    // open-item route.
    virtual void OpenCurrentItem(int viaOpenRoute) = 0;
    virtual void OpenDroppedFiles(HDROP drop) = 0;

    // What the view reads of the main window and the running program. The
    // answers below are those of a plain window in the normal program, so a
    // host that knows no more needs none of them.
    // 0 window, 1 simple screen, 2 full screen.
    virtual int GetScreenMode() { return 0; }
    // 0 the program, 1 an image package, 2 a screen saver.
    virtual int GetRunMode() { return 0; }
    // Non-zero while a screen saver runs in the settings' preview box.
    virtual int IsScreenSaverPreview() { return 0; }
    // The start-up style's bits (1 and 32 together: a package that keeps
    // full screen and exits on Esc).
    virtual UINT GetStartupStyleBits() { return 0; }
    // The main window's "InteractionMode": non-zero keeps the full-screen
    // bars where they are on clicks and edge swipes.
    virtual int GetInteractionMode() { return 0; }
    // 0 search, 1 organize.
    virtual int GetOperationMode() { return 0; }
    // Whether an image package lets its pictures be printed and copied.
    virtual int IsPrintAllowed() { return 1; }
    virtual int IsCopyAllowed() { return 1; }

    // What the view asks the main window to do.
    // Slides the full-screen tool and status bars out of view when the tool
    // bar shows, else into view.
    virtual void ToggleScreenBars() {}
    // The middle button's toggle: outside full screen the remembered screen
    // mode, in full screen back to the window unless the start-up style
    // keeps it.
    virtual void ToggleScreenMode() {}
    // The full-screen bar docked at an edge (2 top, 3 bottom, 4 left, 5
    // right) when the main window lets a swipe move it: 1 status, 2 tool, 4
    // information; 0 none.
    virtual int ChooseEdgeBar(int edge) { return 0; }
    // Slides a full-screen bar into view (show non-zero) or out of it.
    virtual void SlideScreenBar(int bar, int show) {}
    // Moves (copy 0) or copies the current item into the folder of the
    // category of that name; 0 when no such category exists.
    virtual int MoveCurrentToCategory(const wchar_t* name, int copy) { return 0; }
    // The print options dialog over a copy of the image, titled with the
    // item's name; non-zero for OK. The options it leaves print the page.
    virtual int RunPrintOptions(HWND owner, IImage* image, const wchar_t* title) { return 0; }
    // Draws the image on a printer page with those options.
    virtual void PrintImagePage(HDC dc, IImage* image) {}

protected:
    ~IImageViewSite() = default;
};
