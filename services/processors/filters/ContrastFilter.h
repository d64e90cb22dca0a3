#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/LookupFilter.h"

#include <cstdint>

// Brightness and contrast through one table: contrast is a percentage that
// stretches the distance from 128 by (contrast + 100) / 100, brightness
// moves the middle. Contrast -100 flattens the picture to grey
// brightness + 128; 0 and 0 change nothing.
class CContrastFilter : public CLookupFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, int brightnessValue, int contrastValue);
    static void BuildTable(int brightnessValue, int contrastValue, uint8_t* table);

    int brightness = 0;
    int contrast = 0;
};
