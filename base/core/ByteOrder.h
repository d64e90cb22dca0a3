#pragma once

#include <cstdint>

// Loads and stores of fixed-order integers in byte buffers. File formats put
// their fields at any offset, so every access is assembled byte by byte: no
// alignment is assumed and the host's own order never matters. The compiler
// turns each into a single move where the target allows it.
//
// A store takes its value as uint32_t (uint64_t for 64 bits) and keeps the low
// bits, so callers pass int fields and computed sizes without casts.

constexpr uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

constexpr uint64_t Le64(const uint8_t* p)
{
    return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32);
}

constexpr uint16_t Be16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

constexpr uint32_t Be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

constexpr uint64_t Be64(const uint8_t* p)
{
    return (uint64_t(Be32(p)) << 32) | uint64_t(Be32(p + 4));
}

constexpr void PutLe16(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

constexpr void PutLe32(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
}

constexpr void PutLe64(uint8_t* p, uint64_t value)
{
    PutLe32(p, static_cast<uint32_t>(value));
    PutLe32(p + 4, static_cast<uint32_t>(value >> 32));
}

constexpr void PutBe16(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}

constexpr void PutBe32(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

constexpr void PutBe64(uint8_t* p, uint64_t value)
{
    PutBe32(p, static_cast<uint32_t>(value >> 32));
    PutBe32(p + 4, static_cast<uint32_t>(value));
}
