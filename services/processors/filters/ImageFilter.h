#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/FilterInterfaces.h"

#include <cstdint>

class CImage;

// The root of every pixel filter. A filter is made on the stack, given its
// parameters, run and destroyed; it keeps no image between calls. One
// thread at a time uses a filter; another thread stops a run only through
// the image's cancel flag (CImage::SetCancelled), which filters that loop
// over rows read before each row.
//
// Rows: filters that work through the image's pixel access count rows from
// the bottom, as CImage stores them; whole-image buffers and transform
// mappings are top-down.
//
// Filters whose parameters are call arguments keep this Apply, which
// answers false and changes nothing.
class CImageFilter : public IImageFilter
{
public:
    CImageFilter() = default;
    CImageFilter(const CImageFilter&) = default;
    CImageFilter& operator=(const CImageFilter&) = default;
    virtual ~CImageFilter() = default;

    bool Apply(CImage* image) override;

    // A finished working image replaces the pixels of the target when there
    // is one, else of the source; the working image is left empty. The
    // destination keeps its own extra block (EXIF and the like): the pixels
    // changed, not where the picture came from.
    static bool PlaceResult(CImage& result, CImage& source, CImage* target);
    // True when the image holds pixels.
    static bool HasPixels(const CImage* image);

    // Read before each row: false when the image's cancel flag is set (the
    // run then stops), else tells the row observer and answers true.
    bool StartRow(const CImage& image, int row) const;

    // Borrowed, may be null: told of every row the filter starts.
    IFilterRowObserver* rowObserver = nullptr;
};
