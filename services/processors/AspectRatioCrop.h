#pragma once

#include "base/core/Platform.h"

class CImage;

// Cuts the picture to the largest centred part whose width : height is
// ratio: equal parts off the left and right when it is too wide (the width
// becomes trunc(height x ratio)), off the top and bottom when too high (the
// height becomes trunc(width / ratio)). A picture that already fits, or a
// ratio that leaves no pixels (0, negative, not a number), changes nothing
// and answers true. With a destination the result goes there and the
// picture stays as it was (the destination gets a plain copy when nothing
// is cut). False for no image or no pixels, or when the crop fails; the
// picture is then unchanged.
bool CropToAspectRatio(CImage* image, float ratio, CImage* destination = nullptr);
