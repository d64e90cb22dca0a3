#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/TransformFilter.h"

// Turns the picture inside a circle about its centre, by the full angle at
// the centre and less toward the rim; outside the circle nothing moves.
class CTwirlFilter : public CTransformFilter
{
public:
    CTwirlFilter() = default;

    // A radius of 0 becomes the smaller of the centre's distances to the
    // left and top edges and stays so for later runs.
    bool Apply(CImage* image) override;
    bool MapPoint(int x, int y, float& sourceX, float& sourceY) override;

    // Radians.
    float angle = 3.14159265f;
    // Fractions of the width and height.
    float centreX = 0.5f;
    float centreY = 0.5f;
    // Pixels.
    float radius = 200.0f;

private:
    float m_centreX = 0.0f;
    float m_centreY = 0.0f;
    float m_radius2 = 0.0f;
};
