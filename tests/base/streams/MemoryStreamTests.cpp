#include "base/streams/MemoryStream.h"

#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using test::kBegin;
using test::kCurrent;
using test::kEnd;
using test::Pattern;

namespace {

// SetSize stops at the capacity, which is otherwise not visible.
uint32_t Capacity(CMemoryStream& stream)
{
    uint32_t size = stream.GetSize();
    stream.SetSize(UINT32_MAX);
    uint32_t capacity = stream.GetSize();
    stream.SetSize(size);
    return capacity;
}

std::vector<uint8_t> ReadAll(Stream& stream)
{
    std::vector<uint8_t> bytes(stream.GetSize());
    EXPECT_TRUE(stream.Seek(0, kBegin, nullptr));
    EXPECT_EQ(stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    return bytes;
}

TEST(MemoryStream, EmptyStreamOwnsOneByteAndGrowsInPageSteps)
{
    CMemoryStream stream(nullptr, 0);
    ASSERT_NE(stream.GetBuffer(), nullptr);
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(Capacity(stream), 1u);
    EXPECT_TRUE(stream.IsEOF());

    std::vector<uint8_t> data = Pattern(5000);
    EXPECT_EQ(stream.Write(data.data(), 5000), 5000u);
    EXPECT_EQ(stream.GetSize(), 5000u);
    EXPECT_EQ(stream.GetPosition(), 5000u);
    EXPECT_EQ(Capacity(stream), 8192u);
    EXPECT_EQ(ReadAll(stream), data);
}

TEST(MemoryStream, GrowRoundsUpToTheNextPageAboveTheRequest)
{
    struct Case
    {
        uint32_t request;
        uint32_t capacity;
    };
    const Case cases[] = {
        {1, 100}, // already large enough: unchanged
        {100, 100}, {101, 4096}, {4095, 4096}, {4096, 8192}, {5000, 8192},
    };
    for (const Case& c : cases) {
        CMemoryStream stream(nullptr, 100);
        ASSERT_NE(stream.Reserve(c.request), nullptr) << c.request;
        EXPECT_EQ(Capacity(stream), c.capacity) << c.request;
    }
}

TEST(MemoryStream, GrowthThatWouldWrapPast4GiBFailsAndKeepsTheData)
{
    CMemoryStream stream;
    std::vector<uint8_t> data = Pattern(10);
    ASSERT_EQ(stream.Write(data.data(), 10), 10u);
    void* buffer = stream.GetBuffer();

    for (uint32_t request : {0xFFFFF000u, 0xFFFFF001u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(stream.Grow(request)) << request;
        EXPECT_EQ(stream.Reserve(request), nullptr) << request;
    }
    EXPECT_EQ(stream.GetBuffer(), buffer);
    EXPECT_EQ(Capacity(stream), 4096u);
    EXPECT_EQ(ReadAll(stream), data);
}

TEST(MemoryStream, WritePastTheEndExtendsTheSize)
{
    CMemoryStream stream;
    ASSERT_EQ(stream.Write("ab", 2), 2u);
    ASSERT_TRUE(stream.Seek(4, kBegin, nullptr));
    EXPECT_EQ(stream.GetSize(), 2u); // seeking alone does not extend
    EXPECT_EQ(stream.Write("0123456789", 10), 10u);
    EXPECT_EQ(stream.GetSize(), 14u);
    EXPECT_EQ(stream.GetPosition(), 14u);

    char tail[10] = {};
    ASSERT_TRUE(stream.Seek(-10, kEnd, nullptr));
    EXPECT_EQ(stream.Read(tail, 10), 10u);
    EXPECT_EQ(std::string(tail, 10), "0123456789");
}

TEST(MemoryStream, WritesThatWouldWrapPast4GiBAreRefused)
{
    CMemoryStream stream;
    std::vector<uint8_t> data = Pattern(40);
    ASSERT_EQ(stream.Write(data.data(), 16), 16u);

    // End position past 32 bits.
    ASSERT_TRUE(stream.Seek(0xFFFFFFF0, kBegin, nullptr));
    EXPECT_EQ(stream.Write(data.data(), 32), 0u);
    EXPECT_FALSE(stream.WriteByte(1));
    // End fits, but the page rounding of the growth does not.
    ASSERT_TRUE(stream.Seek(0xFFFFFFF0, kBegin, nullptr));
    EXPECT_EQ(stream.Write(data.data(), 8), 0u);
    EXPECT_EQ(stream.GetPosition(), 0xFFFFFFF0u);

    // A count that wraps from a small position; the guard refuses it before
    // the source is touched.
    ASSERT_TRUE(stream.Seek(16, kBegin, nullptr));
    EXPECT_EQ(stream.Write(data.data(), 0xFFFFFFF8u), 0u);

    EXPECT_EQ(stream.GetSize(), 16u);
    EXPECT_EQ(stream.GetPosition(), 16u);
    EXPECT_EQ(Capacity(stream), 4096u);
    EXPECT_EQ(ReadAll(stream), std::vector<uint8_t>(data.begin(), data.begin() + 16));
}

TEST(MemoryStream, ReadsStopAtTheSize)
{
    CMemoryStream stream;
    ASSERT_EQ(stream.Write("abcdef", 6), 6u);
    ASSERT_TRUE(stream.Seek(2, kBegin, nullptr));

    char out[16] = {};
    EXPECT_EQ(stream.Read(out, 16), 4u);
    EXPECT_EQ(std::string(out, 4), "cdef");
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(stream.Read(out, 16), 0u);
    uint8_t byte = 0;
    EXPECT_FALSE(stream.ReadByte(&byte));

    ASSERT_TRUE(stream.Seek(50, kBegin, nullptr));
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(stream.Read(out, 16), 0u);
    EXPECT_EQ(stream.GetPosition(), 50u);
}

TEST(MemoryStream, NullBuffersAndZeroCountsDoNothing)
{
    CMemoryStream stream;
    ASSERT_EQ(stream.Write("abc", 3), 3u);
    ASSERT_TRUE(stream.Seek(0, kBegin, nullptr));
    char out[4];
    EXPECT_EQ(stream.Read(nullptr, 3), 0u);
    EXPECT_EQ(stream.Read(out, 0), 0u);
    EXPECT_EQ(stream.Write(nullptr, 3), 0u);
    EXPECT_EQ(stream.Write("x", 0), 0u);
    EXPECT_FALSE(stream.ReadByte(nullptr));
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_EQ(stream.GetSize(), 3u);
}

TEST(MemoryStream, SetEndOfStreamCutsAtThePosition)
{
    CMemoryStream stream;
    ASSERT_EQ(stream.Write(Pattern(10).data(), 10), 10u);
    ASSERT_TRUE(stream.Seek(3, kBegin, nullptr));
    EXPECT_TRUE(stream.SetEndOfStream());
    EXPECT_EQ(stream.GetSize(), 3u);
    EXPECT_EQ(stream.GetPosition(), 3u);

    // A position past the capacity is lowered to it first.
    uint8_t block[16] = {};
    CMemoryStream caller(block, sizeof(block));
    ASSERT_TRUE(caller.Seek(100, kBegin, nullptr));
    EXPECT_TRUE(caller.SetEndOfStream());
    EXPECT_EQ(caller.GetSize(), 16u);
    EXPECT_EQ(caller.GetPosition(), 16u);
}

// Bytes a seek skipped over read as zeros once a write or SetEndOfStream puts
// them inside the stream, never as what a cut or the heap left there.
TEST(MemoryStream, TheGapBeforeAWritePastTheEndReadsAsZeros)
{
    struct Case
    {
        const char* what;
        uint32_t written; // pattern bytes first written
        uint32_t cut;     // SetEndOfStream here
        uint32_t seek;    // then a seek here
        bool write;       // then a write of 3 bytes, or SetEndOfStream
    };
    const Case cases[] = {
        {"write over cut-off data", 100, 10, 60, true},
        {"write past the capacity", 100, 10, 9000, true},
        {"cut, then extended by SetEndOfStream", 100, 10, 60, false},
        {"write past the end of a fresh stream", 0, 0, 5000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemoryStream stream;
        const std::vector<uint8_t> data = Pattern(c.written, 7);
        if (c.written > 0) {
            ASSERT_EQ(stream.Write(data.data(), c.written), c.written);
        }
        ASSERT_TRUE(stream.Seek(c.cut, kBegin, nullptr));
        ASSERT_TRUE(stream.SetEndOfStream());
        ASSERT_TRUE(stream.Seek(c.seek, kBegin, nullptr));
        std::vector<uint8_t> expected(data.begin(), data.begin() + c.cut);
        expected.resize(c.seek, 0);
        if (c.write) {
            ASSERT_EQ(stream.Write("xyz", 3), 3u);
            expected.insert(expected.end(), {'x', 'y', 'z'});
        } else {
            ASSERT_TRUE(stream.SetEndOfStream());
        }
        EXPECT_EQ(ReadAll(stream), expected);
    }

    // A caller's block keeps its old bytes beyond the cut until written.
    uint8_t block[64];
    memset(block, 0xAA, sizeof(block));
    CMemoryStream caller(block, sizeof(block));
    ASSERT_TRUE(caller.Seek(4, kBegin, nullptr));
    ASSERT_TRUE(caller.SetEndOfStream());
    ASSERT_TRUE(caller.Seek(20, kBegin, nullptr));
    ASSERT_EQ(caller.Write("z", 1), 1u);
    std::vector<uint8_t> expected(4, 0xAA);
    expected.resize(20, 0);
    expected.push_back('z');
    EXPECT_EQ(ReadAll(caller), expected);
}

TEST(MemoryStream, CallerBlockIsCopiedOnGrowthAndLeftAlone)
{
    std::vector<uint8_t> original = Pattern(16, 7);
    std::vector<uint8_t> block = original;
    {
        CMemoryStream stream(block.data(), 16);
        EXPECT_EQ(stream.GetSize(), 16u);
        EXPECT_EQ(stream.GetPosition(), 0u);
        EXPECT_EQ(Capacity(stream), 16u);

        // Writes that fit go into the caller's block.
        ASSERT_EQ(stream.Write("\xAA", 1), 1u);
        EXPECT_EQ(block[0], 0xAA);
        original[0] = 0xAA;

        ASSERT_TRUE(stream.Seek(16, kBegin, nullptr));
        ASSERT_EQ(stream.Write("tail", 4), 4u);
        EXPECT_NE(stream.GetBuffer(), block.data());
        EXPECT_EQ(stream.GetSize(), 20u);
        std::vector<uint8_t> all = ReadAll(stream);
        EXPECT_EQ(std::vector<uint8_t>(all.begin(), all.begin() + 16), original);
        EXPECT_EQ(std::string(all.begin() + 16, all.end()), "tail");

        // From now on the stream writes its own copy.
        ASSERT_TRUE(stream.Seek(1, kBegin, nullptr));
        ASSERT_EQ(stream.Write("\xBB", 1), 1u);
    }
    EXPECT_EQ(block, original);
}

TEST(MemoryStream, DetachHandsOverTheBuffer)
{
    void* buffer = nullptr;
    {
        CMemoryStream stream;
        ASSERT_EQ(stream.Write("kept", 4), 4u);
        EXPECT_EQ(stream.Detach(false), stream.GetBuffer()); // still owned
        buffer = stream.Detach(true);
        EXPECT_EQ(stream.GetBuffer(), buffer);
    }
    EXPECT_EQ(memcmp(buffer, "kept", 4), 0);
    free(buffer);
}

TEST(MemoryStream, ClosedStreamIsEmptyUntilWrittenOrAttached)
{
    CMemoryStream stream;
    ASSERT_EQ(stream.Write("abcdef", 6), 6u);
    ASSERT_TRUE(stream.Seek(2, kBegin, nullptr));
    EXPECT_TRUE(stream.Close());

    char out[8];
    uint8_t byte = 0;
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(stream.Read(out, 8), 0u);
    EXPECT_FALSE(stream.ReadByte(&byte));
    EXPECT_FALSE(stream.Flush());
    EXPECT_FALSE(stream.SetEndOfStream());
    EXPECT_TRUE(stream.Close());

    // A write brings a fresh owned buffer, at the position kept by Close.
    ASSERT_EQ(stream.Write("xy", 2), 2u);
    EXPECT_EQ(stream.GetSize(), 4u);
    EXPECT_EQ(stream.GetPosition(), 4u);
    EXPECT_TRUE(stream.Flush());

    char block[3] = {'1', '2', '3'};
    EXPECT_TRUE(stream.Attach(block, 3));
    EXPECT_EQ(stream.GetSize(), 3u);
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_EQ(stream.Read(out, 8), 3u);
    EXPECT_EQ(std::string(out, 3), "123");

    EXPECT_TRUE(stream.Attach(nullptr, 0));
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(Capacity(stream), 1u);
}

TEST(MemoryStream, ByteOperations)
{
    CMemoryStream stream;
    for (uint8_t b = 0; b < 5; ++b)
        ASSERT_TRUE(stream.WriteByte(b * 3));
    ASSERT_TRUE(stream.Seek(0, kBegin, nullptr));
    for (uint8_t b = 0; b < 5; ++b) {
        uint8_t value = 0xFF;
        ASSERT_TRUE(stream.ReadByte(&value));
        EXPECT_EQ(value, b * 3);
    }
    uint8_t value = 0;
    EXPECT_FALSE(stream.ReadByte(&value));
}

TEST(TruncateStream, EmptiesAStreamAndReportsFailures)
{
    CMemoryStream stream;
    ASSERT_EQ(stream.Write("abcdef", 6), 6u);
    EXPECT_TRUE(TruncateStream(&stream));
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.GetPosition(), 0u);

    EXPECT_FALSE(TruncateStream(nullptr));

    test::CCountingStream readOnly(Pattern(8)); // cannot be cut
    EXPECT_FALSE(TruncateStream(&readOnly));
    readOnly.refuseSeeks = true;
    EXPECT_FALSE(TruncateStream(&readOnly));

    stream.Close();
    EXPECT_FALSE(TruncateStream(&stream));
}

} // namespace
