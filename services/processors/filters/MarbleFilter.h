#pragma once

#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "services/processors/filters/TransformFilter.h"

#include <memory>

class CNoiseTables;

// Moves every pixel by yScale pixels in a direction chosen by gradient
// noise, so the picture swirls like marble veins.
class CMarbleFilter : public CTransformFilter
{
public:
    // The noise comes from a generator seeded from random.
    explicit CMarbleFilter(CRandom& random);
    ~CMarbleFilter() override;

    // Draws new noise tables and the direction tables for every run.
    bool Apply(CImage* image) override;
    bool MapPoint(int x, int y, float& sourceX, float& sourceY) override;

    float xScale = 50.0f;
    float yScale = 50.0f;
    float turbulence = 1.0f;

private:
    CRandom m_random;
    std::unique_ptr<CNoiseTables> m_noise;
    float m_sin[256] = {};
    float m_cos[256] = {};
};
