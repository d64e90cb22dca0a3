#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

namespace bench {

// A 6000 x 4000 (24-megapixel) 24-bit picture of crossing ramps, made once
// per process: a large photo's size without a decoder in the timing.
inline const CImage& PatternPhoto24Mp()
{
    static CImage image;
    static const bool made = [] {
        if (!image.Create(6000, 4000, 24))
            return false;
        for (int row = 0; row < 4000; ++row) {
            BYTE* p = image.GetRow(row);
            for (int x = 0; x < 6000; ++x, p += 3) {
                p[0] = static_cast<BYTE>(x * 7 + row);
                p[1] = static_cast<BYTE>(row * 3);
                p[2] = static_cast<BYTE>(x ^ row);
            }
        }
        return true;
    }();
    (void)made;
    return image;
}

} // namespace bench
