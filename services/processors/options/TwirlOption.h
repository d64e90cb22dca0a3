#pragma once

#include "base/core/Platform.h"

#include "services/processors/options/CentredTransformOption.h"

// The whirl: the picture inside radius pixels of the centre turned by
// angle radians at the centre and less toward the rim. Starts by repeating
// the edge.
class CTwirlOption : public CCentredTransformOption
{
public:
    CTwirlOption() { SetBackground(kBackgroundRepeat); }
    CTwirlOption(const CTwirlOption& other) : CCentredTransformOption(other) { AssignOwn(other); }
    CTwirlOption& operator=(const CTwirlOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CTwirlOption() override = default;

    void Assign(const CTwirlOption& other)
    {
        CCentredTransformOption::Assign(other);
        AssignOwn(other);
    }

    // Radians.
    float GetAngle() const { return m_angle; }
    void SetAngle(float angle) { m_angle = angle; }
    // Pixels.
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

private:
    void AssignOwn(const CTwirlOption& other)
    {
        m_angle = other.m_angle;
        m_radius = other.m_radius;
    }

    float m_angle = 3.14159265f;
    float m_radius = 200.0f;
};
