#include "base/core/Platform.h"

#include "services/processors/filters/GammaFilter.h"

#include "services/processors/filters/FilterTables.h"

#include <cmath>

bool CGammaFilter::Apply(CImage* image)
{
    return Run(image, gamma);
}

bool CGammaFilter::Run(CImage* image, float gammaValue)
{
    uint8_t table[256];
    BuildTable(gammaValue, table);
    return ApplyTable(image, table);
}

void CGammaFilter::BuildTable(float gammaValue, uint8_t* table)
{
    const float exponent = 1.0f / gammaValue;
    const double scale = std::pow(255.0, static_cast<double>(exponent)) / 255.0;
    for (int i = 0; i < 256; ++i)
        table[i] = filter_tables::ClampTruncate(
            std::pow(static_cast<double>(i), static_cast<double>(exponent)) / scale);
}
