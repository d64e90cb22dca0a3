#include "base/core/Platform.h"

#include "services/processors/filters/ResultImage.h"

#include "image/raster/Image.h"

#include <algorithm>

bool CreateResultImage(const CImage& source, int width, int height, int edgeMode, CImage& result)
{
    if (width <= 0 || height <= 0)
        return false;
    result.CopyInfo(source);
    if (!result.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                       static_cast<uint32_t>(source.GetBitCount())))
        return false;
    if (source.HasPalette() && result.HasPalette())
        result.SetPalette(source.GetPalette(), std::min<uint32_t>(source.GetPaletteCount(), 256));
    if (edgeMode == 3 && !result.IncreaseBitCount(32))
        return false;
    return true;
}
