#pragma once

#include "base/core/Platform.h"

// Menu helpers: finding submenus and commands, reversing a menu and tracking
// popup menus. They keep no state and run on the thread that owns the menus.

// The position of the first item whose submenu starts with command; -1.
int FindSubMenuByFirstCommand(HMENU menu, UINT command);
// The first non-zero identifier of an item without a submenu; -1.
int GetFirstMenuCommand(HMENU menu);
// Reverses the order of the items, keeping their submenus, texts, states and
// data. False (with the menu unchanged) when an item cannot be copied.
bool ReverseMenuItems(HMENU menu);
// TrackPopupMenu at the screen point, no exclusion rectangle.
int TrackPopupMenuAt(HMENU menu, POINT point, HWND owner, UINT flags);
// Shows part of a loaded menu, which the function owns and destroys in every
// case: the submenu at position (the menu itself for a negative position),
// narrowed to its submenu that starts with command when command > 0, with
// its items reversed when asked. The tracking result, or 0 when there is no
// menu or no such submenu.
int TrackPopupMenuFromTemplate(HMENU menu, int position, int command, POINT point, HWND owner, UINT flags,
                               bool reverse);
