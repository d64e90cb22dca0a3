#include "base/core/Platform.h"

#include "services/processors/filters/TrueColorFilter.h"

#include "image/raster/Image.h"

bool CTrueColorFilter::Apply(CImage* image)
{
    return ApplyConverted(image, force32Bit != 0, nullptr);
}

bool CTrueColorFilter::ApplyConverted(CImage* image, bool force, CImage* target)
{
    if (!HasPixels(image))
        return false;
    if (!image->HasPalette() && (!force || image->GetBitCount() == 32))
        return Process(*image, target);

    CImage copy;
    if (!copy.Copy(*image, true, true))
        return false;
    const bool converted = force ? copy.IncreaseBitCount(32) : copy.IncreaseBitCount(24);
    if (!converted || copy.HasPalette())
        return false;
    return Process(copy, target ? target : image);
}

bool CTrueColorFilter::Process(CImage& source, CImage* target)
{
    if (!target || target == &source)
        return true;
    // The source may be the caller's own image (no conversion was needed):
    // a copy leaves it whole, where moving it out would empty it.
    CImage result;
    if (!result.Copy(source, true, false))
        return false;
    return PlaceResult(result, source, target);
}
