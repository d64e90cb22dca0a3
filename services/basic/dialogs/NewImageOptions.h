#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// What a new image is made with: the size in pixels, the bits per pixel and
// the colour it is filled with (0xAARRGGBB). Copied as 16 bytes between the
// new-image dialog and its callers.
struct CNewImageOptions
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    uint32_t backgroundColor = 0xFF000000u;
};
static_assert(sizeof(CNewImageOptions) == 16, "the options travel as 16 bytes");
