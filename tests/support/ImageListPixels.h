#pragma once

#include "base/core/Platform.h"

#include "support/TestCanvas.h"

#include <commctrl.h>
#include <cstdint>

namespace test {

// Pixel (x, y) of an image list's picture drawn over the colour behind
// (0xRRGGBB); behind itself where the picture is clear or there is none.
inline uint32_t ImageListPixel(HIMAGELIST list, int image, int x, int y, uint32_t behind)
{
    int width = 0;
    int height = 0;
    if (list == nullptr || !ImageList_GetIconSize(list, &width, &height) || x >= width || y >= height)
        return behind;
    Canvas canvas(width, height, 32, behind);
    ImageList_Draw(list, image, canvas.Dc(), 0, 0, ILD_NORMAL);
    return canvas.At(x, y);
}

} // namespace test
