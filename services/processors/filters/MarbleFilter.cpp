#include "base/core/Platform.h"

#include "services/processors/filters/MarbleFilter.h"

#include "services/processors/filters/NoiseTables.h"

#include <cmath>
#include <new>

CMarbleFilter::CMarbleFilter(CRandom& random) : m_random(random.Next() + 1)
{
    edgeMode = 5;
}

CMarbleFilter::~CMarbleFilter() = default;

bool CMarbleFilter::Apply(CImage* image)
{
    if (!HasPixels(image))
        return false;
    m_noise.reset(new (std::nothrow) CNoiseTables);
    if (!m_noise)
        return false;
    m_noise->Init(m_random);
    for (int i = 0; i < 256; ++i) {
        const float a = static_cast<float>(i) * 6.28318531f / 256.0f * turbulence;
        m_sin[i] = -yScale * std::sin(a);
        m_cos[i] = yScale * std::cos(a);
    }
    return CTransformFilter::Apply(image);
}

bool CMarbleFilter::MapPoint(int x, int y, float& sourceX, float& sourceY)
{
    float noise = 0.0f;
    if (m_noise && xScale != 0.0f)
        noise = m_noise->Noise2(static_cast<float>(x) / xScale, static_cast<float>(y) / xScale);
    // Noise a little past +-1 would index past the tables; such points take
    // the last direction instead.
    const float index = (noise + 1.0f) * 127.0f;
    int k = 0;
    if (index >= 255.0f)
        k = 255;
    else if (index >= 0.0f)
        k = static_cast<int>(index);
    sourceX = static_cast<float>(x) + m_sin[k];
    sourceY = static_cast<float>(y) + m_cos[k];
    return true;
}
