#pragma once

#include "base/core/Platform.h"

class CImageArray;
class IImageData;

namespace paint {

// The layered container in data, read from its start, as the paint
// document opens it: a single frame alone, or of several an empty image in
// the place of the composite (never decoded) and then the layers, bottom
// first. False when the data holds no readable frame.
bool ReadLayers(IImageData* data, CImageArray& layers);

} // namespace paint
