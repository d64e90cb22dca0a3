#include "base/core/Platform.h"

#include "base/streams/Stream.h"

#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using test::CCountingStream;
using test::CShortStream;
using test::Pattern;

namespace {

// Hands out at most a few bytes per Read, as pipes and buffered streams do
// before their end; `overclaim` makes Read report more than it was asked for.
class CDribbleStream : public CCountingStream
{
public:
    CDribbleStream(std::vector<uint8_t> bytes, uint32_t perRead)
        : CCountingStream(std::move(bytes)), m_perRead(perRead)
    {}

    bool overclaim = false;

    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint32_t n = CCountingStream::Read(buffer, std::min(count, m_perRead));
        return overclaim && n != 0 ? count + 1 : n;
    }

private:
    uint32_t m_perRead;
};

TEST(StreamTests, ReadExactGathersShortReadsUntilTheCountArrives)
{
    const std::vector<uint8_t> bytes = Pattern(100);
    CDribbleStream stream(bytes, 7);
    std::vector<uint8_t> got(100);
    ASSERT_TRUE(ReadExact(&stream, got.data(), 100));
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(stream.readCalls, 15); // ceil(100 / 7)
}

TEST(StreamTests, ReadExactIsFalseWhenTheStreamEndsShort)
{
    CDribbleStream stream(Pattern(10), 3);
    std::vector<uint8_t> got(11);
    EXPECT_FALSE(ReadExact(&stream, got.data(), 11));

    CDribbleStream again(Pattern(10), 3);
    EXPECT_EQ(ReadUpTo(&again, got.data(), 11), 10u);
    EXPECT_EQ(std::memcmp(got.data(), Pattern(10).data(), 10), 0);
}

TEST(StreamTests, ReadExactTakesAStreamClaimingMoreThanAskedAsFailing)
{
    CDribbleStream stream(Pattern(32), 4);
    stream.overclaim = true;
    std::vector<uint8_t> got(16);
    EXPECT_FALSE(ReadExact(&stream, got.data(), 16));
}

TEST(StreamTests, NothingToMoveIsDoneWithoutTouchingTheStream)
{
    CCountingStream stream(Pattern(4));
    EXPECT_TRUE(ReadExact(&stream, nullptr, 0));
    EXPECT_EQ(stream.readCalls, 0);

    CShortStream full(0);
    EXPECT_TRUE(WriteAll(&full, nullptr, 0));
    EXPECT_EQ(full.GetSize(), 0u);
}

TEST(StreamTests, NullStreamsFail)
{
    uint8_t byte = 0;
    EXPECT_FALSE(ReadExact(nullptr, &byte, 1));
    EXPECT_FALSE(ReadExact(nullptr, &byte, 0));
    EXPECT_EQ(ReadUpTo(nullptr, &byte, 1), 0u);
    EXPECT_FALSE(WriteAll(nullptr, &byte, 1));
}

TEST(StreamTests, WriteAllIsFalseWhenTheStreamTakesOnlyPart)
{
    // Like a disk that fills up partway: the first write is short and the
    // retry takes nothing.
    const std::vector<uint8_t> bytes = Pattern(50);
    CShortStream stream(20);
    EXPECT_FALSE(WriteAll(&stream, bytes.data(), 50));
    EXPECT_EQ(stream.GetSize(), 20u);
}

TEST(StreamTests, WriteAllWritesEverythingWhenThereIsRoom)
{
    const std::vector<uint8_t> bytes = Pattern(50);
    CShortStream stream(50);
    ASSERT_TRUE(WriteAll(&stream, bytes.data(), 50));
    ASSERT_EQ(stream.GetSize(), 50u);
    ASSERT_TRUE(stream.Seek(0, test::kBegin, nullptr));
    std::vector<uint8_t> back(50);
    ASSERT_TRUE(ReadExact(&stream, back.data(), 50));
    EXPECT_EQ(back, bytes);
}

} // namespace
