#pragma once

#include "base/streams/MemoryStream.h"
#include "base/streams/Stream.h"

#include <algorithm>
#include <cstdint>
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

// A memory stream that fails the way disks, pipes and networks do, each way
// switched on separately: writes go short once writeBudget bytes have gone
// (as a full disk), Flush fails, reads end once readBudget bytes have been
// read (as a dropped connection), Seek is refused. Everything else is the
// memory stream's. It may start with bytes, the position then at 0.
class CFailingStream : public CStream
{
public:
    CFailingStream() = default;
    explicit CFailingStream(const std::vector<uint8_t>& bytes)
    {
        if (!bytes.empty())
            m_inner.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        m_inner.Seek(0, kBegin, nullptr);
    }

    uint64_t writeBudget = UINT64_MAX;
    uint64_t readBudget = UINT64_MAX;
    bool failFlush = false;
    bool failSeek = false;
    // Calls that failed or went short, for checking that a failure was met.
    int failures = 0;

    uint32_t GetSize() override { return m_inner.GetSize(); }
    uint32_t GetPosition() override { return m_inner.GetPosition(); }
    bool IsEOF() override { return m_inner.IsEOF(); }
    bool Seek(int64_t offset, int origin, uint64_t* position) override
    {
        if (failSeek)
            return ++failures, false;
        return m_inner.Seek(offset, origin, position);
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint32_t allowed = static_cast<uint32_t>(std::min<uint64_t>(count, readBudget));
        const uint32_t n = allowed == 0 ? 0 : m_inner.Read(buffer, allowed);
        readBudget -= n;
        if (n < count && allowed < count)
            ++failures;
        return n;
    }
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, writeBudget));
        writeBudget -= n;
        if (n < count)
            ++failures;
        return n == 0 ? 0 : m_inner.Write(buffer, n);
    }
    bool ReadByte(uint8_t* value) override { return Read(value, 1) == 1; }
    bool WriteByte(uint8_t value) override { return Write(&value, 1) == 1; }
    bool Flush() override
    {
        if (failFlush)
            return ++failures, false;
        return m_inner.Flush();
    }
    bool SetEndOfStream() override { return m_inner.SetEndOfStream(); }
    bool Close() override { return m_inner.Close(); }

    // What the stream holds, whatever the position.
    std::vector<uint8_t> Contents()
    {
        const auto* data = static_cast<const uint8_t*>(m_inner.GetBuffer());
        return data ? std::vector<uint8_t>(data, data + m_inner.GetSize()) : std::vector<uint8_t>();
    }

private:
    CMemoryStream m_inner;
};

// A stream whose writes stop after a budget of bytes, as a full disk does.
class CShortStream : public CFailingStream
{
public:
    explicit CShortStream(uint32_t budget) { writeBudget = budget; }
};

} // namespace test
