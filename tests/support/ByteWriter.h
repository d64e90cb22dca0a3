#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

// Fields appended to the end of a file being put together by hand. Values
// wider than the field are cut to it, so a test can pass a negative int and
// get its two's-complement bytes.
inline void PutU8(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
}

inline void PutLe16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutLe32(Bytes& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutBe16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

inline void PutBe32(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void PutBytes(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

inline void PutBytes(Bytes& out, const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

// The characters only, no terminator ("RIFF", "8BPS", "IHDR").
inline void PutText(Bytes& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

// Fields overwritten in place, for lengths and offsets known only once the
// rest is written, or for a field made to lie. The bytes must already exist.
inline void SetLe16(Bytes& out, size_t at, uint32_t value)
{
    out.at(at + 1);
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void SetLe32(Bytes& out, size_t at, uint32_t value)
{
    out.at(at + 3);
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void SetBe16(Bytes& out, size_t at, uint32_t value)
{
    out.at(at + 1);
    out[at] = static_cast<uint8_t>(value >> 8);
    out[at + 1] = static_cast<uint8_t>(value);
}

inline void SetBe32(Bytes& out, size_t at, uint32_t value)
{
    out.at(at + 3);
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

inline uint16_t GetLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GetLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline uint16_t GetBe16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline uint32_t GetBe32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline uint16_t GetLe16(const Bytes& bytes, size_t at)
{
    return GetLe16(&bytes.at(at + 1) - 1);
}

inline uint32_t GetLe32(const Bytes& bytes, size_t at)
{
    return GetLe32(&bytes.at(at + 3) - 3);
}

inline uint16_t GetBe16(const Bytes& bytes, size_t at)
{
    return GetBe16(&bytes.at(at + 1) - 1);
}

inline uint32_t GetBe32(const Bytes& bytes, size_t at)
{
    return GetBe32(&bytes.at(at + 3) - 3);
}

// The same as a chain, for files written field after field:
//   Bytes header = CByteWriter().Text("BM").Le32(size).Le32(0).Le32(54).Take();
// Mark remembers where a length goes that is patched once its contents are in.
class CByteWriter
{
public:
    CByteWriter() = default;
    explicit CByteWriter(Bytes start) : m_bytes(std::move(start)) {}

    CByteWriter& U8(uint32_t value) { return PutU8(m_bytes, value), *this; }
    CByteWriter& Le16(uint32_t value) { return PutLe16(m_bytes, value), *this; }
    CByteWriter& Le32(uint32_t value) { return PutLe32(m_bytes, value), *this; }
    CByteWriter& Be16(uint32_t value) { return PutBe16(m_bytes, value), *this; }
    CByteWriter& Be32(uint32_t value) { return PutBe32(m_bytes, value), *this; }
    CByteWriter& Append(const Bytes& more) { return PutBytes(m_bytes, more), *this; }
    CByteWriter& Append(const void* data, size_t size) { return PutBytes(m_bytes, data, size), *this; }
    CByteWriter& Text(std::string_view text) { return PutText(m_bytes, text), *this; }
    // count copies of value.
    CByteWriter& Fill(size_t count, uint8_t value = 0)
    {
        return m_bytes.insert(m_bytes.end(), count, value), *this;
    }

    CByteWriter& PatchLe16(size_t at, uint32_t value) { return SetLe16(m_bytes, at, value), *this; }
    CByteWriter& PatchLe32(size_t at, uint32_t value) { return SetLe32(m_bytes, at, value), *this; }
    CByteWriter& PatchBe16(size_t at, uint32_t value) { return SetBe16(m_bytes, at, value), *this; }
    CByteWriter& PatchBe32(size_t at, uint32_t value) { return SetBe32(m_bytes, at, value), *this; }

    size_t Size() const { return m_bytes.size(); }
    size_t Mark() const { return m_bytes.size(); }
    const Bytes& Get() const { return m_bytes; }
    Bytes& Get() { return m_bytes; }
    Bytes Take() { return std::move(m_bytes); }

private:
    Bytes m_bytes;
};

// A 24-bit bottom-up BMP file; pixel(x, row, bgr) fills each pixel's blue,
// green and red bytes, which start black. Rows count from the file's first
// (the picture's bottom).
inline Bytes BmpFile24(int width, int height, const std::function<void(int x, int row, uint8_t* bgr)>& pixel)
{
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixels = stride * static_cast<uint32_t>(height);
    Bytes out;
    PutText(out, "BM");
    PutLe32(out, 54 + pixels);
    PutLe32(out, 0);
    PutLe32(out, 54);
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));
    PutLe16(out, 1);
    PutLe16(out, 24);
    PutLe32(out, 0);
    PutLe32(out, pixels);
    PutLe32(out, 2835);
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    for (int row = 0; row < height; ++row) {
        Bytes line(stride, 0);
        for (int x = 0; x < width; ++x)
            pixel(x, row, &line[static_cast<size_t>(x) * 3]);
        PutBytes(out, line);
    }
    return out;
}

} // namespace test
