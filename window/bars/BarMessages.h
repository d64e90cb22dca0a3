#pragma once

#include "base/core/Platform.h"

// The bars' own window messages.

// Posted to a menu bar to open the sub-menu of button wParam; lParam above
// 0xFFFF marks a keyboard request, a non-zero low word selects the first item.
// The tray callback that shares the number has a constant of its own.
inline constexpr UINT WM_MENUBAR_TRACK = WM_USER + 100;
// Ends a tool-bar popup's modal loop.
inline constexpr UINT WM_TOOLBAR_POPUP_CLOSE = WM_USER + 101;
// Sent by a rebar to the child of the band whose chevron was pressed: wParam
// points to the chevron's RECT in screen coordinates, lParam is the rebar
// notification's lParam.
inline constexpr UINT WM_BAND_CHEVRON_PUSHED = WM_USER + 201;
