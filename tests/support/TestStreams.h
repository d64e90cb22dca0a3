#pragma once

#include "base/streams/MemoryStream.h"
#include "base/streams/Stream.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace test {

constexpr int kBegin = 0;
constexpr int kCurrent = 1;
constexpr int kEnd = 2;

// Bytes 0, 1, 2, ... (mod 251, so runs do not line up with power-of-two
// block and buffer sizes).
inline std::vector<uint8_t> Pattern(size_t size, uint8_t seed = 0)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i + seed) % 251);
    return bytes;
}

// A stream over a vector that counts the Read calls made on it, for checking
// what a wrapping stream asks of its inner stream. A refused seek leaves the
// position alone.
class CCountingStream : public CStream
{
public:
    explicit CCountingStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    int readCalls = 0;
    bool refuseSeeks = false;

    uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }
    uint32_t GetPosition() override { return m_position; }
    bool IsEOF() override { return m_position >= m_bytes.size(); }
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override
    {
        if (refuseSeeks || origin < 0 || origin > 2)
            return false;
        int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(m_position) : int64_t(m_bytes.size());
        int64_t target = std::clamp<int64_t>(base + offset, 0, int64_t(m_bytes.size()));
        m_position = static_cast<uint32_t>(target);
        if (newPosition)
            *newPosition = m_position;
        return true;
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        ++readCalls;
        if (!buffer || m_position >= m_bytes.size())
            return 0;
        uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(m_bytes.size() - m_position));
        memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    bool ReadByte(uint8_t* value) override { return Read(value, 1) == 1; }
    bool WriteByte(uint8_t) override { return false; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override { return false; }
    bool Close() override { return true; }

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_position = 0;
};

// A stream whose writes stop after a budget of bytes, as a full disk does.
class CShortStream : public CStream
{
public:
    explicit CShortStream(uint32_t budget) : m_budget(budget) {}

    uint32_t GetSize() override { return m_inner.GetSize(); }
    uint32_t GetPosition() override { return m_inner.GetPosition(); }
    bool IsEOF() override { return m_inner.IsEOF(); }
    bool Seek(int64_t offset, int origin, uint64_t* position) override
    {
        return m_inner.Seek(offset, origin, position);
    }
    uint32_t Read(void* buffer, uint32_t count) override { return m_inner.Read(buffer, count); }
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        const uint32_t n = count < m_budget ? count : m_budget;
        m_budget -= n;
        return n == 0 ? 0 : m_inner.Write(buffer, n);
    }
    bool ReadByte(uint8_t* value) override { return m_inner.ReadByte(value); }
    bool WriteByte(uint8_t value) override { return Write(&value, 1) == 1; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override { return m_inner.SetEndOfStream(); }
    bool Close() override { return m_inner.Close(); }

private:
    CMemoryStream m_inner;
    uint32_t m_budget;
};

} // namespace test
