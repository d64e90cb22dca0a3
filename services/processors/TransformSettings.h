#pragma once

#include "base/core/Platform.h"

class CImage;
class CTransformFilter;
class CTransformOption;

// Hands a geometric filter the settings every transform record shares: the
// interpolation, the edge mode of the record's background mode and, for the
// modes that fill with a colour, that colour for this image (the filter
// keeps its own otherwise).
void SetTransformSettings(CTransformFilter& filter, const CTransformOption& option, const CImage* image);
