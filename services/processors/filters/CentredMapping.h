#pragma once

#include "base/core/Platform.h"

class CImage;

// The preparation the twirl, pinch and water filters share before each run:
// the centre in pixels from its fractions, a radius of 0 replaced by the
// smaller of the centre's coordinates (written back to the caller's field),
// and the squared radius. False for an image without pixels.
bool PrepareCentredMapping(const CImage* image, float centreX, float centreY, float& radius, float& pixelX,
                           float& pixelY, float& radius2);
