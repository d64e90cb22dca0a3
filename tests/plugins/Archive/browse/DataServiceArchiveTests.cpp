// The archive data worker over archives written in the test: entries read
// whole into memory, folders and archives composed into pictures, the entry
// size limit, passwords, cancellation, a read that throws, and hostile
// archives. A failed request leaves the caller's output place alone and no
// request writes a file.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/data/ImageData.h"
#include "plugins/Archive/browse/DataServiceArchive.h"
#include "plugins/Archive/browse/SourceServiceArchive.h"
#include "services/model/ImageUpdate.h"

#include "support/RecordingControllers.h"

#include "plugins/Archive/browse/BrowseArchiveSupport.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace data_service_archive_tests {

using archive::CDataServiceArchive;
using browse_archive_support::BrowseFileIsFree;
using browse_archive_support::BrowsePattern;
using browse_archive_support::CBrowseArchiveWorld;
using browse_archive_support::SBrowseZipEntry;
using test::Bytes;
using test::CStoredZipEntry;

// Stands for "nothing written": a failed request must leave it in place.
IImageData* const kUntouched = reinterpret_cast<IImageData*>(static_cast<intptr_t>(0x5A5A));

// One request run by a fresh worker, as the host runs it.
struct SDataRun
{
    int result = 0;
    IImageData* data = kUntouched;
    CKnownPtr<CImageUpdate> update{CImageUpdate::Create()};

    CKnownPtr<IImageData> TakeData()
    {
        CKnownPtr<IImageData> owned(data != kUntouched ? data : nullptr);
        data = kUntouched;
        return owned;
    }
};

SDataRun RunDataRequest(CBrowseArchiveWorld& world, IDataServiceController* controller, const wchar_t* uri)
{
    SDataRun run;
    CKnownPtr<CDataServiceArchive> worker(new CDataServiceArchive(nullptr, &world.context));
    worker->SetController(controller);
    CDataServiceParam param;
    param.uri = uri;
    param.data = &run.data;
    param.update = run.update.Get();
    run.result = worker->Execute(&param);
    return run;
}

Bytes DataContents(IImageData* data)
{
    Bytes bytes;
    if (data == nullptr)
        return bytes;
    EXPECT_EQ(data->GetPosition(), 0u);
    bytes.resize(data->GetSize());
    if (!bytes.empty()) {
        EXPECT_EQ(data->Read(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    }
    return bytes;
}

const Bytes& DataTestPicture()
{
    static const Bytes bytes = BrowsePattern(70000, 7);
    return bytes;
}

std::vector<SBrowseZipEntry> DataTestEntries()
{
    return {
        {"cover.jpg", DataTestPicture(), Z_DEFLATED},
        {"pages/", {}, 0},
        {"pages/001.png", BrowsePattern(300, 1), 0},
        {"pages/extra/002.gif", BrowsePattern(40, 2), Z_DEFLATED},
        {"empty.jpg", {}, 0},
    };
}

TEST(DataServiceArchiveTests, ReadsAnEntryWholeIntoMemory)
{
    struct SCase
    {
        const wchar_t* inner;
        Bytes expected;
    };
    const SCase cases[] = {
        {L"cover.jpg", DataTestPicture()},
        {L"pages/001.png", BrowsePattern(300, 1)},
        {L"pages/extra/002.gif", BrowsePattern(40, 2)},
        {L"empty.jpg", {}},
    };
    CBrowseArchiveWorld world;
    const CString archive = world.PathOf(L"data.zip");
    ASSERT_TRUE(browse_archive_support::WriteBrowseZip(archive, DataTestEntries()));
    for (const SCase& item : cases) {
        SCOPED_TRACE(CString(item.inner).GetText());
        test::CRecordingDataController controller;
        SDataRun run = RunDataRequest(world, &controller, CBrowseArchiveWorld::Uri(archive, item.inner));
        ASSERT_EQ(run.result, kResultOk);
        CKnownPtr<IImageData> data = run.TakeData();
        ASSERT_TRUE(data);
        EXPECT_EQ(DataContents(data.Get()), item.expected);
        // A plain archive leaves the item's record alone.
        EXPECT_EQ(run.update->GetMask(), 0u);
    }
    // Every request closed the archive again.
    EXPECT_TRUE(BrowseFileIsFree(archive));
}

TEST(DataServiceArchiveTests, RefusesRequestsItCannotServe)
{
    CBrowseArchiveWorld world;
    const CString archive = world.PathOf(L"data.zip");
    ASSERT_TRUE(browse_archive_support::WriteBrowseZip(archive, DataTestEntries()));
    const CString sevenZip = world.Write(L"data.7z", test::CTempFolder::ReadBytes(archive));
    struct SCase
    {
        const char* what;
        CString uri;
        int expected;
    };
    const SCase cases[] = {
        {"an empty URI", CString(L""), kResultFail},
        {"an entry that is not in the archive", CBrowseArchiveWorld::Uri(archive, L"missing.jpg"),
         kResultNotFound},
        {"names compare exactly, folder and all", CBrowseArchiveWorld::Uri(archive, L"extra/002.gif"),
         kResultNotFound},
        {"a 7z archive's entry", CBrowseArchiveWorld::Uri(sevenZip, L"cover.jpg"), kResultNotSupported},
        {"a 7z archive by its path", sevenZip, kResultNotSupported},
        {"an archive that is not there", CBrowseArchiveWorld::Uri(world.PathOf(L"gone.zip"), L"cover.jpg"),
         kResultFail},
        {"a location of another kind", CString(L"http://example.invalid/a.jpg"), kResultNotSupported},
        {"a file that is no archive",
         CBrowseArchiveWorld::Uri(world.Write(L"text.zip", BrowsePattern(99, 3)), L"cover.jpg"),
         kResultCannotOpen},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        test::CRecordingDataController controller;
        SDataRun run = RunDataRequest(world, &controller, item.uri);
        EXPECT_EQ(run.result, item.expected);
        EXPECT_EQ(run.data, kUntouched);
    }

    // Records the worker cannot read at all.
    CKnownPtr<CDataServiceArchive> worker(new CDataServiceArchive(nullptr, &world.context));
    EXPECT_EQ(worker->Execute(nullptr), kResultFail);
    CDataServiceParam noOutput;
    const CString uri = CBrowseArchiveWorld::Uri(archive, L"cover.jpg");
    noOutput.uri = uri;
    EXPECT_EQ(worker->Execute(&noOutput), kResultFail);
    IImageData* data = kUntouched;
    CDataServiceParam noUri;
    noUri.data = &data;
    EXPECT_EQ(worker->Execute(&noUri), kResultFail);
    EXPECT_EQ(data, kUntouched);
}

// The whole entry is held in memory, so an entry above "MaxEntrySize" is
// refused as damaged before it fills memory; one at the limit is read.
TEST(DataServiceArchiveTests, EntriesAboveTheSizeLimitAreRefused)
{
    struct SCase
    {
        uint64_t limit;
        int method;
        int expected;
    };
    const SCase cases[] = {
        {70000, 0, kResultOk},
        {70000, Z_DEFLATED, kResultOk},
        {69999, 0, kResultTransferFailed},
        {69999, Z_DEFLATED, kResultTransferFailed},
        {1000, Z_DEFLATED, kResultTransferFailed},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << item.limit << " method " << item.method);
        CBrowseArchiveWorld world;
        world.context.maxEntrySize = item.limit;
        const CString archive = world.PathOf(L"big.zip");
        ASSERT_TRUE(
            browse_archive_support::WriteBrowseZip(archive, {{"big.jpg", DataTestPicture(), item.method}}));
        test::CRecordingDataController controller;
        SDataRun run = RunDataRequest(world, &controller, CBrowseArchiveWorld::Uri(archive, L"big.jpg"));
        EXPECT_EQ(run.result, item.expected);
        CKnownPtr<IImageData> data = run.TakeData();
        if (item.expected == kResultOk) {
            EXPECT_EQ(DataContents(data.Get()), DataTestPicture());
        } else {
            EXPECT_FALSE(data);
        }
    }
}

// The archive itself (its plain path, or a URI with nothing after "?") and
// a folder item (its URI ending with one separator) are composed into a
// picture, whose format the update names.
TEST(DataServiceArchiveTests, FoldersAndTheArchiveItselfAreComposedIntoAPicture)
{
    CBrowseArchiveWorld world;
    world.context.informationLevel = 2;
    const CString archive = world.PathOf(L"data.zip");
    ASSERT_TRUE(browse_archive_support::WriteBrowseZip(archive, DataTestEntries()));
    const CString uris[] = {
        archive,
        CBrowseArchiveWorld::Uri(archive, L""),
        CBrowseArchiveWorld::Uri(archive, L"pages/"),
        CBrowseArchiveWorld::Uri(archive, L"pages\\extra\\"),
    };
    for (const CString& uri : uris) {
        SCOPED_TRACE(uri.GetText());
        test::CRecordingDataController controller;
        SDataRun run = RunDataRequest(world, &controller, uri);
        ASSERT_EQ(run.result, kResultOk);
        CKnownPtr<IImageData> data = run.TakeData();
        ASSERT_TRUE(data);
        const Bytes bytes = DataContents(data.Get());
        ASSERT_GT(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_STREQ(run.update->GetFormat(), L"bmp");
        EXPECT_EQ(run.update->GetMask(), static_cast<uint32_t>(kUpdateFormat));
    }
    EXPECT_TRUE(BrowseFileIsFree(archive));
}

// What a flat listing hands out can be read back: each image item's URI
// gives the entry's bytes, each folder item's URI its picture.
TEST(DataServiceArchiveTests, ItemsListedBySearchAreReadBack)
{
    CBrowseArchiveWorld world;
    world.context.recursive = 0;
    const CString archive = world.PathOf(L"data.zip");
    ASSERT_TRUE(browse_archive_support::WriteBrowseZip(archive, DataTestEntries()));
    test::CRecordingController listing;
    {
        CKnownPtr<archive::CSourceServiceArchive> source(
            new archive::CSourceServiceArchive(nullptr, &world.context));
        source->SetController(&listing);
        ASSERT_EQ(source->Search(CBrowseArchiveWorld::Uri(archive, L"pages")), kResultOk);
    }
    ASSERT_EQ(listing.items.size(), 2u);
    ASSERT_EQ(listing.items[1].flags & kItemFlagContainer, static_cast<int>(kItemFlagContainer));

    test::CRecordingDataController controller;
    SDataRun image = RunDataRequest(world, &controller, listing.items[0].uri.c_str());
    ASSERT_EQ(image.result, kResultOk);
    CKnownPtr<IImageData> bytes = image.TakeData();
    EXPECT_EQ(DataContents(bytes.Get()), BrowsePattern(300, 1));

    SDataRun folder = RunDataRequest(world, &controller, listing.items[1].uri.c_str());
    ASSERT_EQ(folder.result, kResultOk);
    CKnownPtr<IImageData> picture = folder.TakeData();
    ASSERT_TRUE(picture);
    EXPECT_STREQ(folder.update->GetFormat(), L"bmp");
}

// An entry of an archive kept as the host's encrypted image file: read
// through the deciphering layer, and the item marked so that the host keeps
// no thumbnail of it.
TEST(DataServiceArchiveTests, EntriesOfArchivesKeptAsEncryptedFilesAreMarked)
{
    CBrowseArchiveWorld world;
    world.passwords.Know(L"browse-id", L"secret");
    const Bytes plain =
        test::MakeStoredZip({{"a.jpg", BrowsePattern(500, 1)}, {"b/c.png", BrowsePattern(9, 2)}});
    const CString archive = world.Write(L"kept.zip", test::EncryptBytes(plain, L"secret", L"browse-id"));
    test::CRecordingDataController controller;
    SDataRun run = RunDataRequest(world, &controller, CBrowseArchiveWorld::Uri(archive, L"a.jpg"));
    ASSERT_EQ(run.result, kResultOk);
    CKnownPtr<IImageData> data = run.TakeData();
    EXPECT_EQ(DataContents(data.Get()), BrowsePattern(500, 1));
    EXPECT_EQ(run.update->GetMask(), static_cast<uint32_t>(kUpdateItemFlags));
    uint32_t mask = 0;
    EXPECT_EQ(run.update->GetItemFlags(&mask), static_cast<uint32_t>(kItemFlagNoCache));
    EXPECT_EQ(mask, static_cast<uint32_t>(kItemFlagNoCache));

    // The folder's picture too, with its format.
    SDataRun folder = RunDataRequest(world, &controller, CBrowseArchiveWorld::Uri(archive, L"b/"));
    ASSERT_EQ(folder.result, kResultOk);
    folder.TakeData();
    EXPECT_EQ(folder.update->GetMask(), static_cast<uint32_t>(kUpdateItemFlags | kUpdateFormat));
    EXPECT_EQ(folder.update->GetItemFlags(nullptr), static_cast<uint32_t>(kItemFlagNoCache));

    // Without the password nothing is read.
    CBrowseArchiveWorld stranger;
    const CString copy = stranger.Write(L"kept.zip", test::CTempFolder::ReadBytes(archive));
    test::CRecordingDataController silent;
    SDataRun refused = RunDataRequest(stranger, &silent, CBrowseArchiveWorld::Uri(copy, L"a.jpg"));
    EXPECT_EQ(refused.result, kResultPassword);
    EXPECT_EQ(refused.data, kUntouched);
    EXPECT_EQ(stranger.passwords.asks.load(), 0);
    EXPECT_EQ(test::ListFolder(stranger.WorkFolder()), std::vector<std::wstring>{L"kept.zip"});
}

// Entries with a traditional ZIP password: asked with the controller's
// window unless it is silent; a silent request asks nothing and ends with
// -22.
TEST(DataServiceArchiveTests, EntryPasswordsAreAskedOnlyWhenTheControllerMayAsk)
{
    struct SCase
    {
        const char* what;
        int silent;
        const wchar_t* known;
        std::vector<std::optional<std::wstring>> answers;
        int expected;
        int asks;
    };
    const SCase cases[] = {
        {"silent, nothing known", 1, nullptr, {L"entry pass"}, kResultPassword, 0},
        {"silent, remembered", 1, L"entry pass", {}, kResultOk, 0},
        {"asked and answered", 0, nullptr, {L"entry pass"}, kResultOk, 1},
        {"asked, wrong, then right", 0, nullptr, {L"wrong", L"entry pass"}, kResultOk, 2},
        {"declined", 0, nullptr, {std::nullopt}, kResultPassword, 1},
        {"three wrong answers end it", 0, nullptr, {L"w1", L"w2", L"w3", L"entry pass"}, kResultPassword, 3},
    };
    const HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(0x4321));
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CBrowseArchiveWorld world;
        world.passwords.sharePassword = 0;
        const CString archive = world.PathOf(L"locked.zip");
        ASSERT_TRUE(browse_archive_support::WriteBrowseZip(
            archive, {{"locked.jpg", DataTestPicture(), Z_DEFLATED, "entry pass"}}));
        if (item.known != nullptr)
            world.passwords.Know(std::wstring(archive.GetText()), item.known);
        for (const auto& answer : item.answers)
            world.passwords.Script(answer);
        test::CRecordingDataController controller;
        controller.silent = item.silent;
        controller.owner = owner;
        SDataRun run = RunDataRequest(world, &controller, CBrowseArchiveWorld::Uri(archive, L"locked.jpg"));
        EXPECT_EQ(run.result, item.expected);
        EXPECT_EQ(world.passwords.asks.load(), item.asks);
        for (HWND asked : world.passwords.Owners())
            EXPECT_EQ(asked, owner);
        CKnownPtr<IImageData> data = run.TakeData();
        if (item.expected == kResultOk) {
            EXPECT_EQ(DataContents(data.Get()), DataTestPicture());
        } else {
            EXPECT_FALSE(data);
        }
    }
}

// Cancelled before the entry or in the middle of it (the controller is
// asked again for every block written): -3, and nothing reaches the output.
TEST(DataServiceArchiveTests, ACancelledRequestEndsWithoutData)
{
    class CCountingController : public test::CRecordingDataController
    {
    public:
        int answeredBeforeCancel = 0;
        int queries = 0;
        int IsCancelled() override { return queries++ >= answeredBeforeCancel ? 1 : 0; }
    };
    const Bytes large = BrowsePattern(600000, 11);
    CBrowseArchiveWorld world;
    const CString archive = world.PathOf(L"large.zip");
    ASSERT_TRUE(browse_archive_support::WriteBrowseZip(
        archive, {{"stored.jpg", large, 0}, {"deflated.jpg", large, Z_DEFLATED}}));
    const wchar_t* const entries[] = {L"stored.jpg", L"deflated.jpg"};
    for (const wchar_t* entry : entries) {
        for (int answered : {0, 2}) {
            SCOPED_TRACE(testing::Message() << CString(entry).GetText() << " after " << answered);
            CCountingController controller;
            controller.answeredBeforeCancel = answered;
            SDataRun run = RunDataRequest(world, &controller, CBrowseArchiveWorld::Uri(archive, entry));
            EXPECT_EQ(run.result, kResultCancelled);
            EXPECT_EQ(run.data, kUntouched);
            // Mid-entry: blocks were written before the cancel was seen.
            EXPECT_EQ(controller.queries, answered + 1);
        }
    }
    EXPECT_TRUE(BrowseFileIsFree(archive));
}

// Whatever is thrown inside the read stays in the worker: the request ends
// with -1, nothing reaches the output and the archive is closed.
TEST(DataServiceArchiveTests, AnExceptionInsideTheReadEndsTheRequestCleanly)
{
    class CThrowingController : public test::CRecordingDataController
    {
    public:
        int IsCancelled() override { throw std::bad_alloc(); }
    };
    CBrowseArchiveWorld world;
    const CString archive = world.PathOf(L"data.zip");
    ASSERT_TRUE(browse_archive_support::WriteBrowseZip(archive, DataTestEntries()));
    CThrowingController controller;
    SDataRun run = RunDataRequest(world, &controller, CBrowseArchiveWorld::Uri(archive, L"cover.jpg"));
    EXPECT_EQ(run.result, kResultFail);
    EXPECT_EQ(run.data, kUntouched);
    EXPECT_TRUE(BrowseFileIsFree(archive));
}

// Names that would escape a folder are names inside the archive, nothing
// more: their entries are read into memory and no file appears anywhere.
TEST(DataServiceArchiveTests, EscapingNamesAreReadIntoMemoryOnly)
{
    const wchar_t* const kRootFile = L"C:\\x-browse-escape.jpg";
    const bool rootFileExisted = ::GetFileAttributesW(kRootFile) != INVALID_FILE_ATTRIBUTES;
    CBrowseArchiveWorld world;
    const CString archive = world.Write(L"escape.zip", test::MakeStoredZip({
                                                           {"../x.jpg", BrowsePattern(11, 1)},
                                                           {"..\\y.jpg", BrowsePattern(12, 2)},
                                                           {"C:\\x-browse-escape.jpg", BrowsePattern(13, 3)},
                                                           {"/abs.jpg", BrowsePattern(14, 4)},
                                                       }));
    struct SCase
    {
        const wchar_t* inner;
        Bytes expected;
    };
    const SCase cases[] = {
        {L"../x.jpg", BrowsePattern(11, 1)},
        {L"..\\y.jpg", BrowsePattern(12, 2)},
        {L"C:\\x-browse-escape.jpg", BrowsePattern(13, 3)},
        {L"/abs.jpg", BrowsePattern(14, 4)},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(CString(item.inner).GetText());
        test::CRecordingDataController controller;
        SDataRun run = RunDataRequest(world, &controller, CBrowseArchiveWorld::Uri(archive, item.inner));
        CKnownPtr<IImageData> data = run.TakeData();
        EXPECT_EQ(run.result, kResultOk);
        EXPECT_EQ(DataContents(data.Get()), item.expected);
    }
    EXPECT_EQ(test::ListFolder(world.WorkFolder()), std::vector<std::wstring>{L"escape.zip"});
    EXPECT_EQ(test::ListFolder(world.TempFolder()), std::vector<std::wstring>{L"work"});
    if (!rootFileExisted) {
        EXPECT_EQ(::GetFileAttributesW(kRootFile), INVALID_FILE_ATTRIBUTES);
    }
}

// Damaged archives answer clean codes and leave the output alone.
TEST(DataServiceArchiveTests, DamagedArchivesAnswerCleanCodes)
{
    const Bytes good =
        test::MakeStoredZip({{"a.jpg", BrowsePattern(400, 1)}, {"b.jpg", BrowsePattern(40, 2)}});
    // Offsets into the stored archive: each local header is 30 bytes plus
    // the five-byte name.
    const size_t directory = 2 * (30 + 5) + 400 + 40;
    struct SCase
    {
        const char* what;
        Bytes bytes;
        int expected;
    };
    std::vector<SCase> cases;
    cases.push_back(
        {"cut inside the directory", Bytes(good.begin(), good.begin() + directory + 20), kResultCannotOpen});
    cases.push_back(
        {"cut inside the first entry's data", Bytes(good.begin(), good.begin() + 200), kResultCannotOpen});
    {
        // The first entry claims to hold more than it does, in both headers.
        Bytes lying = good;
        lying[18] = lying[22] = 0xFF;
        lying[19] = lying[23] = 0x0F;
        lying[directory + 20] = lying[directory + 24] = 0xFF;
        lying[directory + 21] = lying[directory + 25] = 0x0F;
        cases.push_back({"sizes larger than the data", lying, kResultTransferFailed});
    }
    {
        // The first entry's data changed after its checksum was taken.
        Bytes changed = good;
        changed[35 + 10] ^= 0xFF;
        cases.push_back({"a checksum that does not match", changed, kResultTransferFailed});
    }
    {
        // The directory claims the entry starts beyond the file's end.
        Bytes offset = good;
        offset[directory + 42] = 0xFF;
        offset[directory + 43] = 0xFF;
        offset[directory + 44] = 0xFF;
        // The extractor cannot reach the entry at all.
        cases.push_back({"an entry offset past the end", offset, kResultUnavailable});
    }
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CBrowseArchiveWorld world;
        const CString archive = world.Write(L"damaged.zip", item.bytes);
        test::CRecordingDataController controller;
        SDataRun run = RunDataRequest(world, &controller, CBrowseArchiveWorld::Uri(archive, L"a.jpg"));
        EXPECT_EQ(run.result, item.expected);
        EXPECT_EQ(run.data, kUntouched);
        EXPECT_TRUE(BrowseFileIsFree(archive));
        EXPECT_EQ(test::ListFolder(world.WorkFolder()), std::vector<std::wstring>{L"damaged.zip"});
    }
}

} // namespace data_service_archive_tests
