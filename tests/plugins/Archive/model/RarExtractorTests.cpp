// The RAR extractor over archives written in the test (RAR 4 and RAR 5,
// stored entries holding small pictures), checked first by the UnRAR
// library's own test operation; listing, copies into memory, cancellation,
// the entry-size limit, damaged archives, archives inside encrypted image
// files, refused volumes, and the password retry scripted at the library seam.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageDataMemory.h"
#include "plugins/Archive/model/ExtractorChoice.h"
#include "plugins/Archive/model/RarExtractor.h"

#include "image/codecs/CodecTestFiles.h"
#include "support/ByteWriter.h"
#include "support/EncryptedBytes.h"
#include "support/ScriptedArchiveHandler.h"
#include "support/RarWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace rar_extractor_tests {

using archive::CArchiveEnumHandler;
using archive::CRarCryptFileIO;
using archive::CRarExtractor;
using archive::SRarLibrary;
using test::Bytes;
using test::CTempFolder;
using test::RarLayout;
using test::SRarWriterEntry;

constexpr RarLayout kRarLayouts[] = {RarLayout::Rar4, RarLayout::Rar5};

const char* RarLayoutName(RarLayout layout)
{
    return layout == RarLayout::Rar5 ? "RAR 5" : "RAR 4";
}

// A tiny bottom-up 24-bit BMP whose pixels follow seed.
Bytes RarTestPicture(int width, int height, uint8_t seed)
{
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixels = stride * static_cast<uint32_t>(height);
    Bytes bmp;
    test::PutText(bmp, "BM");
    test::PutLe32(bmp, 54 + pixels);
    test::PutLe32(bmp, 0);
    test::PutLe32(bmp, 54);
    test::PutLe32(bmp, 40);
    test::PutLe32(bmp, static_cast<uint32_t>(width));
    test::PutLe32(bmp, static_cast<uint32_t>(height));
    test::PutLe16(bmp, 1);
    test::PutLe16(bmp, 24);
    for (int i = 0; i < 6; ++i)
        test::PutLe32(bmp, 0);
    for (uint32_t i = 0; i < pixels; ++i)
        bmp.push_back(static_cast<uint8_t>(seed + i * 7));
    return bmp;
}

Bytes RarTestPattern(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    uint32_t value = seed;
    for (uint8_t& byte : bytes) {
        value = value * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(value >> 16);
    }
    return bytes;
}

// The stored name's separators as the layout writes them.
std::string RarTestName(RarLayout layout, std::string name)
{
    if (layout == RarLayout::Rar4)
        std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// cover.bmp, the folder pages, pages/001.bmp and pages/extra/002.bmp.
std::vector<SRarWriterEntry> RarTestTree(RarLayout layout)
{
    std::vector<SRarWriterEntry> entries(4);
    entries[0].name = "cover.bmp";
    entries[0].data = RarTestPicture(3, 2, 10);
    entries[1].name = "pages";
    entries[1].folder = true;
    entries[2].name = RarTestName(layout, "pages/001.bmp");
    entries[2].data = RarTestPicture(4, 4, 50);
    entries[3].name = RarTestName(layout, "pages/extra/002.bmp");
    entries[3].data = RarTestPicture(2, 5, 90);
    for (SRarWriterEntry& entry : entries)
        entry.fileTime = 132591234560000000ull; // 2021-03-04 in UTC
    return entries;
}

Bytes RarTestContents(CMemoryStream& stream)
{
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return data != nullptr ? Bytes(data, data + stream.GetSize()) : Bytes();
}

// The extractor reading the bytes through a host data object, as for an
// archive kept in an encrypted image file; the path does not exist.
int OpenRarTestBytes(CRarExtractor& extractor, const Bytes& bytes, uint32_t flags = 0)
{
    auto* data = new CImageDataMemory;
    if (!bytes.empty())
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    const int given = extractor.SetSourceData(data);
    if (given != kResultOk)
        return given;
    return extractor.SetArchivePath(CString(L"C:\\pictures\\made.rar"), flags);
}

// Passwords and cancellation scripted, the listing recorded; every question
// carries the path the test archive is opened under.
class CRarTestHandler final : public test::CScriptedArchiveHandler
{
public:
    CRarTestHandler() : CScriptedArchiveHandler(L"C:\\pictures\\made.rar") {}
};

// What the UnRAR library itself makes of an archive file: each entry's name
// and the result of its test operation (nothing written anywhere).
struct SRarLibraryVerdict
{
    int open = -1;
    std::vector<std::wstring> names;
    std::vector<int> tests;
    int end = 0;
};

SRarLibraryVerdict RarTestWithLibrary(const CString& path)
{
    SRarLibraryVerdict verdict;
    RAROpenArchiveDataEx data;
    std::memset(&data, 0, sizeof(data));
    data.ArcNameW = const_cast<wchar_t*>(path.GetText());
    data.OpenMode = RAR_OM_EXTRACT;
    HANDLE archive = RAROpenArchiveEx(&data);
    verdict.open = static_cast<int>(data.OpenResult);
    if (archive == nullptr)
        return verdict;
    auto header = std::make_unique<RARHeaderDataEx>();
    for (;;) {
        std::memset(header.get(), 0, sizeof(RARHeaderDataEx));
        verdict.end = RARReadHeaderEx(archive, header.get());
        if (verdict.end != ERAR_SUCCESS)
            break;
        verdict.names.emplace_back(header->FileNameW);
        verdict.tests.push_back(RARProcessFileW(archive, RAR_TEST, nullptr, nullptr));
    }
    RARCloseArchive(archive);
    return verdict;
}

TEST(RarExtractorTests, WrittenArchivesPassTheLibrarysOwnTest)
{
    for (RarLayout layout : kRarLayouts) {
        SCOPED_TRACE(RarLayoutName(layout));
        CTempFolder temp;
        const CString path = temp / L"made.rar";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, test::WriteRar(layout, RarTestTree(layout)).bytes));
        const SRarLibraryVerdict verdict = RarTestWithLibrary(path);
        EXPECT_EQ(verdict.open, ERAR_SUCCESS);
        EXPECT_EQ(verdict.names, (std::vector<std::wstring>{L"cover.bmp", L"pages", L"pages\\001.bmp",
                                                            L"pages\\extra\\002.bmp"}));
        EXPECT_EQ(verdict.tests, (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(verdict.end, ERAR_END_ARCHIVE);
        // Testing unpacks into memory only.
        EXPECT_EQ(test::ListFolder(temp.Path()), (std::vector<std::wstring>{L"made.rar"}));
    }
}

TEST(RarExtractorTests, ListsBelowABasePathFlatAndRecursive)
{
    struct SCase
    {
        const wchar_t* base;
        bool recursive;
        std::vector<std::wstring> names;
        std::vector<bool> folders;
    };
    const SCase cases[] = {
        {L"",
         true,
         {L"cover.bmp", L"pages", L"pages\\001.bmp", L"pages\\extra\\002.bmp"},
         {false, true, false, false}},
        {L"", false, {L"cover.bmp", L"pages", L"pages\\"}, {false, true, true}},
        {L"pages", false, {L"pages\\001.bmp", L"pages\\extra\\"}, {false, true}},
        {L"pages/", true, {L"pages\\001.bmp", L"pages\\extra\\002.bmp"}, {false, false}},
        {L"Pages", true, {}, {}},
    };
    for (RarLayout layout : kRarLayouts) {
        const Bytes archive = test::WriteRar(layout, RarTestTree(layout)).bytes;
        for (const SCase& item : cases) {
            SCOPED_TRACE(testing::Message()
                         << RarLayoutName(layout) << " base '" << CString(item.base).GetText()
                         << "' recursive " << item.recursive);
            CRarExtractor extractor;
            ASSERT_EQ(OpenRarTestBytes(extractor, archive), kResultOk);
            CRarTestHandler handler;
            EXPECT_EQ(extractor.Enumerate(CString(item.base), item.recursive, &handler), kResultOk);
            EXPECT_EQ(handler.listed, item.names);
            EXPECT_EQ(handler.folders, item.folders);
            EXPECT_EQ(handler.asked, 0);
        }
    }
}

TEST(RarExtractorTests, ListingReportsSizesUtcTimesAndStopsOrCancels)
{
    for (RarLayout layout : kRarLayouts) {
        SCOPED_TRACE(RarLayoutName(layout));
        const std::vector<SRarWriterEntry> tree = RarTestTree(layout);
        const Bytes archive = test::WriteRar(layout, tree).bytes;
        CRarExtractor extractor;
        ASSERT_EQ(OpenRarTestBytes(extractor, archive), kResultOk);
        CRarTestHandler handler;
        ASSERT_EQ(extractor.Enumerate(CString(L""), true, &handler), kResultOk);
        ASSERT_EQ(handler.sizes.size(), tree.size());
        for (size_t i = 0; i < tree.size(); ++i)
            EXPECT_EQ(handler.sizes[i], tree[i].data.size()) << i;
        // RAR 5 keeps a UTC FILETIME; RAR 4 a local DOS time.
        FILETIME expected{};
        if (layout == RarLayout::Rar5) {
            expected.dwLowDateTime = static_cast<DWORD>(tree[0].fileTime);
            expected.dwHighDateTime = static_cast<DWORD>(tree[0].fileTime >> 32);
        } else {
            FILETIME local{};
            ASSERT_TRUE(::DosDateTimeToFileTime(HIWORD(tree[0].dosTime), LOWORD(tree[0].dosTime), &local));
            ASSERT_TRUE(::LocalFileTimeToFileTime(&local, &expected));
        }
        EXPECT_EQ(handler.times[0].dwLowDateTime, expected.dwLowDateTime);
        EXPECT_EQ(handler.times[0].dwHighDateTime, expected.dwHighDateTime);

        CRarTestHandler stopping;
        stopping.stopAfterEntries = 2;
        EXPECT_EQ(extractor.Enumerate(CString(L""), true, &stopping), kResultOk);
        EXPECT_EQ(stopping.listed.size(), 2u);

        CRarTestHandler cancelling;
        cancelling.cancelAfterQueries = 1;
        EXPECT_EQ(extractor.Enumerate(CString(L""), true, &cancelling), kResultCancelled);
        EXPECT_EQ(cancelling.listed, (std::vector<std::wstring>{L"cover.bmp"}));
    }
}

TEST(RarExtractorTests, CopiesEntriesIntoMemoryByName)
{
    struct SCase
    {
        const wchar_t* name;
        size_t entry; // index in the tree, or SIZE_MAX for none
        int result;
    };
    const SCase cases[] = {
        {L"cover.bmp", 0, kResultOk},
        {L"pages\\001.bmp", 2, kResultOk},
        {L"PAGES/EXTRA/002.BMP", 3, kResultOk}, // any case, either separator
        {L"pages", 1, kResultOk},               // a folder has no data
        {L"pages\\002.bmp", SIZE_MAX, kResultNotFound},
        {L"cover", SIZE_MAX, kResultNotFound},
    };
    for (RarLayout layout : kRarLayouts) {
        const std::vector<SRarWriterEntry> tree = RarTestTree(layout);
        const Bytes archive = test::WriteRar(layout, tree).bytes;
        CTempFolder temp;
        const CString path = temp / L"made.rar";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, archive));
        for (const bool fromData : {true, false}) {
            for (const SCase& item : cases) {
                SCOPED_TRACE(testing::Message() << RarLayoutName(layout) << (fromData ? " data " : " file ")
                                                << CString(item.name).GetText());
                CRarExtractor extractor;
                const int opened =
                    fromData ? OpenRarTestBytes(extractor, archive) : extractor.SetArchivePath(path, 0);
                ASSERT_EQ(opened, kResultOk);
                CRarTestHandler handler;
                CMemoryStream output;
                EXPECT_EQ(extractor.Extract(CString(item.name), &output, &handler), item.result);
                const Bytes expected = item.entry < tree.size() ? tree[item.entry].data : Bytes();
                EXPECT_EQ(RarTestContents(output), expected);
            }
        }
        EXPECT_EQ(test::ListFolder(temp.Path()), (std::vector<std::wstring>{L"made.rar"}));
    }
}

// RAR 5 names are UTF-8: listed with their characters and found by them,
// whichever mode the listing opens the archive in.
TEST(RarExtractorTests, ListsAndCopiesUtf8Names)
{
    std::vector<SRarWriterEntry> entries(1);
    entries[0].name = "\xE5\x9B\xBE\xE7\x89\x87/\xE5\xB0\x81\xE9\x9D\xA2.bmp"; // four CJK characters
    entries[0].data = RarTestPicture(2, 2, 7);
    const Bytes archive = test::WriteRar5(entries).bytes;
    for (const uint32_t flags : {0u, 1u}) {
        SCOPED_TRACE(flags);
        CRarExtractor extractor;
        ASSERT_EQ(OpenRarTestBytes(extractor, archive, flags), kResultOk);
        CRarTestHandler handler;
        EXPECT_EQ(extractor.Enumerate(CString(L""), true, &handler), kResultOk);
        EXPECT_EQ(handler.listed, (std::vector<std::wstring>{L"\u56FE\u7247\\\u5C01\u9762.bmp"}));
        CMemoryStream output;
        EXPECT_EQ(extractor.Extract(CString(L"\u56FE\u7247/\u5C01\u9762.bmp"), &output, &handler), kResultOk);
        EXPECT_EQ(RarTestContents(output), entries[0].data);
    }
}

TEST(RarExtractorTests, RefusesWhatIsNoArchiveAndMissingArguments)
{
    CRarExtractor extractor;
    EXPECT_EQ(extractor.SetArchivePath(CString(), 0), kResultFail);
    EXPECT_EQ(extractor.SetSourceData(nullptr), kResultFail);
    CRarTestHandler handler;
    CMemoryStream output;
    EXPECT_EQ(extractor.Enumerate(CString(L""), true, &handler), kResultFail); // no path yet

    CTempFolder temp;
    ASSERT_EQ(extractor.SetArchivePath(temp / L"missing.rar", 0), kResultOk);
    EXPECT_EQ(extractor.Enumerate(CString(L""), true, &handler), kResultCannotOpen);
    EXPECT_EQ(extractor.Extract(CString(L"a.bmp"), &output, &handler), kResultCannotOpen);

    CRarExtractor garbage;
    ASSERT_EQ(OpenRarTestBytes(garbage, RarTestPattern(500, 3)), kResultOk);
    EXPECT_EQ(garbage.Enumerate(CString(L""), true, &handler), kResultCannotOpen);

    CRarExtractor empty;
    ASSERT_EQ(OpenRarTestBytes(empty, Bytes()), kResultOk);
    EXPECT_EQ(empty.Enumerate(CString(L""), true, &handler), kResultCannotOpen);

    CRarExtractor good;
    ASSERT_EQ(OpenRarTestBytes(good, test::WriteRar5(RarTestTree(RarLayout::Rar5)).bytes), kResultOk);
    EXPECT_EQ(good.Enumerate(CString(L""), true, nullptr), kResultFail);
    EXPECT_EQ(good.Extract(CString(), &output, &handler), kResultFail);
    EXPECT_EQ(good.Extract(CString(L"cover.bmp"), nullptr, &handler), kResultFail);
    EXPECT_EQ(good.Extract(CString(L"cover.bmp"), &output, nullptr), kResultFail);
    EXPECT_EQ(output.GetSize(), 0u);
    EXPECT_EQ(handler.asked, 0);
}

TEST(RarExtractorTests, ExtractorChoiceMakesARarExtractorForRarAndCbr)
{
    for (const wchar_t* path : {L"C:\\a\\b.rar", L"C:\\a\\b.CBR"}) {
        std::unique_ptr<archive::CArchiveExtractor> extractor;
        ASSERT_EQ(archive::CreateArchiveExtractor(path, 1000, extractor), kResultOk)
            << CString(path).GetText();
        EXPECT_NE(dynamic_cast<CRarExtractor*>(extractor.get()), nullptr);
    }
}

// Cancelling while an entry is copied stops the library in the data
// callback; what was written is dropped.
TEST(RarExtractorTests, CancelStopsAnEntryMidwayAndDropsWhatItWrote)
{
    for (RarLayout layout : kRarLayouts) {
        SCOPED_TRACE(RarLayoutName(layout));
        // Larger than the library's copy buffer, so the data comes in blocks.
        SRarWriterEntry big;
        big.name = "big.bmp";
        big.data = RarTestPattern(3u << 20, 5);
        CRarExtractor extractor;
        ASSERT_EQ(OpenRarTestBytes(extractor, test::WriteRar(layout, {big}).bytes), kResultOk);

        CRarTestHandler whole;
        whole.cancelAfterQueries = 1000;
        CMemoryStream all;
        ASSERT_EQ(extractor.Extract(CString(L"big.bmp"), &all, &whole), kResultOk);
        ASSERT_EQ(RarTestContents(all), big.data);
        // One query for the header, one before the copy, the rest per block.
        ASSERT_GE(whole.queries, 4);

        CRarTestHandler handler;
        handler.cancelAfterQueries = 3; // after the first block
        CMemoryStream output;
        EXPECT_EQ(extractor.Extract(CString(L"big.bmp"), &output, &handler), kResultCancelled);
        EXPECT_EQ(handler.queries, 4);
        EXPECT_EQ(output.GetSize(), 0u);
    }
}

TEST(RarExtractorTests, EntriesAboveTheSizeLimitAreRefusedAsDamaged)
{
    const Bytes data = RarTestPattern(3000, 8);
    struct SCase
    {
        const char* what;
        RarLayout layout;
        int64_t declared;
        bool unknown;
        uint64_t limit;
        int result;
    };
    const SCase cases[] = {
        {"RAR 5 at the limit", RarLayout::Rar5, -1, false, 3000, kResultOk},
        {"RAR 5 declared above", RarLayout::Rar5, -1, false, 2999, kResultTransferFailed},
        {"RAR 4 declared above", RarLayout::Rar4, -1, false, 2999, kResultTransferFailed},
        {"RAR 4 declared at 5 GiB", RarLayout::Rar4, int64_t(5) << 30, false, 0, kResultTransferFailed},
        {"RAR 5 declared at 5 GiB", RarLayout::Rar5, int64_t(5) << 30, false, 0, kResultTransferFailed},
        {"RAR 5 unknown size, produces more", RarLayout::Rar5, -1, true, 1000, kResultTransferFailed},
        {"RAR 5 unknown size, within", RarLayout::Rar5, -1, true, 3000, kResultOk},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        SRarWriterEntry entry;
        entry.name = "a.bmp";
        entry.data = data;
        entry.declaredSize = item.declared;
        entry.sizeUnknown = item.unknown;
        CRarExtractor extractor;
        extractor.SetMaxEntrySize(item.limit); // 0: the largest, below 4 GiB
        ASSERT_EQ(OpenRarTestBytes(extractor, test::WriteRar(item.layout, {entry}).bytes), kResultOk);
        CRarTestHandler handler;
        CMemoryStream output;
        EXPECT_EQ(extractor.Extract(CString(L"a.bmp"), &output, &handler), item.result);
        EXPECT_EQ(RarTestContents(output), item.result == kResultOk ? data : Bytes());
    }
}

TEST(RarExtractorTests, DamagedArchivesAnswerCleanCodesAndCreateNothing)
{
    for (RarLayout layout : kRarLayouts) {
        const Bytes first = RarTestPattern(3000, 21);
        const Bytes second = RarTestPattern(2000, 22);
        std::vector<SRarWriterEntry> entries(2);
        entries[0].name = "a.bmp";
        entries[0].data = first;
        entries[1].name = "b.bmp";
        entries[1].data = second;
        const test::SRarWritten whole = test::WriteRar(layout, entries);
        auto variant = [&](auto change) {
            std::vector<SRarWriterEntry> copy = entries;
            change(copy[1]);
            return test::WriteRar(layout, copy).bytes;
        };
        const Bytes longer = variant([](SRarWriterEntry& e) { e.declaredSize = 2100; });
        const Bytes shorter = variant([](SRarWriterEntry& e) { e.declaredSize = 1900; });
        const Bytes badCrc = variant([](SRarWriterEntry& e) { e.dataCrc = 0x12345678; });
        Bytes flipped = whole.bytes; // one byte of the data changed
        flipped[whole.dataAt[1] + 100] ^= 0xFF;
        Bytes badHeader = whole.bytes; // the second header's checksum broken
        badHeader[whole.headerAt[1]] ^= 0xFF;
        const Bytes cutData(whole.bytes.begin(),
                            whole.bytes.begin() + static_cast<std::ptrdiff_t>(whole.dataAt[1]) + 500);
        const Bytes cutHeader(whole.bytes.begin(),
                              whole.bytes.begin() + static_cast<std::ptrdiff_t>(whole.headerAt[1]) + 5);

        struct SCase
        {
            const char* what;
            const Bytes* bytes;
            int list;    // the listing's answer
            int extract; // copying b.bmp
        };
        // RAR 4's fixed header fields let the library tell a cut header from
        // the end; RAR 5 ends the listing there.
        const bool rar4 = layout == RarLayout::Rar4;
        const SCase cases[] = {
            {"size larger than stored", &longer, kResultOk, kResultTransferFailed},
            {"size smaller than stored", &shorter, kResultOk, kResultTransferFailed},
            {"data checksum wrong", &badCrc, kResultOk, kResultTransferFailed},
            {"data changed", &flipped, kResultOk, kResultTransferFailed},
            // The library still reads the entry, whose data passes its own
            // checksum; the listing reports the damage.
            {"header checksum broken", &badHeader, kResultTransferFailed, kResultOk},
            {"cut in the data", &cutData, kResultOk, kResultTransferFailed},
            {"cut in a header", &cutHeader, rar4 ? kResultTransferFailed : kResultOk,
             rar4 ? kResultTransferFailed : kResultNotFound},
        };
        for (const SCase& item : cases) {
            SCOPED_TRACE(testing::Message() << RarLayoutName(layout) << ": " << item.what);
            CTempFolder temp;
            const CString path = temp / L"damaged.rar";
            ASSERT_TRUE(CTempFolder::WriteBytes(path, *item.bytes));
            for (const bool fromData : {true, false}) {
                CRarExtractor extractor;
                extractor.SetMaxEntrySize(100000);
                const int opened =
                    fromData ? OpenRarTestBytes(extractor, *item.bytes) : extractor.SetArchivePath(path, 0);
                ASSERT_EQ(opened, kResultOk);
                CRarTestHandler handler;
                EXPECT_EQ(extractor.Enumerate(CString(L""), true, &handler), item.list) << fromData;
                EXPECT_FALSE(handler.listed.empty());
                CMemoryStream output;
                EXPECT_EQ(extractor.Extract(CString(L"b.bmp"), &output, &handler), item.extract) << fromData;
                EXPECT_EQ(RarTestContents(output), item.extract == kResultOk ? second : Bytes());
                // The first entry is whole in every case.
                CMemoryStream good;
                EXPECT_EQ(extractor.Extract(CString(L"a.bmp"), &good, &handler), kResultOk) << fromData;
                EXPECT_EQ(RarTestContents(good), first);
                EXPECT_EQ(handler.asked, 0);
            }
            EXPECT_EQ(test::ListFolder(temp.Path()), (std::vector<std::wstring>{L"damaged.rar"}));
        }
    }
}

// An archive kept as an encrypted image file is read through the host's
// deciphering data object; nothing of it is written out in clear.
TEST(RarExtractorTests, ReadsAnArchiveInsideAnEncryptedImageFile)
{
    const std::vector<SRarWriterEntry> tree = RarTestTree(RarLayout::Rar5);
    IImageData* deciphering = test::DecipheringData(test::WriteRar5(tree).bytes, L"file password");
    ASSERT_NE(deciphering, nullptr);

    CRarExtractor extractor;
    ASSERT_EQ(extractor.SetSourceData(deciphering), kResultOk);
    // The path exists nowhere: every read goes through the data object.
    ASSERT_EQ(extractor.SetArchivePath(CString(L"C:\\pictures\\made.rar"), 0), kResultOk);
    CRarTestHandler handler;
    EXPECT_EQ(extractor.Enumerate(CString(L"pages"), false, &handler), kResultOk);
    EXPECT_EQ(handler.listed, (std::vector<std::wstring>{L"pages\\001.bmp", L"pages\\extra\\"}));
    CMemoryStream output;
    EXPECT_EQ(extractor.Extract(CString(L"pages\\extra\\002.bmp"), &output, &handler), kResultOk);
    EXPECT_EQ(RarTestContents(output), tree[3].data);
}

TEST(RarExtractorTests, CryptFileIoReadsAndRefusesEverythingElse)
{
    const Bytes bytes = RarTestPattern(100, 4);
    auto* data = new CImageDataMemory;
    data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CRarCryptFileIO io(data);

    EXPECT_EQ(io.Open(nullptr, L"x.rar", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(io.Open(nullptr, L"x.rar", GENERIC_READ, 0, CREATE_ALWAYS, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(io.Open(nullptr, L"x.rar", GENERIC_READ, 0, CREATE_NEW, 0), INVALID_HANDLE_VALUE);

    HANDLE file = io.Open(nullptr, L"x.rar", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(io.Tell(file), 0); // positioned at the start
    uint8_t buffer[64] = {};
    unsigned int count = 0;
    ASSERT_TRUE(io.Read(file, buffer, 10, &count));
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(Bytes(buffer, buffer + 10), Bytes(bytes.begin(), bytes.begin() + 10));
    EXPECT_TRUE(io.Seek(file, -5, FILE_END));
    EXPECT_EQ(io.Tell(file), 95);
    EXPECT_TRUE(io.Read(file, buffer, 64, &count));
    EXPECT_EQ(count, 5u);
    // The end is no error, as with ReadFile.
    EXPECT_TRUE(io.Read(file, buffer, 64, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(io.Seek(file, 20, FILE_BEGIN));
    EXPECT_TRUE(io.Seek(file, 5, FILE_CURRENT));
    EXPECT_EQ(io.Tell(file), 25);
    EXPECT_FALSE(io.Seek(file, 0, 7));

    unsigned int written = 99;
    EXPECT_FALSE(io.Write(file, buffer, 4, &written));
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(io.Flush(file));
    EXPECT_FALSE(io.Truncate(file));
    FILETIME time{};
    EXPECT_FALSE(io.SetFileTime(file, &time, &time, &time));
    EXPECT_FALSE(io.GetFileTime(file, &time, &time, &time));

    HANDLE unknown = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x1234));
    EXPECT_FALSE(io.Read(unknown, buffer, 4, &count));
    EXPECT_FALSE(io.Seek(unknown, 0, FILE_BEGIN));
    EXPECT_EQ(io.Tell(unknown), -1);
    EXPECT_FALSE(io.Close(unknown));
    EXPECT_TRUE(io.Close(file));
    EXPECT_FALSE(io.Close(file));
}

// Only single archives are read: a volume whose entry goes on in the next
// one fails that entry whether the next volume is missing or present, and
// the entries before it are read.
TEST(RarExtractorTests, NextVolumeIsRefused)
{
    const Bytes whole = RarTestPattern(1000, 31);
    std::vector<SRarWriterEntry> entries(2);
    entries[0].name = "a.bmp";
    entries[0].data = whole;
    entries[1].name = "b.bmp";
    entries[1].data = RarTestPattern(600, 32);
    entries[1].declaredSize = 1200;
    entries[1].splitAfter = true;
    test::SRarWriterOptions options;
    options.volume = true;
    options.notLastVolume = true;
    const Bytes first = test::WriteRar5(entries, options).bytes;
    const Bytes next = test::WriteRar5({entries[0]}, options).bytes;

    for (const bool nextPresent : {false, true}) {
        for (const bool fromData : {false, true}) {
            SCOPED_TRACE(testing::Message() << "next present " << nextPresent << ", from data " << fromData);
            CTempFolder temp;
            const CString path = temp / L"set.part1.rar";
            ASSERT_TRUE(CTempFolder::WriteBytes(path, first));
            if (nextPresent) {
                ASSERT_TRUE(CTempFolder::WriteBytes(temp / L"set.part2.rar", next));
            }
            CRarExtractor extractor;
            if (fromData) {
                auto* data = new CImageDataMemory;
                data->Write(first.data(), static_cast<uint32_t>(first.size()));
                ASSERT_EQ(extractor.SetSourceData(data), kResultOk);
            }
            ASSERT_EQ(extractor.SetArchivePath(path, 0), kResultOk);
            CRarTestHandler handler;
            EXPECT_EQ(extractor.Enumerate(CString(L""), true, &handler), kResultOk);
            EXPECT_EQ(handler.listed, (std::vector<std::wstring>{L"a.bmp", L"b.bmp"}));
            CMemoryStream output;
            EXPECT_LT(extractor.Extract(CString(L"b.bmp"), &output, &handler), 0);
            EXPECT_EQ(output.GetSize(), 0u);
            CMemoryStream good;
            EXPECT_EQ(extractor.Extract(CString(L"a.bmp"), &good, &handler), kResultOk);
            EXPECT_EQ(RarTestContents(good), whole);
        }
    }
}

// UnRAR's own test archives from its source package: a compressed RAR 5
// entry, and a fuzzer's find that must fail cleanly.
TEST(RarExtractorTests, ReadsTheLibrarysSampleArchives)
{
    const Bytes sample = test::ReadFileBytes(test::ReferenceImage("unrar/data.rar"));
    ASSERT_FALSE(sample.empty());
    CRarExtractor extractor;
    ASSERT_EQ(OpenRarTestBytes(extractor, sample), kResultOk);
    CRarTestHandler handler;
    ASSERT_EQ(extractor.Enumerate(CString(L""), true, &handler), kResultOk);
    ASSERT_EQ(handler.listed.size(), 1u);
    EXPECT_FALSE(handler.folders[0]);
    CMemoryStream output;
    EXPECT_EQ(extractor.Extract(CString(handler.listed[0].c_str()), &output, &handler), kResultOk);
    EXPECT_EQ(output.GetSize(), handler.sizes[0]);
    EXPECT_GT(handler.sizes[0], sample.size()); // it was compressed

    const Bytes fuzzed = test::ReadFileBytes(test::ReferenceImage("unrar/fuzzed.rar"));
    ASSERT_FALSE(fuzzed.empty());
    CRarExtractor hostile;
    hostile.SetMaxEntrySize(1 << 20);
    ASSERT_EQ(OpenRarTestBytes(hostile, fuzzed), kResultOk);
    CRarTestHandler listing;
    const int listed = hostile.Enumerate(CString(L""), true, &listing);
    EXPECT_LE(listed, 0);
    for (const std::wstring& name : listing.listed) {
        CMemoryStream data;
        const int result = hostile.Extract(CString(name.c_str()), &data, &listing);
        EXPECT_LE(data.GetSize(), 1u << 20);
        if (result != kResultOk) {
            EXPECT_EQ(data.GetSize(), 0u);
        }
    }
}

// ---------------------------------------------------------------------------
// The password retry, scripted at the library seam: encrypted RAR archives
// cannot be written here.

enum class RarFakeLock
{
    Entry,       // one encrypted entry; headers in clear
    Rar4Headers, // the archive opens; its headers fail without the password
    Rar5Headers, // the archive asks for the password while it opens
};

struct SRarFakeState
{
    RarFakeLock lock = RarFakeLock::Entry;
    std::string right = "secret";
    Bytes data = RarTestPattern(5000, 41);
    uint64_t declaredSize = 5000;

    UNRARCALLBACK callback = nullptr;
    LPARAM userData = 0;
    std::string password;
    bool passwordSet = false;
    size_t next = 0; // index of the next header
    int opens = 0;
    int open = 0; // handles open now
    std::vector<std::string> tried;
};

SRarFakeState* g_rarFake = nullptr;

// The password the library is asked for through the callback, as UnRAR
// does while opening RAR 5 archives with encrypted headers.
bool RarFakeAskCallback(SRarFakeState& state)
{
    if (state.callback(UCM_NEEDPASSWORDW, state.userData, 0, 0) != -1)
        ADD_FAILURE() << "the wide password question should be declined";
    char buffer[128] = {};
    if (state.callback(UCM_NEEDPASSWORD, state.userData, reinterpret_cast<LPARAM>(buffer), sizeof(buffer)) ==
        -1)
        return false;
    state.password = buffer;
    state.passwordSet = true;
    return true;
}

HANDLE PASCAL RarFakeOpen(RAROpenArchiveDataEx* data)
{
    SRarFakeState& state = *g_rarFake;
    ++state.opens;
    state.callback = data->Callback;
    state.userData = data->UserData;
    state.password.clear();
    state.passwordSet = false;
    state.next = 0;
    data->Flags = 0;
    if (state.lock == RarFakeLock::Rar5Headers) {
        data->Flags = ROADF_ENCHEADERS;
        if (!RarFakeAskCallback(state)) {
            data->OpenResult = ERAR_MISSING_PASSWORD;
            return nullptr;
        }
        state.tried.push_back(state.password);
        if (state.password != state.right) {
            data->OpenResult = ERAR_BAD_PASSWORD;
            return nullptr;
        }
    }
    if (state.lock == RarFakeLock::Rar4Headers)
        data->Flags = ROADF_ENCHEADERS;
    data->OpenResult = ERAR_SUCCESS;
    ++state.open;
    return reinterpret_cast<HANDLE>(&state);
}

int PASCAL RarFakeReadHeader(HANDLE, RARHeaderDataEx* header)
{
    SRarFakeState& state = *g_rarFake;
    if (state.lock == RarFakeLock::Rar4Headers) {
        if (state.next == 0 && state.passwordSet)
            state.tried.push_back(state.password);
        if (state.password != state.right)
            return ERAR_BAD_DATA;
    }
    if (state.next >= 2)
        return ERAR_END_ARCHIVE;
    const wchar_t* names[] = {L"plain.bmp", L"locked.bmp"};
    wcscpy(header->FileNameW, names[state.next]);
    if (state.next == 1) {
        header->Flags = RHDF_ENCRYPTED;
        header->UnpSize = static_cast<unsigned int>(state.declaredSize);
        header->UnpSizeHigh = static_cast<unsigned int>(state.declaredSize >> 32);
    }
    header->FileTime = (uint32_t((2020 - 1980) << 9 | 6 << 5 | 7) << 16) | (8 << 11);
    return ERAR_SUCCESS;
}

int PASCAL RarFakeProcess(HANDLE, int operation, wchar_t* path, wchar_t* name)
{
    SRarFakeState& state = *g_rarFake;
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(name, nullptr);
    EXPECT_NE(operation, RAR_EXTRACT);
    const size_t current = state.next++;
    if (operation != RAR_TEST || current != 1)
        return ERAR_SUCCESS;
    if (state.lock == RarFakeLock::Entry) {
        state.tried.push_back(state.passwordSet ? state.password : "<none>");
        if (state.password != state.right)
            return ERAR_BAD_DATA;
    }
    for (size_t at = 0; at < state.data.size(); at += 1000) {
        const size_t size = std::min<size_t>(1000, state.data.size() - at);
        if (state.callback(UCM_PROCESSDATA, state.userData, reinterpret_cast<LPARAM>(state.data.data() + at),
                           static_cast<LPARAM>(size)) == -1)
            return ERAR_UNKNOWN;
    }
    return ERAR_SUCCESS;
}

void PASCAL RarFakeSetPassword(HANDLE, char* password)
{
    g_rarFake->password = password;
    g_rarFake->passwordSet = true;
}

int PASCAL RarFakeClose(HANDLE)
{
    --g_rarFake->open;
    return ERAR_SUCCESS;
}

constexpr SRarLibrary kRarFakeLibrary = {&RarFakeOpen, &RarFakeReadHeader, &RarFakeProcess,
                                         &RarFakeSetPassword, &RarFakeClose};

class RarExtractorSeamTests : public testing::Test
{
protected:
    void SetUp() override { g_rarFake = &state; }
    void TearDown() override
    {
        EXPECT_EQ(state.open, 0); // every handle the extractor opened was closed
        g_rarFake = nullptr;
    }

    SRarFakeState state;
};

struct SRarPasswordScript
{
    const char* what;
    std::vector<std::wstring> known;
    std::vector<std::wstring> answers;
    int result;
    int asked;
    std::vector<std::string> tried;
};

const SRarPasswordScript kRarPasswordScripts[] = {
    {"known password fits", {L"secret"}, {}, kResultOk, 0, {"secret"}},
    {"asked when none is known", {}, {L"secret"}, kResultOk, 1, {"secret"}},
    {"wrong known, then right", {L"old"}, {L"secret"}, kResultOk, 1, {"old", "secret"}},
    {"three wrong, no fourth question", {L"a"}, {L"b", L"c", L"secret"}, kResultPassword, 2, {"a", "b", "c"}},
    {"three wrong answers", {}, {L"a", L"b", L"c", L"secret"}, kResultPassword, 3, {"a", "b", "c"}},
    {"declined", {}, {}, kResultPassword, 1, {}},
    {"declined after a wrong one", {L"a"}, {}, kResultPassword, 1, {"a"}},
};

TEST_F(RarExtractorSeamTests, PasswordRetryCopiesEncryptedEntriesAndHeaders)
{
    for (const RarFakeLock lock : {RarFakeLock::Entry, RarFakeLock::Rar4Headers, RarFakeLock::Rar5Headers}) {
        for (const SRarPasswordScript& script : kRarPasswordScripts) {
            SCOPED_TRACE(testing::Message() << "lock " << static_cast<int>(lock) << ": " << script.what);
            state = SRarFakeState();
            state.lock = lock;
            CRarExtractor extractor(kRarFakeLibrary);
            ASSERT_EQ(extractor.SetArchivePath(CString(L"C:\\pictures\\made.rar"), 0), kResultOk);
            CRarTestHandler handler;
            handler.known = script.known;
            handler.answers = script.answers;
            CMemoryStream output;
            EXPECT_EQ(extractor.Extract(CString(L"locked.bmp"), &output, &handler), script.result);
            EXPECT_EQ(handler.asked, script.asked);
            EXPECT_EQ(state.tried, script.tried);
            EXPECT_EQ(RarTestContents(output), script.result == kResultOk ? state.data : Bytes());
        }
    }
}

TEST_F(RarExtractorSeamTests, EncryptedHeadersListWithTheRetry)
{
    for (const RarFakeLock lock : {RarFakeLock::Rar4Headers, RarFakeLock::Rar5Headers}) {
        for (const SRarPasswordScript& script : kRarPasswordScripts) {
            SCOPED_TRACE(testing::Message() << "lock " << static_cast<int>(lock) << ": " << script.what);
            state = SRarFakeState();
            state.lock = lock;
            CRarExtractor extractor(kRarFakeLibrary);
            ASSERT_EQ(extractor.SetArchivePath(CString(L"C:\\pictures\\made.rar"), 0), kResultOk);
            CRarTestHandler handler;
            handler.known = script.known;
            handler.answers = script.answers;
            EXPECT_EQ(extractor.Enumerate(CString(L""), true, &handler), script.result);
            EXPECT_EQ(handler.asked, script.asked);
            EXPECT_EQ(state.tried, script.tried);
            const std::vector<std::wstring> all{L"plain.bmp", L"locked.bmp"};
            EXPECT_EQ(handler.listed, script.result == kResultOk ? all : std::vector<std::wstring>());
        }
    }
}

TEST_F(RarExtractorSeamTests, ClearHeadersListWithoutAQuestion)
{
    CRarExtractor extractor(kRarFakeLibrary);
    ASSERT_EQ(extractor.SetArchivePath(CString(L"C:\\pictures\\made.rar"), 0), kResultOk);
    CRarTestHandler handler;
    EXPECT_EQ(extractor.Enumerate(CString(L""), true, &handler), kResultOk);
    EXPECT_EQ(handler.listed, (std::vector<std::wstring>{L"plain.bmp", L"locked.bmp"}));
    EXPECT_EQ(handler.asked, 0);
    EXPECT_EQ(state.opens, 1);
    // Only a DOS time: local, turned into UTC.
    FILETIME local{};
    FILETIME expected{};
    ASSERT_TRUE(::DosDateTimeToFileTime(static_cast<WORD>((2020 - 1980) << 9 | 6 << 5 | 7),
                                        static_cast<WORD>(8 << 11), &local));
    ASSERT_TRUE(::LocalFileTimeToFileTime(&local, &expected));
    EXPECT_EQ(handler.times[0].dwLowDateTime, expected.dwLowDateTime);
    EXPECT_EQ(handler.times[0].dwHighDateTime, expected.dwHighDateTime);
    // An unencrypted entry is copied without any password.
    CMemoryStream output;
    EXPECT_EQ(extractor.Extract(CString(L"plain.bmp"), &output, &handler), kResultOk);
    EXPECT_EQ(handler.asked, 0);
}

// An entry that produces more than its header declares is stopped at the
// limit, and one that declares more is refused before it is read.
TEST_F(RarExtractorSeamTests, ProducedAndDeclaredSizesAreCheckedAgainstTheLimit)
{
    struct SCase
    {
        const char* what;
        uint64_t declared;
        uint64_t limit;
        int result;
        int tries;
    };
    const SCase cases[] = {
        {"declares less, produces more", 10, 3000, kResultTransferFailed, 1},
        {"declares more than the limit", 5000, 4999, kResultTransferFailed, 0},
        {"declares more than 4 GiB", uint64_t(5) << 30, 0, kResultTransferFailed, 0},
        {"within the limit", 5000, 5000, kResultOk, 1},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        state = SRarFakeState();
        state.declaredSize = item.declared;
        CRarExtractor extractor(kRarFakeLibrary);
        extractor.SetMaxEntrySize(item.limit);
        ASSERT_EQ(extractor.SetArchivePath(CString(L"C:\\pictures\\made.rar"), 0), kResultOk);
        CRarTestHandler handler;
        handler.known = {L"secret"};
        CMemoryStream output;
        EXPECT_EQ(extractor.Extract(CString(L"locked.bmp"), &output, &handler), item.result);
        EXPECT_EQ(static_cast<int>(state.tried.size()), item.tries);
        EXPECT_EQ(RarTestContents(output), item.result == kResultOk ? state.data : Bytes());
    }
}

} // namespace rar_extractor_tests
