#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// Which colour counts as background and goes transparent: picked from the
// image itself or given (0xAARRGGBB), with a tolerance of 0 to 1, and which
// of the strip filter's blending rules undoes the old background.
class CBackgroundStripOption
{
public:
    static constexpr float kMaxTolerance = 1.0f;

    CBackgroundStripOption() = default;
    CBackgroundStripOption(const CBackgroundStripOption& other) { Assign(other); }
    CBackgroundStripOption& operator=(const CBackgroundStripOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CBackgroundStripOption() = default;

    void Assign(const CBackgroundStripOption& other)
    {
        if (this == &other)
            return;
        m_autoPick = other.m_autoPick;
        m_backgroundColor = other.m_backgroundColor;
        m_tolerance = other.m_tolerance;
        m_reverseAlphaBlending = other.m_reverseAlphaBlending;
    }

    int GetAutoPick() const { return m_autoPick; }
    void SetAutoPick(int autoPick) { m_autoPick = autoPick; }
    uint32_t GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(uint32_t color) { m_backgroundColor = color; }
    float GetTolerance() const { return m_tolerance; }
    void SetTolerance(float tolerance) { m_tolerance = tolerance; }
    int GetReverseAlphaBlending() const { return m_reverseAlphaBlending; }
    void SetReverseAlphaBlending(int reverse) { m_reverseAlphaBlending = reverse; }

private:
    int m_autoPick = 1;
    uint32_t m_backgroundColor = 0xFFFFFFFFu;
    float m_tolerance = 0.3f;
    int m_reverseAlphaBlending = 1;
};
