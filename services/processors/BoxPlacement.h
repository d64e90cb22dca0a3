#pragma once

#include "base/core/Platform.h"

class CRelativePosition;

// Where Add Text and Add Image put a box of the overlay's size on an image
// of width x height (top-down pixels). The area runs from the left and top
// margins over the image's width less the right margin and its height less
// the bottom margin, so a left margin shifts the whole area (and may push
// an end-aligned box past the right edge, where drawing clips it). The box
// is the overlay's size where the area has room, else the area's; it is
// moved inside the area by the alignments. Right and bottom exclusive; an
// empty box (width or height under 1) means nothing is drawn. Worked in 64
// bits and held to the LONG range, so no margin wraps.
RECT PlaceOverlayBox(const CRelativePosition& position, int width, int height, SIZE overlay);
