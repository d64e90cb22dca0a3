#pragma once

#include "base/core/Platform.h"

// Relief: the bump height (the filter gets three times it) and the light's
// elevation and azimuth in radians.
class CEmbossOption
{
public:
    CEmbossOption() = default;
    CEmbossOption(const CEmbossOption&) = default;
    CEmbossOption& operator=(const CEmbossOption&) = default;
    virtual ~CEmbossOption() = default;

    float GetBumpHeight() const { return m_bumpHeight; }
    void SetBumpHeight(float bumpHeight) { m_bumpHeight = bumpHeight; }
    // Radians: 30 degrees.
    float GetElevation() const { return m_elevation; }
    void SetElevation(float elevation) { m_elevation = elevation; }
    // Radians: 135 degrees.
    float GetAzimuth() const { return m_azimuth; }
    void SetAzimuth(float azimuth) { m_azimuth = azimuth; }

private:
    float m_bumpHeight = 1.0f;
    float m_elevation = 0.5235988f;
    float m_azimuth = 2.3561945f;
};
