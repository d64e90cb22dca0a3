#include "base/core/Platform.h"

#include "base/streams/StreamCopy.h"

#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/MemoryStream.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using test::CShortStream;
using test::CTempFolder;
using test::Pattern;

namespace {

using test::Bytes;

// A read-only source over a vector that records the count asked for by every
// Read and hands out at most limit bytes per call.
class CSourceStream : public CStream
{
public:
    explicit CSourceStream(Bytes bytes, uint32_t limit = UINT32_MAX)
        : m_bytes(std::move(bytes)), m_limit(limit)
    {}

    std::vector<uint32_t> requests;

    uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }
    uint32_t GetPosition() override { return m_position; }
    bool IsEOF() override { return m_position >= m_bytes.size(); }
    bool Seek(int64_t, int, uint64_t*) override { return false; }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        requests.push_back(count);
        const uint32_t n =
            std::min({count, m_limit,
                      static_cast<uint32_t>(m_bytes.size() - std::min<size_t>(m_position, m_bytes.size()))});
        std::memcpy(buffer, m_bytes.data() + m_position, n);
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
    Bytes m_bytes;
    uint32_t m_limit;
    uint32_t m_position = 0;
};

Bytes Contents(CMemoryStream& stream)
{
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

TEST(StreamCopy, CopyStreamCopiesEverythingInPieces)
{
    for (size_t size : {0u, 1u, 4096u, 8192u, 10000u}) {
        const Bytes bytes = Pattern(size);
        CSourceStream source(bytes);
        CMemoryStream destination;
        EXPECT_EQ(CopyStream(&source, &destination), size) << size;
        EXPECT_EQ(Contents(destination), bytes) << size;
        EXPECT_TRUE(std::all_of(source.requests.begin(), source.requests.end(), [](uint32_t count) {
            return count == 4096;
        })) << size;
    }
}

TEST(StreamCopy, CopyStreamCountedAddsEveryPieceToTheCounter)
{
    CSourceStream source(Pattern(10000));
    CMemoryStream destination;
    uint64_t counter = 7;
    EXPECT_EQ(CopyStreamCounted(&source, &destination, &counter), 10000u);
    EXPECT_EQ(counter, 10007u);

    CSourceStream again(Pattern(100));
    CMemoryStream other;
    EXPECT_EQ(CopyStreamCounted(&again, &other, nullptr), 100u);
}

TEST(StreamCopy, AShortWriteFailsTheWholeCopy)
{
    CSourceStream source(Pattern(10000));
    CShortStream destination(5000);
    uint64_t counter = 0;
    EXPECT_EQ(CopyStreamCounted(&source, &destination, &counter), 0u);
    // Only the piece written in full counts as progress.
    EXPECT_EQ(counter, 4096u);

    CSourceStream plain(Pattern(10000));
    CShortStream full(0);
    EXPECT_EQ(CopyStream(&plain, &full), 0u);
}

TEST(StreamCopy, CopyStreamBytesStopsAtTheCount)
{
    const Bytes bytes = Pattern(10000);
    CSourceStream source(bytes);
    CMemoryStream destination;
    EXPECT_EQ(CopyStreamBytes(&source, &destination, 5000), 5000u);
    EXPECT_EQ(source.requests, (std::vector<uint32_t>{4096, 904}));
    EXPECT_EQ(Contents(destination), Bytes(bytes.begin(), bytes.begin() + 5000));
}

TEST(StreamCopy, CopyStreamBytesCountsOnlyCompletePieces)
{
    struct Case
    {
        const char* what;
        size_t sourceSize;
        uint32_t readLimit;
        uint32_t writeBudget;
        uint64_t count;
        uint64_t copied;
    };
    const Case cases[] = {
        {"source shorter than the count", 4500, UINT32_MAX, UINT32_MAX, 5000, 4096},
        {"source ends exactly", 8192, UINT32_MAX, UINT32_MAX, 8192, 8192},
        {"reads come short", 10000, 1000, UINT32_MAX, 5000, 0},
        {"destination fills up", 10000, UINT32_MAX, 5000, 10000, 4096},
        {"count of 0", 100, UINT32_MAX, UINT32_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        CSourceStream source(Pattern(c.sourceSize), c.readLimit);
        CShortStream destination(c.writeBudget);
        EXPECT_EQ(CopyStreamBytes(&source, &destination, c.count), c.copied) << c.what;
    }
    CSourceStream source(Pattern(10));
    CMemoryStream destination;
    EXPECT_EQ(CopyStreamBytes(nullptr, &destination, 10), 0u);
    EXPECT_EQ(CopyStreamBytes(&source, nullptr, 10), 0u);
    EXPECT_TRUE(source.requests.empty());
}

TEST(StreamCopy, NullStreamsCopyNothing)
{
    CSourceStream source(Pattern(10));
    CMemoryStream destination;
    uint64_t counter = 0;
    EXPECT_EQ(CopyStream(nullptr, &destination), 0u);
    EXPECT_EQ(CopyStream(&source, nullptr), 0u);
    EXPECT_EQ(CopyStreamCounted(&source, nullptr, &counter), 0u);
    EXPECT_TRUE(source.requests.empty());
    EXPECT_EQ(counter, 0u);
}

TEST(StreamCopy, CopyStreamToFileWritesTheRestOfTheSource)
{
    CTempFolder folder;
    const CString path = folder / L"copy.bin";
    const Bytes bytes = Pattern(10000);
    CSourceStream source(bytes);
    CFile file;
    ASSERT_TRUE(file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(CopyStreamToFile(&source, file), 10000u);
    file.Close();
    EXPECT_EQ(CTempFolder::ReadBytes(path), bytes);

    CFile closed;
    CSourceStream other(bytes);
    EXPECT_EQ(CopyStreamToFile(&other, closed), 0u);
    EXPECT_EQ(CopyStreamToFile(nullptr, file), 0u);
}

TEST(StreamCopy, CopyStreamToFileFailsWhenTheFileRefusesWrites)
{
    CTempFolder folder;
    const CString path = folder / L"read only access.bin";
    ASSERT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::Bytes("x")));
    CFile file;
    ASSERT_TRUE(file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    CSourceStream source(Pattern(100));
    EXPECT_EQ(CopyStreamToFile(&source, file), 0u);
}

// A seekable source that never hands out more than 1000 bytes per Read, as a
// deciphering or windowed stream may well do before its end.
class CDribblingWholeCopySource : public test::CCountingStream
{
public:
    using CCountingStream::CCountingStream;
    uint32_t Read(void* buffer, uint32_t count) override
    {
        return CCountingStream::Read(buffer, std::min<uint32_t>(count, 1000));
    }
};

TEST(StreamCopy, CopyWholeStreamCopiesFromTheStartAndPutsThePositionBack)
{
    struct Case
    {
        uint32_t size;
        uint32_t position;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {4096, 0}, {4096, 2000}, {10000, 10000}, {10000, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, position " << c.position);
        const Bytes bytes = Pattern(c.size);
        // A small first block, so the content spans blocks of both sizes.
        CLinkedMemoryStream source(100, 4096);
        ASSERT_EQ(source.Write(bytes.data(), c.size), c.size);
        ASSERT_TRUE(source.Seek(c.position, 0, nullptr));
        CMemoryStream destination;
        ASSERT_EQ(destination.Write("ab", 2), 2u);

        EXPECT_EQ(CopyWholeStream(&source, &destination), c.size);
        Bytes expected{'a', 'b'};
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        EXPECT_EQ(Contents(destination), expected);
        EXPECT_EQ(destination.GetPosition(), c.size + 2);
        EXPECT_EQ(source.GetPosition(), c.position);
    }
}

TEST(StreamCopy, CopyWholeStreamGathersShortReads)
{
    const Bytes bytes = Pattern(10000);
    CDribblingWholeCopySource source(bytes);
    ASSERT_TRUE(source.Seek(1234, 0, nullptr));
    CMemoryStream destination;
    EXPECT_EQ(CopyWholeStream(&source, &destination), 10000u);
    EXPECT_EQ(Contents(destination), bytes);
    EXPECT_EQ(source.GetPosition(), 1234u);
}

TEST(StreamCopy, CopyWholeStreamFailuresAnswerWhatWasWrittenInFull)
{
    CLinkedMemoryStream source;
    const Bytes bytes = Pattern(10000);
    ASSERT_EQ(source.Write(bytes.data(), 10000), 10000u);
    CShortStream full(5000);
    EXPECT_EQ(CopyWholeStream(&source, &full), 4096u);
    EXPECT_EQ(source.GetPosition(), 10000u);

    test::CCountingStream unseekable(bytes);
    unseekable.refuseSeeks = true;
    CMemoryStream destination;
    EXPECT_EQ(CopyWholeStream(&unseekable, &destination), 0u);
    EXPECT_EQ(unseekable.readCalls, 0);
    EXPECT_EQ(destination.GetSize(), 0u);

    EXPECT_EQ(CopyWholeStream(nullptr, &destination), 0u);
    EXPECT_EQ(CopyWholeStream(&source, nullptr), 0u);
}

} // namespace
