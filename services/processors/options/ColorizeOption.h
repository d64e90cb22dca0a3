#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// Three adjustments of -255 to 255: hue, saturation and lightness in the
// hue mode, red, green and blue in the channel mode. The processor that owns
// the record sets the mode; no dialog changes it.
class CColorizeOption
{
public:
    enum : int
    {
        kModeRedGreenBlue = 0,
        kModeHueSaturation = 1,
    };
    static constexpr int kMinValue = -255;
    static constexpr int kMaxValue = 255;

    CColorizeOption() = default;
    CColorizeOption(const CColorizeOption& other) { Assign(other); }
    CColorizeOption& operator=(const CColorizeOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CColorizeOption() = default;

    void Assign(const CColorizeOption& other)
    {
        if (this == &other)
            return;
        for (int index = 0; index < 3; ++index)
            m_values[index] = other.m_values[index];
        m_mode = other.m_mode;
    }

    // index 0 to 2; 0 outside.
    int GetValue(int index) const { return index >= 0 && index < 3 ? m_values[index] : 0; }
    void SetValue(int index, int value)
    {
        if (index >= 0 && index < 3)
            m_values[index] = value;
    }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }

private:
    int m_values[3] = {0, 0, 0};
    int m_mode = kModeRedGreenBlue;
};
