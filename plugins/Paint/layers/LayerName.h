#pragma once

#include "base/core/Platform.h"

#include <string>

namespace paint {

// The default name of the layer at index, in the library's language:
// "Background" for the bottom layer, "Layer" and the index for the others
// ("Layer 3"). False, with name empty, when the strings are missing.
bool MakeLayerName(int index, std::wstring& name);

} // namespace paint
