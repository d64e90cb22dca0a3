#include "base/core/Platform.h"

#include "services/processors/filters/DiffuseFilter.h"

#include <cmath>

CDiffuseFilter::CDiffuseFilter(CRandom& random) : m_random(random.Next() + 1)
{
    edgeMode = 5;
}

bool CDiffuseFilter::Apply(CImage* image)
{
    if (!HasPixels(image))
        return false;
    for (int i = 0; i < 256; ++i) {
        const float a = 6.28318531f * static_cast<float>(i) / 256.0f;
        m_sin[i] = scale * std::sin(a);
        m_cos[i] = scale * std::cos(a);
    }
    return CTransformFilter::Apply(image);
}

bool CDiffuseFilter::MapPoint(int x, int y, float& sourceX, float& sourceY)
{
    const int k = static_cast<int>(m_random.NextDouble() * 255.0);
    const float s = static_cast<float>(m_random.NextDouble());
    sourceX = static_cast<float>(x) + s * m_sin[k];
    sourceY = static_cast<float>(y) + s * m_cos[k];
    return true;
}
