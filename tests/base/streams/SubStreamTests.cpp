#include "base/streams/SubStream.h"

#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using test::kBegin;
using test::kCurrent;
using test::kEnd;
using test::Pattern;

namespace {

class SubStreamTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(inner.Write(data.data(), 1000), 1000u); }

    std::vector<uint8_t> data = Pattern(1000);
    CMemoryStream inner;
    CSubStream sub;
};

TEST_F(SubStreamTest, BoundedWindowAtAnOffset)
{
    ASSERT_TRUE(sub.Init(&inner, 50, 100));
    EXPECT_EQ(inner.GetPosition(), 50u);
    EXPECT_EQ(sub.GetSize(), 100u);
    EXPECT_EQ(sub.GetPosition(), 0u);

    uint64_t position = 0;
    EXPECT_TRUE(sub.Seek(10, kEnd, &position));
    EXPECT_EQ(position, 100u);
    EXPECT_TRUE(sub.IsEOF());

    ASSERT_TRUE(sub.Seek(60, kBegin, nullptr));
    std::vector<uint8_t> out(500);
    EXPECT_EQ(sub.Read(out.data(), 500), 40u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 40),
              std::vector<uint8_t>(data.begin() + 110, data.begin() + 150));
    EXPECT_TRUE(sub.IsEOF());
    EXPECT_EQ(sub.Read(out.data(), 500), 0u);
    uint8_t byte = 0;
    EXPECT_FALSE(sub.ReadByte(&byte));
    EXPECT_EQ(inner.GetPosition(), 150u);
}

TEST_F(SubStreamTest, SeeksStayInsideTheWindow)
{
    struct Case
    {
        int64_t offset;
        int origin;
        bool ok;
        uint32_t position;
    };
    const Case cases[] = {
        {30, kBegin, true, 30},
        {-5, kBegin, true, 0},
        {500, kBegin, true, 100},
        {-10, kCurrent, true, 10}, // from 20
        {-50, kCurrent, true, 0},
        {95, kCurrent, true, 100},
        {-1, kEnd, true, 99},
        {-200, kEnd, true, 0},
        {INT64_MAX, kCurrent, true, 100},
        {INT64_MIN, kEnd, true, 0},
        {0, 3, false, 20},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(sub.Init(&inner, 50, 100));
        ASSERT_TRUE(sub.Seek(20, kBegin, nullptr));
        uint64_t reported = 12345;
        EXPECT_EQ(sub.Seek(c.offset, c.origin, &reported), c.ok) << c.offset << " from " << c.origin;
        EXPECT_EQ(sub.GetPosition(), c.position) << c.offset << " from " << c.origin;
        EXPECT_EQ(inner.GetPosition(), 50 + c.position);
        EXPECT_EQ(reported, c.ok ? c.position : 12345u);
    }
}

TEST_F(SubStreamTest, SeekReportsWhereTheInnerStreamLanded)
{
    // An inner stream that stops at its end: the window reaches past it.
    test::CCountingStream shortInner(Pattern(120));
    ASSERT_TRUE(sub.Init(&shortInner, 50, 100));
    uint64_t position = 0;
    EXPECT_TRUE(sub.Seek(90, kBegin, &position));
    EXPECT_EQ(position, 70u);

    shortInner.refuseSeeks = true;
    EXPECT_FALSE(sub.Seek(10, kBegin, &position));
}

TEST_F(SubStreamTest, UnboundedWindowRunsToTheInnerEnd)
{
    ASSERT_TRUE(inner.Seek(200, kBegin, nullptr));
    ASSERT_TRUE(sub.Init(&inner));
    EXPECT_EQ(sub.GetSize(), 800u);
    EXPECT_EQ(sub.GetPosition(), 0u);

    std::vector<uint8_t> out(1000);
    EXPECT_EQ(sub.Read(out.data(), 1000), 800u);
    EXPECT_TRUE(sub.IsEOF());

    // Writes go through whole and the window grows with the inner stream.
    EXPECT_EQ(sub.Write(data.data(), 50), 50u);
    EXPECT_EQ(inner.GetSize(), 1050u);
    EXPECT_EQ(sub.GetSize(), 850u);
    EXPECT_EQ(sub.GetPosition(), 850u);
}

TEST_F(SubStreamTest, BoundedWindowFromTheCurrentPosition)
{
    ASSERT_TRUE(inner.Seek(990, kBegin, nullptr));
    ASSERT_TRUE(sub.Init(&inner, 30));
    EXPECT_EQ(sub.GetSize(), 30u);
    std::vector<uint8_t> out(64);
    EXPECT_EQ(sub.Read(out.data(), 64), 10u); // the inner stream ends first
}

TEST_F(SubStreamTest, BoundedWritesAreCutAtTheWindowEnd)
{
    ASSERT_TRUE(sub.Init(&inner, 5, 10));
    ASSERT_TRUE(sub.Seek(4, kBegin, nullptr));
    const uint8_t ones[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(sub.Write(ones, 8), 6u);
    EXPECT_EQ(sub.Write(ones, 8), 0u);
    EXPECT_FALSE(sub.WriteByte(1));
    EXPECT_EQ(inner.GetSize(), 1000u);

    std::vector<uint8_t> expected = data;
    std::fill(expected.begin() + 9, expected.begin() + 15, 1);
    std::vector<uint8_t> all(1000);
    ASSERT_TRUE(inner.Seek(0, kBegin, nullptr));
    ASSERT_EQ(inner.Read(all.data(), 1000), 1000u);
    EXPECT_EQ(all, expected);
}

TEST_F(SubStreamTest, WindowBeyondTheInnerEndReadsNothing)
{
    // Bounded: the memory stream lets the inner position lie past its end.
    ASSERT_TRUE(sub.Init(&inner, 2000, 100));
    EXPECT_EQ(sub.GetSize(), 100u);
    std::vector<uint8_t> out(100);
    EXPECT_EQ(sub.Read(out.data(), 100), 0u);

    // Unbounded: an empty window, not one of almost 4 GiB.
    ASSERT_TRUE(inner.Seek(1500, kBegin, nullptr));
    ASSERT_TRUE(sub.Init(&inner));
    EXPECT_EQ(sub.GetSize(), 0u);
    EXPECT_TRUE(sub.IsEOF());
    EXPECT_EQ(sub.Read(out.data(), 100), 0u);
    uint64_t position = 99;
    EXPECT_TRUE(sub.Seek(10, kBegin, &position));
    EXPECT_EQ(position, 0u);
    EXPECT_TRUE(sub.Seek(-10, kEnd, &position));
    EXPECT_EQ(position, 0u);
}

TEST_F(SubStreamTest, InnerStreamMovedOutsideTheWindow)
{
    struct Case
    {
        uint32_t innerPosition;
        bool bounded;
    };
    const Case cases[] = {
        {10, true}, // before the base
        {10, false},
        {500, true}, // past the window's end
        {49, true},
    };
    for (const Case& c : cases) {
        if (c.bounded)
            ASSERT_TRUE(sub.Init(&inner, 50, 100));
        else {
            ASSERT_TRUE(inner.Seek(50, kBegin, nullptr));
            ASSERT_TRUE(sub.Init(&inner));
        }
        ASSERT_TRUE(inner.Seek(c.innerPosition, kBegin, nullptr));

        std::vector<uint8_t> out(64, 0xCC);
        EXPECT_TRUE(sub.IsEOF()) << c.innerPosition;
        EXPECT_EQ(sub.Read(out.data(), 64), 0u) << c.innerPosition;
        EXPECT_EQ(out, std::vector<uint8_t>(64, 0xCC));
        EXPECT_EQ(sub.Write(out.data(), 64), 0u) << c.innerPosition;
        EXPECT_EQ(inner.GetPosition(), c.innerPosition);
        EXPECT_EQ(inner.GetSize(), 1000u);

        // A seek brings the window back.
        ASSERT_TRUE(sub.Seek(5, kBegin, nullptr));
        EXPECT_EQ(sub.Read(out.data(), 4), 4u);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4),
                  std::vector<uint8_t>(data.begin() + 55, data.begin() + 59));
    }
    std::vector<uint8_t> all(1000);
    ASSERT_TRUE(inner.Seek(0, kBegin, nullptr));
    ASSERT_EQ(inner.Read(all.data(), 1000), 1000u);
    EXPECT_EQ(all, data);
}

TEST_F(SubStreamTest, WithoutInnerStreamNothingWorks)
{
    ASSERT_TRUE(sub.Init(&inner, 50, 100));
    ASSERT_TRUE(sub.Seek(7, kBegin, nullptr));
    EXPECT_TRUE(sub.Close());
    EXPECT_EQ(inner.GetPosition(), 57u); // left where it was, and still open
    EXPECT_EQ(inner.GetSize(), 1000u);

    CSubStream fresh;
    for (CSubStream* s : {&sub, &fresh}) {
        uint8_t buffer[4] = {};
        EXPECT_EQ(s->GetSize(), 0u);
        EXPECT_EQ(s->GetPosition(), 0u);
        EXPECT_TRUE(s->IsEOF());
        EXPECT_FALSE(s->Seek(0, kBegin, nullptr));
        EXPECT_EQ(s->Read(buffer, 4), 0u);
        EXPECT_EQ(s->Write(buffer, 4), 0u);
        EXPECT_FALSE(s->ReadByte(buffer));
        EXPECT_FALSE(s->WriteByte(1));
        EXPECT_FALSE(s->Flush());
        EXPECT_FALSE(s->SetEndOfStream());
    }
}

TEST_F(SubStreamTest, InitFailures)
{
    EXPECT_FALSE(sub.Init(nullptr));
    EXPECT_FALSE(sub.Init(nullptr, 10));
    EXPECT_FALSE(sub.Init(nullptr, 0, 10));
    EXPECT_FALSE(sub.Init(&inner, 0x100000000ull, 10));
    EXPECT_EQ(inner.GetPosition(), 1000u);

    test::CCountingStream stubborn(Pattern(100));
    stubborn.refuseSeeks = true;
    EXPECT_FALSE(sub.Init(&stubborn, 10, 10));
    EXPECT_EQ(sub.GetSize(), 0u); // still not initialised
}

TEST_F(SubStreamTest, FlushAndSetEndOfStreamReachTheInnerStream)
{
    ASSERT_TRUE(sub.Init(&inner, 50, 100));
    ASSERT_TRUE(sub.Seek(30, kBegin, nullptr));
    EXPECT_TRUE(sub.Flush());
    EXPECT_TRUE(sub.SetEndOfStream());
    EXPECT_EQ(inner.GetSize(), 80u);

    test::CCountingStream readOnly(Pattern(100));
    ASSERT_TRUE(sub.Init(&readOnly, 10, 10));
    EXPECT_FALSE(sub.SetEndOfStream());
}

} // namespace
