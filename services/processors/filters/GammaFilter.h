#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/LookupFilter.h"

#include <cstdint>

// Gamma through one table: entry i = i^(1/gamma) scaled so that 255 stays
// 255. Gamma 1 changes nothing; gamma 0 (or anything that gives no number)
// turns the picture black.
class CGammaFilter : public CLookupFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, float gammaValue);
    static void BuildTable(float gammaValue, uint8_t* table);

    float gamma = 0.1f;
};
