#pragma once

#include "base/core/Platform.h"

#include "services/processors/options/CentredTransformOption.h"

// The punch: the picture inside radius pixels of the centre pulled in (a
// positive amount, up to 1) or pushed out (negative, down to -1). Starts by
// repeating the edge.
class CPinchOption : public CCentredTransformOption
{
public:
    CPinchOption() { SetBackground(kBackgroundRepeat); }
    CPinchOption(const CPinchOption& other) : CCentredTransformOption(other) { AssignOwn(other); }
    CPinchOption& operator=(const CPinchOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CPinchOption() override = default;

    void Assign(const CPinchOption& other)
    {
        CCentredTransformOption::Assign(other);
        AssignOwn(other);
    }

    // -1 to 1.
    float GetAmount() const { return m_amount; }
    void SetAmount(float amount) { m_amount = amount; }
    // Pixels.
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

private:
    void AssignOwn(const CPinchOption& other)
    {
        m_amount = other.m_amount;
        m_radius = other.m_radius;
    }

    float m_amount = 0.5f;
    float m_radius = 200.0f;
};
