#pragma once

#include "base/core/Platform.h"

namespace paint {

// Draws the icon at iconSize with its top-left corner at the rectangle's
// top-left plus half the spare room on each axis (none when the icon is
// larger than the rectangle).
void DrawIconCentered(HDC dc, const RECT& rect, HICON icon, SIZE iconSize);

} // namespace paint
