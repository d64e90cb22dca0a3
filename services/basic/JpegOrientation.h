#pragma once

#include "base/core/Platform.h"

class CImage;

// Turns a decoded picture upright by its EXIF orientation (1 to 8): 2
// mirrors, 3 turns half round, 4 flips, 5 turns right then mirrors, 6 turns
// right, 7 turns left then mirrors, 8 turns left. 1 and any other value leave
// it. True when the picture was turned; false when nothing was to be done or
// the image has no pixels or could not be turned (it is then as it was).
bool TurnUpright(CImage& image, int orientation);
