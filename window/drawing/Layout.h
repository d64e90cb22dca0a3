#pragma once

#include "base/core/Platform.h"

// How an image of one size is placed in a box (FitSizeToRect). The image view's
// zoom modes use these numbers.
enum FitMode : int
{
    FitPicture = 0,  // shrink to fit, never enlarge
    FillView = 1,    // the box as it is
    FitWidth = 2,    // shrink to the box's width
    FitHeight = 3,   // shrink to the box's height
    FitView = 4,     // fit, enlarging as well
    LimitWidth = 5,  // the zoom, at most the box's width
    LimitHeight = 6, // the zoom, at most the box's height
};

// Sets the box's right and bottom so that it holds an image of that size
// placed by the mode (any other value is FitPicture); left and top stay.
// Callers centre the result with CenterRectInRect. Every mode but FitView
// computes in single precision, which the zoom steps rely on.
void FitSizeToRect(SIZE image, RECT& box, int mode, float zoom = 0.0f);

// Moves inner to the centre of outer, keeping its size; an inner side larger
// than outer's is aligned to outer's left or top edge. clip then cuts its right
// and bottom to outer's.
void CenterRectInRect(const RECT& outer, RECT& inner, bool clip = false);
// The vertical half of CenterRectInRect; answers the new top.
int CenterRectVertically(const RECT& outer, RECT& inner, bool clip = false);
// Cuts inner's right and bottom to outer's; left and top are not touched.
void ClipRectToRect(const RECT& outer, RECT& inner);

enum : UINT
{
    kAlignCenterX = 1,
    kAlignRight = 2,
    kAlignCenterY = 4,
    kAlignBottom = 8,
};
// Shrinks area to the size (a rectangle at the origin) side by side: centred,
// kept at the right or bottom edge, or at the left or top by default. Along a
// side where the area is not larger, the size takes the area's extent instead.
void AlignRectToSize(RECT& area, RECT& size, UINT flags);

// Window rectangles in another window's client coordinates.
void GetWindowRectInParent(HWND window, RECT& rect);
void GetWindowRectIn(HWND window, HWND other, RECT& rect);
void GetWindowRectInOffset(HWND window, HWND other, POINT offset, RECT& rect);
// The control's window rectangle in the dialog's client coordinates; 0 when
// there is no such control.
int GetDlgItemRect(HWND dialog, int id, RECT& rect);
void ClientToScreenRect(HWND window, RECT& rect);
void ScreenToClientRect(HWND window, RECT& rect);
