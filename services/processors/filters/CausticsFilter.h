#pragma once

#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "services/processors/filters/NoiseTables.h"
#include "services/processors/filters/WholeImageFilter.h"

// Light patterns as cast by a rippled water surface: random sample points
// are refracted by the slope of a noise surface and brighten the pixels they
// land on, split into blue, green and red by the dispersion.
//
// The surface's noise tables are drawn once, when the filter is made, so
// one filter gives the same surface on every run; the sample positions
// come from the filter's generator, which carries on from run to run.
class CCausticsFilter : public CWholeImageFilter
{
public:
    // The noise tables and the sample generator are seeded from random.
    explicit CCausticsFilter(CRandom& random);

    // Without samples (0 or fewer) the picture comes back unchanged, or
    // blank with transparentBackground.
    bool FilterPixels(int width, int height, const uint32_t* in, uint32_t* out) override;

    float scale = 200.0f;
    int brightness = 10;
    float focus = 1.0f;
    float turbulence = 1.0f;
    float dispersion = 0.3f;
    float time = 0.0f;
    int samples = 2;
    bool transparentBackground = false;

private:
    float Evaluate(float x, float y) const;

    CNoiseTables m_noise;
    CRandom m_random;
    float m_sin = 0.0f;
    float m_cos = 0.0f;
};
