#pragma once

#include "base/core/Platform.h"

// Draws or measures multi-line text at any angle with the caller's rotated
// font. The lines are laid out as if the text were upright (each line cut at
// a line feed; a carriage return stays part of its line) and the whole block
// is then turned by angle degrees counter-clockwise, the direction of a
// font's escapement.
//
// flags are DrawText flags: DT_CENTER or DT_RIGHT align each line inside the
// upright block, DT_CALCRECT only measures. When measuring, rect keeps its
// left and top and gets the ink box's extent plus 4 (two pixels of margin on
// each side); when drawing, the ink starts two pixels inside rect's top-left
// corner. The device context's text alignment, graphics mode and selected
// font are restored.
//
// text may be null (empty). False when the font's text metrics cannot be
// read, true when the work was done.
bool DrawRotatedText(HDC dc, const wchar_t* text, RECT* rect, UINT flags, int angle, HFONT font);

// The exact ink box of TextOutW(dc, x, y, text, count) with the font selected
// in dc, taken from the points of a GDI path, so glyph overhangs and the
// rotation of a rotated font are included. An empty rectangle (all 0) when
// the path has no points. False when the path cannot be read or its buffers
// cannot be allocated; bounds is then untouched.
bool GetTextPathBounds(HDC dc, int x, int y, const wchar_t* text, int count, RECT* bounds);
