#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// A filter that maps blue, green and red through one 256-entry table, in
// place; alpha stays. A palette image has its entries mapped instead of its
// pixels, and one whose palette was a grey ramp is made an 8-bit grey image
// again afterwards, so a grey picture stays a grey ramp. The cancel flag is
// not read: one pass over the pixels is cheap.
class CLookupFilter : public CImageFilter
{
public:
    CLookupFilter() = default;

    // False for no image, no pixels or no table.
    static bool ApplyTable(CImage* image, const uint8_t* table);
};
