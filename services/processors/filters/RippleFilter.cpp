#include "base/core/Platform.h"

#include "services/processors/filters/RippleFilter.h"

#include "services/processors/filters/FilterMath.h"
#include "services/processors/filters/NoiseTables.h"

#include <cmath>
#include <new>

CRippleFilter::CRippleFilter(CRandom& random) : m_random(random.Next() + 1)
{
    edgeMode = 5;
}

CRippleFilter::~CRippleFilter() = default;

bool CRippleFilter::Apply(CImage* image)
{
    if (!HasPixels(image))
        return false;
    if (waveType == kNoise) {
        // Without tables the noise wave moves nothing.
        m_noise.reset(new (std::nothrow) CNoiseTables);
        if (m_noise)
            m_noise->Init(m_random);
    }
    return CTransformFilter::Apply(image);
}

float CRippleFilter::Wave(float n) const
{
    switch (waveType) {
    case kSawtooth:
        return CFilterMath::Mod(n, 1.0f);
    case kTriangle:
        return CFilterMath::Triangle(n);
    case kNoise:
        return m_noise ? m_noise->Noise1(n) : 0.0f;
    default:
        return std::sin(n);
    }
}

bool CRippleFilter::MapPoint(int x, int y, float& sourceX, float& sourceY)
{
    sourceX = static_cast<float>(x);
    sourceY = static_cast<float>(y);
    if (xWavelength > 0.0f)
        sourceX += xAmplitude * Wave(static_cast<float>(y) / xWavelength);
    if (yWavelength > 0.0f)
        sourceY += yAmplitude * Wave(static_cast<float>(x) / yWavelength);
    return true;
}
