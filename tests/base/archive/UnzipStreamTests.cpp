// Archives read over a stream (in memory, or a file the caller opened) and
// the entry listing: a stream-opened archive must list and extract exactly as
// the same archive opened by its path, and fail as cleanly.
#include "base/core/Platform.h"

#include "base/archive/Unzip.h"
#include "base/streams/FileStream.h"
#include "base/streams/MemoryStream.h"

#include "support/ByteWriter.h"
#include "support/StoredZip.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <minizip/iowin32.h> // after zip.h: it relies on zlib's OF macro
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Named rather than anonymous: the test program compiles its sources in
// batches, and the other ZIP tests have helpers of their own.
namespace unzip_stream_tests {

using test::Bytes;
using test::CFailingStream;
using test::CTempFolder;
using test::Pattern;
using test::PutLe16;
using test::PutLe32;

constexpr unsigned long kUtf8NameFlag = 0x0800;
constexpr const char* kPassword = "s3cret";

struct ArchiveEntry
{
    std::string name;
    Bytes data;
    int method = Z_DEFLATED;
    const char* password = nullptr;
    unsigned long flags = 0;
};

// Written through minizip's own writer.
void WriteArchive(const CString& path, const std::vector<ArchiveEntry>& entries)
{
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
    zipFile zip = zipOpen2_64(path.GetText(), APPEND_STATUS_CREATE, nullptr, &io);
    ASSERT_NE(zip, nullptr);
    for (const ArchiveEntry& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2021;
        info.tmz_date.tm_mon = 2;
        info.tmz_date.tm_mday = 4;
        info.tmz_date.tm_hour = 5;
        info.tmz_date.tm_min = 6;
        const uLong crc = crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size()));
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          entry.method, entry.method == 0 ? 0 : 6, 0, -MAX_WBITS, 8,
                                          Z_DEFAULT_STRATEGY, entry.password, crc, 0, entry.flags, 0),
                  ZIP_OK)
            << entry.name;
        if (!entry.data.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())),
                      ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::string Utf8Of(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

Bytes ContentsOf(CMemoryStream& stream)
{
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return data != nullptr ? Bytes(data, data + stream.GetSize()) : Bytes();
}

// A memory stream holding bytes, left positioned at its end as a writer
// leaves it: the archive must be read from position 0 all the same.
std::unique_ptr<CMemoryStream> MemoryHolding(const Bytes& bytes)
{
    auto stream = std::make_unique<CMemoryStream>();
    if (!bytes.empty())
        stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return stream;
}

// A stream that hands out at most a few bytes per Read, as pipes and some
// decrypting streams do; the archive must read whole all the same.
class CTrickleStream : public CStream
{
public:
    explicit CTrickleStream(Bytes bytes) : m_bytes(std::move(bytes)) {}

    uint32_t GetSize() override { return static_cast<uint32_t>(m_bytes.size()); }
    uint32_t GetPosition() override { return m_position; }
    bool IsEOF() override { return m_position >= m_bytes.size(); }
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override
    {
        uint32_t target = 0;
        if (!GetSeekTarget(offset, origin, m_position, GetSize(), &target))
            return false;
        m_position = target;
        if (newPosition != nullptr)
            *newPosition = target;
        return true;
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint32_t left = m_position < m_bytes.size() ? GetSize() - m_position : 0;
        const uint32_t n = std::min<uint32_t>({count, left, 7});
        if (n > 0)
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
    Bytes m_bytes;
    uint32_t m_position = 0;
};

// The ways an archive reaches CUnzip; each test runs every one of them.
enum class Route
{
    Path,
    Memory,
    File,
    Trickle
};

const char* RouteName(Route route)
{
    switch (route) {
    case Route::Path:
        return "path";
    case Route::Memory:
        return "memory stream";
    case Route::File:
        return "file stream";
    case Route::Trickle:
        return "trickling stream";
    }
    return "?";
}

constexpr Route kAllRoutes[] = {Route::Path, Route::Memory, Route::File, Route::Trickle};

// Opens the archive at path by one route and keeps the stream it lends alive
// until the archive is closed.
class CRouteOpener
{
public:
    int Open(CUnzip& unzip, Route route, const CString& path)
    {
        switch (route) {
        case Route::Path:
            return unzip.Open(path);
        case Route::Memory:
            m_stream = MemoryHolding(CTempFolder::ReadBytes(path));
            break;
        case Route::File: {
            auto file = std::make_unique<CFileStream>();
            if (!file->Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
                return kResultCannotOpen;
            m_stream = std::move(file);
            break;
        }
        case Route::Trickle:
            m_stream = std::make_unique<CTrickleStream>(CTempFolder::ReadBytes(path));
            break;
        }
        return unzip.OpenStream(m_stream.get());
    }

private:
    std::unique_ptr<CStream> m_stream;
};

std::string ToUtf8(const CString& text)
{
    return Utf8Of(text.GetText());
}

// What a listing reports of one entry, in a form tests compare and print.
std::string Describe(const CUnzipEntry& entry)
{
    std::string text = ToUtf8(entry.name);
    text += " size=" + std::to_string(entry.size) + " packed=" + std::to_string(entry.compressedSize);
    text += entry.encrypted ? " encrypted" : "";
    text += entry.folder ? " folder" : "";
    text += " time=" + std::to_string((uint64_t(entry.time.dwHighDateTime) << 32) | entry.time.dwLowDateTime);
    return text;
}

std::vector<std::string> DescribeAll(const std::vector<CUnzipEntry>& entries)
{
    std::vector<std::string> texts;
    for (const CUnzipEntry& entry : entries)
        texts.push_back(Describe(entry));
    return texts;
}

// ------------------------------------------------------------------ listing

TEST(UnzipStream, ListingGivesFullNamesSizesFoldersAndEncryptionOnEveryRoute)
{
    CTempFolder temp;
    const CString path = temp / L"listing.zip";
    // Longer than any cut a reporting buffer would make, in nested folders.
    std::string longName;
    for (int i = 0; i < 80; ++i)
        longName += "folder" + std::to_string(i) + "/";
    longName += "picture.jpg";
    ASSERT_GT(longName.size(), 2 * CUnzip::kMaxReportedNameLength);
    const std::string chinese = Utf8Of(L"\u76f8\u518c/\u7167\u7247.jpg");
    const Bytes photo = Pattern(70000, 5);
    const Bytes text(5000, 'x');
    WriteArchive(path, {{"album/", {}, 0},
                        {"album/stored.jpg", photo, 0},
                        {"album/deflated.txt", text, Z_DEFLATED},
                        {longName, Pattern(10), 0},
                        {chinese, Pattern(20), 0, nullptr, kUtf8NameFlag},
                        {"secret.jpg", photo, 0, kPassword},
                        {"empty.txt", {}, 0}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    // What the path route lists is the reference for the others.
    CUnzip reference;
    ASSERT_EQ(reference.Open(path), kResultOk);
    std::vector<CUnzipEntry> expected;
    ASSERT_EQ(reference.ListEntries(expected), kResultOk);
    ASSERT_EQ(expected.size(), 7u);
    struct Want
    {
        std::wstring name;
        uint64_t size;
        uint64_t packed; // 0: smaller than size
        bool encrypted;
        bool folder;
    } wants[] = {
        {L"album/", 0, 0, false, true},
        {L"album/stored.jpg", photo.size(), photo.size(), false, false},
        {L"album/deflated.txt", text.size(), 0, false, false},
        {std::wstring(longName.begin(), longName.end()), 10, 10, false, false},
        {L"\u76f8\u518c/\u7167\u7247.jpg", 20, 20, false, false},
        // The traditional encryption header adds 12 bytes.
        {L"secret.jpg", photo.size(), photo.size() + 12, true, false},
        {L"empty.txt", 0, 0, false, false},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        const CUnzipEntry& entry = expected[i];
        const Want& want = wants[i];
        SCOPED_TRACE(Describe(entry));
        EXPECT_EQ(std::wstring(entry.name.GetText()), want.name);
        EXPECT_EQ(entry.size, want.size);
        if (want.packed != 0 || want.size == 0)
            EXPECT_EQ(entry.compressedSize, want.packed);
        else
            EXPECT_LT(entry.compressedSize, want.size);
        EXPECT_EQ(entry.encrypted, want.encrypted);
        EXPECT_EQ(entry.folder, want.folder);
        // The listing's time is the one the entry information reports.
        FILETIME time{};
        CUnzipEntry current;
        ASSERT_EQ(reference.GetCurrentEntry(&current), kResultOk);
        ASSERT_EQ(reference.GetCurrentEntryInfo(nullptr, &time, nullptr), kResultOk);
        EXPECT_EQ(Describe(current), Describe(entry));
        EXPECT_EQ(CompareFileTime(&time, &entry.time), 0);
        EXPECT_NE(entry.time.dwHighDateTime, 0u);
        reference.GoToNextEntry();
    }
    // The entry information keeps its cut name for its caller.
    ASSERT_EQ(reference.GoToFirstEntry(), kResultOk);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(reference.GoToNextEntry(), kResultOk);
    CString cut;
    ASSERT_EQ(reference.GetCurrentEntryInfo(&cut, nullptr, nullptr), kResultOk);
    EXPECT_EQ(cut.GetLength(), CUnzip::kMaxReportedNameLength);

    for (Route route : kAllRoutes) {
        SCOPED_TRACE(RouteName(route));
        CUnzip unzip;
        CRouteOpener opener;
        ASSERT_EQ(opener.Open(unzip, route, path), kResultOk);
        EXPECT_EQ(unzip.GetEntryCount(), 7);
        std::vector<CUnzipEntry> listed;
        ASSERT_EQ(unzip.ListEntries(listed), kResultOk);
        EXPECT_EQ(DescribeAll(listed), DescribeAll(expected));
        // The first entry is current again, and a second listing is the same.
        CUnzipEntry first;
        ASSERT_EQ(unzip.GetCurrentEntry(&first), kResultOk);
        EXPECT_EQ(first.name, L"album/");
        std::vector<CUnzipEntry> again;
        ASSERT_EQ(unzip.ListEntries(again), kResultOk);
        EXPECT_EQ(DescribeAll(again), DescribeAll(expected));
    }
}

TEST(UnzipStream, ListingAndOpeningRefuseWhatIsNotThere)
{
    CUnzip unzip;
    std::vector<CUnzipEntry> entries(3);
    EXPECT_EQ(unzip.ListEntries(entries), kResultFail);
    EXPECT_TRUE(entries.empty());
    CUnzipEntry entry;
    EXPECT_EQ(unzip.GetCurrentEntry(&entry), kResultFail);
    EXPECT_EQ(unzip.GoToFirstEntry(), kResultFail);
    EXPECT_EQ(unzip.OpenStream(nullptr), kResultFail);
    EXPECT_FALSE(unzip.IsOpen());

    struct Case
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty stream", {}},
        {"not an archive", Pattern(5000)},
        {"an end record alone at offset 0", test::MakeStoredZip({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = MemoryHolding(c.bytes);
        EXPECT_EQ(unzip.OpenStream(stream.get()), kResultCannotOpen);
        EXPECT_FALSE(unzip.IsOpen());
    }

    // A stream that cannot go back to its start cannot be read.
    CFailingStream unseekable(Pattern(100));
    unseekable.failSeek = true;
    EXPECT_EQ(unzip.OpenStream(&unseekable), kResultCannotOpen);
}

} // namespace unzip_stream_tests
