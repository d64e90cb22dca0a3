#include "base/core/Platform.h"

#include "base/streams/FileStream.h"

#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using test::CTempFolder;
using test::kBegin;
using test::kCurrent;
using test::kEnd;
using test::Pattern;

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

TEST(FileStream, StreamOperationsWorkOnTheFile)
{
    CTempFolder folder;
    CString path = folder / L"stream.bin";
    CFileStream stream;
    ASSERT_TRUE(stream.Open(path, kReadWrite, 0, CREATE_ALWAYS, 0));
    EXPECT_FALSE(stream.Open(path, kReadWrite, 0, CREATE_ALWAYS, 0));
    EXPECT_TRUE(stream.IsEOF());

    std::vector<uint8_t> data = Pattern(5000);
    EXPECT_EQ(stream.Write(data.data(), 5000), 5000u);
    EXPECT_TRUE(stream.WriteByte(0xAB));
    EXPECT_EQ(stream.GetSize(), 5001u);
    EXPECT_EQ(stream.GetPosition(), 5001u);
    EXPECT_TRUE(stream.IsEOF());

    uint64_t position = 0;
    ASSERT_TRUE(stream.Seek(-1, kEnd, &position));
    EXPECT_EQ(position, 5000u);
    uint8_t byte = 0;
    EXPECT_TRUE(stream.ReadByte(&byte));
    EXPECT_EQ(byte, 0xAB);
    EXPECT_FALSE(stream.ReadByte(&byte));
    EXPECT_EQ(stream.Read(&byte, 1), 0u);

    ASSERT_TRUE(stream.Seek(100, kBegin, nullptr));
    ASSERT_TRUE(stream.Seek(-40, kCurrent, &position));
    EXPECT_EQ(position, 60u);
    std::vector<uint8_t> read(10000);
    EXPECT_EQ(stream.Read(read.data(), 10000), 4941u);
    EXPECT_TRUE(std::equal(data.begin() + 60, data.end(), read.begin()));

    // Origins other than 0 to 2 and null buffers are refused without moving.
    EXPECT_FALSE(stream.Seek(0, 3, &position));
    EXPECT_FALSE(stream.Seek(0, -1, nullptr));
    EXPECT_EQ(stream.GetPosition(), 5001u);
    EXPECT_EQ(stream.Read(nullptr, 4), 0u);
    EXPECT_EQ(stream.Write(nullptr, 4), 0u);
    EXPECT_FALSE(stream.ReadByte(nullptr));

    ASSERT_TRUE(stream.Seek(3, kBegin, nullptr));
    EXPECT_TRUE(stream.SetEndOfStream());
    EXPECT_EQ(stream.GetSize(), 3u);
    EXPECT_TRUE(stream.Flush());
    EXPECT_TRUE(TruncateStream(&stream));
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_TRUE(stream.Close());
    EXPECT_FALSE(stream.Close());
}

TEST(FileStream, AClosedStreamFailsEverything)
{
    CFileStream stream;
    uint8_t byte = 1;
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_FALSE(stream.Seek(0, kBegin, nullptr));
    EXPECT_EQ(stream.Read(&byte, 1), 0u);
    EXPECT_EQ(stream.Write(&byte, 1), 0u);
    EXPECT_FALSE(stream.ReadByte(&byte));
    EXPECT_FALSE(stream.WriteByte(byte));
    EXPECT_FALSE(stream.Flush());
    EXPECT_FALSE(stream.SetEndOfStream());
    EXPECT_FALSE(stream.SetEndOfFile());
    EXPECT_FALSE(stream.SetFileTime(nullptr, nullptr, nullptr));
    EXPECT_FALSE(stream.Close());

    CTempFolder folder;
    EXPECT_FALSE(stream.Open(folder / L"a|b.bin", kReadWrite, 0, CREATE_ALWAYS, 0));
    EXPECT_FALSE(stream.IsOpen());
}

TEST(FileStream, DestroyingTheStreamClosesTheFile)
{
    CTempFolder folder;
    CString path = folder / L"owned.bin";
    {
        CStream* stream = new CFileStream;
        ASSERT_TRUE(static_cast<CFileStream*>(stream)->Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, 0));
        EXPECT_EQ(stream->Write("abc", 3), 3u);
        delete stream;
    }
    // Share mode 0 succeeds only when no other handle is open.
    CFile file;
    EXPECT_TRUE(file.Open(path, kReadWrite, 0, OPEN_EXISTING, 0));
}

TEST(FileStream, SizesAndPositionsSaturateAt4GiB)
{
    CTempFolder folder;
    CString path = folder / L"large.bin";
    const uint64_t size = 0x100000000ull + 0x40;
    if (!CTempFolder::MakeSparseFile(path, size))
        GTEST_SKIP() << "no room for a sparse 4 GiB file";
    CFileStream stream;
    ASSERT_TRUE(stream.Open(path, kReadWrite, 0, OPEN_EXISTING, 0));
    // 0x40 would be the wrapped size, which would make the file look tiny.
    EXPECT_EQ(stream.GetSize(), UINT32_MAX);
    EXPECT_EQ(stream.GetPosition(), 0u);

    struct Case
    {
        uint64_t target;
        uint32_t reported;
    };
    const Case cases[] = {
        {0xFFFFFFFEull, 0xFFFFFFFEu},
        {0xFFFFFFFFull, 0xFFFFFFFFu},
        {0x100000000ull, UINT32_MAX},
        {0x100000010ull, UINT32_MAX},
    };
    for (const Case& c : cases) {
        uint64_t position = 0;
        ASSERT_TRUE(stream.Seek(static_cast<int64_t>(c.target), kBegin, &position)) << c.target;
        EXPECT_EQ(position, c.target);
        EXPECT_EQ(stream.GetPosition(), c.reported) << c.target;
        EXPECT_FALSE(stream.IsEOF()) << c.target;
    }

    // Reads and writes past 4 GiB reach the right bytes.
    const uint8_t mark[4] = {1, 2, 3, 4};
    ASSERT_TRUE(stream.Seek(-4, kEnd, nullptr));
    EXPECT_EQ(stream.Write(mark, 4), 4u);
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(stream.GetFile().GetPosition64(), size);
    uint8_t back[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(stream.Seek(-8, kCurrent, nullptr));
    EXPECT_EQ(stream.Read(back, 8), 8u);
    const uint8_t expected[8] = {0, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_EQ(memcmp(back, expected, 8), 0);

    // Cutting the file below 4 GiB brings exact sizes back.
    ASSERT_TRUE(stream.Seek(0xFFFFFFF0ll, kBegin, nullptr));
    ASSERT_TRUE(stream.SetEndOfStream());
    EXPECT_EQ(stream.GetSize(), 0xFFFFFFF0u);
}

} // namespace
