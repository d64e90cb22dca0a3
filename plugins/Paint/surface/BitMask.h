#pragma once

#include "base/core/Platform.h"

#include <cstdint>
#include <vector>

namespace paint {

// A width x height mask of single bits, row after row, the most significant
// bit of each byte first ((width * height + 7) / 8 bytes). The flood fill
// marks the pixels it has visited in it.
class CBitMask
{
public:
    CBitMask() = default;

    // Every bit set to value. False (the mask then empty) for a side below
    // 1 or a mask too large to hold.
    bool Create(int width, int height, bool value);
    void Destroy();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsEmpty() const { return m_bits.empty(); }
    // Outside the mask GetBit answers false and SetBit does nothing.
    bool GetBit(int x, int y) const;
    void SetBit(int x, int y, bool value);
    const std::vector<uint8_t>& GetBytes() const { return m_bits; }

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_bits;
};

} // namespace paint
