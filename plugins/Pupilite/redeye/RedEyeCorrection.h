#pragma once

#include "base/core/Platform.h"

class CImage;

namespace pupilite {

// The red-eye editor's one pixel operation: inside the ellipse inscribed in a
// rectangle, each pixel's red is pulled toward the smaller of its green and
// blue, fully at the centre and fading to no change well inside the border.
// There is no redness test: every pixel of the ellipse is blended. All the
// blend's arithmetic is single-precision and float-to-int conversions
// truncate, so a saved result is the same on every machine.
//
// Depths: 1-, 4- and 8-bit palette images (pixels read through the palette
// and written back as the nearest entry; transparent pixels stay
// transparent), 24-bit and 32-bit (alpha kept as it was). Window thread only:
// the palette search updates the image's cache.

// The rectangle a correction of the eye rectangle works on, in top-down
// picture coordinates. The region's right and bottom edges are outside it,
// so the rectangle grows one column to the right (unless it already reaches
// the right border) and one row upwards (only while its top is above 1).
// False, and result untouched, when the eye rectangle is empty or its edges
// are out of order (the handler's normalised rectangle never is).
bool GetCorrectionRect(const RECT& eyeRect, int imageWidth, RECT* result);

// Corrects the pixels of the ellipse inscribed in rect (top-down picture
// coordinates; edges beyond the image are clamped to it, and a negative edge
// counts as beyond, so it clamps to the far border). True when the ellipse
// was processed; false, with the image untouched, for no image, a depth
// other than the ones above, a rectangle with nothing left inside the image
// after clamping, or a region the system cannot create.
bool CorrectRedEye(CImage* image, const RECT& rect);

// "Remove Red Eye" on an image: GetCorrectionRect, then CorrectRedEye. True
// when the ellipse was processed, so the document is to be marked modified;
// false leaves the image as it was.
bool RemoveRedEye(CImage* image, const RECT& eyeRect);

} // namespace pupilite
