#pragma once

#include "base/core/Platform.h"

#include "services/processors/options/TransformOption.h"

// Straight ripples: the horizontal and vertical waves' lengths and heights
// in pixels and the wave form (0 sine; no control changes it). A wavelength
// of 0 or less leaves its axis unmoved. Starts by repeating the edge.
class CRippleOption : public CTransformOption
{
public:
    CRippleOption() { SetBackground(kBackgroundRepeat); }
    CRippleOption(const CRippleOption& other) : CTransformOption(other) { AssignOwn(other); }
    CRippleOption& operator=(const CRippleOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CRippleOption() override = default;

    void Assign(const CRippleOption& other)
    {
        CTransformOption::Assign(other);
        AssignOwn(other);
    }

    float GetXWavelength() const { return m_xWavelength; }
    void SetXWavelength(float xWavelength) { m_xWavelength = xWavelength; }
    float GetYWavelength() const { return m_yWavelength; }
    void SetYWavelength(float yWavelength) { m_yWavelength = yWavelength; }
    float GetXAmplitude() const { return m_xAmplitude; }
    void SetXAmplitude(float xAmplitude) { m_xAmplitude = xAmplitude; }
    float GetYAmplitude() const { return m_yAmplitude; }
    void SetYAmplitude(float yAmplitude) { m_yAmplitude = yAmplitude; }
    int GetWaveType() const { return m_waveType; }
    void SetWaveType(int waveType) { m_waveType = waveType; }

private:
    void AssignOwn(const CRippleOption& other)
    {
        m_xWavelength = other.m_xWavelength;
        m_yWavelength = other.m_yWavelength;
        m_xAmplitude = other.m_xAmplitude;
        m_yAmplitude = other.m_yAmplitude;
        m_waveType = other.m_waveType;
    }

    float m_xWavelength = 16.0f;
    float m_yWavelength = 16.0f;
    float m_xAmplitude = 10.0f;
    float m_yAmplitude = 0.0f;
    int m_waveType = 0;
};
