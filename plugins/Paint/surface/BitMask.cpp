#include "base/core/Platform.h"

#include "plugins/Paint/surface/BitMask.h"

#include <new>

namespace paint {

namespace {

// A 32-bit image keeps its whole block under 4 GB, so no surface has 2^30
// pixels; a mask of 2^32 bits covers any of them and refuses sizes that
// could only come from a mistake.
constexpr uint64_t kMaxBits = 1ull << 32;

} // namespace

bool CBitMask::Create(int width, int height, bool value)
{
    Destroy();
    if (width <= 0 || height <= 0)
        return false;
    const uint64_t bits = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (bits > kMaxBits)
        return false;
    try {
        m_bits.assign(static_cast<size_t>((bits + 7) / 8), value ? 0xFF : 0x00);
    } catch (const std::bad_alloc&) {
        m_bits.clear();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void CBitMask::Destroy()
{
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_width = 0;
    m_height = 0;
}

bool CBitMask::GetBit(int x, int y) const
{
    if (!Contains(x, y))
        return false;
    const uint64_t bit = static_cast<uint64_t>(x) + static_cast<uint64_t>(y) * static_cast<uint64_t>(m_width);
    return (m_bits[static_cast<size_t>(bit >> 3)] & (0x80u >> (bit & 7))) != 0;
}

void CBitMask::SetBit(int x, int y, bool value)
{
    if (!Contains(x, y))
        return;
    const uint64_t bit = static_cast<uint64_t>(x) + static_cast<uint64_t>(y) * static_cast<uint64_t>(m_width);
    uint8_t& byte = m_bits[static_cast<size_t>(bit >> 3)];
    const uint8_t flag = static_cast<uint8_t>(0x80u >> (bit & 7));
    byte = value ? static_cast<uint8_t>(byte | flag) : static_cast<uint8_t>(byte & ~flag);
}

} // namespace paint
