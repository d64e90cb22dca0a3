#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// What the new-image dialog asks for and the new-file explorers create. The
// dialog copies the record in and out as 16 bytes.
struct CNewImageOptions
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 24;
    // Alpha in the top byte, then red, green, blue.
    uint32_t backgroundColor = 0xFFFFFFFFu;
};
static_assert(sizeof(CNewImageOptions) == 16);
