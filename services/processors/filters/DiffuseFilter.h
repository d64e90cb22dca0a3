#pragma once

#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "services/processors/filters/TransformFilter.h"

// Scatters every pixel by up to scale pixels in a random direction.
class CDiffuseFilter : public CTransformFilter
{
public:
    // The filter's generator is seeded from random once; it carries on from
    // run to run, so each run scatters differently.
    explicit CDiffuseFilter(CRandom& random);

    bool Apply(CImage* image) override;
    // Draws two numbers per call: the transform asks for the rows from the
    // bottom up and each row from the left.
    bool MapPoint(int x, int y, float& sourceX, float& sourceY) override;

    float scale = 20.0f;

private:
    CRandom m_random;
    float m_sin[256] = {};
    float m_cos[256] = {};
};
