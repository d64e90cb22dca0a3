#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// Helpers the filters share for their 256-entry tables.
namespace filter_tables {

// Truncates toward zero and clamps to 0..255; a value that is not a number
// counts as 0.
inline uint8_t ClampTruncate(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<uint8_t>(static_cast<int>(value));
}

inline uint8_t ClampByte(int64_t value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// table[i] = clamp(i + shift).
inline void BuildShiftTable(int shift, uint8_t* table)
{
    for (int i = 0; i < 256; ++i)
        table[i] = ClampByte(static_cast<int64_t>(i) + shift);
}

// (t + (t >> 8)) >> 8 with t = value * factor + 128: value * factor / 255
// rounded, as the alpha scalings want it.
inline uint8_t ScaleByte(int value, int factor)
{
    const int t = value * factor + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

} // namespace filter_tables
