#pragma once

#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "services/processors/filters/TransformFilter.h"

#include <memory>

class CNoiseTables;

// Straight ripples: the horizontal shift varies down the picture and the
// vertical shift across it, as a sine, sawtooth, triangle or noise wave.
// A wavelength of 0 or less leaves its axis without a shift.
class CRippleFilter : public CTransformFilter
{
public:
    enum WaveType
    {
        kSine = 0,
        kSawtooth = 1,
        kTriangle = 2,
        kNoise = 3,
    };

    // The noise of wave type 3 comes from a generator seeded from random.
    explicit CRippleFilter(CRandom& random);
    ~CRippleFilter() override;

    // Wave type 3 draws new noise tables for every run.
    bool Apply(CImage* image) override;
    bool MapPoint(int x, int y, float& sourceX, float& sourceY) override;

    float xWavelength = 16.0f;
    float yWavelength = 16.0f;
    float xAmplitude = 10.0f;
    float yAmplitude = 0.0f;
    // WaveType; other values act as sine.
    int waveType = kSine;

private:
    float Wave(float n) const;

    CRandom m_random;
    std::unique_ptr<CNoiseTables> m_noise;
};
