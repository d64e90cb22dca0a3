#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/TransformFilter.h"

// Circular ripples around a centre, fading to nothing at the radius.
class CWaterFilter : public CTransformFilter
{
public:
    CWaterFilter() = default;

    // A radius of 0 becomes the smaller of the centre's distances to the
    // left and top edges and stays so for later runs.
    bool Apply(CImage* image) override;
    bool MapPoint(int x, int y, float& sourceX, float& sourceY) override;

    float wavelength = 16.0f;
    float amplitude = 1.0f;
    float phase = 0.0f;
    float centreX = 0.5f;
    float centreY = 0.5f;
    float radius = 100.0f;

private:
    float m_centreX = 0.0f;
    float m_centreY = 0.0f;
    float m_radius2 = 0.0f;
};
