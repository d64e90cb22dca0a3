#pragma once

#include "base/core/Platform.h"

// What a frame that hosts a menu bar hands to it from its own window
// procedure; the menu bar is the only implementation, so a pointer to this
// interface converts back to the bar. Window thread only.
class CMenuBarEventHandler
{
public:
    // WM_SYSCOMMAND; true: the frame answers 0 without default processing.
    virtual bool OnSysCommand(WPARAM wParam, LPARAM lParam) = 0;
    // WM_MENUCHAR; true: the frame answers MNC_CLOSE in the high word (0x10000).
    virtual bool OnMenuChar(WPARAM wParam, LPARAM lParam) = 0;
    // WM_NCACTIVATE, before the frame's default processing.
    virtual void OnNcActivate(WPARAM wParam) = 0;
    // WM_INITMENUPOPUP, after the frame's own popup update.
    virtual void OnInitMenuPopup(HMENU popup, LPARAM lParam) = 0;
    // WM_MENUSELECT, after default processing.
    virtual void OnMenuSelect(WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~CMenuBarEventHandler() = default;
};
