#include "base/crypto/CryptoInputStream.h"
#include "base/crypto/CryptoOutputStream.h"

#include "base/crypto/AesContext.h"
#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

using test::CCountingStream;
using test::CShortStream;
using test::kBegin;
using test::kCurrent;
using test::kEnd;
using test::Pattern;

namespace {

using test::Bytes;

const uint8_t kKey[16] = {0x61, 0x0C, 0x9E, 0x42, 0x17, 0xD3, 0x88, 0x05,
                          0xB4, 0x7A, 0x21, 0xEF, 0x36, 0x90, 0x5B, 0xC8};
// The counter's last four bytes wrap after the third block, so the streams'
// placement of the counter must count the way the cipher does.
const uint8_t kIv[16] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                         0xA8, 0xA9, 0xAA, 0xAB, 0xFF, 0xFF, 0xFF, 0xFD};

// The keystream from stream position start on, straight from the cipher.
Bytes Keystream(uint32_t start, size_t size)
{
    const uint32_t first = start / 16;
    const uint32_t blocks = static_cast<uint32_t>((start + size + 15) / 16 - first);
    Bytes stream(blocks * 16, 0);
    if (blocks == 0)
        return {};
    uint8_t counter[16];
    AddToAesCounter(kIv, first, counter);
    CAesContext context;
    EXPECT_TRUE(context.SetKey(kKey, counter));
    EXPECT_EQ(context.Process(stream.data(), blocks * 16, stream.data(), blocks * 16), blocks * 16);
    return Bytes(stream.begin() + start % 16, stream.begin() + start % 16 + size);
}

Bytes Encipher(const Bytes& plain, uint32_t start = 0)
{
    Bytes out = Keystream(start, plain.size());
    for (size_t i = 0; i < plain.size(); ++i)
        out[i] ^= plain[i];
    return out;
}

Bytes Contents(Stream& stream)
{
    Bytes bytes(stream.GetSize());
    EXPECT_TRUE(stream.Seek(0, kBegin, nullptr));
    EXPECT_EQ(stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    return bytes;
}

Bytes Slice(const Bytes& bytes, size_t offset, size_t size)
{
    offset = std::min(offset, bytes.size());
    size = std::min(size, bytes.size() - offset);
    return Bytes(bytes.begin() + offset, bytes.begin() + offset + size);
}

// A source whose reads stop after a few bytes although more follow, as a pipe
// or a network stream may.
class CTrickleStream : public CStream
{
public:
    CTrickleStream(const Bytes& bytes, uint32_t step) : m_step(step)
    {
        m_inner.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        m_inner.Seek(0, kBegin, nullptr);
    }

    uint32_t GetSize() override { return m_inner.GetSize(); }
    uint32_t GetPosition() override { return m_inner.GetPosition(); }
    bool IsEOF() override { return m_inner.IsEOF(); }
    bool Seek(int64_t offset, int origin, uint64_t* position) override
    {
        return m_inner.Seek(offset, origin, position);
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        return m_inner.Read(buffer, std::min(count, m_step));
    }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    bool ReadByte(uint8_t* value) override { return m_inner.ReadByte(value); }
    bool WriteByte(uint8_t) override { return false; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override { return false; }
    bool Close() override { return true; }

private:
    CMemoryStream m_inner;
    uint32_t m_step;
};

// Writes plain through an output stream in the given chunk sizes.
Bytes WriteInChunks(const Bytes& plain, const std::vector<uint32_t>& chunks, uint32_t bufferSize)
{
    CMemoryStream target;
    CCryptoOutputStream stream;
    EXPECT_TRUE(stream.Init(&target, kKey, kIv, bufferSize));
    uint32_t done = 0;
    for (uint32_t chunk : chunks) {
        EXPECT_EQ(stream.Write(plain.data() + done, chunk), chunk);
        done += chunk;
        EXPECT_EQ(stream.GetPosition(), done);
    }
    EXPECT_TRUE(stream.Close());
    return Contents(target);
}

TEST(CryptoStreams, TextRoundTripsAtItsOwnLength)
{
    const std::string text = "Thirty-seven bytes of plain text here";
    ASSERT_EQ(text.size(), 37u);
    const Bytes plain(text.begin(), text.end());

    CMemoryStream target;
    CCryptoOutputStream out;
    ASSERT_TRUE(out.Init(&target, kKey, kIv));
    EXPECT_EQ(out.Write(text.data(), 37), 37u);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(Contents(target), Encipher(plain));
    EXPECT_NE(Contents(target), plain);

    ASSERT_TRUE(target.Seek(0, kBegin, nullptr));
    CCryptoInputStream in;
    ASSERT_TRUE(in.Init(&target, kKey, kIv));
    EXPECT_EQ(in.GetSize(), 37u);
    Bytes back(64, 0);
    EXPECT_EQ(in.Read(back.data(), 64), 37u);
    back.resize(37);
    EXPECT_EQ(back, plain);
    EXPECT_TRUE(in.IsEOF());
    EXPECT_EQ(in.Read(back.data(), 1), 0u);
}

TEST(CryptoStreams, ReadsAndWritesOfAnySizeMatchTheCipher)
{
    const std::vector<std::vector<uint32_t>> sequences = {
        {0},
        {1},
        {15},
        {16},
        {17},
        {31},
        {4095},
        {4097},
        {4096, 0, 4096},
        {1, 15, 16, 17, 31},
        {4095, 1, 4097, 15},
        {17, 4096, 31, 4095, 16},
        {4097, 4097, 1},
        {511, 2, 513, 1, 1, 1},
    };
    for (uint32_t bufferSize : {4096u, 512u}) {
        for (const auto& chunks : sequences) {
            SCOPED_TRACE(testing::Message()
                         << "buffer " << bufferSize << ", chunks " << testing::PrintToString(chunks));
            const uint32_t total = std::accumulate(chunks.begin(), chunks.end(), 0u);
            const Bytes plain = Pattern(total, 5);
            const Bytes cipher = WriteInChunks(plain, chunks, bufferSize);
            EXPECT_EQ(cipher, Encipher(plain));

            CMemoryStream source;
            source.Write(cipher.data(), total);
            source.Seek(0, kBegin, nullptr);
            CCryptoInputStream in;
            ASSERT_TRUE(in.Init(&source, kKey, kIv, bufferSize));
            Bytes back(total);
            uint32_t done = 0;
            for (uint32_t chunk : chunks) {
                EXPECT_EQ(in.Read(back.data() + done, chunk), chunk);
                done += chunk;
                EXPECT_EQ(in.GetPosition(), done);
            }
            EXPECT_EQ(back, plain);
            uint8_t extra = 0;
            EXPECT_FALSE(in.ReadByte(&extra));
        }
    }
}

TEST(CryptoStreams, FlushesInBetweenGiveTheSameBytes)
{
    constexpr int kFlush = -1;
    const std::vector<std::vector<int>> sequences = {
        {10, kFlush, 10},
        {kFlush, 20},
        {16, kFlush, 16},
        {1, kFlush, kFlush, 1, kFlush, 30},
        {4095, kFlush, 2, kFlush, 4096},
        {3, kFlush, 4096, kFlush, 13},
    };
    for (const auto& steps : sequences) {
        SCOPED_TRACE(testing::PrintToString(steps));
        uint32_t total = 0;
        for (int step : steps)
            total += step > 0 ? step : 0;
        const Bytes plain = Pattern(total, 11);

        CMemoryStream target;
        CCryptoOutputStream out;
        ASSERT_TRUE(out.Init(&target, kKey, kIv));
        uint32_t done = 0;
        for (int step : steps) {
            if (step == kFlush) {
                EXPECT_TRUE(out.Flush());
                EXPECT_EQ(target.GetSize(), done); // nothing held back
                continue;
            }
            EXPECT_EQ(out.Write(plain.data() + done, step), uint32_t(step));
            done += step;
        }
        EXPECT_TRUE(out.Close());
        EXPECT_EQ(Contents(target), Encipher(plain));
    }
}

TEST(CryptoStreams, StartAtTheUnderlyingPosition)
{
    // Position 21 lies in the second block, five bytes in.
    const Bytes head = Pattern(21, 200);
    const Bytes plain = Pattern(40, 1);
    CMemoryStream target;
    target.Write(head.data(), 21);
    CCryptoOutputStream out;
    ASSERT_TRUE(out.Init(&target, kKey, kIv));
    EXPECT_EQ(out.GetPosition(), 21u);
    EXPECT_EQ(out.Write(plain.data(), 40), 40u);
    EXPECT_TRUE(out.Close());
    const Bytes all = Contents(target);
    EXPECT_EQ(Slice(all, 0, 21), head);
    EXPECT_EQ(Slice(all, 21, 40), Encipher(plain, 21));

    ASSERT_TRUE(target.Seek(21, kBegin, nullptr));
    CCryptoInputStream in;
    ASSERT_TRUE(in.Init(&target, kKey, kIv));
    EXPECT_EQ(in.GetPosition(), 21u);
    Bytes back(40);
    EXPECT_EQ(in.Read(back.data(), 40), 40u);
    EXPECT_EQ(back, plain);
}

TEST(CryptoInputStream, SeeksLandOnTheRightKeystream)
{
    const Bytes plain = Pattern(10000, 7);
    const Bytes cipher = Encipher(plain);
    struct Case
    {
        uint32_t readFirst;
        int origin;
        int64_t offset;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, kBegin, 20, 20},         {0, kBegin, 16, 16},         {0, kBegin, 15, 15},
        {0, kBegin, 4097, 4097},     {5000, kBegin, 4095, 4095},  {100, kCurrent, -50, 50},
        {100, kCurrent, 3000, 3100}, {100, kCurrent, 5000, 5100}, {4106, kCurrent, -20, 4086},
        {4106, kCurrent, -4106, 0},  {0, kEnd, -33, 9967},        {30, kEnd, 0, 10000},
        {9999, kCurrent, 1, 10000},  {10000, kCurrent, -1, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "read " << c.readFirst << ", seek " << c.offset << " from " << c.origin);
        CMemoryStream source;
        source.Write(cipher.data(), 10000);
        source.Seek(0, kBegin, nullptr);
        CCryptoInputStream in;
        ASSERT_TRUE(in.Init(&source, kKey, kIv));
        Bytes skipped(c.readFirst);
        ASSERT_EQ(in.Read(skipped.data(), c.readFirst), c.readFirst);

        uint64_t position = 12345;
        ASSERT_TRUE(in.Seek(c.offset, c.origin, &position));
        EXPECT_EQ(position, c.expected);
        EXPECT_EQ(in.GetPosition(), c.expected);
        EXPECT_EQ(in.IsEOF(), c.expected == 10000);
        Bytes back(300);
        back.resize(in.Read(back.data(), 300));
        EXPECT_EQ(back, Slice(plain, c.expected, 300));
    }
}

TEST(CryptoInputStream, SeekBackNeverDeliversBytesItDidNotRead)
{
    // After a reset inside a block the buffer's first bytes precede the
    // position and were never read from the source.
    const Bytes plain = Pattern(100, 3);
    CMemoryStream source;
    source.Write(Encipher(plain).data(), 100);
    source.Seek(0, kBegin, nullptr);
    CCryptoInputStream in;
    ASSERT_TRUE(in.Init(&source, kKey, kIv));

    ASSERT_TRUE(in.Seek(20, kBegin, nullptr));
    uint8_t value = 0;
    ASSERT_TRUE(in.ReadByte(&value));
    EXPECT_EQ(value, plain[20]);
    uint64_t position = 0;
    ASSERT_TRUE(in.Seek(-2, kCurrent, &position));
    EXPECT_EQ(position, 19u);
    ASSERT_TRUE(in.ReadByte(&value));
    EXPECT_EQ(value, plain[19]);
    ASSERT_TRUE(in.ReadByte(&value));
    EXPECT_EQ(value, plain[20]);
}

TEST(CryptoInputStream, RefusedSeekKeepsThePosition)
{
    const Bytes plain = Pattern(10000, 9);
    CCountingStream source(Encipher(plain));
    CCryptoInputStream in;
    ASSERT_TRUE(in.Init(&source, kKey, kIv));
    Bytes head(10);
    ASSERT_EQ(in.Read(head.data(), 10), 10u);

    EXPECT_FALSE(in.Seek(0, 3, nullptr));
    EXPECT_FALSE(in.Seek(INT64_MIN, kCurrent, nullptr));
    source.refuseSeeks = true;
    EXPECT_FALSE(in.Seek(5000, kCurrent, nullptr));
    EXPECT_FALSE(in.Seek(0, kBegin, nullptr));

    EXPECT_EQ(in.GetPosition(), 10u);
    Bytes next(5000);
    ASSERT_EQ(in.Read(next.data(), 5000), 5000u);
    EXPECT_EQ(next, Slice(plain, 10, 5000));
}

TEST(CryptoInputStream, ShortReadsFromTheSourceStillDecipher)
{
    const Bytes plain = Pattern(3000, 21);
    for (uint32_t step : {1u, 7u, 16u, 23u, 600u}) {
        for (uint32_t start : {0u, 21u}) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", start " << start);
            CTrickleStream source(Encipher(plain), step);
            ASSERT_TRUE(source.Seek(start, kBegin, nullptr));
            CCryptoInputStream in;
            ASSERT_TRUE(in.Init(&source, kKey, kIv));
            Bytes back(3000 - start);
            EXPECT_EQ(in.Read(back.data(), static_cast<uint32_t>(back.size())), back.size());
            EXPECT_EQ(back, Slice(plain, start, back.size()));

            ASSERT_TRUE(in.Seek(1234, kBegin, nullptr));
            Bytes more(100);
            EXPECT_EQ(in.Read(more.data(), 100), 100u);
            EXPECT_EQ(more, Slice(plain, 1234, 100));
        }
    }
}

TEST(CryptoInputStream, EmptySourceIsAtItsEnd)
{
    CMemoryStream source;
    CCryptoInputStream in;
    ASSERT_TRUE(in.Init(&source, kKey, kIv));
    EXPECT_TRUE(in.IsEOF());
    EXPECT_EQ(in.GetSize(), 0u);
    EXPECT_EQ(in.GetPosition(), 0u);
    uint8_t buffer[16];
    EXPECT_EQ(in.Read(buffer, 16), 0u);
    EXPECT_FALSE(in.ReadByte(buffer));
}

TEST(CryptoStreams, BufferSizeFollowsTheRequest)
{
    struct Case
    {
        uint32_t requested;
        uint32_t capacity;
    };
    const Case cases[] = {{0, 4096},   {100, 4096},  {511, 4096}, {512, 512},
                          {1000, 992}, {4096, 4096}, {5000, 4992}};
    const Bytes plain = Pattern(12000, 1);
    const Bytes cipher = Encipher(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        // The input stream reads a whole buffer at a time: the capacity takes
        // one read of the source, one byte more a second.
        CCountingStream source(cipher);
        CCryptoInputStream in;
        ASSERT_TRUE(in.Init(&source, kKey, kIv, c.requested));
        Bytes back(c.capacity + 1);
        EXPECT_EQ(in.Read(back.data(), c.capacity), c.capacity);
        EXPECT_EQ(source.readCalls, 1);
        EXPECT_EQ(in.Read(back.data() + c.capacity, 1), 1u);
        EXPECT_EQ(source.readCalls, 2);
        EXPECT_EQ(back, Slice(plain, 0, c.capacity + 1));

        // The output stream writes once its buffer is full.
        CMemoryStream target;
        CCryptoOutputStream out;
        ASSERT_TRUE(out.Init(&target, kKey, kIv, c.requested));
        EXPECT_EQ(out.Write(plain.data(), c.capacity - 1), c.capacity - 1);
        EXPECT_EQ(target.GetSize(), 0u);
        EXPECT_EQ(out.Write(plain.data() + c.capacity - 1, 1), 1u);
        EXPECT_EQ(target.GetSize(), c.capacity);
    }
}

TEST(CryptoOutputStream, SeeksRewriteInPlace)
{
    Bytes plain = Pattern(100, 4);
    const Bytes patch = Pattern(20, 99);
    CMemoryStream target;
    CCryptoOutputStream out;
    ASSERT_TRUE(out.Init(&target, kKey, kIv));
    EXPECT_EQ(out.Write(plain.data(), 100), 100u);
    EXPECT_EQ(out.GetSize(), 100u);
    EXPECT_TRUE(out.IsEOF());

    uint64_t position = 0;
    ASSERT_TRUE(out.Seek(37, kBegin, &position));
    EXPECT_EQ(position, 37u);
    EXPECT_FALSE(out.IsEOF());
    EXPECT_EQ(out.Write(patch.data(), 20), 20u);
    std::copy(patch.begin(), patch.end(), plain.begin() + 37);
    EXPECT_EQ(out.GetPosition(), 57u);

    ASSERT_TRUE(out.Seek(-10, kCurrent, &position));
    EXPECT_EQ(position, 47u);
    EXPECT_EQ(out.Write(patch.data(), 3), 3u);
    std::copy(patch.begin(), patch.begin() + 3, plain.begin() + 47);

    ASSERT_TRUE(out.Seek(0, kEnd, &position));
    EXPECT_EQ(position, 100u);
    EXPECT_EQ(out.Write(patch.data(), 5), 5u);
    plain.insert(plain.end(), patch.begin(), patch.begin() + 5);

    EXPECT_FALSE(out.Seek(0, 3, nullptr));
    EXPECT_EQ(out.GetPosition(), 105u);
    EXPECT_EQ(out.Write(patch.data(), 2), 2u);
    plain.insert(plain.end(), patch.begin(), patch.begin() + 2);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(Contents(target), Encipher(plain));
}

TEST(CryptoOutputStream, SetEndOfStreamCutsTheTarget)
{
    const Bytes plain = Pattern(100, 6);
    CMemoryStream target;
    CCryptoOutputStream out;
    ASSERT_TRUE(out.Init(&target, kKey, kIv));
    EXPECT_EQ(out.Write(plain.data(), 100), 100u);
    ASSERT_TRUE(out.Seek(50, kBegin, nullptr));
    EXPECT_EQ(out.Write(plain.data() + 50, 3), 3u);
    EXPECT_TRUE(out.SetEndOfStream());
    EXPECT_EQ(target.GetSize(), 53u);
    EXPECT_EQ(out.GetSize(), 53u);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(Contents(target), Encipher(Slice(plain, 0, 53)));
}

TEST(CryptoOutputStream, ShortWritesToTheTargetAreReported)
{
    struct Case
    {
        uint32_t budget;
        std::vector<uint32_t> writes;
        std::vector<uint32_t> accepted;
        bool flushSucceeds;
    };
    const Case cases[] = {
        {5000, {10000}, {5000}, false},
        {100, {50, 5000}, {50, 50}, false},
        {20, {50}, {50}, false},
        {4096, {4096, 1}, {4096, 1}, false},
        {4096, {4096, 4096}, {4096, 0}, false},
        {0, {4096}, {0}, false},
        {10000, {4096, 5000}, {4096, 5000}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "budget " << c.budget << ", writes " << testing::PrintToString(c.writes));
        const uint32_t total = std::accumulate(c.writes.begin(), c.writes.end(), 0u);
        const Bytes plain = Pattern(total, 8);
        CShortStream target(c.budget);
        CCryptoOutputStream out;
        ASSERT_TRUE(out.Init(&target, kKey, kIv));
        uint32_t done = 0;
        for (size_t i = 0; i < c.writes.size(); ++i) {
            EXPECT_EQ(out.Write(plain.data() + done, c.writes[i]), c.accepted[i]) << "write " << i;
            done += c.writes[i];
        }
        EXPECT_EQ(out.Flush(), c.flushSucceeds);
        if (!c.flushSucceeds) {
            // Once bytes are lost, nothing more is taken and nothing reports
            // success.
            EXPECT_EQ(out.Write(plain.data(), 1), 0u);
            EXPECT_FALSE(out.WriteByte(1));
            EXPECT_FALSE(out.Seek(0, kBegin, nullptr));
            EXPECT_FALSE(out.SetEndOfStream());
        }
        EXPECT_EQ(out.Close(), c.flushSucceeds);
        // What reached the target is correctly enciphered.
        const Bytes written = Contents(target);
        EXPECT_EQ(written.size(), std::min(total, c.budget));
        EXPECT_EQ(written, Slice(Encipher(plain), 0, written.size()));
    }
}

TEST(CryptoOutputStream, InitStartsOverAfterAnError)
{
    CShortStream full(0);
    CCryptoOutputStream out;
    ASSERT_TRUE(out.Init(&full, kKey, kIv));
    EXPECT_EQ(out.Write("abc", 3), 3u);
    EXPECT_FALSE(out.Close());

    CMemoryStream target;
    ASSERT_TRUE(out.Init(&target, kKey, kIv));
    EXPECT_EQ(out.Write("abc", 3), 3u);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(Contents(target), Encipher(Bytes{'a', 'b', 'c'}));
}

TEST(CryptoStreams, UnboundStreamsDoNothing)
{
    CMemoryStream stream;
    CCryptoInputStream in;
    CCryptoOutputStream out;
    EXPECT_FALSE(in.Init(nullptr, kKey, kIv));
    EXPECT_FALSE(in.Init(&stream, nullptr, kIv));
    EXPECT_FALSE(in.Init(&stream, kKey, nullptr));
    EXPECT_FALSE(out.Init(nullptr, kKey, kIv));
    EXPECT_FALSE(out.Init(&stream, nullptr, kIv));
    EXPECT_FALSE(out.Init(&stream, kKey, nullptr));

    uint8_t buffer[16] = {};
    EXPECT_EQ(in.Read(buffer, 16), 0u);
    EXPECT_FALSE(in.Seek(0, kBegin, nullptr));
    EXPECT_TRUE(in.IsEOF());
    EXPECT_EQ(out.Write(buffer, 16), 0u);
    EXPECT_FALSE(out.Flush());
    EXPECT_FALSE(out.Seek(0, kBegin, nullptr));
    EXPECT_EQ(out.GetPosition(), 0u);
}

TEST(CryptoStreams, CloseLeavesTheUnderlyingStreamOpen)
{
    const Bytes plain = Pattern(40, 2);
    CMemoryStream target;
    CCryptoOutputStream out;
    ASSERT_TRUE(out.Init(&target, kKey, kIv));
    EXPECT_EQ(out.Write(plain.data(), 40), 40u);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(out.Write(plain.data(), 40), 0u);
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(target.Write("x", 1), 1u); // still open

    ASSERT_TRUE(target.Seek(0, kBegin, nullptr));
    CCryptoInputStream in;
    ASSERT_TRUE(in.Init(&target, kKey, kIv));
    uint8_t value = 0;
    ASSERT_TRUE(in.ReadByte(&value));
    EXPECT_EQ(value, plain[0]);
    EXPECT_TRUE(in.Close());
    EXPECT_FALSE(in.ReadByte(&value));
    EXPECT_FALSE(in.Seek(0, kBegin, nullptr));
    EXPECT_EQ(target.Write("y", 1), 1u); // still open
}

} // namespace
