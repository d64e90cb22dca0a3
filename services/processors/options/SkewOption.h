#pragma once

#include "base/core/Platform.h"

#include "services/processors/options/TransformOption.h"

// Skew angles in degrees, horizontal and vertical; the dialog keeps each
// within plus or minus kMaxAngle.
class CSkewOption : public CTransformOption
{
public:
    static constexpr double kMaxAngle = 81.0;

    CSkewOption() = default;
    CSkewOption(const CSkewOption& other) : CTransformOption(other) { AssignOwn(other); }
    CSkewOption& operator=(const CSkewOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CSkewOption() override = default;

    void Assign(const CSkewOption& other)
    {
        CTransformOption::Assign(other);
        AssignOwn(other);
    }

    void GetAngles(double& horizontal, double& vertical) const
    {
        horizontal = m_horizontal;
        vertical = m_vertical;
    }
    void SetAngles(double horizontal, double vertical)
    {
        m_horizontal = horizontal;
        m_vertical = vertical;
    }

private:
    void AssignOwn(const CSkewOption& other)
    {
        m_horizontal = other.m_horizontal;
        m_vertical = other.m_vertical;
    }

    double m_horizontal = 0.0;
    double m_vertical = 0.0;
};
