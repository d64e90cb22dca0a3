// The ZIP extractor over archives written in the test: listing below a
// folder, entries copied into memory byte for byte, traditional passwords with
// their retry, cancellation and hostile archives answering clean codes.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoPasswordHandler.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageDataMemory.h"
#include "plugins/Archive/model/OpenEncryptedArchive.h"
#include "plugins/Archive/model/ZipExtractor.h"

#include "plugins/Archive/space/WineUnixCommand.h"
#include "support/ByteWriter.h"
#include "support/EncryptedBytes.h"
#include "support/ScriptedArchiveHandler.h"
#include "support/FakeArchiveContext.h"
#include "support/MinizipWriter.h"
#include "support/ScriptedPasswords.h"
#include "support/StoredZip.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <minizip/iowin32.h> // after zip.h: it relies on zlib's OF macro
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace zip_extractor_tests {

using archive::CArchiveEnumHandler;
using archive::CZipExtractor;
using test::Bytes;
using test::CTempFolder;

using SZipTestEntry = test::CMinizipEntry;

Bytes ZipTestPattern(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    uint32_t value = seed;
    for (uint8_t& byte : bytes) {
        value = value * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(value >> 16);
    }
    return bytes;
}

// Written with minizip's own writer into a file, then read back as bytes.
Bytes WriteZipTestArchive(const std::vector<SZipTestEntry>& entries)
{
    CTempFolder temp;
    const CString path = temp / L"made.zip";
    EXPECT_TRUE(test::WriteMinizipArchive(path, entries));
    return CTempFolder::ReadBytes(path);
}

// An extractor reading the bytes through a host data object, as for an
// archive kept in an encrypted image file.
int OpenZipTestBytes(CZipExtractor& extractor, const Bytes& bytes)
{
    auto* data = new CImageDataMemory;
    if (!bytes.empty())
        data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    data->Seek(0, 0, nullptr);
    const int given = extractor.SetSourceData(data);
    if (given != kResultOk)
        return given;
    return extractor.SetArchivePath(CString(L"C:\\pictures\\made.zip"), 0);
}

Bytes ZipTestContents(CMemoryStream& stream)
{
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return data != nullptr ? Bytes(data, data + stream.GetSize()) : Bytes();
}

// Passwords and cancellation scripted, the listing recorded; every question
// carries the path the test archive is opened under.
class CZipTestHandler final : public test::CScriptedArchiveHandler
{
public:
    CZipTestHandler() : CScriptedArchiveHandler(L"C:\\pictures\\made.zip") {}
};

const Bytes& ZipTestPicture()
{
    static const Bytes bytes = ZipTestPattern(70000, 7);
    return bytes;
}

Bytes ZipTestTree()
{
    return WriteZipTestArchive({
        {"cover.jpg", ZipTestPicture(), Z_DEFLATED},
        {"pages/", {}, 0},
        {"pages/001.png", ZipTestPattern(300, 1), 0},
        {"pages/extra/002.gif", ZipTestPattern(40, 2), Z_DEFLATED},
        {"pages/extra/003.gif", ZipTestPattern(41, 3), Z_DEFLATED},
        {"notes/readme.txt", ZipTestPattern(10, 4), 0},
    });
}

TEST(ZipExtractorTests, ListsBelowABasePathFlatAndRecursive)
{
    struct SCase
    {
        const wchar_t* base;
        bool recursive;
        std::vector<std::wstring> names;
        std::vector<bool> folders;
    };
    const SCase cases[] = {
        {L"", false, {L"cover.jpg", L"pages/", L"notes/"}, {false, true, true}},
        {L"pages", false, {L"pages/001.png", L"pages/extra/"}, {false, true}},
        {L"pages/extra", false, {L"pages/extra/002.gif", L"pages/extra/003.gif"}, {false, false}},
        {L"pages",
         true,
         {L"pages/001.png", L"pages/extra/002.gif", L"pages/extra/003.gif"},
         {false, false, false}},
        {L"missing", true, {}, {}},
    };
    const Bytes bytes = ZipTestTree();
    for (const SCase& item : cases) {
        SCOPED_TRACE(testing::Message()
                     << "base " << CString(item.base).GetText() << " recursive " << item.recursive);
        CZipExtractor extractor;
        ASSERT_EQ(OpenZipTestBytes(extractor, bytes), kResultOk);
        CZipTestHandler handler;
        EXPECT_EQ(extractor.Enumerate(CString(item.base), item.recursive, &handler), kResultOk);
        EXPECT_EQ(handler.listed, item.names);
        EXPECT_EQ(handler.folders, item.folders);
    }
}

TEST(ZipExtractorTests, ListingReportsSizesAndStopsOrCancelsOnRequest)
{
    CZipExtractor extractor;
    ASSERT_EQ(OpenZipTestBytes(extractor, ZipTestTree()), kResultOk);
    CZipTestHandler all;
    ASSERT_EQ(extractor.Enumerate(CString(L""), true, &all), kResultOk);
    ASSERT_FALSE(all.sizes.empty());
    EXPECT_EQ(all.sizes.front(), ZipTestPicture().size());

    CZipTestHandler stopping;
    stopping.stopAfterEntries = 2;
    EXPECT_EQ(extractor.Enumerate(CString(L""), true, &stopping), kResultOk);
    EXPECT_EQ(stopping.listed.size(), 2u);

    CZipTestHandler cancelling;
    cancelling.cancelAfterQueries = 1;
    EXPECT_EQ(extractor.Enumerate(CString(L""), true, &cancelling), kResultCancelled);
    EXPECT_EQ(cancelling.listed.size(), 1u);

    EXPECT_EQ(extractor.Enumerate(CString(L""), true, nullptr), kResultFail);
}

TEST(ZipExtractorTests, CopiesAnEntryIntoMemoryByItsFullName)
{
    const std::string longName = std::string(300, 'n') + "/" + std::string(200, 'm') + ".jpg";
    const Bytes longData = ZipTestPattern(1234, 9);
    Bytes bytes = WriteZipTestArchive({
        {"cover.jpg", ZipTestPicture(), Z_DEFLATED},
        {"pages/001.png", ZipTestPattern(300, 1), 0},
        {longName, longData, Z_DEFLATED},
        {"empty.bin", {}, 0},
    });
    struct SCase
    {
        std::wstring name;
        int result;
        Bytes data;
    };
    const SCase cases[] = {
        {L"cover.jpg", kResultOk, ZipTestPicture()},
        {L"PAGES/001.PNG", kResultOk, ZipTestPattern(300, 1)}, // names compare without case
        {std::wstring(longName.begin(), longName.end()), kResultOk, longData},
        {L"empty.bin", kResultOk, {}},
        {L"pages/002.png", kResultNotFound, {}},
        {L"pages", kResultNotFound, {}},
    };
    CZipExtractor extractor;
    ASSERT_EQ(OpenZipTestBytes(extractor, bytes), kResultOk);
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.name.substr(0, 40).c_str());
        CMemoryStream output;
        EXPECT_EQ(extractor.Extract(CString(item.name.c_str()), &output, nullptr), item.result);
        EXPECT_EQ(ZipTestContents(output), item.data);
    }
    CMemoryStream output;
    EXPECT_EQ(extractor.Extract(CString(L""), &output, nullptr), kResultFail);
}

TEST(ZipExtractorTests, OpensByPathAndRefusesWhatIsNoArchive)
{
    CTempFolder temp;
    const CString path = temp / L"plain.zip";
    ASSERT_TRUE(CTempFolder::WriteBytes(path, ZipTestTree()));
    CZipExtractor byPath;
    ASSERT_EQ(byPath.SetArchivePath(path, 0), kResultOk);
    CMemoryStream output;
    EXPECT_EQ(byPath.Extract(CString(L"cover.jpg"), &output, nullptr), kResultOk);
    EXPECT_EQ(ZipTestContents(output), ZipTestPicture());

    CZipExtractor none;
    EXPECT_EQ(none.SetArchivePath(CString(L""), 0), kResultFail);
    EXPECT_EQ(none.SetArchivePath(temp / L"missing.zip", 0), kResultCannotOpen);
    EXPECT_EQ(none.SetSourceData(nullptr), kResultFail);
    EXPECT_EQ(none.Extract(CString(L"cover.jpg"), &output, nullptr), kResultFail);
    CZipTestHandler handler;
    EXPECT_EQ(none.Enumerate(CString(L""), true, &handler), kResultFail);

    CZipExtractor garbage;
    EXPECT_EQ(OpenZipTestBytes(garbage, ZipTestPattern(5000, 3)), kResultCannotOpen);
}

// An archive of nothing but its end record is how archivers write an empty
// ZIP; it opens with no entries, by path and over data, while an end record
// that counts entries it does not have, or a comment that overruns, is refused.
TEST(ZipExtractorTests, AnEmptyArchiveOpensWithNoEntries)
{
    auto endRecord = [](uint16_t entries, const std::string& comment, size_t commentLength) {
        Bytes bytes = {'P', 'K', 5, 6, 0, 0, 0, 0};
        bytes.insert(bytes.end(), {uint8_t(entries), 0, uint8_t(entries), 0, 0, 0, 0, 0, 0, 0, 0, 0});
        bytes.push_back(uint8_t(commentLength));
        bytes.push_back(uint8_t(commentLength >> 8));
        bytes.insert(bytes.end(), comment.begin(), comment.end());
        return bytes;
    };
    const struct
    {
        const char* what;
        Bytes bytes;
        int opened;
    } cases[] = {
        {"an end record alone", test::MakeStoredZip({}), kResultOk},
        {"with a comment", endRecord(0, "nothing here", 12), kResultOk},
        {"counting an entry", endRecord(1, "", 0), kResultCannotOpen},
        {"a comment longer than the file", endRecord(0, "short", 40), kResultCannotOpen},
    };
    CTempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CString path = temp / L"empty.zip";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, c.bytes));
        CZipExtractor byPath;
        CZipExtractor overData;
        EXPECT_EQ(byPath.SetArchivePath(path, 0), c.opened);
        EXPECT_EQ(OpenZipTestBytes(overData, c.bytes), c.opened);
        if (c.opened != kResultOk)
            continue;
        for (CZipExtractor* extractor : {&byPath, &overData}) {
            CZipTestHandler handler;
            EXPECT_EQ(extractor->Enumerate(CString(L""), true, &handler), kResultOk);
            EXPECT_TRUE(handler.listed.empty());
            CMemoryStream output;
            EXPECT_EQ(extractor->Extract(CString(L"cover.jpg"), &output, nullptr), kResultNotFound);
            extractor->Close();
            EXPECT_EQ(extractor->Enumerate(CString(L""), true, &handler), kResultFail);
        }
    }
}

// Passwords as the user types them, one per question.
TEST(ZipExtractorTests, EncryptedEntriesRetryThePasswordAtMostThreeTimes)
{
    const Bytes secret = ZipTestPattern(20000, 5);
    const Bytes bytes = WriteZipTestArchive({
        {"secret.jpg", secret, Z_DEFLATED, "right"},
        {"stored-secret.png", ZipTestPattern(500, 6), 0, "right"},
        {"open.jpg", ZipTestPattern(100, 8), Z_DEFLATED},
    });
    struct SCase
    {
        const wchar_t* entry;
        std::vector<std::wstring> known;
        std::vector<std::wstring> answers;
        int result;
        int asked;
    };
    const SCase cases[] = {
        {L"secret.jpg", {L"right"}, {}, kResultOk, 0},
        {L"secret.jpg", {}, {L"right"}, kResultOk, 1},
        {L"secret.jpg", {}, {L"wrong", L"right"}, kResultOk, 2},
        {L"secret.jpg", {L"stale"}, {L"wrong", L"right"}, kResultOk, 2},
        {L"stored-secret.png", {}, {L"", L"right"}, kResultOk, 2},
        // Declined at once, or after a wrong one.
        {L"secret.jpg", {}, {}, kResultPassword, 1},
        {L"secret.jpg", {}, {L"wrong"}, kResultPassword, 2},
        // The third wrong password ends it: no fourth question whose answer
        // would never be tried.
        {L"secret.jpg", {}, {L"a", L"b", L"c", L"right"}, kResultPassword, 3},
        {L"open.jpg", {}, {}, kResultOk, 0},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(testing::Message()
                     << CString(item.entry).GetText() << " answers " << item.answers.size());
        CZipExtractor extractor;
        ASSERT_EQ(OpenZipTestBytes(extractor, bytes), kResultOk);
        CZipTestHandler handler;
        handler.known = item.known;
        handler.answers = item.answers;
        CMemoryStream output;
        EXPECT_EQ(extractor.Extract(CString(item.entry), &output, &handler), item.result);
        EXPECT_EQ(handler.asked, item.asked);
        if (item.result == kResultOk)
            EXPECT_EQ(ZipTestContents(output).size(), std::wstring(item.entry) == L"secret.jpg"
                                                          ? secret.size()
                                                      : std::wstring(item.entry) == L"open.jpg" ? 100u
                                                                                                : 500u);
        else
            EXPECT_TRUE(ZipTestContents(output).empty()); // nothing of a failed try is left
    }
    CZipExtractor extractor;
    ASSERT_EQ(OpenZipTestBytes(extractor, bytes), kResultOk);
    CMemoryStream output;
    EXPECT_EQ(extractor.Extract(CString(L"secret.jpg"), &output, nullptr), kResultFail);
}

TEST(ZipExtractorTests, CancelStopsAnEntryMidwayAndDropsWhatItWrote)
{
    const Bytes big = ZipTestPattern(400000, 11);
    const Bytes bytes = WriteZipTestArchive({{"big.bmp", big, 0}, {"big.jpg", big, Z_DEFLATED}});
    for (const wchar_t* name : {L"big.bmp", L"big.jpg"}) {
        for (int after : {0, 2}) {
            SCOPED_TRACE(testing::Message() << CString(name).GetText() << " after " << after);
            CZipExtractor extractor;
            ASSERT_EQ(OpenZipTestBytes(extractor, bytes), kResultOk);
            CZipTestHandler handler;
            handler.cancelAfterQueries = after;
            CMemoryStream output;
            EXPECT_EQ(extractor.Extract(CString(name), &output, &handler), kResultCancelled);
            EXPECT_GE(handler.queries, after + 1);
            EXPECT_TRUE(ZipTestContents(output).empty());
        }
    }
}

// The offset of the first central-directory record.
size_t ZipTestDirectoryAt(const Bytes& bytes)
{
    for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
        if (bytes[at] == 0x50 && bytes[at + 1] == 0x4B && bytes[at + 2] == 1 && bytes[at + 3] == 2)
            return at;
    }
    return bytes.size();
}

TEST(ZipExtractorTests, HostileArchivesAnswerCleanCodes)
{
    const Bytes data = ZipTestPattern(3000, 12);
    const Bytes whole = test::MakeStoredZip({{"a.jpg", data}, {"b.jpg", data}});
    const size_t directory = ZipTestDirectoryAt(whole);
    ASSERT_LT(directory, whole.size());

    // Both headers claim a size other than the one stored.
    Bytes longer = whole;
    test::SetLe32(longer, 22, 3500);
    test::SetLe32(longer, directory + 24, 3500);
    Bytes shorter = whole;
    test::SetLe32(shorter, 22, 2000);
    test::SetLe32(shorter, directory + 24, 2000);
    // Only the directory lies: the local header no longer matches it.
    Bytes directoryLies = whole;
    test::SetLe32(directoryLies, directory + 24, 3500);
    Bytes flipped = whole; // one byte of the data changed: the checksum fails
    flipped[40] ^= 0xFF;
    Bytes hugeDeclared = whole; // declared far above the entry-size limit
    test::SetLe32(hugeDeclared, 18, 0xFFFFFFF0u);
    test::SetLe32(hugeDeclared, 22, 0xFFFFFFF0u);
    test::SetLe32(hugeDeclared, directory + 20, 0xFFFFFFF0u);
    test::SetLe32(hugeDeclared, directory + 24, 0xFFFFFFF0u);
    // A small archive that expands above the limit.
    const Bytes bomb = WriteZipTestArchive({{"a.jpg", Bytes(400000, 0), Z_DEFLATED}});
    Bytes cutData(whole.begin(), whole.begin() + 1000);
    Bytes cutDirectory(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(directory) + 20);

    struct SCase
    {
        const char* what;
        const Bytes* bytes;
        int open;
        int extract;
    };
    const SCase cases[] = {
        {"size larger than stored", &longer, kResultOk, kResultTransferFailed},
        {"size smaller than stored", &shorter, kResultOk, kResultTransferFailed},
        {"data changed", &flipped, kResultOk, kResultTransferFailed},
        {"directory unlike the local header", &directoryLies, kResultOk, kResultUnavailable},
        {"declared above the limit", &hugeDeclared, kResultOk, kResultTransferFailed},
        {"expands above the limit", &bomb, kResultOk, kResultTransferFailed},
        {"cut in the data", &cutData, kResultCannotOpen, 0},
        {"cut in the directory", &cutDirectory, kResultCannotOpen, 0},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CZipExtractor extractor;
        extractor.SetMaxEntrySize(100000);
        ASSERT_EQ(OpenZipTestBytes(extractor, *item.bytes), item.open);
        if (item.open != kResultOk)
            continue;
        CZipTestHandler handler;
        EXPECT_EQ(extractor.Enumerate(CString(L""), true, &handler), kResultOk);
        CMemoryStream output;
        EXPECT_EQ(extractor.Extract(CString(L"a.jpg"), &output, &handler), item.extract);
        EXPECT_TRUE(ZipTestContents(output).empty());
        EXPECT_EQ(handler.asked, 0);
    }
}

// An archive kept as an encrypted image file is read through the host's
// deciphering data object; nothing of it is written out in clear.
TEST(ZipExtractorTests, ReadsAnArchiveInsideAnEncryptedImageFile)
{
    IImageData* deciphering = test::DecipheringData(ZipTestTree(), L"file password");
    ASSERT_NE(deciphering, nullptr);

    CZipExtractor extractor;
    ASSERT_EQ(extractor.SetSourceData(deciphering), kResultOk);
    ASSERT_EQ(extractor.SetArchivePath(CString(L"C:\\pictures\\made.zip"), 0), kResultOk);
    CZipTestHandler handler;
    EXPECT_EQ(extractor.Enumerate(CString(L"pages"), false, &handler), kResultOk);
    EXPECT_EQ(handler.listed, (std::vector<std::wstring>{L"pages/001.png", L"pages/extra/"}));
    CMemoryStream output;
    EXPECT_EQ(extractor.Extract(CString(L"cover.jpg"), &output, &handler), kResultOk);
    EXPECT_EQ(ZipTestContents(output), ZipTestPicture());
}

// Names decoded from UTF-8 when the flag says so; a folder record reported
// as a folder.
TEST(ZipExtractorTests, ListsUtf8NamesAndFolderRecords)
{
    const std::string chinese = "\xE5\x9B\xBE\xE7\x89\x87"; // two CJK characters
    CTempFolder temp;
    const CString path = temp / L"utf8.zip";
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
    zipFile zip = zipOpen2_64(path.GetText(), APPEND_STATUS_CREATE, nullptr, &io);
    ASSERT_NE(zip, nullptr);
    for (const std::string& name : {std::string("a/b/"), "a/" + chinese + ".jpg"}) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0,
                                          -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0x0800, 0),
                  ZIP_OK);
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);

    CZipExtractor extractor;
    ASSERT_EQ(OpenZipTestBytes(extractor, CTempFolder::ReadBytes(path)), kResultOk);
    CZipTestHandler handler;
    EXPECT_EQ(extractor.Enumerate(CString(L"a"), true, &handler), kResultOk);
    EXPECT_EQ(handler.listed, (std::vector<std::wstring>{L"a/b/", L"a/\u56FE\u7247.jpg"}));
    EXPECT_EQ(handler.folders, (std::vector<bool>{true, false}));
}

// Names that would escape a folder are only names here: the entries are
// listed and copied into memory, and no file appears under them.
TEST(ZipExtractorTests, EscapingNamesAreCopiedIntoMemoryOnly)
{
    const Bytes data = ZipTestPattern(64, 13);
    const char* names[] = {"../zip-extractor-up.jpg", "C:/zip-extractor-drive.jpg", "/zip-extractor-root.jpg",
                           "a/../../zip-extractor-deep.jpg"};
    std::vector<test::CStoredZipEntry> entries;
    for (const char* name : names)
        entries.push_back({name, data});
    CZipExtractor extractor;
    ASSERT_EQ(OpenZipTestBytes(extractor, test::MakeStoredZip(entries)), kResultOk);
    CZipTestHandler handler;
    EXPECT_EQ(extractor.Enumerate(CString(L""), true, &handler), kResultOk);
    EXPECT_FALSE(handler.listed.empty());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string text(name);
        CMemoryStream output;
        EXPECT_EQ(
            extractor.Extract(CString(std::wstring(text.begin(), text.end()).c_str()), &output, &handler),
            kResultOk);
        EXPECT_EQ(ZipTestContents(output), data);
    }
    for (const wchar_t* path : {L"..\\zip-extractor-up.jpg", L"C:\\zip-extractor-drive.jpg",
                                L"\\zip-extractor-root.jpg", L"..\\..\\zip-extractor-deep.jpg"})
        EXPECT_EQ(::GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << CString(path).GetText();
}

} // namespace zip_extractor_tests

// Archives written by Debian's zip with a traditional password ("zip -P"),
// read through the host's password store as the plug-in's workers reach it.
namespace zip_password_tests {

using archive::CArchiveExtractHandler;
using archive::CZipExtractor;
using test::Bytes;
using test::CTempFolder;

const HWND kZipPasswordOwner = reinterpret_cast<HWND>(0x2468);

Bytes ZipPasswordPattern(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    uint32_t value = seed;
    for (uint8_t& byte : bytes) {
        value = value * 22695477u + 1u;
        byte = static_cast<uint8_t>(value >> 16);
    }
    return bytes;
}

// The files zipped: one compressible, one not, one in a folder.
struct SZipPasswordFile
{
    const wchar_t* name;
    Bytes data;
};
const std::vector<SZipPasswordFile>& ZipPasswordFiles()
{
    static const std::vector<SZipPasswordFile> files = {
        {L"cover.bmp", Bytes(30000, 0x42)},
        {L"noise.jpg", ZipPasswordPattern(20000, 3)},
        {L"pages\\001.png", ZipPasswordPattern(700, 4)},
    };
    return files;
}

// Runs "zip -q -r -P password" over the files inside a folder of temp; the
// archive's path, empty when zip did not make it.
CString MakeZipWithPassword(const CTempFolder& temp, const char* password)
{
    const CString input = temp / L"input\\";
    EXPECT_TRUE(::CreateDirectoryW(input, nullptr));
    EXPECT_TRUE(::CreateDirectoryW(temp / L"input\\pages", nullptr));
    for (const SZipPasswordFile& file : ZipPasswordFiles()) {
        CString path(input);
        path += file.name;
        EXPECT_TRUE(CTempFolder::WriteBytes(path, file.data));
    }
    const CString archivePath = temp / L"locked.zip";
    const std::string unixInput = wine_unix_command::UnixPath(input.GetText());
    const std::string unixArchive = wine_unix_command::UnixPath(archivePath.GetText());
    if (unixInput.empty() || unixArchive.empty()) {
        ADD_FAILURE() << "not running under Wine";
        return CString();
    }
    if (::GetFileAttributesW(L"Z:\\usr\\bin\\zip") == INVALID_FILE_ATTRIBUTES) {
        ADD_FAILURE() << "Debian's zip is missing (scripts/install-packages.sh installs it)";
        return CString();
    }
    // The archive is written under another name and renamed when complete,
    // so its name appearing is the end.
    const std::string script = "cd '" + unixInput + "' && /usr/bin/zip -q -r -X -P '" + password + "' '" +
                               unixArchive + ".part' . && mv '" + unixArchive + ".part' '" + unixArchive +
                               "'";
    EXPECT_TRUE(wine_unix_command::StartUnixProgram("/bin/sh", {"-c", script}));
    if (!wine_unix_command::WaitForPath(temp.Path().GetText(), archivePath.GetText())) {
        ADD_FAILURE() << "zip made no archive";
        return CString();
    }
    return archivePath;
}

// The archive made once for every test here: zip is a whole process.
const CString& LockedZip()
{
    static CTempFolder temp;
    static const CString path = MakeZipWithPassword(temp, "zip secret");
    return path;
}

// The plug-in's extract handler over the service's password operations.
class CZipPasswordHandler final : public CArchiveExtractHandler
{
public:
    explicit CZipPasswordHandler(test::CFakeArchiveContext& context) : m_context(context) {}
    bool GetKnownPassword(const wchar_t* key, CString& password) override
    {
        return m_context.GetKnownPassword(key, password);
    }
    bool AskPassword(const wchar_t* key, CString& password) override
    {
        return m_context.AskPassword(kZipPasswordOwner, key, password);
    }
    bool IsCancelled() override { return false; }

private:
    test::CFakeArchiveContext& m_context;
};

Bytes ZipPasswordContents(CMemoryStream& stream)
{
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return data != nullptr ? Bytes(data, data + stream.GetSize()) : Bytes();
}

using ZipPasswordAnswers = std::vector<std::optional<std::wstring>>;

struct SZipPasswordCase
{
    const char* what;
    const wchar_t* known;
    ZipPasswordAnswers answers;
    int result;
    size_t asked;
};

const SZipPasswordCase kZipPasswordCases[] = {
    {"known to the host", L"zip secret", {}, kResultOk, 0},
    {"asked once", nullptr, {L"zip secret"}, kResultOk, 1},
    {"wrong, then right", nullptr, {L"wrong", L"zip secret"}, kResultOk, 2},
    {"a stale known one, then asked", L"stale", {L"zip secret"}, kResultOk, 1},
    {"declined", nullptr, {std::nullopt}, kResultPassword, 1},
    // The third wrong password ends it: no fourth question is shown whose
    // answer would never be tried.
    {"three wrong", nullptr, {L"a", L"b", L"c", L"zip secret"}, kResultPassword, 3},
};

TEST(ZipExtractorTests, DebianZipPasswordsAreKnownAskedAndRetriedAtMostThreeTimes)
{
    const CString& path = LockedZip();
    ASSERT_FALSE(path.IsEmpty());
    for (const SZipPasswordCase& item : kZipPasswordCases) {
        for (const SZipPasswordFile& file : ZipPasswordFiles()) {
            SCOPED_TRACE(testing::Message() << item.what << ", " << CString(file.name).GetText());
            test::CScriptedPasswords passwords;
            test::CFakeArchiveContext context;
            context.passwords = &passwords;
            if (item.known != nullptr)
                passwords.Know(path.GetText(), item.known);
            for (const auto& answer : item.answers)
                passwords.Script(answer);
            CZipExtractor extractor;
            ASSERT_EQ(extractor.SetArchivePath(path, 0), kResultOk);
            CZipPasswordHandler handler(context);
            std::wstring name(file.name);
            std::replace(name.begin(), name.end(), L'\\', L'/');
            CMemoryStream output;
            EXPECT_EQ(extractor.Extract(CString(name.c_str()), &output, &handler), item.result);
            EXPECT_EQ(ZipPasswordContents(output), item.result == kResultOk ? file.data : Bytes());
            const std::vector<std::wstring> keys = passwords.AskedKeys();
            EXPECT_EQ(keys.size(), item.asked);
            for (const std::wstring& key : keys)
                EXPECT_EQ(key, path.GetText()); // the archive's path keys its password
            for (HWND owner : passwords.Owners())
                EXPECT_EQ(owner, kZipPasswordOwner);
        }
    }
}

TEST(ZipExtractorTests, DebianZipNamesListWithoutAPasswordAndASilentHostAsksNothing)
{
    const CString& path = LockedZip();
    ASSERT_FALSE(path.IsEmpty());
    CZipExtractor extractor;
    ASSERT_EQ(extractor.SetArchivePath(path, 0), kResultOk);
    zip_extractor_tests::CZipTestHandler listing;
    EXPECT_EQ(extractor.Enumerate(CString(L""), true, &listing), kResultOk);
    std::vector<std::wstring> names = listing.listed;
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::wstring& name) { return !name.empty() && name.back() == L'/'; }),
                names.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"cover.bmp", L"noise.jpg", L"pages/001.png"}));
    EXPECT_EQ(listing.asked, 0);

    // A host without a password store (a silent one) is asked nothing, and
    // the entry is refused as a password failure, not read as garbage.
    test::CFakeArchiveContext silent;
    CZipPasswordHandler handler(silent);
    CMemoryStream output;
    EXPECT_EQ(extractor.Extract(CString(L"noise.jpg"), &output, &handler), kResultPassword);
    EXPECT_TRUE(ZipPasswordContents(output).empty());
    EXPECT_EQ(silent.lastOwner.load(), kZipPasswordOwner); // asked, and the missing store declined
}

// Passwords of the encrypted-file layer, scripted.
class CZipCryptoPasswords final : public CCryptoPasswordHandler
{
public:
    std::optional<std::wstring> known;
    std::vector<std::wstring> answers; // beyond them the user declines
    std::vector<std::wstring> keys;

    bool GetKnownPassword(const wchar_t*, CString& password) override
    {
        if (!known)
            return false;
        password = known->c_str();
        return true;
    }
    bool AskPassword(const wchar_t* key, CString& password) override
    {
        keys.emplace_back(key);
        if (keys.size() > answers.size())
            return false;
        password = answers[keys.size() - 1].c_str();
        return true;
    }
};

// A copy of the zip -P archive that the program's encrypter turned into an
// encrypted image file under the identifier "vault".
CString EncryptedLockedZip(const CTempFolder& temp)
{
    const CString path = temp / L"vault.zip";
    EXPECT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::ReadBytes(LockedZip())));
    CCryptoStreamHelper encrypter;
    EXPECT_TRUE(encrypter.Initialize(L"file secret", L"vault"));
    EXPECT_EQ(encrypter.EncryptFileInPlace(path, nullptr), 0);
    return path;
}

TEST(ZipExtractorTests, DebianZipInsideAnEncryptedImageFileIsReadWithBothPasswords)
{
    ASSERT_FALSE(LockedZip().IsEmpty());
    CTempFolder temp;
    const CString path = EncryptedLockedZip(temp);
    const Bytes before = CTempFolder::ReadBytes(path);
    struct SCase
    {
        const char* what;
        std::optional<std::wstring> known;
        std::vector<std::wstring> answers;
        int result;
        size_t asked;
    };
    const SCase cases[] = {
        {"known", L"file secret", {}, 1, 0},
        {"asked", std::nullopt, {L"file secret"}, 1, 1},
        {"wrong twice, then right", std::nullopt, {L"x", L"y", L"file secret"}, 1, 3},
        {"declined", std::nullopt, {}, kResultPassword, 1},
        {"three wrong", std::nullopt, {L"x", L"y", L"z", L"file secret"}, kResultPassword, 3},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CZipCryptoPasswords passwords;
        passwords.known = item.known;
        passwords.answers = item.answers;
        CZipExtractor extractor;
        EXPECT_EQ(archive::OpenEncryptedArchive(extractor, path, passwords), item.result);
        EXPECT_EQ(passwords.keys.size(), item.asked);
        for (const std::wstring& key : passwords.keys)
            EXPECT_EQ(key, L"vault"); // the file's identifier keys its password
        if (item.result != 1)
            continue;
        ASSERT_EQ(extractor.SetArchivePath(path, 0), kResultOk);
        test::CScriptedPasswords host;
        host.Know(path.GetText(), L"zip secret");
        test::CFakeArchiveContext context;
        context.passwords = &host;
        CZipPasswordHandler handler(context);
        for (const SZipPasswordFile& file : ZipPasswordFiles()) {
            std::wstring name(file.name);
            std::replace(name.begin(), name.end(), L'\\', L'/');
            CMemoryStream output;
            EXPECT_EQ(extractor.Extract(CString(name.c_str()), &output, &handler), kResultOk);
            EXPECT_EQ(ZipPasswordContents(output), file.data);
        }
    }
    // Nothing was written back: the file is as the encrypter left it.
    EXPECT_EQ(CTempFolder::ReadBytes(path), before);
}

TEST(ZipExtractorTests, OpenEncryptedArchiveLeavesOtherFilesToTheExtractor)
{
    CTempFolder temp;
    const Bytes plain = zip_extractor_tests::ZipTestTree();
    ASSERT_TRUE(CTempFolder::WriteBytes(temp / L"plain.zip", plain));
    ASSERT_TRUE(
        CTempFolder::WriteBytes(temp / L"short.zip", Bytes(kCryptoFileSignature, kCryptoFileSignature + 10)));
    // The signature and a cut header: not a whole encrypted file.
    Bytes cutHeader(kCryptoFileSignature, kCryptoFileSignature + 16);
    cutHeader.resize(40, 0);
    ASSERT_TRUE(CTempFolder::WriteBytes(temp / L"cut.zip", cutHeader));
    struct SCase
    {
        const wchar_t* name;
        int result;
    };
    const SCase cases[] = {
        {L"plain.zip", 0},  {L"short.zip", 0}, {L"cut.zip", 0}, {L"missing.zip", kResultFail},
        {L"", kResultFail},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(CString(item.name).GetText());
        CZipCryptoPasswords passwords;
        CZipExtractor extractor;
        const CString path = item.name[0] != 0 ? temp / item.name : CString(L"");
        EXPECT_EQ(archive::OpenEncryptedArchive(extractor, path, passwords), item.result);
        EXPECT_TRUE(passwords.keys.empty());
    }
    // A plain archive is still opened by its path afterwards.
    CZipCryptoPasswords passwords;
    CZipExtractor extractor;
    ASSERT_EQ(archive::OpenEncryptedArchive(extractor, temp / L"plain.zip", passwords), 0);
    ASSERT_EQ(extractor.SetArchivePath(temp / L"plain.zip", 0), kResultOk);
    CMemoryStream output;
    EXPECT_EQ(extractor.Extract(CString(L"cover.jpg"), &output, nullptr), kResultOk);
    EXPECT_EQ(ZipPasswordContents(output), zip_extractor_tests::ZipTestPicture());
}

} // namespace zip_password_tests
