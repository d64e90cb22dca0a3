#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/TransformFilter.h"

// Pulls the picture inside a circle toward its centre (a positive amount)
// or pushes it outward (a negative one), turning it by angle at the centre.
class CPinchFilter : public CTransformFilter
{
public:
    CPinchFilter() = default;

    // A radius of 0 becomes the smaller of the centre's distances to the
    // left and top edges and stays so for later runs.
    bool Apply(CImage* image) override;
    bool MapPoint(int x, int y, float& sourceX, float& sourceY) override;

    float angle = 0.0f;
    float centreX = 0.5f;
    float centreY = 0.5f;
    float radius = 200.0f;
    float amount = 0.5f;

private:
    float m_centreX = 0.0f;
    float m_centreY = 0.0f;
    float m_radius2 = 0.0f;
};
