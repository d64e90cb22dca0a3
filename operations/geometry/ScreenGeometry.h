#pragma once

#include "base/core/Platform.h"

class CImage;

// The screen and movements on it: work areas, the direction of a gesture and
// what it means for a bar docked at a side, and fitting a picture to the
// desktop for use as wallpaper. Window thread for the functions that ask the
// system; the others are pure.

// With a window: the work area of the monitor that shows it; without: the
// primary work area. False when neither can be had.
bool GetWorkArea(HWND window, RECT& area);

enum GestureDirection : int
{
    kGestureNone = 0,
    kGestureRight = 1,
    kGestureDown = 2,
    kGestureLeft = 3,
    kGestureUp = 4,
};
// The axis with the larger movement wins; a tie goes to the vertical axis.
int GetGestureDirection(int dx, int dy);
// Whether the direction applies to a bar at the side (1 and 2 take vertical
// directions, 3 and 4 horizontal ones); flag is set when the direction is
// the one that shows the bar at that side.
bool MatchDirectionToSide(int side, int direction, bool& flag);

// Resizes in place to fit the desktop window, aspect kept, enlarging
// allowed; 0, or -1 when the desktop has no usable size or the resize fails.
int ResizeToDesktop(CImage& image);
// Crops to the desktop's proportions, then resizes to exactly the desktop's
// size; 0 without change for an empty image.
int FillDesktop(CImage& image);
// Replaces the image by its largest centred part of the ratio (width /
// height). False for an empty image, a ratio that is not positive or a
// failed crop; true without change when that part is the whole image.
bool CropToAspect(CImage& image, double ratio);

// The desktop window's size as the two functions above read it; a seam for
// tests, which have no say over the desktop they run on. Null puts the
// desktop window back; answers the previous reader.
using DesktopSizeReader = bool (*)(SIZE& size);
DesktopSizeReader SetDesktopSizeReader(DesktopSizeReader reader);
