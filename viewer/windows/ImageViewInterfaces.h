#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"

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

protected:
    ~IImageViewSite() = default;
};
