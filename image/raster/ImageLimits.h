#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// True when CImage::Create would take that geometry: the largest image the
// library makes. Callers that compute a size refuse it here before asking.
bool IsCreatableImageSize(uint64_t width, uint64_t height, uint32_t bits);
