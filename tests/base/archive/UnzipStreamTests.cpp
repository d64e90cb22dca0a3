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

// Bytes that do not compress, so deflated entries stay as long as stored ones.
Bytes Noise(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    for (uint8_t& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// A stored archive laid out byte by byte, for sizes and directories that no
// writer would produce. An entry with a 64-bit size declares it in a ZIP64
// extra block of its directory record.
struct RawStoredEntry
{
    std::string name;
    Bytes data;
    uint64_t zip64Size = 0;
};

struct RawStoredArchive
{
    Bytes bytes;
    std::vector<size_t> local;
    std::vector<size_t> central;
    size_t end = 0;

    void Set16(size_t at, uint16_t value)
    {
        bytes[at] = static_cast<uint8_t>(value);
        bytes[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    void Set32(size_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
};

// Field offsets in a local header, a directory record and the end record.
constexpr size_t kRawLocalSize = 22;
constexpr size_t kRawCentralSize = 24;
constexpr size_t kRawEndDiskEntries = 8, kRawEndEntries = 10, kRawEndDirectorySize = 12;

RawStoredArchive BuildStoredArchive(const std::vector<RawStoredEntry>& entries)
{
    RawStoredArchive zip;
    Bytes& out = zip.bytes;
    for (const RawStoredEntry& entry : entries) {
        const uint32_t size = static_cast<uint32_t>(entry.data.size());
        zip.local.push_back(out.size());
        PutLe32(out, 0x04034b50);
        PutLe16(out, 45);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, 0x28C4);
        PutLe16(out, 0x5264);
        PutLe32(out, test::ZipCrc32(entry.data));
        PutLe32(out, size);
        PutLe32(out, entry.zip64Size != 0 ? 0xFFFFFFFFu : size);
        PutLe16(out, static_cast<uint32_t>(entry.name.size()));
        PutLe16(out, 0);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    const size_t directory = out.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const RawStoredEntry& entry = entries[i];
        const uint32_t size = static_cast<uint32_t>(entry.data.size());
        Bytes extra;
        if (entry.zip64Size != 0) {
            PutLe16(extra, 0x0001);
            PutLe16(extra, 8);
            PutLe32(extra, static_cast<uint32_t>(entry.zip64Size));
            PutLe32(extra, static_cast<uint32_t>(entry.zip64Size >> 32));
        }
        zip.central.push_back(out.size());
        PutLe32(out, 0x02014b50);
        PutLe16(out, 45);
        PutLe16(out, 45);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, 0x28C4);
        PutLe16(out, 0x5264);
        PutLe32(out, test::ZipCrc32(entry.data));
        PutLe32(out, size);
        PutLe32(out, entry.zip64Size != 0 ? 0xFFFFFFFFu : size);
        PutLe16(out, static_cast<uint32_t>(entry.name.size()));
        PutLe16(out, static_cast<uint32_t>(extra.size()));
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe32(out, 0);
        PutLe32(out, static_cast<uint32_t>(zip.local[i]));
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), extra.begin(), extra.end());
    }
    zip.end = out.size();
    PutLe32(out, 0x06054b50);
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, static_cast<uint32_t>(entries.size()));
    PutLe16(out, static_cast<uint32_t>(entries.size()));
    PutLe32(out, static_cast<uint32_t>(zip.end - directory));
    PutLe32(out, static_cast<uint32_t>(directory));
    PutLe16(out, 0);
    return zip;
}

// Everything one archive gives: how it opens, its listing, and every listed
// entry's extraction with its bytes. Two routes that read the same archive
// the same way give equal outcomes.
struct Outcome
{
    int opened = kResultFail;
    int listed = kResultFail;
    std::vector<std::string> entries;
    std::vector<int> extracted;
    std::vector<Bytes> data;

    bool operator==(const Outcome& other) const
    {
        return opened == other.opened && listed == other.listed && entries == other.entries &&
               extracted == other.extracted && data == other.data;
    }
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

// Opens the archive by the route, lists it and extracts every listed entry
// that is no folder by its name.
Outcome ReadArchive(Route route, const CString& path, const wchar_t* password = L"s3cret",
                    uint64_t limit = CUnzip::kDefaultExpandedSizeLimit)
{
    Outcome outcome;
    CUnzip unzip;
    unzip.SetExpandedSizeLimit(limit);
    CRouteOpener opener;
    outcome.opened = opener.Open(unzip, route, path);
    if (outcome.opened != kResultOk)
        return outcome;
    std::vector<CUnzipEntry> entries;
    outcome.listed = unzip.ListEntries(entries);
    outcome.entries = DescribeAll(entries);
    for (const CUnzipEntry& entry : entries) {
        if (entry.folder)
            continue;
        CMemoryStream out;
        outcome.extracted.push_back(unzip.ExtractFile(entry.name, password, &out));
        outcome.data.push_back(ContentsOf(out));
    }
    return outcome;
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

// --------------------------------------------------------------- extraction

TEST(UnzipStream, ExtractionOverAStreamEqualsThePathRoute)
{
    CTempFolder temp;
    const CString path = temp / L"extract.zip";
    const Bytes big = Pattern(300000, 9);
    const Bytes noise = Noise(50000, 4);
    const std::vector<ArchiveEntry> written = {
        {"stored.bin", noise, 0},
        {"deflated.bin", big, Z_DEFLATED},
        {"dir/", {}, 0},
        {"dir/secret-stored.bin", noise, 0, kPassword},
        {"dir/secret-deflated.bin", big, Z_DEFLATED, kPassword},
        {"empty.bin", {}, Z_DEFLATED},
        {Utf8Of(L"über/相.bin"), Pattern(777), Z_DEFLATED, nullptr, kUtf8NameFlag},
    };
    WriteArchive(path, written);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    const Outcome reference = ReadArchive(Route::Path, path);
    ASSERT_EQ(reference.opened, kResultOk);
    ASSERT_EQ(reference.listed, kResultOk);
    EXPECT_EQ(reference.extracted, std::vector<int>(6, kResultOk));
    std::vector<Bytes> expected;
    for (const ArchiveEntry& entry : written) {
        if (entry.name.back() != '/')
            expected.push_back(entry.data);
    }
    EXPECT_EQ(reference.data, expected);

    // Wrong passwords, the expanded-size limit and a missing name answer the
    // same codes on every route.
    const Outcome wrong = ReadArchive(Route::Path, path, L"wrong");
    EXPECT_EQ(wrong.extracted, (std::vector<int>{kResultOk, kResultOk, kResultPassword, kResultPassword,
                                                 kResultOk, kResultOk}));
    const Outcome limited = ReadArchive(Route::Path, path, L"s3cret", 60000);
    EXPECT_EQ(limited.extracted, (std::vector<int>{kResultOk, kResultTooLarge, kResultOk, kResultTooLarge,
                                                   kResultOk, kResultOk}));

    for (Route route : kAllRoutes) {
        SCOPED_TRACE(RouteName(route));
        EXPECT_TRUE(ReadArchive(route, path) == reference);
        EXPECT_TRUE(ReadArchive(route, path, L"wrong") == wrong);
        EXPECT_TRUE(ReadArchive(route, path, L"s3cret", 60000) == limited);

        CUnzip unzip;
        CRouteOpener opener;
        ASSERT_EQ(opener.Open(unzip, route, path), kResultOk);
        CMemoryStream out;
        EXPECT_EQ(unzip.ExtractFile(L"missing.bin", nullptr, &out), kResultNotFound);
        // Names match whole and without regard to case.
        EXPECT_EQ(unzip.ExtractFile(L"DIR/SECRET-DEFLATED.BIN", L"s3cret", &out), kResultOk);
        EXPECT_EQ(ContentsOf(out), big);
        EXPECT_EQ(unzip.ExtractFile(L"dir/secret-deflated.bi", L"s3cret", &out), kResultNotFound);
    }

    // A stream-opened archive extracts into a folder as one opened by path.
    CUnzip unzip;
    CRouteOpener opener;
    ASSERT_EQ(opener.Open(unzip, Route::Memory, path), kResultOk);
    const CString folder = temp / L"out\\";
    ASSERT_EQ(unzip.ExtractAllTo(folder, L"s3cret"), kResultOk);
    EXPECT_EQ(CTempFolder::ReadBytes(temp / L"out\\dir\\secret-deflated.bin"), big);
    EXPECT_EQ(CTempFolder::ReadBytes(temp / L"out\\stored.bin"), noise);
}

TEST(UnzipStream, ListedEntriesAreFoundAgainByTheirPlace)
{
    CTempFolder temp;
    const CString path = temp / L"places.zip";
    const CString otherPath = temp / L"other.zip";
    std::vector<ArchiveEntry> written;
    for (int i = 0; i < 40; ++i) {
        written.push_back({"photo" + std::to_string(i) + ".jpg",
                           Pattern(1000 + 37 * i, static_cast<uint8_t>(i)), i % 2 == 0 ? 0 : Z_DEFLATED,
                           i % 5 == 0 ? kPassword : nullptr});
    }
    WriteArchive(path, written);
    // Same layout, other names: its listing's places fall on this archive's
    // records.
    std::vector<ArchiveEntry> renamed = written;
    for (ArchiveEntry& entry : renamed)
        entry.name[0] = 'P';
    WriteArchive(otherPath, renamed);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    std::vector<CUnzipEntry> others;
    {
        CUnzip other;
        ASSERT_EQ(other.Open(otherPath), kResultOk);
        ASSERT_EQ(other.ListEntries(others), kResultOk);
    }
    for (Route route : kAllRoutes) {
        SCOPED_TRACE(RouteName(route));
        CUnzip unzip;
        CRouteOpener opener;
        ASSERT_EQ(opener.Open(unzip, route, path), kResultOk);
        std::vector<CUnzipEntry> entries;
        ASSERT_EQ(unzip.ListEntries(entries), kResultOk);
        ASSERT_EQ(entries.size(), written.size());
        // Backwards, so no entry is the next one from the last.
        for (size_t i = entries.size(); i-- > 0;) {
            ASSERT_EQ(unzip.GoToEntry(entries[i]), kResultOk) << i;
            CMemoryStream out;
            EXPECT_EQ(unzip.ExtractCurrent(L"s3cret", &out), kResultOk) << i;
            EXPECT_EQ(ContentsOf(out), written[i].data) << i;
        }
        // A place whose record has another name, or a name differing only in
        // case, is no entry of this archive; the current entry stays.
        ASSERT_EQ(unzip.GoToEntry(entries[7]), kResultOk);
        CUnzipEntry caseChanged = entries[3];
        caseChanged.name = L"PHOTO3.JPG";
        CUnzipEntry farAway = entries[3];
        farAway.directoryOffset = 0xFFFFFFF0u;
        for (const CUnzipEntry* stranger : {&others[3], &caseChanged, &farAway, &others[39]}) {
            EXPECT_EQ(unzip.GoToEntry(*stranger), kResultNotFound);
            CUnzipEntry current;
            ASSERT_EQ(unzip.GetCurrentEntry(&current), kResultOk);
            EXPECT_EQ(current.name, L"photo7.jpg");
        }
        // After the walk has passed the last entry there is no current one to
        // go back to.
        ASSERT_EQ(unzip.GoToEntry(entries[39]), kResultOk);
        EXPECT_EQ(unzip.GoToNextEntry(), kResultUnavailable);
        EXPECT_EQ(unzip.GoToEntry(others[0]), kResultNotFound);
        CUnzipEntry none;
        EXPECT_EQ(unzip.GetCurrentEntry(&none), kResultUnavailable);
        EXPECT_EQ(unzip.GoToEntry(entries[0]), kResultOk);
    }
    CUnzip closed;
    EXPECT_EQ(closed.GoToEntry(others[0]), kResultFail);
}

// ------------------------------------------------------------------ hostile

TEST(UnzipStream, ACutArchiveReadsOverAStreamAsByItsPath)
{
    CTempFolder temp;
    const CString whole = temp / L"whole.zip";
    const CString path = temp / L"cut.zip";
    WriteArchive(whole, {{"a.txt", Pattern(300), 0}, {"b.bin", Pattern(2000), Z_DEFLATED}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Bytes bytes = CTempFolder::ReadBytes(whole);
    ASSERT_GT(bytes.size(), 100u);
    // Whatever a cut archive still opens, lists and extracts is the same on
    // every route, and whatever extracts whole is the real data.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(CTempFolder::WriteBytes(path, Bytes(bytes.begin(), bytes.begin() + length)));
        const Outcome byPath = ReadArchive(Route::Path, path);
        EXPECT_TRUE(ReadArchive(Route::Memory, path) == byPath);
        EXPECT_TRUE(ReadArchive(Route::Trickle, path) == byPath);
        for (size_t i = 0; i < byPath.extracted.size(); ++i) {
            if (byPath.extracted[i] == kResultOk) {
                EXPECT_TRUE(byPath.data[i] == Pattern(300) || byPath.data[i] == Pattern(2000));
            }
        }
    }
}

TEST(UnzipStream, LyingSizesAndCutDirectoriesGiveCleanCodes)
{
    const std::vector<RawStoredEntry> entries = {{"a.txt", Pattern(300)}, {"b.bin", Pattern(500, 7)}};
    const RawStoredArchive good = BuildStoredArchive(entries);
    const uint32_t directorySize = static_cast<uint32_t>(good.end - good.central[0]);
    const uint32_t firstRecord = static_cast<uint32_t>(good.central[1] - good.central[0]);

    struct Case
    {
        const char* what;
        std::function<void(RawStoredArchive&)> change;
        int opened;
        int listed;
        size_t listedCount;
        std::vector<int> extracted;
    } cases[] = {
        {"untouched", [](RawStoredArchive&) {}, kResultOk, kResultOk, 2, {kResultOk, kResultOk}},
        {"a size larger than the data",
         [](RawStoredArchive& z) {
             z.Set32(z.local[0] + kRawLocalSize, 400);
             z.Set32(z.central[0] + kRawCentralSize, 400);
         },
         kResultOk,
         kResultOk,
         2,
         {kResultTransferFailed, kResultOk}},
        {"a size smaller than the data",
         [](RawStoredArchive& z) {
             z.Set32(z.local[1] + kRawLocalSize, 10);
             z.Set32(z.central[1] + kRawCentralSize, 10);
         },
         kResultOk,
         kResultOk,
         2,
         {kResultOk, kResultTransferFailed}},
        {"a flipped data byte",
         [](RawStoredArchive& z) { z.bytes[z.local[0] + 30 + 5 + 100] ^= 0x01; },
         kResultOk,
         kResultOk,
         2,
         {kResultTransferFailed, kResultOk}},
        {"more entries declared than recorded",
         [](RawStoredArchive& z) {
             z.Set16(z.end + kRawEndDiskEntries, 9);
             z.Set16(z.end + kRawEndEntries, 9);
         },
         kResultOk,
         kResultUnavailable,
         2,
         {kResultOk, kResultOk}},
        {"the directory cut after its first record",
         [&](RawStoredArchive& z) {
             z.bytes.erase(z.bytes.begin() + z.central[1], z.bytes.begin() + z.end);
             z.end = z.central[1];
             z.Set32(z.end + kRawEndDirectorySize, firstRecord);
         },
         kResultOk,
         kResultUnavailable,
         1,
         {kResultOk}},
        {"the directory cut inside its second record",
         [&](RawStoredArchive& z) {
             z.bytes.erase(z.bytes.begin() + z.central[1] + 20, z.bytes.begin() + z.end);
         },
         kResultCannotOpen,
         kResultFail,
         0,
         {}},
        {"the directory size larger than the directory",
         [&](RawStoredArchive& z) { z.Set32(z.end + kRawEndDirectorySize, directorySize + 1000); },
         kResultCannotOpen,
         kResultFail,
         0,
         {}},
    };
    CTempFolder temp;
    const CString path = temp / L"lying.zip";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawStoredArchive zip = good;
        c.change(zip);
        ASSERT_TRUE(CTempFolder::WriteBytes(path, zip.bytes));
        const Outcome byPath = ReadArchive(Route::Path, path);
        EXPECT_EQ(byPath.opened, c.opened);
        EXPECT_EQ(byPath.listed, c.listed);
        EXPECT_EQ(byPath.entries.size(), c.listedCount);
        EXPECT_EQ(byPath.extracted, c.extracted);
        for (size_t i = 0; i < byPath.extracted.size(); ++i) {
            if (byPath.extracted[i] == kResultOk) {
                EXPECT_EQ(byPath.data[i], entries[i].data);
            }
        }
        for (Route route : kAllRoutes)
            EXPECT_TRUE(ReadArchive(route, path) == byPath) << RouteName(route);
    }
}

TEST(UnzipStream, SizesAbove4GiBAreListedWholeAndAnEntryThatLiesAboutOneFails)
{
    constexpr uint64_t kHuge = (uint64_t(5) << 30) + 12345;
    CTempFolder temp;
    const CString path = temp / L"zip64.zip";
    ASSERT_TRUE(CTempFolder::WriteBytes(
        path, BuildStoredArchive({{"huge.bin", Pattern(300), kHuge}, {"small.bin", Pattern(40)}}).bytes));
    for (Route route : kAllRoutes) {
        SCOPED_TRACE(RouteName(route));
        CUnzip unzip;
        CRouteOpener opener;
        ASSERT_EQ(opener.Open(unzip, route, path), kResultOk);
        std::vector<CUnzipEntry> entries;
        ASSERT_EQ(unzip.ListEntries(entries), kResultOk);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].size, kHuge);
        EXPECT_EQ(entries[0].compressedSize, 300u);
        // The data ends long before the size it declares.
        CMemoryStream out;
        EXPECT_EQ(unzip.ExtractFile(L"huge.bin", nullptr, &out), kResultTransferFailed);
        CMemoryStream small;
        EXPECT_EQ(unzip.ExtractFile(L"small.bin", nullptr, &small), kResultOk);
        EXPECT_EQ(ContentsOf(small), Pattern(40));
    }
}

// ------------------------------------------------------------ failing streams

TEST(UnzipStream, AStreamThatStopsReadingMidEntryFailsTheEntryOnly)
{
    CTempFolder temp;
    const CString path = temp / L"failing.zip";
    const Bytes noise = Noise(200000, 11);
    WriteArchive(path, {{"stored.bin", noise, 0},
                        {"deflated.bin", noise, Z_DEFLATED},
                        {"secret.bin", noise, Z_DEFLATED, kPassword}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Bytes bytes = CTempFolder::ReadBytes(path);

    // Reads end after this many more bytes: inside a first read of the
    // entry's data, or after a few pieces of it. An encrypted entry whose
    // data cannot be read is damaged, not a wrong password.
    const uint64_t budgets[] = {100, 4096, 16384, 16385, 50000, 150000};
    for (const wchar_t* name : {L"stored.bin", L"deflated.bin", L"secret.bin"}) {
        for (uint64_t budget : budgets) {
            SCOPED_TRACE(ToUtf8(name) + " after " + std::to_string(budget));
            CFailingStream stream(bytes);
            CUnzip unzip;
            ASSERT_EQ(unzip.OpenStream(&stream), kResultOk);
            stream.readBudget = budget;
            CMemoryStream out;
            EXPECT_EQ(unzip.ExtractFile(name, L"s3cret", &out), kResultTransferFailed);
            EXPECT_GT(stream.failures, 0);
            // Once the stream reads again, so does the archive.
            stream.readBudget = UINT64_MAX;
            CMemoryStream again;
            EXPECT_EQ(unzip.ExtractFile(name, L"s3cret", &again), kResultOk);
            EXPECT_EQ(ContentsOf(again), noise);
        }
    }

    // No byte at all for the entry, and seeks refused: the entry cannot be
    // opened.
    for (bool failSeek : {false, true}) {
        SCOPED_TRACE(failSeek ? "seeks refused" : "no bytes");
        CFailingStream stream(bytes);
        CUnzip unzip;
        ASSERT_EQ(unzip.OpenStream(&stream), kResultOk);
        stream.readBudget = 0;
        stream.failSeek = failSeek;
        CMemoryStream out;
        EXPECT_EQ(unzip.ExtractFile(L"stored.bin", nullptr, &out), kResultUnavailable);
        std::vector<CUnzipEntry> entries;
        EXPECT_NE(unzip.ListEntries(entries), kResultOk);
    }
}

// A stream that records what is done to it besides reading and seeking.
class CWatchedStream : public CFailingStream
{
public:
    explicit CWatchedStream(const Bytes& bytes) : CFailingStream(bytes) {}

    int writes = 0;
    int closes = 0;

    uint32_t Write(const void* buffer, uint32_t count) override
    {
        ++writes;
        return CFailingStream::Write(buffer, count);
    }
    bool SetEndOfStream() override
    {
        ++writes;
        return CFailingStream::SetEndOfStream();
    }
    bool Close() override
    {
        ++closes;
        return CFailingStream::Close();
    }
};

TEST(UnzipStream, TheLentStreamIsNeitherChangedNorClosed)
{
    CTempFolder temp;
    const CString path = temp / L"lent.zip";
    WriteArchive(path, {{"a.bin", Pattern(9000), Z_DEFLATED}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Bytes bytes = CTempFolder::ReadBytes(path);

    CWatchedStream stream(bytes);
    {
        CUnzip unzip;
        ASSERT_EQ(unzip.OpenStream(&stream), kResultOk);
        CMemoryStream out;
        EXPECT_EQ(unzip.ExtractFile(L"a.bin", nullptr, &out), kResultOk);
        EXPECT_EQ(unzip.Close(), kResultOk);
        EXPECT_FALSE(unzip.IsOpen());
        // Opened again over the same stream, and left open for the
        // destructor.
        ASSERT_EQ(unzip.OpenStream(&stream), kResultOk);
        // A path open lets go of the stream.
        ASSERT_EQ(unzip.Open(path), kResultOk);
        ASSERT_EQ(unzip.OpenStream(&stream), kResultOk);
    }
    EXPECT_EQ(stream.writes, 0);
    EXPECT_EQ(stream.closes, 0);
    EXPECT_EQ(stream.Contents(), bytes);
}

} // namespace unzip_stream_tests
