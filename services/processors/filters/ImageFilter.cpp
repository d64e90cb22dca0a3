#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include "image/raster/Image.h"

bool CImageFilter::Apply(CImage*)
{
    return false;
}

bool CImageFilter::PlaceResult(CImage& result, CImage& source, CImage* target)
{
    CImage& destination = target ? *target : source;
    return destination.TakeOver(result, false);
}

bool CImageFilter::HasPixels(const CImage* image)
{
    return image && image->IsValid() && image->GetWidth() > 0 && image->GetHeight() > 0;
}

bool CImageFilter::StartRow(const CImage& image, int row) const
{
    if (image.IsCancelled())
        return false;
    if (rowObserver)
        rowObserver->OnRow(row);
    return true;
}
