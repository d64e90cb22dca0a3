#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

class CRandom;

// Adds random noise to red, green and blue: each channel moves by
// trunc((u - 0.5) * amount) with u drawn evenly from 0..1, clamped to
// 0..255; alpha stays, palette images take the nearest entry. The caller
// hands in the generator, so a seeded one gives the same noise again; Apply
// without one seeds its own from the clock. The result goes into the target
// when given, else replaces the image; a cancel leaves both as they were.
class CNoiseFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, int amountValue, CImage* target, CRandom& generator);

    int amount = 0;
    // Borrowed; null: Apply uses a generator of its own.
    CRandom* random = nullptr;
};
