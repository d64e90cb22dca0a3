#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"

class CImage;

namespace paint {

// The selection strength per pixel: only the alpha byte matters (0 not
// selected, 255 fully selected, between for soft edges). Selected pixels are
// opaque black.
class CSelectionSurface : public CSurface
{
public:
    // How Combine puts another mask into this one.
    enum : int
    {
        kCombineReplace = 0,
        kCombineAdd = 1,
        kCombineSubtract = 2,
        kCombineIntersect = 3,
    };

    CSelectionSurface() = default;
    ~CSelectionSurface() override = default;

    // Over the intersection of both masks placed at 0,0. Any other mode
    // answers false and changes nothing.
    bool Combine(const CSurface& other, int mode);
    // The smallest rectangle holding every pixel whose alpha is not 0; the
    // empty rectangle for an all-clear mask.
    RECT GetOpaqueBounds() const;
    bool FillAll();
    bool FillRect(const RECT& rect);
    // Opaque black with the 8-bit grey image as the alpha channel.
    bool SetFromAlpha(const CImage& grey);
    // A mask of the image's size whose strength comes from the image's
    // channel named by kind (0 alpha, 1 grey weighted by alpha, 2-4 red,
    // green, blue weighted by alpha, 5 grey, 6-8 red, green, blue).
    static bool FromImage(const CImage& image, int kind, CSelectionSurface& result);
};

} // namespace paint
