#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// The colour (0xAARRGGBB) laid under a transparent picture; alpha 0 leaves
// the picture as it is.
class CBackgroundColorOption
{
public:
    CBackgroundColorOption() = default;
    CBackgroundColorOption(const CBackgroundColorOption& other) { Assign(other); }
    CBackgroundColorOption& operator=(const CBackgroundColorOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CBackgroundColorOption() = default;

    void Assign(const CBackgroundColorOption& other)
    {
        if (this != &other)
            m_color = other.m_color;
    }

    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { m_color = color; }

private:
    uint32_t m_color = 0xFFFFFFFFu;
};
