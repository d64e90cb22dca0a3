#pragma once

#include "base/core/Platform.h"

class CImage;

// The empty result of a geometric filter: the source's information fields,
// the given size, the source's depth and palette (at most 256 entries), made
// 32-bit for edge mode 3 so that the outside can be transparent. False when
// the size is not positive or the image cannot be made.
bool CreateResultImage(const CImage& source, int width, int height, int edgeMode, CImage& result);
