#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// Pixels added on each side in a colour (0xAARRGGBB); a negative margin
// crops that many pixels instead.
class CBorderOption
{
public:
    CBorderOption() = default;
    CBorderOption(const CBorderOption& other) { Assign(other); }
    CBorderOption& operator=(const CBorderOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CBorderOption() = default;

    void Assign(const CBorderOption& other)
    {
        if (this == &other)
            return;
        m_margins = other.m_margins;
        m_color = other.m_color;
    }

    // Left, top, right and bottom.
    const RECT& GetMargins() const { return m_margins; }
    void SetMargins(const RECT& margins) { m_margins = margins; }
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t color) { m_color = color; }

private:
    RECT m_margins{};
    uint32_t m_color = 0xFFFFFFFFu;
};
