#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CImage;
class CMemDC;

// Fills and frames on plain device contexts. Colours are COLORREF values;
// a null brush means the system brush each function names.

// An opaque ExtTextOutW with no text; the DC's background colour is left at
// colour.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);
void FillSolidRectXY(HDC dc, int x, int y, int cx, int cy, COLORREF color);
// A frame thickness pixels wide inside (x, y, cx, cy): top and left strips in
// topLeft, right and bottom strips in bottomRight.
void Draw3dFrame(HDC dc, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight, int thickness);
void Draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight, int thickness);
// Outer without inner (all of outer when inner is empty).
void FillRectFrame(HDC dc, HBRUSH brush, const RECT& outer, const RECT& inner);
// rect without the listed rectangles; the DC ends without a clip region.
void FillRectExcluding(HDC dc, const RECT& rect, HBRUSH brush, const RECT* excluded, int count);
void FillClient(HWND window, HDC dc, HBRUSH brush);
// The child's rectangle in the parent's client coordinates (parent null: the
// child's parent) moved by offset, stored in rect and filled with brush
// (null: COLOR_APPWORKSPACE); 0 without a child or when it is empty.
int FillChildBackground(HDC dc, HWND child, POINT offset, RECT& rect, HBRUSH brush, HWND parent = nullptr);
// The area in COLOR_BTNFACE around the child's rectangle (moved by the area's
// top-left), the child's rectangle in brush (null: COLOR_APPWORKSPACE).
void FillAroundChild(HDC dc, HWND child, const RECT& area, HBRUSH brush);
void DrawShadowFrame(HDC dc, const RECT& rect);
// The shadow frame with a dotted 0x323232 frame over it.
void DrawFocusFrame(HDC dc, const RECT& rect);
// A 7-pixel-wide black triangle pointing down, centred in rect.
void DrawDropDownArrow(HDC dc, const RECT& rect);
// Every pixel of a 32-bit image: color (blue in bits 0-7, alpha in 24-31)
// over a 4 x 4 checkerboard of 255 and 239 grey, with alpha 255. False for an
// image that is not 32-bit.
bool FillCheckerboard(CImage& image, uint32_t color);
// Stretches the surface into the dialog control's rectangle: mode 0 fills the
// control, any other mode keeps the aspect (FitSizeToRect) over a
// COLOR_WINDOW background, mode 1 centred, others at the top-left.
void DrawMemDCInDlgItem(HWND dialog, int id, HDC dc, const CMemDC& surface, int mode);
