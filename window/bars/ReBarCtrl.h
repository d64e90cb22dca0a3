#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

#include <commctrl.h>

// The system rebar ("ReBarWindow32"). It passes the chevron notification on
// to the band's child as WM_BAND_CHEVRON_PUSHED with the chevron in screen
// coordinates, so that a band's tool bar can show its hidden buttons. Window
// thread only.
class CReBarCtrl : public CWindow
{
public:
    CReBarCtrl() = default;
    ~CReBarCtrl() override = default;

    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool Create(DWORD style, const RECT& rect, CWindow* parent, UINT id);
    bool CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWindow* parent, UINT id);
    bool GetColorScheme(COLORSCHEME* scheme) const;
    void SetColorScheme(COLORSCHEME* scheme);
    HIMAGELIST GetImageList() const;
    LRESULT SetImageList(HIMAGELIST list);
};
