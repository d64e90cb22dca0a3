#pragma once

#include "base/core/Platform.h"

#include <bit>
#include <cstdint>

// One channel of a bit-field pixel (16- or 32-bit BMP data): the bits of its
// mask from the lowest set one, scaled to eight bits (wider fields keep their
// top eight bits, narrower ones are shifted up, which for 5-5-5 and 5-6-5
// gives the usual values). Masks come from files, so any mask must work:
// masks with gaps count their set bits only, and an empty mask reads as 0.
struct BitField
{
    explicit BitField(uint32_t mask)
        : mask(mask), low(mask ? std::countr_zero(mask) : 0), width(std::popcount(mask))
    {}

    BYTE Extract(uint32_t pixel) const
    {
        if (width == 0)
            return 0;
        const uint32_t value = (pixel & mask) >> low;
        if (width >= 8)
            return static_cast<BYTE>(value >> (width - 8));
        return static_cast<BYTE>(value << (8 - width));
    }

    uint32_t mask;
    int low;
    int width;
};
