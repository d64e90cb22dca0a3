#include "base/streams/LinkedMemoryStream.h"

#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using test::kBegin;
using test::kCurrent;
using test::kEnd;
using test::Pattern;

namespace {

std::vector<uint8_t> ReadAll(Stream& stream, uint32_t chunk)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(stream.Seek(0, kBegin, nullptr));
    std::vector<uint8_t> buffer(chunk);
    while (uint32_t n = stream.Read(buffer.data(), chunk))
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
    return bytes;
}

TEST(LinkedMemoryStream, DataSurvivesAnyBlockLayout)
{
    struct Case
    {
        uint32_t initial;
        uint32_t blockSize;
        std::vector<uint32_t> writes;
        uint32_t readChunk;
    };
    const Case cases[] = {
        {0, 4096, {3000, 3000}, 1000}, {0, 4096, {10000}, 4096}, {0, 1, {1, 2, 3, 50}, 7},
        {0, 0, {5, 5, 5}, 4},        // no least size: blocks as large as each write needs
        {5, 7, {3, 3, 3, 20, 1}, 3}, // initial block smaller than the later ones
        {100, 16, {10, 200}, 64},    // initial block larger than the first write
    };
    for (const Case& c : cases) {
        CLinkedMemoryStream stream(c.initial, c.blockSize);
        std::vector<uint8_t> expected;
        for (uint32_t n : c.writes) {
            std::vector<uint8_t> chunk = Pattern(n, static_cast<uint8_t>(expected.size()));
            ASSERT_EQ(stream.Write(chunk.data(), n), n);
            expected.insert(expected.end(), chunk.begin(), chunk.end());
        }
        EXPECT_EQ(stream.GetSize(), expected.size());
        EXPECT_EQ(stream.GetPosition(), expected.size());
        EXPECT_EQ(ReadAll(stream, c.readChunk), expected) << "block size " << c.blockSize;
        EXPECT_TRUE(stream.IsEOF());

        uint8_t* flat = stream.Flatten();
        ASSERT_NE(flat, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(flat, flat + expected.size()), expected);
        EXPECT_EQ(ReadAll(stream, c.readChunk), expected) << "after Flatten";
    }
}

TEST(LinkedMemoryStream, OverwritingInsideTheChainKeepsTheSize)
{
    CLinkedMemoryStream stream(0, 4);
    std::vector<uint8_t> data = Pattern(20);
    ASSERT_EQ(stream.Write(data.data(), 20), 20u);

    ASSERT_TRUE(stream.Seek(2, kBegin, nullptr));
    ASSERT_EQ(stream.Write("ABCDEFG", 7), 7u); // crosses two block boundaries
    memcpy(data.data() + 2, "ABCDEFG", 7);
    EXPECT_EQ(stream.GetPosition(), 9u);
    EXPECT_EQ(stream.GetSize(), 20u);

    ASSERT_TRUE(stream.Seek(-3, kEnd, nullptr));
    ASSERT_EQ(stream.Write("xyzw", 4), 4u); // runs past the end
    memcpy(data.data() + 17, "xyz", 3);
    data.push_back('w');
    EXPECT_EQ(stream.GetSize(), 21u);
    EXPECT_EQ(ReadAll(stream, 5), data);
}

TEST(LinkedMemoryStream, FlattenHandsOutASingleBlockDirectly)
{
    CLinkedMemoryStream stream(0, 4096);
    EXPECT_EQ(stream.Flatten(), nullptr); // empty

    std::vector<uint8_t> data = Pattern(10000);
    ASSERT_EQ(stream.Write(data.data(), 10000), 10000u);
    uint8_t* flat = stream.Flatten();
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(stream.Flatten(), flat);

    // It is the stream's own block, not a copy.
    ASSERT_TRUE(stream.Seek(0, kBegin, nullptr));
    ASSERT_TRUE(stream.WriteByte(0xEE));
    EXPECT_EQ(flat[0], 0xEE);
}

TEST(LinkedMemoryStream, FlattenKeepsThePositionForLaterWrites)
{
    struct Case
    {
        uint32_t size;
        uint32_t position;
    };
    const Case cases[] = {
        {20, 5}, {20, 20}, {10, 100}, // seeked past the data
    };
    for (const Case& c : cases) {
        CLinkedMemoryStream stream(0, 4);
        std::vector<uint8_t> data = Pattern(c.size);
        ASSERT_EQ(stream.Write(data.data(), c.size), c.size);
        ASSERT_TRUE(stream.Seek(c.position, kBegin, nullptr));
        ASSERT_NE(stream.Flatten(), nullptr);
        EXPECT_EQ(stream.GetPosition(), c.position);
        EXPECT_EQ(stream.GetSize(), c.size);

        // Write past the flattened block's end too.
        std::vector<uint8_t> more = Pattern(30, 100);
        ASSERT_EQ(stream.Write(more.data(), 30), 30u) << c.position;
        EXPECT_EQ(stream.GetSize(), std::max(c.size, c.position + 30));

        std::vector<uint8_t> all = ReadAll(stream, 8);
        ASSERT_EQ(all.size(), stream.GetSize());
        EXPECT_EQ(std::vector<uint8_t>(all.begin(), all.begin() + std::min(c.size, c.position)),
                  std::vector<uint8_t>(data.begin(), data.begin() + std::min(c.size, c.position)));
        EXPECT_EQ(std::vector<uint8_t>(all.begin() + c.position, all.end()), more) << c.position;
    }
}

TEST(LinkedMemoryStream, WritesThatWouldWrapPast4GiBAreRefused)
{
    CLinkedMemoryStream stream(0, 8);
    std::vector<uint8_t> data = Pattern(16);
    ASSERT_EQ(stream.Write(data.data(), 16), 16u);

    // The guard refuses before the source is touched.
    EXPECT_EQ(stream.Write(data.data(), 0xFFFFFFF8u), 0u);
    ASSERT_TRUE(stream.Seek(4, kBegin, nullptr));
    EXPECT_EQ(stream.Write(data.data(), 0xFFFFFFFCu), 0u);

    EXPECT_EQ(stream.GetPosition(), 4u);
    EXPECT_EQ(stream.GetSize(), 16u);
    EXPECT_EQ(ReadAll(stream, 16), data);
}

TEST(LinkedMemoryStream, ReadsStopAtTheSize)
{
    CLinkedMemoryStream stream(0, 4);
    ASSERT_EQ(stream.Write("abcdef", 6), 6u);
    ASSERT_TRUE(stream.Seek(2, kBegin, nullptr));

    char out[16] = {};
    EXPECT_EQ(stream.Read(out, 16), 4u);
    EXPECT_EQ(std::string(out, 4), "cdef");
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(stream.Read(out, 16), 0u);
    uint8_t byte = 0;
    EXPECT_FALSE(stream.ReadByte(&byte));

    ASSERT_TRUE(stream.Seek(1, kBegin, nullptr));
    EXPECT_EQ(stream.Read(nullptr, 3), 0u);
    EXPECT_EQ(stream.Read(out, 0), 0u);
    EXPECT_EQ(stream.Write(nullptr, 3), 0u);
    EXPECT_EQ(stream.Write("x", 0), 0u);
    EXPECT_EQ(stream.GetPosition(), 1u);
    ASSERT_TRUE(stream.ReadByte(&byte));
    EXPECT_EQ(byte, 'b');
}

TEST(LinkedMemoryStream, SetEndOfStreamMovesTheEndEitherWay)
{
    CLinkedMemoryStream stream(0, 4);
    ASSERT_EQ(stream.Write("abcdefghij", 10), 10u);
    ASSERT_TRUE(stream.Seek(3, kBegin, nullptr));
    EXPECT_TRUE(stream.SetEndOfStream());
    EXPECT_EQ(stream.GetSize(), 3u);
    EXPECT_TRUE(stream.IsEOF());

    // The blocks stay, so the cut-off bytes are simply overwritten later.
    ASSERT_EQ(stream.Write("XY", 2), 2u);
    EXPECT_EQ(ReadAll(stream, 4), (std::vector<uint8_t>{'a', 'b', 'c', 'X', 'Y'}));

    ASSERT_TRUE(stream.Seek(12, kBegin, nullptr));
    EXPECT_TRUE(stream.SetEndOfStream());
    EXPECT_EQ(stream.GetSize(), 12u);
    EXPECT_EQ(ReadAll(stream, 5).size(), 12u);
}

// Bytes a seek skipped over read as zeros once a write or SetEndOfStream puts
// them inside the stream, never as what a cut or the heap left there, in any
// block layout and after Flatten.
TEST(LinkedMemoryStream, TheGapBeforeAWritePastTheEndReadsAsZeros)
{
    struct Case
    {
        const char* what;
        uint32_t blockSize;
        uint32_t written; // pattern bytes first written
        uint32_t cut;     // SetEndOfStream here
        uint32_t seek;    // then a seek here
        bool flatten;     // then Flatten
        bool write;       // then a write of 3 bytes, or SetEndOfStream
    };
    const Case cases[] = {
        {"write over cut-off data in one block", 4096, 100, 10, 60, false, true},
        {"write over cut-off data across blocks", 7, 100, 10, 60, false, true},
        {"write into new blocks past the chain", 16, 100, 10, 500, false, true},
        {"cut, then extended by SetEndOfStream", 7, 100, 10, 60, false, false},
        {"write after Flatten", 7, 100, 10, 60, true, true},
        {"write past the end of a fresh stream", 4096, 0, 0, 5000, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLinkedMemoryStream stream(0, c.blockSize);
        const std::vector<uint8_t> data = Pattern(c.written, 7);
        if (c.written > 0) {
            ASSERT_EQ(stream.Write(data.data(), c.written), c.written);
        }
        ASSERT_TRUE(stream.Seek(c.cut, kBegin, nullptr));
        ASSERT_TRUE(stream.SetEndOfStream());
        ASSERT_TRUE(stream.Seek(c.seek, kBegin, nullptr));
        if (c.flatten) {
            ASSERT_NE(stream.Flatten(), nullptr);
        }
        std::vector<uint8_t> expected(data.begin(), data.begin() + c.cut);
        expected.resize(c.seek, 0);
        if (c.write) {
            ASSERT_EQ(stream.Write("xyz", 3), 3u);
            expected.insert(expected.end(), {'x', 'y', 'z'});
        } else {
            ASSERT_TRUE(stream.SetEndOfStream());
        }
        EXPECT_EQ(ReadAll(stream, 9), expected);
    }
}

TEST(LinkedMemoryStream, ClosedStreamIsEmptyAndReusable)
{
    CLinkedMemoryStream stream(16, 4);
    ASSERT_EQ(stream.Write(Pattern(40).data(), 40), 40u);
    EXPECT_TRUE(stream.Close());

    char out[8];
    uint8_t byte = 0;
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(stream.Read(out, 8), 0u);
    EXPECT_FALSE(stream.ReadByte(&byte));
    EXPECT_EQ(stream.Flatten(), nullptr);
    EXPECT_TRUE(stream.Seek(0, kBegin, nullptr));
    EXPECT_TRUE(stream.Close());

    ASSERT_EQ(stream.Write("again", 5), 5u);
    std::vector<uint8_t> all = ReadAll(stream, 2);
    EXPECT_EQ(std::string(all.begin(), all.end()), "again");
}

} // namespace
