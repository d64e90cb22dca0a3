#pragma once

#include "base/core/Platform.h"

#include "services/processors/options/CentredTransformOption.h"

// Water ripples around the centre, fading out at radius pixels. The phase
// is whole numbers 0 to 360 from the dialog, which the filter reads as
// radians. Starts by repeating the edge.
class CWaterOption : public CCentredTransformOption
{
public:
    CWaterOption() { SetBackground(kBackgroundRepeat); }
    CWaterOption(const CWaterOption& other) : CCentredTransformOption(other) { AssignOwn(other); }
    CWaterOption& operator=(const CWaterOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CWaterOption() override = default;

    void Assign(const CWaterOption& other)
    {
        CCentredTransformOption::Assign(other);
        AssignOwn(other);
    }

    // Pixels.
    float GetWavelength() const { return m_wavelength; }
    void SetWavelength(float wavelength) { m_wavelength = wavelength; }
    float GetAmplitude() const { return m_amplitude; }
    void SetAmplitude(float amplitude) { m_amplitude = amplitude; }
    float GetPhase() const { return m_phase; }
    void SetPhase(float phase) { m_phase = phase; }
    // Pixels.
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }

private:
    void AssignOwn(const CWaterOption& other)
    {
        m_wavelength = other.m_wavelength;
        m_amplitude = other.m_amplitude;
        m_phase = other.m_phase;
        m_radius = other.m_radius;
    }

    float m_wavelength = 20.0f;
    float m_amplitude = 1.0f;
    float m_phase = 0.0f;
    float m_radius = 200.0f;
};
