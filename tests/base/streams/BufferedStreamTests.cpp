#include "base/streams/BufferedStream.h"

#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <vector>

using test::CCountingStream;
using test::kBegin;
using test::kCurrent;
using test::kEnd;
using test::Pattern;

namespace {

TEST(BufferedStream, ByteReadsComeFromOneInnerRead)
{
    CCountingStream inner(Pattern(10));
    CBufferedStream stream;
    ASSERT_TRUE(stream.Init(&inner));

    for (uint8_t i = 0; i < 10; ++i) {
        uint8_t value = 0xFF;
        ASSERT_TRUE(stream.ReadByte(&value));
        EXPECT_EQ(value, i);
        EXPECT_EQ(stream.GetPosition(), i + 1u);
    }
    EXPECT_EQ(inner.readCalls, 1);
    EXPECT_TRUE(stream.IsEOF());
    uint8_t value = 0;
    EXPECT_FALSE(stream.ReadByte(&value));

    uint64_t position = 0;
    EXPECT_TRUE(stream.Seek(-3, kCurrent, &position));
    EXPECT_EQ(position, 7u);
    EXPECT_EQ(stream.GetPosition(), 7u);
    ASSERT_TRUE(stream.ReadByte(&value));
    EXPECT_EQ(value, 7);
}

TEST(BufferedStream, RelativeSeekCountsFromTheBufferedPosition)
{
    CCountingStream inner(Pattern(10));
    CBufferedStream stream;
    ASSERT_TRUE(stream.Init(&inner));
    uint8_t value = 0;
    ASSERT_TRUE(stream.ReadByte(&value));
    EXPECT_EQ(inner.GetPosition(), 10u); // all ten bytes are buffered
    EXPECT_FALSE(stream.IsEOF());

    EXPECT_TRUE(stream.Seek(-1, kCurrent, nullptr));
    EXPECT_EQ(inner.GetPosition(), 0u);
    EXPECT_EQ(stream.GetPosition(), 0u);

    // The other origins pass straight through.
    EXPECT_TRUE(stream.Seek(4, kBegin, nullptr));
    ASSERT_TRUE(stream.ReadByte(&value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(stream.Seek(-2, kEnd, nullptr));
    ASSERT_TRUE(stream.ReadByte(&value));
    EXPECT_EQ(value, 8);
    EXPECT_EQ(stream.GetSize(), 10u);
}

TEST(BufferedStream, RefusedSeekKeepsTheBufferedBytes)
{
    CCountingStream inner(Pattern(10));
    CBufferedStream stream;
    ASSERT_TRUE(stream.Init(&inner));
    uint8_t value = 0;
    ASSERT_TRUE(stream.ReadByte(&value));

    EXPECT_FALSE(stream.Seek(0, 3, nullptr));
    inner.refuseSeeks = true;
    EXPECT_FALSE(stream.Seek(-1, kCurrent, nullptr));
    EXPECT_FALSE(stream.Seek(INT64_MIN, kCurrent, nullptr));

    EXPECT_EQ(stream.GetPosition(), 1u);
    ASSERT_TRUE(stream.ReadByte(&value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(inner.readCalls, 1);
}

TEST(BufferedStream, SmallBufferSizesMeanTheDefault)
{
    struct Case
    {
        uint32_t requested;
        uint32_t used;
    };
    const Case cases[] = {{0, 4096}, {16, 4096}, {31, 4096}, {32, 32}, {100, 100}, {4096, 4096}};
    for (const Case& c : cases) {
        CCountingStream inner(Pattern(10000));
        CBufferedStream stream;
        ASSERT_TRUE(stream.Init(&inner, c.requested));
        uint8_t value = 0;
        for (uint32_t i = 0; i < c.used; ++i)
            ASSERT_TRUE(stream.ReadByte(&value));
        EXPECT_EQ(inner.readCalls, 1) << c.requested;
        ASSERT_TRUE(stream.ReadByte(&value));
        EXPECT_EQ(inner.readCalls, 2) << c.requested;
        EXPECT_EQ(value, Pattern(10000)[c.used]);
    }
}

TEST(BufferedStream, MixedReadSizesDeliverTheDataInOrder)
{
    // Buffer of 32 bytes: reads within what is buffered, reads that refill,
    // and reads larger than the buffer that go straight to the inner stream.
    struct Step
    {
        uint32_t count;
        uint32_t expected;
        int innerReads;
    };
    const Step steps[] = {
        {5, 5, 1},   // refill
        {10, 10, 1}, // from the buffer
        {20, 20, 2}, // 17 buffered + refill
        {40, 40, 3}, // 29 buffered + one direct read
        {32, 25, 4}, // refill that comes up short at the end
        {1, 0, 5},   // refill that finds nothing
        {100, 0, 6}, // direct read that finds nothing
    };
    std::vector<uint8_t> data = Pattern(100);
    CCountingStream inner(data);
    CBufferedStream stream;
    ASSERT_TRUE(stream.Init(&inner, 32));

    uint32_t position = 0;
    for (const Step& s : steps) {
        std::vector<uint8_t> out(s.count);
        ASSERT_EQ(stream.Read(out.data(), s.count), s.expected) << s.count;
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + s.expected),
                  std::vector<uint8_t>(data.begin() + position, data.begin() + position + s.expected));
        position += s.expected;
        EXPECT_EQ(stream.GetPosition(), position);
        EXPECT_EQ(inner.readCalls, s.innerReads) << s.count;
    }
    EXPECT_TRUE(stream.IsEOF());
}

TEST(BufferedStream, OnlyReads)
{
    CCountingStream inner(Pattern(10));
    CBufferedStream stream;
    ASSERT_TRUE(stream.Init(&inner));
    EXPECT_EQ(stream.Write("abc", 3), 0u);
    EXPECT_FALSE(stream.WriteByte(1));
    EXPECT_FALSE(stream.SetEndOfStream());
    EXPECT_FALSE(TruncateStream(&stream));
    EXPECT_TRUE(stream.Flush());

    uint8_t out[4];
    EXPECT_EQ(stream.Read(nullptr, 4), 0u);
    EXPECT_EQ(stream.Read(out, 0), 0u);
    EXPECT_FALSE(stream.ReadByte(nullptr));
}

TEST(BufferedStream, ClosedOrUninitialisedStreamReadsNothing)
{
    CCountingStream inner(Pattern(100));
    CBufferedStream stream;
    ASSERT_TRUE(stream.Init(&inner, 32));
    uint8_t out[64];
    ASSERT_EQ(stream.Read(out, 4), 4u);
    EXPECT_TRUE(stream.Close());

    EXPECT_EQ(stream.Read(out, 4), 0u);
    EXPECT_EQ(stream.Read(out, 64), 0u);
    uint8_t value = 0;
    EXPECT_FALSE(stream.ReadByte(&value));
    EXPECT_EQ(inner.readCalls, 1);
    EXPECT_EQ(inner.GetPosition(), 32u); // left where it was
    EXPECT_TRUE(stream.Close());

    // Init brings it back.
    ASSERT_TRUE(stream.Init(&inner, 32));
    ASSERT_TRUE(stream.ReadByte(&value));
    EXPECT_EQ(value, 32);

    CBufferedStream fresh;
    EXPECT_FALSE(fresh.Init(nullptr));
    EXPECT_EQ(fresh.Read(out, 4), 0u);
    EXPECT_FALSE(fresh.ReadByte(&value));
    EXPECT_FALSE(fresh.Seek(0, kBegin, nullptr));
    EXPECT_EQ(fresh.GetSize(), 0u);
    EXPECT_EQ(fresh.GetPosition(), 0u);
    EXPECT_TRUE(fresh.IsEOF());
}

} // namespace
