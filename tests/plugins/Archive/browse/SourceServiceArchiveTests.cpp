// The archive source worker over archives written in the test: flat and
// recursive listings, the items it hands the host, the decoder filter,
// passwords of archives kept as encrypted image files, cancellation and
// hostile archives.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/StringImpl.h"
#include "plugins/Archive/browse/SourceServiceArchive.h"

#include "support/RecordingControllers.h"

#include "plugins/Archive/browse/BrowseArchiveSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace source_service_archive_tests {

using archive::CSourceServiceArchive;
using browse_archive_support::BrowsePattern;
using browse_archive_support::CBrowseArchiveWorld;
using test::Bytes;
using test::CStoredZipEntry;

// Everything the worker put into one item.
struct SListedItem
{
    std::wstring uri;
    std::wstring name;
    std::wstring format;
    std::wstring extension;
    int64_t size = 0;
    uint64_t modified = 0;
    uint64_t created = 0;
    int flags = 0;
};

class CListingController : public test::CRecordingController
{
public:
    std::vector<SListedItem> listed;

    int AddItem(IImageSource* source) override
    {
        if (source != nullptr && source->GetUri() != nullptr && source->GetFormat() != nullptr) {
            SListedItem item;
            item.uri = source->GetUri();
            item.name = source->GetName();
            item.format = source->GetFormat();
            item.extension = source->GetExtension();
            item.size = source->GetFileSize();
            source->GetModifiedTime(&item.modified);
            source->GetCreatedTime(&item.created);
            item.flags = source->GetItemFlags();
            listed.push_back(item);
        }
        return CRecordingController::AddItem(source);
    }

    std::vector<std::wstring> Uris() const
    {
        std::vector<std::wstring> uris;
        for (const test::CFoundItem& item : items)
            uris.push_back(item.uri);
        return uris;
    }
};

// One worker run to its end, released afterwards.
int RunSourceSearch(CBrowseArchiveWorld& world, ISourceServiceController* controller, const wchar_t* uri)
{
    CKnownPtr<CSourceServiceArchive> worker(new CSourceServiceArchive(nullptr, &world.context));
    worker->SetController(controller);
    return worker->Search(uri);
}

std::vector<CStoredZipEntry> SourceTestTree()
{
    return {
        {"x/a.jpg", BrowsePattern(120, 1)},      {"x/notes.txt", BrowsePattern(10, 2)},
        {"x/sub/c.jpg", BrowsePattern(30, 3)},   {"x/sub/deeper/d.PNG", BrowsePattern(40, 4)},
        {"x/other/e.gif", BrowsePattern(50, 5)}, {"y.jpg", BrowsePattern(60, 6)},
    };
}

std::wstring SourceTestUri(const CString& archive, const wchar_t* inner)
{
    return CBrowseArchiveWorld::Uri(archive, inner).GetText();
}

TEST(SourceServiceArchiveTests, ListsEveryDepthWhenRecursiveAndDirectChildrenWhenFlat)
{
    struct SCase
    {
        const char* what;
        int recursive;
        const wchar_t* inner; // null: the archive's plain path is searched
        std::vector<const wchar_t*> uris;
        std::vector<int> containers;
    };
    const SCase cases[] = {
        {"recursive below x: images of every depth, no folders",
         1,
         L"x",
         {L"x/a.jpg", L"x/sub/c.jpg", L"x/sub/deeper/d.PNG", L"x/other/e.gif"},
         {0, 0, 0, 0}},
        {"flat in x: its images and one item per direct sub-folder",
         0,
         L"x",
         {L"x/a.jpg", L"x/sub/", L"x/other/"},
         {0, 1, 1}},
        {"flat in x/ (separator given)", 0, L"x/", {L"x/a.jpg", L"x/sub/", L"x/other/"}, {0, 1, 1}},
        {"flat at the top of the archive", 0, L"", {L"x/", L"y.jpg"}, {1, 0}},
        {"the plain path of the archive, flat", 0, nullptr, {L"x/", L"y.jpg"}, {1, 0}},
        {"recursive from the top",
         1,
         nullptr,
         {L"x/a.jpg", L"x/sub/c.jpg", L"x/sub/deeper/d.PNG", L"x/other/e.gif", L"y.jpg"},
         {0, 0, 0, 0, 0}},
        {"a folder that is not there", 0, L"missing", {}, {}},
    };
    CBrowseArchiveWorld world;
    const CString archive = world.Write(L"tree.zip", test::MakeStoredZip(SourceTestTree()));
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        world.context.recursive = item.recursive;
        CListingController controller;
        const CString uri = item.inner != nullptr ? CBrowseArchiveWorld::Uri(archive, item.inner) : archive;
        EXPECT_EQ(RunSourceSearch(world, &controller, uri), kResultOk);
        std::vector<std::wstring> expected;
        for (const wchar_t* inner : item.uris)
            expected.push_back(SourceTestUri(archive, inner));
        EXPECT_EQ(controller.Uris(), expected);
        std::vector<int> containers;
        for (const test::CFoundItem& found : controller.items)
            containers.push_back((found.flags & kItemFlagContainer) != 0 ? 1 : 0);
        EXPECT_EQ(containers, item.containers);
    }
}

TEST(SourceServiceArchiveTests, ItemsCarryTheEntrysNameSizeFormatAndTime)
{
    CBrowseArchiveWorld world;
    world.context.recursive = 0;
    const CString archive = world.Write(L"tree.zip", test::MakeStoredZip(SourceTestTree()));
    CListingController controller;
    ASSERT_EQ(RunSourceSearch(world, &controller, CBrowseArchiveWorld::Uri(archive, L"x/sub")), kResultOk);
    ASSERT_EQ(controller.listed.size(), 2u);

    const SListedItem& file = controller.listed[0];
    EXPECT_EQ(file.uri, SourceTestUri(archive, L"x/sub/c.jpg"));
    EXPECT_EQ(file.name, L"c.jpg");
    EXPECT_EQ(file.format, L"jpg");
    EXPECT_EQ(file.extension, L"jpg");
    EXPECT_EQ(file.size, 30);
    EXPECT_NE(file.modified, 0u);
    EXPECT_EQ(file.created, file.modified);
    EXPECT_EQ(file.flags & kItemFlagContainer, 0);

    // The folder's URI ends with exactly one separator, and the host decodes
    // its composed picture as a bitmap.
    const SListedItem& folder = controller.listed[1];
    EXPECT_EQ(folder.uri, SourceTestUri(archive, L"x/sub/deeper/"));
    EXPECT_EQ(folder.name, L"deeper");
    EXPECT_EQ(folder.format, L"bmp");
    EXPECT_EQ(folder.extension, L"bmp");
    EXPECT_EQ(folder.flags & kItemFlagContainer, static_cast<int>(kItemFlagContainer));
    EXPECT_EQ(folder.flags & kItemFlagContainerFile, 0);
}

TEST(SourceServiceArchiveTests, OnlyWhatTheHostCanDecodeIsListed)
{
    struct SCase
    {
        const char* what;
        std::set<std::wstring> decoders;
        int recursive;
        std::vector<const wchar_t*> uris;
    };
    const SCase cases[] = {
        {"a text file needs a txt decoder", {L"jpg", L"bmp"}, 1, {L"x/a.jpg", L"x/sub/c.jpg"}},
        {"with one it is listed", {L"jpg", L"txt"}, 1, {L"x/a.jpg", L"x/notes.txt", L"x/sub/c.jpg"}},
        {"folders need a bmp decoder", {L"jpg", L"png", L"gif"}, 0, {L"x/a.jpg"}},
        {"no decoder at all lists nothing", {}, 0, {}},
    };
    CBrowseArchiveWorld world;
    const CString archive = world.Write(L"tree.zip", test::MakeStoredZip(SourceTestTree()));
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        world.host.decoders = item.decoders;
        world.context.recursive = item.recursive;
        CListingController controller;
        EXPECT_EQ(RunSourceSearch(world, &controller, CBrowseArchiveWorld::Uri(archive, L"x")), kResultOk);
        std::vector<std::wstring> expected;
        for (const wchar_t* inner : item.uris)
            expected.push_back(SourceTestUri(archive, inner));
        EXPECT_EQ(controller.Uris(), expected);
    }
}

TEST(SourceServiceArchiveTests, RefusesWhatItCannotList)
{
    CBrowseArchiveWorld world;
    const CString archive = world.Write(L"tree.zip", test::MakeStoredZip(SourceTestTree()));
    const CString sevenZip = world.Write(L"tree.7z", test::MakeStoredZip(SourceTestTree()));
    const CString text = world.Write(L"notes.zip", BrowsePattern(300, 9));
    struct SCase
    {
        const char* what;
        CString uri;
        bool withController;
        int expected;
    };
    const SCase cases[] = {
        {"no controller", archive, false, kResultFail},
        {"a 7z archive", CBrowseArchiveWorld::Uri(sevenZip, L""), true, kResultNotSupported},
        {"a plain 7z path", sevenZip, true, kResultNotSupported},
        {"an archive file that is not there", CBrowseArchiveWorld::Uri(world.PathOf(L"gone.zip"), L""), true,
         kResultNotSupported},
        {"an empty URI", CString(L""), true, kResultNotSupported},
        {"a file that is no archive", CBrowseArchiveWorld::Uri(text, L""), true, kResultCannotOpen},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CListingController controller;
        EXPECT_EQ(RunSourceSearch(world, item.withController ? &controller : nullptr, item.uri),
                  item.expected);
        EXPECT_TRUE(controller.items.empty());
    }
    CListingController controller;
    CKnownPtr<CSourceServiceArchive> worker(new CSourceServiceArchive(nullptr, &world.context));
    worker->SetController(&controller);
    EXPECT_EQ(worker->Search(nullptr), kResultFail);
}

TEST(SourceServiceArchiveTests, StopsWhenTheControllerCancels)
{
    std::vector<CStoredZipEntry> entries;
    for (int i = 0; i < 20; ++i)
        entries.push_back({"p" + std::to_string(100 + i) + ".jpg", BrowsePattern(8, i)});
    CBrowseArchiveWorld world;
    const CString archive = world.Write(L"many.zip", test::MakeStoredZip(entries));
    CListingController controller;
    controller.cancelAfter = 3;
    EXPECT_EQ(RunSourceSearch(world, &controller, archive), kResultCancelled);
    EXPECT_EQ(controller.items.size(), 3u);
}

// An item the controller refuses stays the worker's, which releases it; a
// refusal with "cancelled" ends the listing without an error, any other
// refusal lets it go on.
TEST(SourceServiceArchiveTests, ItemsTheControllerRefusesAreNotKept)
{
    class CRefusingController : public CListingController
    {
    public:
        int answer = kResultFail;
        int offered = 0;
        int AddItem(IImageSource*) override
        {
            ++offered;
            return answer;
        }
    };
    struct SCase
    {
        int answer;
        int offered;
    };
    const SCase cases[] = {{kResultCancelled, 1}, {kResultFail, 2}};
    CBrowseArchiveWorld world;
    world.context.recursive = 0;
    const CString archive = world.Write(L"tree.zip", test::MakeStoredZip(SourceTestTree()));
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.answer);
        CRefusingController controller;
        controller.answer = item.answer;
        EXPECT_EQ(RunSourceSearch(world, &controller, archive), kResultOk);
        EXPECT_EQ(controller.offered, item.offered);
    }
}

// An archive kept as the host's encrypted image file: listed through the
// deciphering layer once a password opens it, asked with the controller's
// window; a silent listing asks nothing and ends with -22; with encrypted
// files disabled the file reaches the extractor as it is and fails to open.
TEST(SourceServiceArchiveTests, ArchivesKeptAsEncryptedFilesNeedTheirPassword)
{
    struct SCase
    {
        const char* what;
        int enabled;
        int silent;
        const wchar_t* known;    // remembered for the identifier, or null
        const wchar_t* answered; // the dialog's answer, or null to decline
        int expected;
        size_t items;
        int asks;
    };
    const SCase cases[] = {
        {"asked and answered", 1, 0, nullptr, L"secret", kResultOk, 2, 1},
        {"remembered", 1, 1, L"secret", nullptr, kResultOk, 2, 0},
        {"declined", 1, 0, nullptr, nullptr, kResultPassword, 0, 1},
        {"silent and unknown", 1, 1, nullptr, L"secret", kResultPassword, 0, 0},
        {"encrypted files disabled", 0, 0, nullptr, L"secret", kResultCannotOpen, 0, 0},
    };
    const HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(0x1234));
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CBrowseArchiveWorld world;
        world.context.recursive = 0;
        world.passwords.sharePassword = 0;
        world.passwords.enabled = item.enabled;
        if (item.known != nullptr)
            world.passwords.Know(L"browse-id", item.known);
        world.passwords.Script(item.answered != nullptr ? std::optional<std::wstring>(item.answered)
                                                        : std::nullopt);
        const Bytes plain = test::MakeStoredZip(SourceTestTree());
        const CString archive = world.Write(L"kept.zip", test::EncryptBytes(plain, L"secret", L"browse-id"));
        CListingController controller;
        controller.silent = item.silent;
        controller.owner = owner;
        EXPECT_EQ(RunSourceSearch(world, &controller, archive), item.expected);
        EXPECT_EQ(controller.items.size(), item.items);
        EXPECT_EQ(world.passwords.asks.load(), item.asks);
        if (item.asks > 0) {
            EXPECT_EQ(world.passwords.AskedKeys(), std::vector<std::wstring>{L"browse-id"});
            EXPECT_EQ(world.passwords.Owners(), std::vector<HWND>{owner});
        }
        // Nothing of the deciphered archive was left beside it.
        EXPECT_EQ(test::ListFolder(world.WorkFolder()), std::vector<std::wstring>{L"kept.zip"});
    }
}

// A question the user declined before is shown again once a new listing
// runs: the listing lets the host forget the decline.
TEST(SourceServiceArchiveTests, ANewListingForgetsAnEarlierDecline)
{
    CBrowseArchiveWorld world;
    CKnownPtr<CStringImpl> text(new CStringImpl);
    EXPECT_EQ(world.passwords.AskPassword(nullptr, L"earlier", text.Get()), 0);
    ASSERT_TRUE(world.passwords.IsDeclined());
    const CString archive = world.Write(L"tree.zip", test::MakeStoredZip(SourceTestTree()));
    CListingController controller;
    EXPECT_EQ(RunSourceSearch(world, &controller, archive), kResultOk);
    EXPECT_FALSE(world.passwords.IsDeclined());
}

// Names that would escape a folder are listed as names inside the archive,
// under their last component, and nothing is written anywhere; a damaged
// archive answers a clean code.
TEST(SourceServiceArchiveTests, HostileArchivesAreListedWithoutHarm)
{
    const wchar_t* const kRootFile = L"C:\\x-browse-listed.jpg";
    const bool rootFileExisted = ::GetFileAttributesW(kRootFile) != INVALID_FILE_ATTRIBUTES;
    CBrowseArchiveWorld world;
    const CString escaping = world.Write(L"escape.zip", test::MakeStoredZip({
                                                            {"../x.jpg", BrowsePattern(11, 1)},
                                                            {"..\\y.jpg", BrowsePattern(12, 2)},
                                                            {"C:\\x-browse-listed.jpg", BrowsePattern(13, 3)},
                                                        }));
    CListingController controller;
    EXPECT_EQ(RunSourceSearch(world, &controller, escaping), kResultOk);
    EXPECT_EQ(controller.Names(), (std::vector<std::wstring>{L"x.jpg", L"y.jpg", L"x-browse-listed.jpg"}));
    EXPECT_EQ(controller.Uris(),
              (std::vector<std::wstring>{SourceTestUri(escaping, L"../x.jpg"),
                                         SourceTestUri(escaping, L"..\\y.jpg"),
                                         SourceTestUri(escaping, L"C:\\x-browse-listed.jpg")}));

    const Bytes good =
        test::MakeStoredZip({{"a.jpg", BrowsePattern(400, 1)}, {"b.jpg", BrowsePattern(40, 2)}});
    const size_t directory = 2 * (30 + 5) + 400 + 40;
    Bytes lying = good;
    lying[directory + 20] = lying[directory + 24] = 0xFF;
    lying[directory + 21] = lying[directory + 25] = 0xFF;
    struct SCase
    {
        const char* what;
        Bytes bytes;
        int expected;
    };
    const SCase cases[] = {
        {"cut inside the directory", Bytes(good.begin(), good.begin() + directory + 20), kResultCannotOpen},
        {"cut before the directory", Bytes(good.begin(), good.begin() + 100), kResultCannotOpen},
        {"an empty file", Bytes(), kResultCannotOpen},
        {"sizes larger than the data", lying, kResultOk},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        const CString archive = world.Write(L"damaged.zip", item.bytes);
        CListingController listing;
        EXPECT_EQ(RunSourceSearch(world, &listing, archive), item.expected);
        EXPECT_TRUE(browse_archive_support::BrowseFileIsFree(archive));
    }
    EXPECT_EQ(test::ListFolder(world.WorkFolder()),
              (std::vector<std::wstring>{L"damaged.zip", L"escape.zip"}));
    EXPECT_EQ(test::ListFolder(world.TempFolder()), std::vector<std::wstring>{L"work"});
    if (!rootFileExisted) {
        EXPECT_EQ(::GetFileAttributesW(kRootFile), INVALID_FILE_ATTRIBUTES);
    }
}

} // namespace source_service_archive_tests
