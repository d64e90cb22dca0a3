#include "base/core/Platform.h"

#include "services/processors/filters/ContrastFilter.h"

#include "services/processors/filters/FilterTables.h"

bool CContrastFilter::Apply(CImage* image)
{
    return Run(image, brightness, contrast);
}

bool CContrastFilter::Run(CImage* image, int brightnessValue, int contrastValue)
{
    uint8_t table[256];
    BuildTable(brightnessValue, contrastValue, table);
    return ApplyTable(image, table);
}

void CContrastFilter::BuildTable(int brightnessValue, int contrastValue, uint8_t* table)
{
    const float k = static_cast<float>(static_cast<int64_t>(contrastValue) + 100) / 100.0f;
    const float middle = static_cast<float>(static_cast<int64_t>(brightnessValue) + 128);
    for (int i = 0; i < 256; ++i)
        table[i] = filter_tables::ClampTruncate(static_cast<float>(i - 128) * k + middle + 0.5f);
}
