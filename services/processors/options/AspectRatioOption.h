#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// The aspect ratio width part : height part the picture is brought to.
class CAspectRatioOption
{
public:
    CAspectRatioOption() = default;
    CAspectRatioOption(const CAspectRatioOption& other) { Assign(other); }
    CAspectRatioOption& operator=(const CAspectRatioOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CAspectRatioOption() = default;

    void Assign(const CAspectRatioOption& other)
    {
        if (this == &other)
            return;
        m_heightPart = other.m_heightPart;
        m_widthPart = other.m_widthPart;
    }

    float GetHeightPart() const { return m_heightPart; }
    void SetHeightPart(float part) { m_heightPart = part; }
    float GetWidthPart() const { return m_widthPart; }
    void SetWidthPart(float part) { m_widthPart = part; }

private:
    float m_heightPart = 1.0f;
    float m_widthPart = 1.0f;
};
