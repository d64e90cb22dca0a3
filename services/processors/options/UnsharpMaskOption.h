#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// The unsharp mask: the blur radius (0.1 to 20 in tenths), how much of the
// difference is added back (0 to 1 in hundredths) and the smallest
// difference that counts (0 to 255).
class CUnsharpMaskOption
{
public:
    static constexpr float kMinRadius = 0.1f;
    static constexpr float kMaxRadius = 20.0f;
    static constexpr float kMaxAmount = 1.0f;
    static constexpr int kMaxThreshold = 255;

    CUnsharpMaskOption() = default;
    CUnsharpMaskOption(const CUnsharpMaskOption& other) { Assign(other); }
    CUnsharpMaskOption& operator=(const CUnsharpMaskOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CUnsharpMaskOption() = default;

    void Assign(const CUnsharpMaskOption& other)
    {
        if (this == &other)
            return;
        m_radius = other.m_radius;
        m_amount = other.m_amount;
        m_threshold = other.m_threshold;
    }

    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    float GetAmount() const { return m_amount; }
    void SetAmount(float amount) { m_amount = amount; }
    int GetThreshold() const { return m_threshold; }
    void SetThreshold(int threshold) { m_threshold = threshold; }

private:
    float m_radius = 5.0f;
    float m_amount = 0.5f;
    int m_threshold = 0;
};
