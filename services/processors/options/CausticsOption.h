#pragma once

#include "base/core/Platform.h"

// Light patterns cast through rippled water: the surface's scale, the
// light's brightness and focus, the surface's turbulence, how far the
// colours split, the moment in the surface's motion, the samples per pixel
// and whether the result keeps only the light.
class CCausticsOption
{
public:
    CCausticsOption() = default;
    CCausticsOption(const CCausticsOption&) = default;
    CCausticsOption& operator=(const CCausticsOption&) = default;
    virtual ~CCausticsOption() = default;

    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    int GetBrightness() const { return m_brightness; }
    void SetBrightness(int brightness) { m_brightness = brightness; }
    float GetFocus() const { return m_focus; }
    void SetFocus(float focus) { m_focus = focus; }
    float GetTurbulence() const { return m_turbulence; }
    void SetTurbulence(float turbulence) { m_turbulence = turbulence; }
    float GetDispersion() const { return m_dispersion; }
    void SetDispersion(float dispersion) { m_dispersion = dispersion; }
    float GetTime() const { return m_time; }
    void SetTime(float time) { m_time = time; }
    int GetSamples() const { return m_samples; }
    void SetSamples(int samples) { m_samples = samples; }
    int GetTransparentBackground() const { return m_transparentBackground; }
    void SetTransparentBackground(int transparentBackground)
    {
        m_transparentBackground = transparentBackground;
    }

private:
    float m_scale = 200.0f;
    int m_brightness = 10;
    float m_focus = 1.0f;
    float m_turbulence = 1.0f;
    float m_dispersion = 0.3f;
    float m_time = 0.0f;
    int m_samples = 2;
    int m_transparentBackground = 0;
};
