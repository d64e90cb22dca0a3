#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/ImageFilter.h"

class CRandom;

// Scatters pixels: each takes the pixel at a random offset of up to radius
// in x and y (trunc((u - 0.5) * 2 radius) with u drawn evenly from 0..1),
// or keeps its own when that lies outside. Palette images copy indexes,
// others colours with alpha. The caller hands in the generator, so a seeded
// one scatters alike again; Apply without one seeds its own from the clock.
// The result goes into the target when given, else replaces the image; a
// cancel leaves both unchanged.
class CJitterFilter : public CImageFilter
{
public:
    bool Apply(CImage* image) override;
    bool Run(CImage* image, int radiusValue, CImage* target, CRandom& generator);

    int radius = 2;
    // Borrowed; null: Apply uses a generator of its own.
    CRandom* random = nullptr;
};
