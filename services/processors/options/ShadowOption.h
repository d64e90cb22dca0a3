#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// A shadow cast by the foreground once the background is stripped: the
// background as in the strip record, how far the shadow's edge spreads (0
// to 20), its colour (0xAARRGGBB), its offset in pixels (right and down
// positive) and whether only the shadow is kept.
class CShadowOption
{
public:
    static constexpr float kMaxTolerance = 1.0f;
    static constexpr float kMaxDiffusion = 20.0f;

    CShadowOption() = default;
    CShadowOption(const CShadowOption& other) { Assign(other); }
    CShadowOption& operator=(const CShadowOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CShadowOption() = default;

    void Assign(const CShadowOption& other)
    {
        if (this == &other)
            return;
        m_autoPick = other.m_autoPick;
        m_backgroundColor = other.m_backgroundColor;
        m_tolerance = other.m_tolerance;
        m_diffusion = other.m_diffusion;
        m_shadowColor = other.m_shadowColor;
        m_offsetX = other.m_offsetX;
        m_offsetY = other.m_offsetY;
        m_shadowOnly = other.m_shadowOnly;
    }

    int GetAutoPick() const { return m_autoPick; }
    void SetAutoPick(int autoPick) { m_autoPick = autoPick; }
    uint32_t GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(uint32_t color) { m_backgroundColor = color; }
    float GetTolerance() const { return m_tolerance; }
    void SetTolerance(float tolerance) { m_tolerance = tolerance; }
    float GetDiffusion() const { return m_diffusion; }
    void SetDiffusion(float diffusion) { m_diffusion = diffusion; }
    uint32_t GetShadowColor() const { return m_shadowColor; }
    void SetShadowColor(uint32_t color) { m_shadowColor = color; }
    int GetOffsetX() const { return m_offsetX; }
    int GetOffsetY() const { return m_offsetY; }
    void SetOffset(int x, int y)
    {
        m_offsetX = x;
        m_offsetY = y;
    }
    int GetShadowOnly() const { return m_shadowOnly; }
    void SetShadowOnly(int shadowOnly) { m_shadowOnly = shadowOnly; }

private:
    int m_autoPick = 1;
    uint32_t m_backgroundColor = 0xFFFFFFFFu;
    float m_tolerance = 0.3f;
    float m_diffusion = 3.0f;
    uint32_t m_shadowColor = 0x80000000u;
    int m_offsetX = 2;
    int m_offsetY = 2;
    int m_shadowOnly = 0;
};
