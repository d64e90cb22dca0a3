#pragma once

#include "base/core/Platform.h"

#include "services/processors/options/TransformOption.h"

// Marble veins: the noise's scale, how far pixels move (the amount) and
// the noise's turbulence. Starts by repeating the edge.
class CMarbleOption : public CTransformOption
{
public:
    CMarbleOption() { SetBackground(kBackgroundRepeat); }
    CMarbleOption(const CMarbleOption& other) : CTransformOption(other) { AssignOwn(other); }
    CMarbleOption& operator=(const CMarbleOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CMarbleOption() override = default;

    void Assign(const CMarbleOption& other)
    {
        CTransformOption::Assign(other);
        AssignOwn(other);
    }

    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    float GetAmount() const { return m_amount; }
    void SetAmount(float amount) { m_amount = amount; }
    float GetTurbulence() const { return m_turbulence; }
    void SetTurbulence(float turbulence) { m_turbulence = turbulence; }

private:
    void AssignOwn(const CMarbleOption& other)
    {
        m_scale = other.m_scale;
        m_amount = other.m_amount;
        m_turbulence = other.m_turbulence;
    }

    float m_scale = 50.0f;
    float m_amount = 50.0f;
    float m_turbulence = 1.0f;
};
