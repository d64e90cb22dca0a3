#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "base/archive/Unzip.h"

#include "support/TempFolder.h"
#include "support/TestStreams.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <minizip/iowin32.h> // after zip.h: it relies on zlib's OF macro
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using test::CShortStream;
using test::CTempFolder;
using test::ListFolder;
using test::Pattern;

namespace {

using test::Bytes;
using test::PutLe16;
using test::PutLe32;

constexpr unsigned long kUtf8Flag = 0x0800;
// 05:06:08 and 2021-03-04 in MS-DOS form.
constexpr uint16_t kDosTime = 0x28C4;
constexpr uint16_t kDosDate = 0x5264;

uint32_t Crc(const Bytes& data)
{
    return static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
}

Bytes Deflate(const Bytes& data)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

Bytes Utf8(const wchar_t* text)
{
    int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return Bytes(bytes.begin(), bytes.end() - 1);
}

std::string Utf8Name(const wchar_t* text)
{
    Bytes bytes = Utf8(text);
    return std::string(bytes.begin(), bytes.end());
}

CString Cat(const CString& a, const wchar_t* b)
{
    CString result(a);
    result += b;
    return result;
}

Bytes StreamBytes(CMemoryStream& stream)
{
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

// Keeps nothing and counts what it is given.
class CSinkStream : public CStream
{
public:
    uint64_t written = 0;

    uint32_t GetSize() override { return 0; }
    uint32_t GetPosition() override { return 0; }
    bool IsEOF() override { return true; }
    bool Seek(int64_t, int, uint64_t*) override { return false; }
    uint32_t Read(void*, uint32_t) override { return 0; }
    uint32_t Write(const void*, uint32_t count) override
    {
        written += count;
        return count;
    }
    bool ReadByte(uint8_t*) override { return false; }
    bool WriteByte(uint8_t) override { return ++written, true; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override { return false; }
    bool Close() override { return true; }
};

// Archives written through minizip's own writer.
struct ZipEntry
{
    ZipEntry(std::string entryName, Bytes entryData, int entryMethod = Z_DEFLATED,
             const char* entryPassword = nullptr, unsigned long entryFlags = 0, Bytes entryExtra = {})
        : name(std::move(entryName)), data(std::move(entryData)), method(entryMethod),
          password(entryPassword), flags(entryFlags), extra(std::move(entryExtra))
    {}

    std::string name;
    Bytes data;
    int method = Z_DEFLATED;
    const char* password = nullptr;
    unsigned long flags = 0;
    // Central directory extra field.
    Bytes extra;
    // data is written this many times, so large entries need no large buffer.
    uint64_t repeat = 1;
    // Flag bit 3 (sizes and CRC after the data), whose encryption header
    // checks the high byte of the time instead of the CRC's.
    bool timeCheck = false;
};

void WriteZip(const CString& path, const std::vector<ZipEntry>& entries, const char* comment = nullptr)
{
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
    zipFile zip = zipOpen2_64(path.GetText(), APPEND_STATUS_CREATE, nullptr, &io);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2021;
        info.tmz_date.tm_mon = 2; // March
        info.tmz_date.tm_mday = 4;
        info.tmz_date.tm_hour = 5;
        info.tmz_date.tm_min = 6;
        info.tmz_date.tm_sec = 8;
        uLong crc = 0;
        for (uint64_t i = 0; i < entry.repeat; ++i)
            crc = crc32(crc, entry.data.data(), static_cast<uInt>(entry.data.size()));
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0,
                                          entry.extra.empty() ? nullptr : entry.extra.data(),
                                          static_cast<uInt>(entry.extra.size()), nullptr, entry.method,
                                          entry.method == 0 ? 0 : 9, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                          entry.password, entry.timeCheck ? uLong(kDosTime) << 16 : crc, 0,
                                          entry.flags | (entry.timeCheck ? 0x0008 : 0), 0),
                  ZIP_OK)
            << entry.name;
        for (uint64_t i = 0; i < entry.repeat && !entry.data.empty(); ++i)
            ASSERT_EQ(zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())),
                      ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, comment), ZIP_OK);
}

// Archives laid out byte by byte, for names, flags and fields that no writer
// would produce.
struct RawEntry
{
    RawEntry(std::string entryName, Bytes entryData, uint16_t entryMethod = 0, uint16_t entryFlags = 0,
             Bytes entryExtra = {})
        : name(std::move(entryName)), data(std::move(entryData)), method(entryMethod), flags(entryFlags),
          extra(std::move(entryExtra))
    {}

    std::string name;
    Bytes data;
    uint16_t method = 0;
    uint16_t flags = 0;
    // Central directory extra field.
    Bytes extra;
    uint16_t time = kDosTime;
    uint16_t date = kDosDate;
};

struct RawZip
{
    Bytes bytes;
    std::vector<size_t> local;
    std::vector<size_t> central;
    std::vector<size_t> data;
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
    // The same field of both headers of an entry.
    void SetBoth16(size_t entry, size_t localField, size_t centralField, uint16_t value)
    {
        Set16(local[entry] + localField, value);
        Set16(central[entry] + centralField, value);
    }
    void SetBoth32(size_t entry, size_t localField, size_t centralField, uint32_t value)
    {
        Set32(local[entry] + localField, value);
        Set32(central[entry] + centralField, value);
    }
};

// Field offsets in a local header, a central record and the end record.
constexpr size_t kLocalFlags = 6, kLocalMethod = 8, kLocalCrc = 14, kLocalPacked = 18, kLocalSize = 22,
                 kLocalNameLength = 26;
constexpr size_t kCentralFlags = 8, kCentralMethod = 10, kCentralCrc = 16, kCentralPacked = 20,
                 kCentralSize = 24, kCentralNameLength = 28, kCentralExtraLength = 30,
                 kCentralLocalOffset = 42;
constexpr size_t kEndDiskEntries = 8, kEndEntries = 10, kEndDirectorySize = 12, kEndDirectoryOffset = 16;

RawZip BuildZip(const std::vector<RawEntry>& entries)
{
    RawZip zip;
    Bytes& out = zip.bytes;
    std::vector<Bytes> packed;
    for (const RawEntry& entry : entries) {
        packed.push_back(entry.method == Z_DEFLATED ? Deflate(entry.data) : entry.data);
        const Bytes& body = packed.back();
        zip.local.push_back(out.size());
        PutLe32(out, 0x04034b50);
        PutLe16(out, 20);
        PutLe16(out, entry.flags);
        PutLe16(out, entry.method);
        PutLe16(out, entry.time);
        PutLe16(out, entry.date);
        PutLe32(out, Crc(entry.data));
        PutLe32(out, static_cast<uint32_t>(body.size()));
        PutLe32(out, static_cast<uint32_t>(entry.data.size()));
        PutLe16(out, static_cast<uint32_t>(entry.name.size()));
        PutLe16(out, 0);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        zip.data.push_back(out.size());
        out.insert(out.end(), body.begin(), body.end());
    }
    const size_t directory = out.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const RawEntry& entry = entries[i];
        zip.central.push_back(out.size());
        PutLe32(out, 0x02014b50);
        PutLe16(out, 20);
        PutLe16(out, 20);
        PutLe16(out, entry.flags);
        PutLe16(out, entry.method);
        PutLe16(out, entry.time);
        PutLe16(out, entry.date);
        PutLe32(out, Crc(entry.data));
        PutLe32(out, static_cast<uint32_t>(packed[i].size()));
        PutLe32(out, static_cast<uint32_t>(entry.data.size()));
        PutLe16(out, static_cast<uint32_t>(entry.name.size()));
        PutLe16(out, static_cast<uint32_t>(entry.extra.size()));
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe16(out, 0);
        PutLe32(out, 0);
        PutLe32(out, static_cast<uint32_t>(zip.local[i]));
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), entry.extra.begin(), entry.extra.end());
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

// An Info-ZIP Unicode Path block: version, CRC of the header's name, name.
Bytes UnicodePathBlock(uint8_t version, const Bytes& utf8, uint32_t nameCrc = 0)
{
    Bytes block;
    PutLe16(block, 0x7075);
    PutLe16(block, static_cast<uint32_t>(5 + utf8.size()));
    block.push_back(version);
    PutLe32(block, nameCrc);
    block.insert(block.end(), utf8.begin(), utf8.end());
    return block;
}

std::vector<CString> ListNames(CUnzip& unzip)
{
    std::vector<CString> names;
    for (int i = 0; i < 100; ++i) {
        CString name;
        if (unzip.GetCurrentEntryInfo(&name, nullptr, nullptr) != kResultOk)
            break;
        names.push_back(name);
        if (unzip.GoToNextEntry() != kResultOk)
            break;
    }
    return names;
}

std::string ToUtf8(const CString& text)
{
    Bytes bytes = Utf8(text);
    return std::string(bytes.begin(), bytes.end());
}

// ---------------------------------------------------------------- listing

TEST(Unzip, ListsNamesTimesAndEncryption)
{
    CTempFolder temp;
    const CString path = temp / L"list.zip";
    WriteZip(path, {
                       {"plain.txt", Pattern(100), 0},
                       {"folder/deflated.bin", Pattern(5000)},
                       {Utf8Name(L"\u56fe\u7247/\u00e9.png"), Pattern(10), Z_DEFLATED, nullptr, kUtf8Flag},
                       {"caf\xE9.txt", Pattern(10)},
                       {"secret.txt", Pattern(40), Z_DEFLATED, "pw"},
                   });
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    EXPECT_EQ(unzip.GetEntryCount(), 5);

    // Names without the UTF-8 flag are ANSI; the test prefix runs code page 1252.
    wchar_t ansiName[16] = {};
    ::MultiByteToWideChar(CP_ACP, 0, "caf\xE9.txt", -1, ansiName, 16);
    if (::GetACP() == 1252) {
        EXPECT_STREQ(ansiName, L"caf\u00e9.txt");
    }

    const wchar_t* expected[] = {L"plain.txt", L"folder/deflated.bin", L"\u56fe\u7247/\u00e9.png", ansiName,
                                 L"secret.txt"};
    for (int i = 0; i < 5; ++i) {
        CString name;
        FILETIME time{};
        bool encrypted = true;
        ASSERT_EQ(unzip.GetCurrentEntryInfo(&name, &time, &encrypted), kResultOk) << i;
        EXPECT_STREQ(name, expected[i]);
        EXPECT_EQ(encrypted, i == 4) << i;
        // Stored as local time; reported in UTC.
        FILETIME local;
        SYSTEMTIME clock;
        ASSERT_TRUE(::FileTimeToLocalFileTime(&time, &local));
        ASSERT_TRUE(::FileTimeToSystemTime(&local, &clock));
        EXPECT_EQ(clock.wYear, 2021);
        EXPECT_EQ(clock.wMonth, 3);
        EXPECT_EQ(clock.wDay, 4);
        EXPECT_EQ(clock.wHour, 5);
        EXPECT_EQ(clock.wMinute, 6);
        EXPECT_EQ(clock.wSecond, 8);
        EXPECT_EQ(unzip.GoToNextEntry(), i < 4 ? kResultOk : kResultUnavailable) << i;
    }
    // Past the last entry nothing is current any more.
    EXPECT_EQ(unzip.GoToNextEntry(), kResultUnavailable);
    EXPECT_EQ(unzip.GetCurrentEntryInfo(nullptr, nullptr, nullptr), kResultUnavailable);
    EXPECT_EQ(unzip.Close(), kResultOk);
    EXPECT_EQ(unzip.GetEntryCount(), kResultFail);
}

TEST(Unzip, NamesComeFromTheUnicodePathBlockWithoutTheUtf8Flag)
{
    const Bytes unicode = Utf8(L"\u4e2d\u6587/\u00e9t\u00e9.png");
    const Bytes invalidUtf8 = {'a', 0xC3, 0x28, 0xFF, 'b'};
    Bytes runsPast = UnicodePathBlock(1, unicode);
    runsPast[2] = static_cast<uint8_t>(runsPast.size()); // claims more than the field holds
    Bytes other;
    PutLe16(other, 0x5455); // extended timestamp, skipped over
    PutLe16(other, 5);
    other.insert(other.end(), {1, 2, 3, 4, 5});
    Bytes afterOther = other;
    const Bytes block = UnicodePathBlock(1, unicode);
    afterOther.insert(afterOther.end(), block.begin(), block.end());
    Bytes shortBlock;
    PutLe16(shortBlock, 0x7075);
    PutLe16(shortBlock, 5);
    shortBlock.insert(shortBlock.end(), {1, 0, 0, 0, 0});
    Bytes cutHeader = {0x75, 0x70, 0x10};

    struct Case
    {
        const char* what;
        Bytes extra;
        uint16_t flags;
        const wchar_t* expected;
    } cases[] = {
        {"version 1 block", UnicodePathBlock(1, unicode), 0, L"\u4e2d\u6587/\u00e9t\u00e9.png"},
        {"after another block", afterOther, 0, L"\u4e2d\u6587/\u00e9t\u00e9.png"},
        {"UTF-8 flag wins", UnicodePathBlock(1, unicode), kUtf8Flag, L"raw.png"},
        {"version 2 is not known", UnicodePathBlock(2, unicode), 0, L"raw.png"},
        {"no name after the CRC", shortBlock, 0, L"raw.png"},
        {"block longer than the field", runsPast, 0, L"raw.png"},
        {"field too short for a block header", cutHeader, 0, L"raw.png"},
        {"invalid UTF-8", UnicodePathBlock(1, invalidUtf8), 0, L"a\ufffd(\ufffdb"},
    };
    CTempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawZip zip = BuildZip({{"raw.png", Pattern(10), 0, c.flags, c.extra}});
        const CString path = temp / L"unicode.zip";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, zip.bytes));
        CUnzip unzip;
        ASSERT_EQ(unzip.Open(path), kResultOk);
        CString name;
        ASSERT_EQ(unzip.GetCurrentEntryInfo(&name, nullptr, nullptr), kResultOk);
        EXPECT_STREQ(name, c.expected);
        CMemoryStream out;
        EXPECT_EQ(unzip.ExtractFile(c.expected, nullptr, &out), kResultOk);
        EXPECT_EQ(StreamBytes(out), Pattern(10));
    }
}

TEST(Unzip, InvalidUtf8AndEmbeddedZeroInNamesAreSafe)
{
    CTempFolder temp;
    const CString path = temp / L"odd.zip";
    RawZip zip = BuildZip({
        {std::string("\xC0\xAF\xE2\x82", 4), Pattern(4), 0, kUtf8Flag},
        {std::string("a.txt\0../../x", 13), Pattern(4), 0, kUtf8Flag},
    });
    ASSERT_TRUE(CTempFolder::WriteBytes(path, zip.bytes));
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    std::vector<CString> names = ListNames(unzip);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_GT(names[0].GetLength(), 0u);
    for (size_t i = 0; i < names[0].GetLength(); ++i)
        EXPECT_EQ(names[0][i], 0xFFFD) << i;
    // A C-string reader of the archive sees the name end at the zero byte.
    EXPECT_STREQ(names[1], L"a.txt");
}

TEST(Unzip, ZeroDosTimeStaysZero)
{
    CTempFolder temp;
    const CString path = temp / L"time.zip";
    RawEntry entry{"a.txt", Pattern(3)};
    entry.time = 0;
    entry.date = 0;
    ASSERT_TRUE(CTempFolder::WriteBytes(path, BuildZip({entry}).bytes));
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    FILETIME time{1, 1};
    ASSERT_EQ(unzip.GetCurrentEntryInfo(nullptr, &time, nullptr), kResultOk);
    EXPECT_EQ(time.dwLowDateTime, 0u);
    EXPECT_EQ(time.dwHighDateTime, 0u);
}

TEST(Unzip, LongNamesAreCutForReportingAndFoundWhole)
{
    CTempFolder temp;
    const CString path = temp / L"long.zip";
    const std::string longName(300, 'n');
    // 259 letters, then a character outside the BMP: its pair would straddle
    // the cut.
    const std::string pairName = std::string(259, 'p') + Utf8Name(L"\U0001F600") + "tail";
    WriteZip(path, {{longName, Pattern(7)}, {pairName, Pattern(8), Z_DEFLATED, nullptr, kUtf8Flag}});
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    CString name;
    ASSERT_EQ(unzip.GetCurrentEntryInfo(&name, nullptr, nullptr), kResultOk);
    EXPECT_EQ(name.GetLength(), 260u);
    EXPECT_EQ(std::wstring(name.GetText()), std::wstring(260, L'n'));
    ASSERT_EQ(unzip.GoToNextEntry(), kResultOk);
    ASSERT_EQ(unzip.GetCurrentEntryInfo(&name, nullptr, nullptr), kResultOk);
    EXPECT_EQ(std::wstring(name.GetText()), std::wstring(259, L'p'));

    CMemoryStream out;
    EXPECT_EQ(unzip.ExtractFile(std::wstring(300, L'N').c_str(), nullptr, &out), kResultOk);
    EXPECT_EQ(StreamBytes(out), Pattern(7));
    // A prefix of a longer name is another name.
    CMemoryStream none;
    EXPECT_EQ(unzip.ExtractFile(std::wstring(256, L'n').c_str(), nullptr, &none), kResultNotFound);
    EXPECT_EQ(unzip.ExtractFile(std::wstring(260, L'n').c_str(), nullptr, &none), kResultNotFound);
    EXPECT_EQ(none.GetSize(), 0u);
}

// ---------------------------------------------------------------- extraction

TEST(Unzip, StoredAndDeflatedEntriesRoundTrip)
{
    CTempFolder temp;
    const CString path = temp / L"\u56fe\u7247 round.zip"; // a name only UTF-16 can open
    const Bytes big = Pattern(100000, 7);
    WriteZip(path, {
                       {"stored.bin", big, 0},
                       {"Folder/Deflated.bin", big},
                       {"empty.txt", {}, 0},
                       {"dir/", {}, 0},
                   });
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    for (const Bytes& expected : {big, big, Bytes(), Bytes()}) {
        CMemoryStream out;
        EXPECT_EQ(unzip.ExtractCurrent(L"ignored for plain entries", &out), kResultOk);
        EXPECT_EQ(StreamBytes(out), expected);
        unzip.GoToNextEntry();
    }

    // Found by name in other letter case, from wherever the walk stands.
    CMemoryStream found;
    EXPECT_EQ(unzip.ExtractFile(L"folder/DEFLATED.BIN", nullptr, &found), kResultOk);
    EXPECT_EQ(StreamBytes(found), big);
    CString name;
    ASSERT_EQ(unzip.GetCurrentEntryInfo(&name, nullptr, nullptr), kResultOk);
    EXPECT_STREQ(name, L"Folder/Deflated.bin");

    // A failed search puts the previous entry back.
    ASSERT_EQ(unzip.GoToNextEntry(), kResultOk);
    CMemoryStream missing;
    EXPECT_EQ(unzip.ExtractFile(L"missing.bin", nullptr, &missing), kResultNotFound);
    ASSERT_EQ(unzip.GetCurrentEntryInfo(&name, nullptr, nullptr), kResultOk);
    EXPECT_STREQ(name, L"empty.txt");
    EXPECT_EQ(unzip.ExtractFile(L"", nullptr, &missing), kResultFail);
    EXPECT_EQ(unzip.ExtractFile(nullptr, nullptr, &missing), kResultFail);
    EXPECT_EQ(unzip.ExtractCurrent(nullptr, nullptr), kResultFail);
    EXPECT_EQ(missing.GetSize(), 0u);

    // Written at the stream's position, after what is there.
    CMemoryStream appended;
    ASSERT_EQ(appended.Write("head", 4), 4u);
    ASSERT_EQ(unzip.ExtractFile(L"stored.bin", nullptr, &appended), kResultOk);
    ASSERT_EQ(appended.GetSize(), 4 + big.size());
    EXPECT_EQ(memcmp(static_cast<const uint8_t*>(appended.GetBuffer()) + 4, big.data(), big.size()), 0);

    // A stream that fills up.
    CShortStream full(1000);
    EXPECT_EQ(unzip.ExtractFile(L"stored.bin", nullptr, &full), kResultUnavailable);
}

TEST(Unzip, WithoutAnArchiveEverythingFails)
{
    CUnzip unzip;
    CMemoryStream out;
    CTempFolder temp;
    EXPECT_EQ(unzip.Open(nullptr), kResultFail);
    EXPECT_EQ(unzip.Open(L""), kResultFail);
    EXPECT_EQ(unzip.GetEntryCount(), kResultFail);
    EXPECT_EQ(unzip.GetCurrentEntryInfo(nullptr, nullptr, nullptr), kResultFail);
    EXPECT_EQ(unzip.GoToNextEntry(), kResultFail);
    EXPECT_EQ(unzip.ExtractFile(L"a", nullptr, &out), kResultFail);
    EXPECT_EQ(unzip.ExtractCurrent(nullptr, &out), kResultFail);
    EXPECT_EQ(unzip.ExtractCurrentWithPassword(&out, nullptr), kResultFail);
    EXPECT_EQ(unzip.ExtractCurrentTo(temp.Path(), nullptr), kResultFail);
    EXPECT_EQ(unzip.ExtractAllTo(temp.Path(), nullptr), kResultFail);
    EXPECT_EQ(unzip.Close(), kResultOk);

    EXPECT_EQ(unzip.Open(temp / L"missing.zip"), kResultCannotOpen);
    const CString text = temp / L"text.zip";
    ASSERT_TRUE(CTempFolder::WriteBytes(text, CTempFolder::Bytes("not an archive at all")));
    EXPECT_EQ(unzip.Open(text), kResultCannotOpen);
    EXPECT_FALSE(unzip.IsOpen());
}

TEST(Unzip, EncryptedEntriesNeedTheirPassword)
{
    CTempFolder temp;
    const CString path = temp / L"secret.zip";
    const Bytes data = Pattern(20000, 3);
    ZipEntry timeChecked{"time.bin", data, Z_DEFLATED, "s3cret"};
    timeChecked.timeCheck = true;
    WriteZip(path, {{"stored.bin", data, 0, "s3cret"},
                    {"deflated.bin", data, Z_DEFLATED, "s3cret"},
                    timeChecked,
                    {"p\xE4ss.bin", data, Z_DEFLATED, "p\xE4ss"}});
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    for (const wchar_t* name : {L"stored.bin", L"deflated.bin", L"time.bin"}) {
        SCOPED_TRACE(ToUtf8(name));
        CMemoryStream untouched;
        EXPECT_EQ(unzip.ExtractFile(name, L"", &untouched), kResultFail);
        EXPECT_EQ(unzip.ExtractFile(name, nullptr, &untouched), kResultFail);
        EXPECT_EQ(unzip.ExtractCurrentWithPassword(&untouched, nullptr), kResultFail);
        EXPECT_EQ(untouched.GetSize(), 0u);

        // Most wrong passwords fail at the check byte, the rest at the data or
        // its CRC; none may pass.
        for (int i = 0; i < 600; ++i) {
            wchar_t wrong[32];
            swprintf(wrong, 32, L"wrong%d", i);
            CSinkStream sink;
            EXPECT_EQ(unzip.ExtractFile(name, wrong, &sink), kResultPassword) << i;
        }
        CMemoryStream out;
        EXPECT_EQ(unzip.ExtractFile(name, L"s3cret", &out), kResultOk);
        EXPECT_EQ(StreamBytes(out), data);
        CMemoryStream ansi;
        EXPECT_EQ(unzip.ExtractCurrentWithPassword(&ansi, "s3cret"), kResultOk);
        EXPECT_EQ(StreamBytes(ansi), data);
    }
    // Passwords reach the cipher in the ANSI code page.
    if (::GetACP() == 1252) {
        CMemoryStream out;
        EXPECT_EQ(unzip.ExtractFile(L"p\u00e4ss.bin", L"p\u00e4ss", &out), kResultOk);
        EXPECT_EQ(StreamBytes(out), data);
    }
}

TEST(Unzip, CorruptedEntryDataIsACrcError)
{
    CTempFolder temp;
    const CString path = temp / L"crc.zip";
    RawZip zip = BuildZip({{"stored.bin", Pattern(3000), 0}});
    zip.bytes[zip.data[0] + 1500] ^= 0x01;
    ASSERT_TRUE(CTempFolder::WriteBytes(path, zip.bytes));
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    CMemoryStream out;
    EXPECT_EQ(unzip.ExtractCurrent(nullptr, &out), kResultTransferFailed);
    // Written before the end showed the damage: the caller discards it.
    EXPECT_EQ(out.GetSize(), 3000u);

    // A flipped byte in deflate data fails as bad data, as data that ends
    // early or by its CRC. The last bytes are left out: the end-of-block code
    // there may only follow the last byte of output.
    const RawZip deflated = BuildZip({{"deflated.bin", Pattern(3000), Z_DEFLATED}});
    const size_t packed = deflated.central[0] - deflated.data[0];
    ASSERT_GT(packed, 8u);
    for (size_t offset = 0; offset + 2 < packed; ++offset) {
        RawZip copy = deflated;
        copy.bytes[copy.data[0] + offset] ^= 0x10;
        unzip.Close();
        ASSERT_TRUE(CTempFolder::WriteBytes(path, copy.bytes));
        ASSERT_EQ(unzip.Open(path), kResultOk);
        CSinkStream sink;
        EXPECT_EQ(unzip.ExtractCurrent(nullptr, &sink), kResultTransferFailed) << offset;
    }
}

TEST(Unzip, HostileArchivesFailCleanly)
{
    const std::vector<RawEntry> entries = {{"a.txt", Pattern(300), 0}, {"b.bin", Pattern(5000), Z_DEFLATED}};
    const RawZip good = BuildZip(entries);
    const uint32_t size = static_cast<uint32_t>(good.bytes.size());
    CTempFolder temp;
    const CString path = temp / L"hostile.zip";

    // Cut before its end record an archive does not open. Cut inside it,
    // minizip reads the missing fields as whatever its variables held (its
    // byte reader takes the end of the file for success), so it may open;
    // whatever it then extracts must still be the real data.
    for (uint32_t length = 0; length < size; ++length) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(CTempFolder::WriteBytes(path, Bytes(good.bytes.begin(), good.bytes.begin() + length)));
        CUnzip unzip;
        const int opened = unzip.Open(path);
        if (length < good.end + 4) {
            EXPECT_EQ(opened, kResultCannotOpen);
            continue;
        }
        if (opened != kResultOk)
            continue;
        for (int i = 0; i < 10; ++i) {
            CString name;
            CMemoryStream out;
            if (unzip.GetCurrentEntryInfo(&name, nullptr, nullptr) == kResultOk &&
                unzip.ExtractCurrent(nullptr, &out) == kResultOk) {
                EXPECT_EQ(StreamBytes(out), name == L"a.txt" ? entries[0].data : entries[1].data);
            }
            if (unzip.GoToNextEntry() != kResultOk)
                break;
        }
    }

    struct Case
    {
        const char* what;
        std::function<void(RawZip&)> change;
        // kResultCannotOpen from Open, otherwise what ExtractAllTo gives.
        int expected;
    } cases[] = {
        {"directory offset outside the file",
         [&](RawZip& z) { z.Set32(z.end + kEndDirectoryOffset, size * 4); }, kResultCannotOpen},
        {"directory offset near 4 GiB", [](RawZip& z) { z.Set32(z.end + kEndDirectoryOffset, 0xFFFFFFF0u); },
         kResultCannotOpen},
        {"directory size larger than the file",
         [&](RawZip& z) { z.Set32(z.end + kEndDirectorySize, size * 2); }, kResultCannotOpen},
        {"entries on this disk differ from the total", [](RawZip& z) { z.Set16(z.end + kEndDiskEntries, 1); },
         kResultCannotOpen},
        {"directory offset into the entry data", [](RawZip& z) { z.Set32(z.end + kEndDirectoryOffset, 10); },
         kResultUnavailable},
        {"more entries declared than present",
         [](RawZip& z) {
             z.Set16(z.end + kEndDiskEntries, 7);
             z.Set16(z.end + kEndEntries, 7);
         },
         kResultUnavailable},
        {"name length running past the file",
         [](RawZip& z) { z.Set16(z.central[1] + kCentralNameLength, 0xFFFF); }, kResultUnavailable},
        {"extra length running past the file",
         [](RawZip& z) { z.Set16(z.central[1] + kCentralExtraLength, 0xFFFF); }, kResultUnavailable},
        {"local header offset outside the file",
         [&](RawZip& z) { z.Set32(z.central[1] + kCentralLocalOffset, size + 100); }, kResultUnavailable},
        {"local header offset near 4 GiB",
         [](RawZip& z) { z.Set32(z.central[0] + kCentralLocalOffset, 0xFFFFFFF0u); }, kResultUnavailable},
        {"local header offset onto the other entry",
         [&](RawZip& z) { z.Set32(z.central[1] + kCentralLocalOffset, static_cast<uint32_t>(z.local[0])); },
         kResultUnavailable},
        {"local compressed size differs", [](RawZip& z) { z.Set32(z.local[1] + kLocalPacked, 10); },
         kResultUnavailable},
        {"local name length differs", [](RawZip& z) { z.Set16(z.local[1] + kLocalNameLength, 2); },
         kResultUnavailable},
        {"local CRC differs", [](RawZip& z) { z.Set32(z.local[0] + kLocalCrc, 1234); }, kResultUnavailable},
        {"compressed size larger than the file",
         [](RawZip& z) { z.SetBoth32(0, kLocalPacked, kCentralPacked, 0x7FFFFFF0u); }, kResultTransferFailed},
        {"deflated size larger than the file",
         [](RawZip& z) { z.SetBoth32(1, kLocalPacked, kCentralPacked, 0x7FFFFFF0u); }, kResultTransferFailed},
        {"stored size smaller than declared",
         [](RawZip& z) { z.SetBoth32(0, kLocalPacked, kCentralPacked, 100); }, kResultTransferFailed},
        {"deflated data cut short", [](RawZip& z) { z.SetBoth32(1, kLocalPacked, kCentralPacked, 20); },
         kResultTransferFailed},
        {"uncompressed size smaller than the data",
         [](RawZip& z) { z.SetBoth32(0, kLocalSize, kCentralSize, 100); }, kResultTransferFailed},
        {"uncompressed size larger than the data",
         [](RawZip& z) { z.SetBoth32(0, kLocalSize, kCentralSize, 400); }, kResultTransferFailed},
        {"deflated size larger than what inflates",
         [](RawZip& z) { z.SetBoth32(1, kLocalSize, kCentralSize, 9000); }, kResultTransferFailed},
        {"deflated size near 4 GiB", [](RawZip& z) { z.SetBoth32(1, kLocalSize, kCentralSize, 0xFFFFFFF0u); },
         kResultTransferFailed},
        {"CRC differs in both headers", [](RawZip& z) { z.SetBoth32(1, kLocalCrc, kCentralCrc, 99); },
         kResultTransferFailed},
        {"garbage deflate data",
         [](RawZip& z) { std::fill(z.bytes.begin() + z.data[1], z.bytes.begin() + z.central[0], 0xFF); },
         kResultTransferFailed},
        {"bzip2 method", [](RawZip& z) { z.SetBoth16(0, kLocalMethod, kCentralMethod, 12); },
         kResultUnavailable},
        {"unknown method", [](RawZip& z) { z.SetBoth16(1, kLocalMethod, kCentralMethod, 99); },
         kResultUnavailable},
        {"deflated entry marked stored", [](RawZip& z) { z.SetBoth16(1, kLocalMethod, kCentralMethod, 0); },
         kResultTransferFailed},
        {"plain entry marked encrypted", [](RawZip& z) { z.SetBoth16(0, kLocalFlags, kCentralFlags, 1); },
         kResultPassword},
        {"encrypted entry shorter than its header",
         [](RawZip& z) {
             z.SetBoth16(0, kLocalFlags, kCentralFlags, 1);
             z.SetBoth32(0, kLocalPacked, kCentralPacked, 4);
         },
         kResultTransferFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawZip zip = good;
        c.change(zip);
        ASSERT_TRUE(CTempFolder::WriteBytes(path, zip.bytes));
        CUnzip unzip;
        const int opened = unzip.Open(path);
        if (c.expected == kResultCannotOpen) {
            EXPECT_EQ(opened, kResultCannotOpen);
            continue;
        }
        ASSERT_EQ(opened, kResultOk);
        // Walking and extracting each entry one by one gives codes, never a crash.
        for (int i = 0; i < 10; ++i) {
            CMemoryStream out;
            unzip.GetCurrentEntryInfo(nullptr, nullptr, nullptr);
            unzip.ExtractCurrent(L"pw", &out);
            if (unzip.GoToNextEntry() != kResultOk)
                break;
        }
        const CString folder = temp / L"out\\";
        EXPECT_EQ(unzip.ExtractAllTo(folder, L"pw"), c.expected);
        unzip.Close();
        // Nothing but the archive and the output folder, and in it no file
        // that failed.
        std::vector<std::wstring> items = ListFolder(temp.Path());
        items.erase(std::remove(items.begin(), items.end(), L"out"), items.end());
        EXPECT_EQ(items, std::vector<std::wstring>{L"hostile.zip"});
        std::vector<std::wstring> written = ListFolder(folder);
        EXPECT_LE(written.size(), 1u);
        for (const std::wstring& name : written) {
            EXPECT_EQ(name, L"a.txt");
            EXPECT_EQ(CTempFolder::ReadBytes(Cat(folder, name.c_str())), Pattern(300));
            ::DeleteFileW(Cat(folder, name.c_str()));
        }
        ::RemoveDirectoryW(folder);
    }
}

// ---------------------------------------------------------------- folders

TEST(Unzip, EntryNamesThatCouldLeaveTheFolderAreUnsafe)
{
    const wchar_t* unsafe[] = {
        L"",
        L"/",
        L"\\",
        L"..",
        L".",
        L"../a",
        L"..\\a",
        L"a/../b",
        L"a/..",
        L"a/./b",
        L"./a",
        L"/abs",
        L"\\abs",
        L"\\\\server\\share\\a",
        L"//server/share/a",
        L"\\\\?\\C:\\a",
        L"\\\\.\\pipe\\a",
        L"C:a",
        L"C:\\a",
        L"c:/a",
        L"a:b",
        L"a.txt:stream",
        L"a.txt::$DATA",
        L"a//b",
        L"a\\\\b",
        L"a/\\b",
        L"a//",
        L"a./b",
        L"a /b",
        L"dir/a.",
        L"dir/a ",
        L"...",
        L"a\x01"
        L"b",
        L"a\tb",
        L"a<b",
        L"a>b",
        L"a|b",
        L"a?b",
        L"a*b",
        L"a\"b",
        L"CON",
        L"con",
        L"con.txt",
        L"Con.tar.gz",
        L"dir/NUL.png",
        L"aux",
        L"PRN",
        L"COM1",
        L"com9.log",
        L"COM0",
        L"dir/lpt0.txt",
        L"LPT1",
        L"lpt9.txt",
        L"COM\u00b9.txt",
        L"LPT\u00b3",
        L"CONIN$",
        L"conout$.txt",
        L"NUL .txt",
        L"dir/con/x.txt",
    };
    for (const wchar_t* name : unsafe)
        EXPECT_FALSE(CUnzip::IsSafeEntryName(name)) << ToUtf8(name);
    EXPECT_FALSE(CUnzip::IsSafeEntryName(nullptr));

    const wchar_t* safe[] = {
        L"a.txt",   L"dir/sub/b.txt", L"dir\\c.txt", L"dir/",      L"dir\\",       L"\u4e2d\u6587/\u56fe.png",
        L".hidden", L"a..b",          L"..a",        L"a...b.txt", L"CONSOLE.txt", L"COM10",
        L"COM00",   L"LPT",           L"nul_file",   L"xcon",      L"a b/c d.txt", L"\u00e9t\u00e9.png",
    };
    for (const wchar_t* name : safe)
        EXPECT_TRUE(CUnzip::IsSafeEntryName(name)) << ToUtf8(name);
}

TEST(Unzip, ExtractAllToWritesTheTree)
{
    CTempFolder temp;
    const CString path = temp / L"tree.zip";
    const Bytes big = Pattern(70000, 5);
    WriteZip(path, {
                       {"dir/", {}, 0},
                       {"dir/sub/a.txt", Pattern(10), 0},
                       {"b.bin", big},
                       {"x\\y.txt", Pattern(20)},
                       {Utf8Name(L"\u56fe\u7247/\u00e9.png"), Pattern(30), Z_DEFLATED, nullptr, kUtf8Flag},
                       {"secret/s.bin", big, Z_DEFLATED, "pw"},
                       {"empty/", {}, 0},
                   });
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    const CString out = temp / L"out\\new";
    // Encrypted entries need the password before anything is written.
    EXPECT_EQ(unzip.ExtractAllTo(out, nullptr), kResultFail);
    EXPECT_EQ(::GetFileAttributesW(temp / L"out"), INVALID_FILE_ATTRIBUTES);

    ASSERT_EQ(unzip.ExtractAllTo(out, L"pw"), kResultOk);
    const CString root = temp / L"out\\new\\";
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(root, L"dir\\sub\\a.txt")), Pattern(10));
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(root, L"b.bin")), big);
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(root, L"x\\y.txt")), Pattern(20));
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(root, L"\u56fe\u7247\\\u00e9.png")), Pattern(30));
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(root, L"secret\\s.bin")), big);
    EXPECT_NE(::GetFileAttributesW(Cat(root, L"empty")) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(ListFolder(root),
              (std::vector<std::wstring>{L"b.bin", L"dir", L"empty", L"secret", L"x", L"\u56fe\u7247"}));
    // The first entry is current again.
    CString name;
    ASSERT_EQ(unzip.GetCurrentEntryInfo(&name, nullptr, nullptr), kResultOk);
    EXPECT_STREQ(name, L"dir/");

    // One entry on its own, replacing what is there.
    ASSERT_TRUE(CTempFolder::WriteBytes(Cat(root, L"b.bin"), CTempFolder::Bytes("old")));
    ASSERT_EQ(unzip.GoToNextEntry(), kResultOk);
    ASSERT_EQ(unzip.GoToNextEntry(), kResultOk);
    EXPECT_EQ(unzip.ExtractCurrentTo(root, nullptr), kResultOk);
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(root, L"b.bin")), big);

    // An archive without entries makes the folder and nothing else. minizip
    // takes an end record at offset 0 for none found, so the entry-less
    // archive here sits behind a stub, as in a self-extracting archive.
    const CString emptyZip = temp / L"empty.zip";
    ASSERT_TRUE(CTempFolder::WriteBytes(emptyZip, BuildZip({}).bytes));
    EXPECT_EQ(unzip.Open(emptyZip), kResultCannotOpen);
    Bytes stubbed = CTempFolder::Bytes("MZ stub before the archive");
    const Bytes empty = BuildZip({}).bytes;
    stubbed.insert(stubbed.end(), empty.begin(), empty.end());
    ASSERT_TRUE(CTempFolder::WriteBytes(emptyZip, stubbed));
    ASSERT_EQ(unzip.Open(emptyZip), kResultOk);
    EXPECT_EQ(unzip.GetEntryCount(), 0);
    EXPECT_EQ(unzip.GetCurrentEntryInfo(nullptr, nullptr, nullptr), kResultUnavailable);
    EXPECT_EQ(unzip.ExtractAllTo(temp / L"nothing", nullptr), kResultOk);
    EXPECT_TRUE(ListFolder(temp / L"nothing\\").empty());
    EXPECT_NE(::GetFileAttributesW(temp / L"nothing"), INVALID_FILE_ATTRIBUTES);
}

TEST(Unzip, UnsafeNamesStopTheExtractionBeforeAnythingIsWritten)
{
    CTempFolder temp;
    const CString tempPath = temp.Path();
    // Absolute names aimed at the test's own folder, so a fault would show
    // there and nowhere else.
    const std::string escape = ToUtf8(tempPath) + "escape.txt";
    std::string rootRelative = escape.substr(2); // without the drive
    std::string forward = escape;
    std::replace(forward.begin(), forward.end(), '\\', '/');
    const std::string names[] = {
        "../escape.txt",
        "..\\escape.txt",
        "a/../../escape.txt",
        "sub/..\\..\\escape.txt",
        escape,
        forward,
        rootRelative,
        "\\\\?\\" + escape,
        "\\\\localhost\\" + escape.substr(0, 1) + "$" + escape.substr(2),
        "escape.txt:stream",
        "CON",
        "sub/aux.txt",
        "escape.txt.",
        "sub /escape.txt",
        "a//escape.txt",
        "..",
        Utf8Name(L"..\uff0fescape.txt") + "/..",
        "/",
    };
    const CString path = temp / L"unsafe.zip";
    for (const std::string& unsafe : names) {
        SCOPED_TRACE(unsafe);
        WriteZip(path, {{"first.txt", Pattern(10)},
                        {unsafe, Pattern(10), Z_DEFLATED, nullptr, kUtf8Flag},
                        {"last.txt", Pattern(10)}});
        CUnzip unzip;
        ASSERT_EQ(unzip.Open(path), kResultOk);
        EXPECT_EQ(unzip.ExtractAllTo(temp / L"out", nullptr), kResultUnsafeName);
        ASSERT_EQ(unzip.GoToNextEntry(), kResultOk);
        EXPECT_EQ(unzip.ExtractCurrentTo(temp / L"out", nullptr), kResultUnsafeName);
        unzip.Close();
        EXPECT_EQ(ListFolder(tempPath), std::vector<std::wstring>{L"unsafe.zip"});
    }

    // The name that counts is the decoded one: here the Unicode Path block's.
    RawZip zip = BuildZip({{"safe.txt", Pattern(10), 0, 0, UnicodePathBlock(1, Utf8(L"../escape.txt"))}});
    ASSERT_TRUE(CTempFolder::WriteBytes(path, zip.bytes));
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    EXPECT_EQ(unzip.ExtractAllTo(temp / L"out", nullptr), kResultUnsafeName);
    EXPECT_EQ(ListFolder(tempPath), std::vector<std::wstring>{L"unsafe.zip"});
}

TEST(Unzip, FailedExtractionsLeaveNoFileBehind)
{
    CTempFolder temp;
    const CString path = temp / L"fail.zip";
    RawZip zip = BuildZip({{"good.txt", Pattern(50), 0}, {"bad.bin", Pattern(3000), 0}});
    zip.bytes[zip.data[1] + 10] ^= 0x40;
    ASSERT_TRUE(CTempFolder::WriteBytes(path, zip.bytes));
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(path), kResultOk);
    const CString out = temp / L"out\\";
    EXPECT_EQ(unzip.ExtractAllTo(out, nullptr), kResultTransferFailed);
    EXPECT_EQ(ListFolder(out), std::vector<std::wstring>{L"good.txt"});
    ASSERT_EQ(unzip.GoToNextEntry(), kResultOk);
    EXPECT_EQ(unzip.ExtractCurrentTo(out, nullptr), kResultTransferFailed);
    EXPECT_EQ(ListFolder(out), std::vector<std::wstring>{L"good.txt"});

    const CString secret = temp / L"secret.zip";
    WriteZip(secret, {{"s.bin", Pattern(5000), Z_DEFLATED, "right"}});
    ASSERT_EQ(unzip.Open(secret), kResultOk);
    EXPECT_EQ(unzip.ExtractAllTo(out, L"wrong"), kResultPassword);
    EXPECT_EQ(unzip.ExtractCurrentTo(out, L""), kResultFail);
    EXPECT_EQ(ListFolder(out), std::vector<std::wstring>{L"good.txt"});

    // A name taken by a file cannot become a folder.
    const CString clash = temp / L"clash.zip";
    WriteZip(clash, {{"good.txt/inner.txt", Pattern(5)}});
    ASSERT_EQ(unzip.Open(clash), kResultOk);
    EXPECT_EQ(unzip.ExtractAllTo(out, nullptr), kResultCannotOpen);
    EXPECT_EQ(CTempFolder::ReadBytes(Cat(out, L"good.txt")), Pattern(50));
}

// The entry is written beside the file it replaces and moved over it only
// once it has passed every check, so a damaged archive cannot destroy it.
TEST(Unzip, AFailedEntryLeavesTheFileItWouldReplaceIntact)
{
    CTempFolder temp;
    RawZip damaged = BuildZip({{"target.bin", Pattern(3000), 0}});
    damaged.bytes[damaged.data[0] + 10] ^= 0x40;
    const CString damagedZip = temp / L"damaged.zip";
    ASSERT_TRUE(CTempFolder::WriteBytes(damagedZip, damaged.bytes));
    const CString secretZip = temp / L"secret.zip";
    WriteZip(secretZip, {{"target.bin", Pattern(5000), Z_DEFLATED, "right"}});
    const CString bigZip = temp / L"big.zip";
    WriteZip(bigZip, {{"target.bin", Pattern(70000, 4)}});

    struct Case
    {
        const char* what;
        const CString* archive;
        const wchar_t* password;
        uint64_t limit;
        int expected;
    };
    const Case cases[] = {
        {"CRC mismatch", &damagedZip, nullptr, CUnzip::kDefaultExpandedSizeLimit, kResultTransferFailed},
        {"wrong password", &secretZip, L"wrong", CUnzip::kDefaultExpandedSizeLimit, kResultPassword},
        {"size limit", &bigZip, nullptr, 1000, kResultTooLarge},
    };
    const CString out = temp / L"out\\";
    const CString target = Cat(out, L"target.bin");
    const Bytes old = Pattern(1234, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(::CreateDirectoryW(out, nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
        ASSERT_TRUE(CTempFolder::WriteBytes(target, old));
        CUnzip unzip;
        unzip.SetExpandedSizeLimit(c.limit);
        ASSERT_EQ(unzip.Open(*c.archive), kResultOk);
        EXPECT_EQ(unzip.ExtractCurrentTo(out, c.password), c.expected);
        EXPECT_EQ(CTempFolder::ReadBytes(target), old);
        EXPECT_EQ(unzip.ExtractAllTo(out, c.password), c.expected);
        EXPECT_EQ(CTempFolder::ReadBytes(target), old);
        // Nothing else is left beside it.
        EXPECT_EQ(ListFolder(out), std::vector<std::wstring>{L"target.bin"});
    }

    // A whole entry still replaces the file.
    CUnzip unzip;
    ASSERT_EQ(unzip.Open(bigZip), kResultOk);
    EXPECT_EQ(unzip.ExtractCurrentTo(out, nullptr), kResultOk);
    EXPECT_EQ(CTempFolder::ReadBytes(target), Pattern(70000, 4));
    EXPECT_EQ(ListFolder(out), std::vector<std::wstring>{L"target.bin"});
}

TEST(Unzip, ExpandedSizeLimitStopsAZipBomb)
{
    CTempFolder temp;
    const CString path = temp / L"bomb.zip";
    // 200 MiB of zeros deflate to about 200 KiB.
    const Bytes zeros(1 << 20, 0);
    ZipEntry bomb{"bomb.bin", zeros};
    bomb.repeat = 200;
    WriteZip(path, {bomb});
    ASSERT_LT(CTempFolder::ReadBytes(path).size(), 1u << 20);

    CUnzip unzip;
    EXPECT_EQ(unzip.GetExpandedSizeLimit(), CUnzip::kDefaultExpandedSizeLimit);
    EXPECT_EQ(CUnzip::kDefaultExpandedSizeLimit, uint64_t(1) << 30);
    const uint64_t limit = 4 << 20;
    unzip.SetExpandedSizeLimit(limit);
    ASSERT_EQ(unzip.Open(path), kResultOk);
    CSinkStream sink;
    EXPECT_EQ(unzip.ExtractCurrent(nullptr, &sink), kResultTooLarge);
    EXPECT_LE(sink.written, limit);
    EXPECT_GT(sink.written, limit / 2);

    const CString out = temp / L"out\\";
    EXPECT_EQ(unzip.ExtractAllTo(out, nullptr), kResultTooLarge);
    EXPECT_TRUE(ListFolder(out).empty());

    // Entries that each stay below the limit count together in one
    // extraction; alone each passes, and a limit of exactly the size passes.
    const CString many = temp / L"many.zip";
    ZipEntry part{"p1.bin", zeros};
    part.repeat = 3;
    ZipEntry part2 = part;
    part2.name = "p2.bin";
    ZipEntry part3 = part;
    part3.name = "p3.bin";
    WriteZip(many, {part, part2, part3});
    unzip.SetExpandedSizeLimit(8 << 20);
    ASSERT_EQ(unzip.Open(many), kResultOk);
    EXPECT_EQ(unzip.ExtractAllTo(out, nullptr), kResultTooLarge);
    EXPECT_EQ(ListFolder(out), (std::vector<std::wstring>{L"p1.bin", L"p2.bin"}));
    for (int i = 0; i < 3; ++i) {
        CSinkStream each;
        EXPECT_EQ(unzip.ExtractCurrent(nullptr, &each), kResultOk);
        EXPECT_EQ(each.written, 3u << 20);
        unzip.GoToNextEntry();
    }
    unzip.SetExpandedSizeLimit(9 << 20);
    EXPECT_EQ(unzip.ExtractAllTo(out, nullptr), kResultOk);
}

} // namespace
