#pragma once

#include "base/core/Platform.h"

class CImage;

namespace paint {

// Where an image of imageSize goes inside rect: at its own size when it fits
// both ways, else scaled down by the smaller of the two side ratios (sides
// truncated), and centred (the remaining width and height halved, truncated).
// An image with a side of 0 or less, or an empty rect, gets an empty rect at
// rect's top-left, so nothing is drawn and nothing is divided by zero.
RECT GetFittedImageRect(const RECT& rect, SIZE imageSize);

// Draws the image with its alpha over what dc holds, fitted into rect as
// GetFittedImageRect places it. Does nothing for an invalid image. Used by
// the option pickers' cells and the layer list's thumbnails.
void DrawImageFitted(HDC dc, const RECT& rect, const CImage& image);

} // namespace paint
