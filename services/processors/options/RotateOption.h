#pragma once

#include "base/core/Platform.h"

#include "services/processors/options/TransformOption.h"

// "Rotate": the angle in degrees, clockwise on the screen, over the shared
// transform settings (without keep size the canvas grows to hold the turned
// picture).
class CRotateOption : public CTransformOption
{
public:
    CRotateOption() = default;
    CRotateOption(const CRotateOption& other) : CTransformOption(other), m_angle(other.m_angle) {}
    CRotateOption& operator=(const CRotateOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CRotateOption() override = default;

    void Assign(const CRotateOption& other)
    {
        CTransformOption::Assign(other);
        m_angle = other.m_angle;
    }

    float GetAngle() const { return m_angle; }
    void SetAngle(float angle) { m_angle = angle; }

private:
    float m_angle = 0.0f;
};
