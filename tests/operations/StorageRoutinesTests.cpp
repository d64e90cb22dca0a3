#include "base/core/Platform.h"

#include "operations/storage/StorageRoutines.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "image/data/ImageDataMemory.h"
#include "image/data/StreamImageData.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "operations/options/MoveOption.h"
#include "services/basic/StorageProviderBasic.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeStorageServices.h"
#include "support/ScriptedDataProvider.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::CTempFolder;
using test::ListFolder;
using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::wstring>;

// Encoded bytes whose reads stop after a budget, although the object
// announces the whole size: a file that breaks off while it is read.
class CBreakingData : public CStreamImageData<test::CFailingStream>
{
public:
    CBreakingData(const Bytes& bytes, uint64_t readBudget) : CStreamImageData(bytes)
    {
        m_stream.readBudget = readBudget;
    }
};

// Reads the files of the local disk into memory, or breaks off after
// breakAfter bytes.
class CFileDataProvider : public test::CScriptedDataProvider
{
public:
    CFileDataProvider()
    {
        read = [this](const wchar_t* uri, IImageData** data) {
            if (::GetFileAttributesW(uri) == INVALID_FILE_ATTRIBUTES)
                return kResultFail;
            *data = new CBreakingData(CTempFolder::ReadBytes(uri), breakAfter);
            return kResultOk;
        };
    }

    uint64_t breakAfter = UINT64_MAX;
};

// The Basic storage of the local disk for every request, with the mover
// left out on demand so that the read, create and delete road is taken.
class CDiskManager : public test::CFakeStorageManager
{
public:
    CDiskManager() : basic(new CStorageProviderBasic(nullptr)) { dataProvider = &files; }

    IStorageProvider* FindStorageProvider(const wchar_t*, const wchar_t*, const GUID* operation) override
    {
        if (withoutMover && operation != nullptr && SameGuid(*operation, IID_IMoveStorageService))
            return nullptr;
        return basic.Get();
    }

    CKnownPtr<CStorageProviderBasic> basic;
    CFileDataProvider files;
    bool withoutMover = false;
};

// Two folders on one drive: the pictures and where they go.
class StorageRoutinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(::CreateDirectoryW(root / L"from", nullptr));
        ASSERT_TRUE(::CreateDirectoryW(root / L"to", nullptr));
        from = root / L"from\\";
        to = root / L"to\\";
        SetOperationServiceManager(&manager);
    }
    void TearDown() override { SetOperationServiceManager(nullptr); }

    CString In(const CString& folder, const wchar_t* name) const
    {
        CString path(folder);
        path += name;
        return path;
    }
    static Bytes Read(const CString& path) { return CTempFolder::ReadBytes(path); }
    static bool Exists(const CString& path) { return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

    // An item of the controller for each name, backed by a file in from.
    void AddItems(std::initializer_list<const wchar_t*> names)
    {
        int seed = 1;
        for (const wchar_t* name : names) {
            const CString path = In(from, name);
            ASSERT_TRUE(CTempFolder::WriteBytes(path, test::Pattern(3000 + 17 * seed, uint8_t(seed))));
            test::AddTestItem(controller, path, name);
            ++seed;
        }
    }

    CTempFolder root;
    CString from;
    CString to;
    CDiskManager manager;
    CImageController controller;
};

TEST_F(StorageRoutinesTest, EveryConflictActionTreatsAnExistingTargetAsItsRowSays)
{
    struct Case
    {
        const char* name;
        int action;
        int result;
        // The target then holds the source's bytes; otherwise its own.
        bool replaced;
        // A second file with a new name appeared beside the target.
        bool renamed;
    };
    const Case cases[] = {
        {"skip", kConflictActionSkip, kResultSkipped, false, false},
        {"replace", kConflictActionReplace, kResultOk, true, false},
        {"new name", kConflictActionFreeName, kResultOk, false, true},
        {"ask", kConflictActionAsk, kResultUnknownValue, false, false},
    };
    const Bytes source = test::Pattern(5000, 3);
    const Bytes existing = test::Pattern(700, 9);
    for (bool direct : {true, false}) {
        for (bool copy : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (direct ? " direct" : " through the data") +
                             (copy ? " copy" : " move"));
                manager.withoutMover = !direct;
                ASSERT_TRUE(CTempFolder::WriteBytes(In(from, L"a.jpg"), source));
                ASSERT_TRUE(CTempFolder::WriteBytes(In(to, L"a.jpg"), existing));
                for (const std::wstring& name : ListFolder(to))
                    if (name != L"a.jpg")
                        ::DeleteFileW(In(to, name.c_str()));

                EXPECT_EQ(TransferFile(&manager, nullptr, In(from, L"a.jpg"), nullptr, to, L"a.jpg", L"jpg",
                                       nullptr, copy, c.action, nullptr, nullptr),
                          c.result);
                EXPECT_EQ(Read(In(to, L"a.jpg")), c.replaced ? source : existing);
                const Names listed = ListFolder(to);
                ASSERT_EQ(listed.size(), c.renamed ? 2u : 1u);
                if (c.renamed) {
                    const std::wstring other = listed[0] == L"a.jpg" ? listed[1] : listed[0];
                    EXPECT_EQ(Read(In(to, other.c_str())), source);
                }
                // A move lets the source go only when its copy stands.
                const bool sourceStays = copy || c.result < 0;
                EXPECT_EQ(Exists(In(from, L"a.jpg")), sourceStays);
                if (sourceStays) {
                    EXPECT_EQ(Read(In(from, L"a.jpg")), source);
                }
            }
        }
    }
}

TEST_F(StorageRoutinesTest, ASourceThatBreaksOffWhileReadLeavesTargetAndSourceByteForByte)
{
    const Bytes source = test::Pattern(20000, 5);
    const Bytes existing = test::Pattern(900, 1);
    manager.withoutMover = true;
    manager.files.breakAfter = 12288;
    for (bool copy : {true, false}) {
        for (int action : {kConflictActionReplace, kConflictActionFreeName}) {
            SCOPED_TRACE(std::to_string(action) + (copy ? " copy" : " move"));
            ASSERT_TRUE(CTempFolder::WriteBytes(In(from, L"a.jpg"), source));
            ASSERT_TRUE(CTempFolder::WriteBytes(In(to, L"a.jpg"), existing));
            EXPECT_EQ(TransferFile(&manager, nullptr, In(from, L"a.jpg"), nullptr, to, L"a.jpg", L"jpg",
                                   nullptr, copy, action, nullptr, nullptr),
                      kResultFileSystem);
            EXPECT_EQ(Read(In(from, L"a.jpg")), source);
            EXPECT_EQ(Read(In(to, L"a.jpg")), existing);
            EXPECT_EQ(ListFolder(to), Names{L"a.jpg"});
        }
    }
}

TEST_F(StorageRoutinesTest, AStorageThatFillsUpPartWayNeverCostsTheSource)
{
    // The storage writes into a stream that takes 4 KB and no more, as a full
    // disk does, and says so; a cancel while it writes is answered the same
    // way.
    const Bytes source = test::Pattern(10000, 2);
    ASSERT_TRUE(CTempFolder::WriteBytes(In(from, L"a.jpg"), source));
    test::CFakeStorageManager full;
    CFileDataProvider files;
    full.dataProvider = &files;
    for (int failure : {kResultFileSystem, kResultCancelled}) {
        SCOPED_TRACE(failure);
        std::vector<std::wstring> calls;
        Bytes written;
        full.storage.script = [&](const GUID& kind, void* request) {
            if (SameGuid(kind, IID_IMoveStorageService)) {
                calls.push_back(L"move");
                return kResultNotSupported;
            }
            if (SameGuid(kind, IID_ICreateStorageService)) {
                calls.push_back(L"create");
                auto* param = static_cast<CCreateStorageParam*>(request);
                test::CShortStream disk(4096);
                uint8_t buffer[1024];
                for (uint32_t got; (got = param->data->Read(buffer, sizeof buffer)) != 0;)
                    if (disk.Write(buffer, got) != got)
                        break;
                written = disk.Contents();
                return disk.failures > 0 ? failure : kResultOk;
            }
            calls.push_back(L"delete");
            return kResultOk;
        };
        EXPECT_EQ(TransferFile(&full, nullptr, In(from, L"a.jpg"), nullptr, to, L"a.jpg", L"jpg", nullptr,
                               false, kConflictActionReplace, nullptr, nullptr),
                  failure);
        EXPECT_EQ(calls, (std::vector<std::wstring>{L"move", L"create"}));
        EXPECT_EQ(written, Bytes(source.begin(), source.begin() + 4096));
        EXPECT_EQ(Read(In(from, L"a.jpg")), source);
    }
}

// A small volume (PIXAVON_SMALL_DISK names its root, such as Q:, a
// size-limited file system the machine mapped to a drive) filled until a
// copy cannot fit: replacing a file there must fail without costing the file
// it was to replace, nor the source.
TEST_F(StorageRoutinesTest, AFullTargetVolumeLeavesTheReplacedFileAndTheSourceByteForByte)
{
    wchar_t root[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"PIXAVON_SMALL_DISK", root, MAX_PATH) == 0)
        GTEST_SKIP() << "no small volume mapped (PIXAVON_SMALL_DISK)";
    CString folder(root);
    folder += L"pixavon-full\\";
    ASSERT_TRUE(::CreateDirectoryW(folder, nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
    const CString target = In(folder, L"a.jpg");
    const CString filler = In(folder, L"filler.bin");
    const Bytes existing = test::Pattern(16 * 1024, 7);
    ASSERT_TRUE(CTempFolder::WriteBytes(target, existing));
    // Leaves less room than the source needs, however the volume counts.
    ULARGE_INTEGER available{};
    ASSERT_TRUE(::GetDiskFreeSpaceExW(folder, &available, nullptr, nullptr));
    const uint64_t room = 64 * 1024;
    ASSERT_GT(available.QuadPart, room);
    ASSERT_TRUE(CTempFolder::WriteBytes(filler, Bytes(static_cast<size_t>(available.QuadPart - room), 0x5A)));
    const Bytes source = test::Pattern(static_cast<size_t>(room * 4), 3);
    for (bool direct : {true, false}) {
        for (bool copy : {true, false}) {
            SCOPED_TRACE(std::string(direct ? "direct" : "through the data") + (copy ? " copy" : " move"));
            manager.withoutMover = !direct;
            ASSERT_TRUE(CTempFolder::WriteBytes(In(from, L"a.jpg"), source));
            EXPECT_LT(TransferFile(&manager, nullptr, In(from, L"a.jpg"), nullptr, folder, L"a.jpg", L"jpg",
                                   nullptr, copy, kConflictActionReplace, nullptr, nullptr),
                      0);
            EXPECT_EQ(Read(target), existing);
            EXPECT_EQ(Read(In(from, L"a.jpg")), source);
            // No half-written file is left behind either.
            EXPECT_EQ(ListFolder(folder), (Names{L"a.jpg", L"filler.bin"}));
        }
    }
    ::DeleteFileW(filler);
    ::DeleteFileW(target);
    ::RemoveDirectoryW(folder);
}

TEST_F(StorageRoutinesTest, NamesThatPointElsewhereStayInTheTargetFolder)
{
    const wchar_t* names[] = {L"..\\up.jpg",   L"..\\..\\far.jpg", L"sub/../../slash.jpg",
                              L"C:\\root.jpg", L"a:b.jpg",         L"\\\\server\\x.jpg",
                              L"..",           L"name.jpg:stream"};
    const Bytes source = test::Pattern(1200, 4);
    manager.withoutMover = true;
    for (const wchar_t* name : names) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        ASSERT_TRUE(CTempFolder::WriteBytes(In(from, L"a.jpg"), source));
        const int result = TransferFile(&manager, nullptr, In(from, L"a.jpg"), nullptr, to, name, L"jpg",
                                        nullptr, true, kConflictActionFreeName, nullptr, nullptr);
        // Cleaned into a plain name in the folder, or refused.
        if (result == kResultOk) {
            ASSERT_EQ(ListFolder(to).size(), 1u);
            EXPECT_EQ(Read(In(to, ListFolder(to)[0].c_str())), source);
        } else {
            EXPECT_TRUE(ListFolder(to).empty());
        }
        EXPECT_EQ(ListFolder(root.Path()), (Names{L"from", L"to"}));
        EXPECT_EQ(ListFolder(from), Names{L"a.jpg"});
        for (const std::wstring& left : ListFolder(to))
            ::DeleteFileW(In(to, left.c_str()));
    }
}

TEST_F(StorageRoutinesTest, DeletingToTheRecycleBinOrForGoodRemovesTheFile)
{
    // Wine deletes either way; only that the file left without an error is
    // checked.
    AddItems({L"a.jpg", L"b.jpg"});
    EXPECT_EQ(DeleteItemAt(&controller, 0, nullptr, false, nullptr, nullptr, nullptr), kResultOk);
    EXPECT_FALSE(Exists(In(from, L"a.jpg")));
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    EXPECT_EQ(DeleteItemThroughStorage(&controller, 1, nullptr, true, update.Get()), kResultOk);
    EXPECT_FALSE(Exists(In(from, L"b.jpg")));
    EXPECT_EQ(update->GetIndex(), 1);
    EXPECT_NE(update->GetMask() & kUpdateRemoved, 0u);
    // Gone already: the storage's failure is passed on.
    EXPECT_LT(DeleteItemAt(&controller, 0, nullptr, true, nullptr, nullptr, nullptr), 0);
}

TEST_F(StorageRoutinesTest, ReadingGivesTheWholeFileOrAFailure)
{
    AddItems({L"a.jpg"});
    IImageData* raw = nullptr;
    ASSERT_EQ(ReadItemData(&controller, controller.GetItem(0), nullptr, &raw), kResultOk);
    CKnownPtr<IImageData> data(raw);
    const Bytes expected = Read(In(from, L"a.jpg"));
    Bytes got(expected.size() + 1);
    EXPECT_EQ(data->GetPosition(), 0u);
    EXPECT_EQ(data->Read(got.data(), static_cast<uint32_t>(got.size())), expected.size());
    got.resize(expected.size());
    EXPECT_EQ(got, expected);

    manager.files.breakAfter = 100;
    raw = nullptr;
    EXPECT_EQ(ReadLocationData(&manager, In(from, L"a.jpg"), nullptr, nullptr, &raw), kResultFileSystem);
    EXPECT_EQ(raw, nullptr);

    manager.dataProvider = nullptr;
    EXPECT_FALSE(HasDataProviderFor(&manager, In(from, L"a.jpg"), nullptr));
    EXPECT_EQ(ReadLocationData(&manager, In(from, L"a.jpg"), nullptr, nullptr, &raw), kResultNoDataProvider);
    EXPECT_EQ(ReadItemData(&controller, nullptr, nullptr, &raw), kResultFail);
    EXPECT_EQ(ReadItemData(nullptr, controller.GetItem(0), nullptr, &raw), kResultFail);
    EXPECT_EQ(ReadLocationData(&manager, L"x", nullptr, nullptr, nullptr), kResultFail);
}

// Mapping an address through the records of a run's earlier steps.
TEST(MapUriThroughUpdates, FollowsEveryRecordThatMovedTheAddressInOrder)
{
    auto record = [](const wchar_t* former, const wchar_t* now, uint32_t mask) {
        CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
        update->SetSourceUri(former);
        update->SetUri(now);
        update->SetMask(mask);
        return update;
    };
    CImageUpdateList updates;
    updates.push_back(record(L"zip://a.zip/one.jpg", L"zip://a.zip/two.jpg", kUpdateUri));
    updates.push_back(record(L"ZIP://A.ZIP/TWO.JPG", L"zip://a.zip/three.jpg", kUpdateUri | kUpdateName));
    // Without the address bit, or with an empty new address, nothing moves.
    updates.push_back(record(L"zip://a.zip/three.jpg", L"zip://a.zip/never.jpg", kUpdateName));
    updates.push_back(record(L"zip://a.zip/three.jpg", L"", kUpdateUri));
    // A nested record counts as a step of its own.
    CKnownPtr<IImageUpdate> outer = record(L"zip://a.zip/other.jpg", L"zip://a.zip/x.jpg", kUpdateUri);
    outer->SetNested(record(L"zip://a.zip/three.jpg", L"zip://a.zip/four.jpg", kUpdateUri).Detach());
    updates.push_back(std::move(outer));

    EXPECT_EQ(std::wstring(MapUriThroughUpdates(L"zip://a.zip/one.jpg", &updates).GetText()),
              L"zip://a.zip/four.jpg");
    EXPECT_EQ(std::wstring(MapUriThroughUpdates(L"zip://a.zip/else.jpg", &updates).GetText()),
              L"zip://a.zip/else.jpg");
    EXPECT_EQ(std::wstring(MapUriThroughUpdates(L"zip://a.zip/one.jpg", nullptr).GetText()),
              L"zip://a.zip/one.jpg");
    EXPECT_TRUE(MapUriThroughUpdates(nullptr, &updates).IsEmpty());
}

// A storage that keeps its items inside a container file.
class CContainerStorage : public test::CFakeStorageServiceProvider
{
public:
    int IsContainerStorage() override { return 1; }
};

class CContainerManager : public test::CFakeStorageManager
{
public:
    CContainerStorage container;
    IStorageProvider* FindStorageProvider(const wchar_t*, const wchar_t*, const GUID*) override
    {
        return &container;
    }
};

TEST(DeleteStorageItem, AContainerStorageIsGivenTheNameAnEarlierStepGaveTheItem)
{
    CContainerManager manager;
    std::wstring deleted;
    manager.container.script = [&](const GUID&, void* request) {
        deleted = static_cast<CDeleteStorageParam*>(request)->path;
        return kResultOk;
    };
    CImageUpdateList updates;
    CKnownPtr<IImageUpdate> renamed(CImageUpdate::Create());
    renamed->SetSourceUri(L"zip://a.zip/old.jpg");
    renamed->SetUri(L"zip://a.zip/new.jpg");
    renamed->SetMask(kUpdateUri);
    updates.push_back(std::move(renamed));
    CItemReference item;
    item.uri = L"zip://a.zip/old.jpg";
    item.name = L"old.jpg";

    EXPECT_EQ(DeleteStorageItem(&manager, nullptr, item, true, nullptr, &updates, nullptr), kResultOk);
    EXPECT_EQ(deleted, L"zip://a.zip/new.jpg");
    // A storage of plain files finds the item by its own address.
    test::CFakeStorageManager plain;
    plain.storage.script = manager.container.script;
    EXPECT_EQ(DeleteStorageItem(&plain, nullptr, item, true, nullptr, &updates, nullptr), kResultOk);
    EXPECT_EQ(deleted, L"zip://a.zip/old.jpg");
}

// The item routines over scripted storage: what each request carries and
// what bad positions and missing services answer.
class ItemRoutinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::AddTestItem(controller, L"C:\\pictures\\a.jpg", L"a.jpg");
        test::AddTestItem(controller, L"C:\\pictures\\b.png", L"b.png", L"png");
        GiveImage(1);
        manager.storage.script = [this](const GUID& kind, void* request) {
            kinds.push_back(kind);
            Call call;
            if (SameGuid(kind, IID_IUpdateStorageService)) {
                auto* param = static_cast<CUpdateStorageParam*>(request);
                updated.resize(param->data->GetSize());
                param->data->Read(updated.data(), static_cast<uint32_t>(updated.size()));
                call = {Text(param->path), Text(param->extension), Text(param->newFileName),
                        Text(nullptr),     param->keepExisting,    param->conflictMode};
            } else if (SameGuid(kind, IID_ICreateStorageService)) {
                auto* param = static_cast<CCreateStorageParam*>(request);
                call = {Text(param->targetFolder),
                        Text(param->extension),
                        Text(param->fileName),
                        Text(param->extraText),
                        0,
                        param->conflictMode};
            } else if (SameGuid(kind, IID_IRenameStorageService)) {
                auto* param = static_cast<CRenameStorageParam*>(request);
                call = {Text(param->path),  Text(nullptr), Text(param->newFileName), Text(nullptr), 0,
                        param->conflictMode};
            }
            last = call;
            return storageResult;
        };
        manager.encode = [this](const wchar_t* extension, IImageData* destination) {
            encodedFor = extension;
            const uint8_t bytes[] = {'e', 'n', 'c'};
            destination->Write(bytes, sizeof bytes);
            return encodeResult;
        };
        SetOperationServiceManager(&manager);
    }
    void TearDown() override { SetOperationServiceManager(nullptr); }

    void GiveImage(int index)
    {
        auto* image = new CImageImpl;
        auto* raster = new CImage;
        raster->Create(4, 4, 24);
        image->SetImage(raster);
        auto data = std::make_unique<CImageData>();
        data->SetImage(image);
        controller.GetItem(index)->SetImageData(data.get());
        controller.GetItem(index)->SetImageState(kLoadStateLoaded);
        controller.AddModifiedItem(controller.GetItem(index));
        decoded.push_back(std::move(data));
    }

    // What a request carried: its address or folder, extension, (new) name,
    // further text, keep flag and conflict mode; "(null)" for no text.
    struct Call
    {
        std::wstring path;
        std::wstring extension;
        std::wstring name;
        std::wstring extraText;
        int keep = -1;
        int conflictMode = -1;
    };
    static std::wstring Text(const wchar_t* text) { return text != nullptr ? text : L"(null)"; }

    // Declared first so that they outlive the controller's items.
    std::vector<std::unique_ptr<CImageData>> decoded;
    CImageController controller;
    test::CFakeStorageManager manager;
    std::vector<GUID> kinds;
    Bytes updated;
    Call last;
    std::wstring encodedFor;
    int storageResult = kResultOk;
    int encodeResult = kResultOk;
};

TEST_F(ItemRoutinesTest, SavingAnItemInPlaceWritesItsEncodedImageOverItsFile)
{
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    EXPECT_EQ(UpdateItem(&controller, controller.GetItem(1), update.Get(), nullptr), kResultOk);
    EXPECT_EQ(encodedFor, L"png");
    EXPECT_EQ(updated, (Bytes{'e', 'n', 'c'}));
    EXPECT_EQ(last.path, L"C:\\pictures\\b.png");
    EXPECT_EQ(last.extension, L"png");
    EXPECT_EQ(last.name, L"(null)");
    EXPECT_EQ(last.keep, 0);
    EXPECT_EQ(last.conflictMode, kConflictActionReplace);
    EXPECT_EQ(update->GetIndex(), 1);

    // A failed encode asks nothing of the storage; a failed write is passed
    // on.
    for (bool encoderFails : {true, false}) {
        encodeResult = encoderFails ? kResultFail : kResultOk;
        storageResult = encoderFails ? kResultOk : kResultFileSystem;
        kinds.clear();
        EXPECT_EQ(UpdateItemAt(&controller, 1, nullptr, nullptr),
                  encoderFails ? kResultFail : kResultFileSystem);
        EXPECT_EQ(kinds.size(), encoderFails ? 0u : 1u);
    }
}

TEST_F(ItemRoutinesTest, AnItemCopyIsEncodedForTheTargetAndIsANewItem)
{
    test::AddTestItem(controller, L"C:\\pictures\\c.jpg", L"c.jpg");
    controller.GetItem(1)->GetSource()->SetDescription(L"caption");
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    update->SetIndex(7);
    EXPECT_EQ(CreateItemCopyAt(&controller, 1, nullptr, L"C:\\out", L"b.webp", L"webp",
                               kConflictActionFreeName, update.Get(), nullptr),
              kResultOk);
    EXPECT_EQ(encodedFor, L"webp");
    EXPECT_EQ(last.name, L"b.webp");
    EXPECT_EQ(last.path, L"C:\\out");
    EXPECT_EQ(last.extension, L"webp");
    EXPECT_EQ(last.extraText, L"caption");
    EXPECT_EQ(last.conflictMode, kConflictActionFreeName);
    EXPECT_EQ(update->GetIndex(), -1);
    // No decoded image, no encoder.
    EXPECT_EQ(CreateItemCopyAt(&controller, 0, nullptr, L"C:\\out", L"a.png", L"png", 1, nullptr, nullptr),
              kResultFail);
    manager.hasEncoder = false;
    EXPECT_EQ(
        CreateItemCopy(&controller, 1, nullptr, L"C:\\out", L"b.xyz", L"xyz", nullptr, 1, nullptr, nullptr),
        kResultNoEncodeProvider);
}

TEST_F(ItemRoutinesTest, RenameAndDataUpdateCarryTheCallersValues)
{
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    EXPECT_EQ(RenameItemAt(&controller, 0, nullptr, L"z.jpg", kConflictActionSkip, update.Get()), kResultOk);
    EXPECT_EQ(last.path, L"C:\\pictures\\a.jpg");
    EXPECT_EQ(last.name, L"z.jpg");
    EXPECT_EQ(last.conflictMode, kConflictActionSkip);
    EXPECT_EQ(update->GetIndex(), 0);

    CKnownPtr<IImageData> data(new CImageDataMemory());
    const uint8_t bytes[] = {1, 2, 3, 4};
    data->Write(bytes, sizeof bytes);
    EXPECT_EQ(UpdateItemData(&controller, 1, nullptr, data.Get(), L"bmp", L"b.bmp", true,
                             kConflictActionFreeName, update.Get(), nullptr),
              kResultOk);
    EXPECT_EQ(updated, Bytes(bytes, bytes + 4));
    EXPECT_EQ(last.extension, L"bmp");
    EXPECT_EQ(last.name, L"b.bmp");
    EXPECT_EQ(last.keep, 1);
    EXPECT_EQ(last.conflictMode, kConflictActionFreeName);
    EXPECT_EQ(update->GetIndex(), 1);
}

TEST_F(ItemRoutinesTest, BadPositionsAndMissingServicesAnswerTheirCodes)
{
    CKnownPtr<IImageData> data(new CImageDataMemory());
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(DeleteItemAt(&controller, index, nullptr, true, nullptr, nullptr, nullptr), kResultFail);
        EXPECT_EQ(RenameItemAt(&controller, index, nullptr, L"x.jpg", 0, nullptr), kResultFail);
        EXPECT_EQ(UpdateItemAt(&controller, index, nullptr, nullptr), kResultFail);
        EXPECT_EQ(UpdateItemData(&controller, index, nullptr, data.Get(), L"jpg", nullptr, false, 1, nullptr,
                                 nullptr),
                  kResultFail);
        EXPECT_EQ(
            CreateItemCopyAt(&controller, index, nullptr, L"C:\\out", L"x.jpg", L"jpg", 1, nullptr, nullptr),
            kResultFail);
        EXPECT_EQ(TransferItemAt(&controller, index, nullptr, L"C:\\out", true, 1, nullptr, nullptr),
                  kResultFail);
    }
    EXPECT_EQ(DeleteItemAt(nullptr, 0, nullptr, true, nullptr, nullptr, nullptr), kResultFail);
    EXPECT_EQ(UpdateItemData(&controller, 0, nullptr, nullptr, L"jpg", nullptr, false, 1, nullptr, nullptr),
              kResultFail);
    EXPECT_EQ(UpdateItem(&controller, nullptr, nullptr, nullptr), kResultFail);
    // An item of another controller is not found.
    CImageController other;
    test::AddTestItem(other, L"C:\\pictures\\x.jpg", L"x.jpg");
    EXPECT_EQ(UpdateItem(&controller, other.GetItem(0), nullptr, nullptr), kResultFail);
    // An item without an address.
    controller.GetItem(0)->GetSource()->SetUri(L"");
    EXPECT_EQ(DeleteItemAt(&controller, 0, nullptr, true, nullptr, nullptr, nullptr), kResultFail);
    EXPECT_TRUE(kinds.empty());

    manager.hasStorage = false;
    EXPECT_EQ(RenameItemAt(&controller, 1, nullptr, L"x.png", 0, nullptr), kResultNoStorageProvider);
    EXPECT_EQ(UpdateItemAt(&controller, 1, nullptr, nullptr), kResultNoStorageProvider);
    EXPECT_EQ(DeleteItemAt(&controller, 1, nullptr, true, nullptr, nullptr, nullptr),
              kResultNoStorageProvider);
    SetOperationServiceManager(nullptr);
    EXPECT_EQ(CreateItemCopyAt(&controller, 1, nullptr, L"C:\\out", L"x.png", L"png", 1, nullptr, nullptr),
              kResultNoStorageProvider);
    EXPECT_FALSE(HasDataProviderFor(nullptr, L"C:\\pictures\\a.jpg", nullptr));
}

} // namespace
