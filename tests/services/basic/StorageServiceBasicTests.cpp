#include "base/core/Platform.h"

#include "services/basic/StorageServiceBasic.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/StorageProviderBasic.h"
#include "services/model/ImageUpdate.h"
#include "support/ShellOperationRecorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::CShellOperationRecorder;
using test::CTempFolder;
using test::ListFolder;
using Names = std::vector<std::wstring>;

std::vector<uint8_t> Text(const char* text)
{
    return CTempFolder::Bytes(text);
}

std::wstring Str(const CString& text)
{
    return std::wstring(text.GetText());
}

class StorageServiceBasicTest : public ::testing::Test
{
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    CString PathOf(const wchar_t* name) const { return m_folder / name; }
    void Write(const wchar_t* name, const char* text) const
    {
        ASSERT_TRUE(CTempFolder::WriteBytes(PathOf(name), Text(text)));
    }
    std::vector<uint8_t> Read(const wchar_t* name) const { return CTempFolder::ReadBytes(PathOf(name)); }
    void MakeFolder(const wchar_t* name) const { ASSERT_TRUE(CreateDirectoryW(PathOf(name), nullptr)); }

    template <class TService> CKnownPtr<TService> Worker(const GUID& kind)
    {
        void* part = nullptr;
        EXPECT_EQ(m_provider->CreateService(&kind, &part), 1);
        return CKnownPtr<TService>(static_cast<TService*>(part));
    }

    int Create(const wchar_t* folder, const wchar_t* name, const char* text, int mode,
               IImageUpdate* update = nullptr, const uint64_t* creationTime = nullptr)
    {
        CKnownPtr<CImageDataMemory> data = test::MemoryData(Text(text));
        CCreateStorageParam param;
        param.targetFolder = folder;
        param.data = data.Get();
        param.fileName = name;
        param.conflictMode = mode;
        param.update = update;
        param.creationTime = creationTime;
        return Worker<ICreateStorageService>(IID_ICreateStorageService)->CreateItem(&param);
    }
    int Create(const wchar_t* name, const char* text, int mode, IImageUpdate* update = nullptr)
    {
        return Create(m_folder.Path(), name, text, mode, update);
    }

    int Delete(const wchar_t* path, int permanent, IImageUpdate* update = nullptr)
    {
        CDeleteStorageParam param;
        param.path = path;
        param.permanent = permanent;
        param.update = update;
        return Worker<IDeleteStorageService>(IID_IDeleteStorageService)->DeleteItem(&param);
    }

    int Rename(const wchar_t* name, const wchar_t* newName, int mode, IImageUpdate* update = nullptr)
    {
        CString path = PathOf(name);
        CRenameStorageParam param;
        param.path = path;
        param.newFileName = newName;
        param.conflictMode = mode;
        param.update = update;
        return Worker<IRenameStorageService>(IID_IRenameStorageService)->RenameItem(&param);
    }

    int Update(const wchar_t* name, const char* text, const wchar_t* newName, int keepExisting, int mode,
               IImageUpdate* update = nullptr)
    {
        CString path = PathOf(name);
        CKnownPtr<CImageDataMemory> data = test::MemoryData(Text(text));
        CUpdateStorageParam param;
        param.path = path;
        param.data = data.Get();
        param.newFileName = newName;
        param.keepExisting = keepExisting;
        param.conflictMode = mode;
        param.update = update;
        return Worker<IUpdateStorageService>(IID_IUpdateStorageService)->UpdateItem(&param);
    }

    int Move(const wchar_t* source, const wchar_t* target, int copy, int mode,
             const wchar_t* newName = nullptr, IImageUpdate* update = nullptr)
    {
        CMoveStorageParam param;
        param.sourcePath = source;
        param.targetFolder = target;
        param.copy = copy;
        param.conflictMode = mode;
        param.newFileName = newName;
        param.update = update;
        return Worker<IMoveStorageService>(IID_IMoveStorageService)->MoveItem(&param);
    }

    CTempFolder m_folder;
    CKnownPtr<CStorageProviderBasic> m_provider{new CStorageProviderBasic(nullptr)};
};

// --- the provider ---

TEST_F(StorageServiceBasicTest, ProviderAnswersWhichOperationsApplyToFilesAndFolders)
{
    Write(L"a.jpg", "x");
    MakeFolder(L"sub");
    CString file = PathOf(L"a.jpg"), folder = PathOf(L"sub"), missing = PathOf(L"none.jpg");
    CString foldersUri;
    MakeFoldersUri(folder, foldersUri);
    struct Case
    {
        const wchar_t* uri;
        const wchar_t* target;
        const GUID* operation;
        int expected;
    };
    const Case cases[] = {
        {folder, nullptr, &IID_ICreateStorageService, 1},
        {foldersUri, nullptr, &IID_ICreateStorageService, 1},
        {file, nullptr, &IID_ICreateStorageService, 0},
        {folder, nullptr, &IID_IDeleteStorageService, 1},
        {file, nullptr, &IID_IDeleteStorageService, 1},
        {folder, nullptr, &IID_IRenameStorageService, 1},
        {file, nullptr, &IID_IRenameStorageService, 1},
        {file, nullptr, &IID_IUpdateStorageService, 1},
        {folder, nullptr, &IID_IUpdateStorageService, 0},
        {file, folder, &IID_IMoveStorageService, 1},
        {folder, m_folder.Path(), &IID_IMoveStorageService, 1},
        {file, file, &IID_IMoveStorageService, 0},
        {file, nullptr, &IID_IMoveStorageService, 0},
        {file, missing, &IID_IMoveStorageService, 0},
        {missing, nullptr, &IID_IDeleteStorageService, 0},
        {file, nullptr, &IID_IDataService, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_provider->CanStore(c.uri, c.target, c.operation), c.expected) << c.uri;
    EXPECT_EQ(m_provider->GetStorageLevel(), 2);
    EXPECT_EQ(m_provider->IsContainerStorage(), 0);
}

TEST_F(StorageServiceBasicTest, ProviderMakesOneWorkerWhosePartsAnswerForEachOther)
{
    const GUID* kinds[] = {&IID_ICreateStorageService, &IID_IDeleteStorageService, &IID_IRenameStorageService,
                           &IID_IUpdateStorageService, &IID_IMoveStorageService};
    for (const GUID* kind : kinds)
        EXPECT_EQ(m_provider->SupportsOperation(kind), 1);
    EXPECT_EQ(m_provider->SupportsOperation(&IID_IDataService), 0);

    void* part = reinterpret_cast<void*>(1);
    EXPECT_EQ(m_provider->CreateService(&IID_IDataService, &part), 0);
    EXPECT_EQ(m_provider->CreateService(&IID_IMoveStorageService, nullptr), 0);

    CKnownPtr<IMoveStorageService> move = Worker<IMoveStorageService>(IID_IMoveStorageService);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->GetProvider(), m_provider.Get());
    void* create = nullptr;
    ASSERT_EQ(move->QueryInterface(IID_ICreateStorageService, &create), 1);
    void* known = nullptr;
    ASSERT_EQ(move->QueryInterface(IID_IKnown, &known), 1);
    EXPECT_EQ(known, create);
    EXPECT_EQ(move->QueryInterface(IID_IDataService, &part), 0);
    EXPECT_EQ(static_cast<ICreateStorageService*>(create)->CreateItem(nullptr), kResultMissingArgument);
}

// --- create ---

TEST_F(StorageServiceBasicTest, CreateWritesTheDataAndDescribesTheNewFile)
{
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    const uint64_t created = 0x01D0000000000000ull;
    ASSERT_EQ(Create(m_folder.Path(), L"photo.jpg", "pixels", kConflictLeave, update.Get(), &created),
              kResultOk);
    EXPECT_EQ(Read(L"photo.jpg"), Text("pixels"));
    EXPECT_EQ(update->GetMask(), kUpdateUri | kUpdateName | kUpdateFormat | kUpdateExtension |
                                     kUpdateFileSize | kUpdateModifiedTime | kUpdateCreatedTime |
                                     kUpdateReloadImage | kUpdateReloadThumbnail);
    EXPECT_EQ(Str(update->GetUri()), Str(PathOf(L"photo.jpg")));
    EXPECT_STREQ(update->GetName(), L"photo.jpg");
    EXPECT_STREQ(update->GetExtension(), L"jpg");
    EXPECT_STREQ(update->GetFormat(), L"jpg");
    EXPECT_EQ(update->GetFileSize(), 6);
    // Wine cannot set creation times on Unix file systems: the record carries
    // what the file system reports, which on Windows is the time given.
    FILETIME stored;
    ASSERT_TRUE(GetFileCreationTime(PathOf(L"photo.jpg"), stored));
    ASSERT_NE(update->GetCreatedTime(), nullptr);
    EXPECT_EQ(*update->GetCreatedTime(), (uint64_t{stored.dwHighDateTime} << 32) | stored.dwLowDateTime);
}

TEST_F(StorageServiceBasicTest, CreateIntoAFoldersAddressWorksLikeThePlainPath)
{
    MakeFolder(L"sub");
    CString address;
    MakeFoldersUri(PathOf(L"sub"), address);
    ASSERT_EQ(Create(address, L"a.png", "png", kConflictLeave), kResultOk);
    EXPECT_EQ(ListFolder(PathOf(L"sub")), (Names{L"a.png"}));
}

// A name from an archive or the clipboard must end up as one file in the
// folder: no sub-path, no data stream, no name the system would shorten.
TEST_F(StorageServiceBasicTest, CreateCleansTitleAndExtensionSoTheNameStaysOneFileInTheFolder)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* stored;
    };
    const Case cases[] = {
        {L"a:b.jpg", L"a_b.jpg"},
        {L"?<>|.png", L"____.png"},
        {L"sub.x/evil", L"sub.x_evil"},
        {L"sub.x\\evil", L"sub.x_evil"},
        {L"photo.jpg:stream", L"photo.jpg_stream"},
        {L"photo.jpg:stream:$DATA", L"photo.jpg_stream_$DATA"},
        {L"photo.jpg.", L"photo.jpg"},
        {L"photo.jpg . ", L"photo.jpg"},
        {L"plain. ", L"plain"},
        {L"noext", L"noext"},
    };
    for (const Case& c : cases) {
        CTempFolder folder;
        // A folder that the old code would have written into.
        ASSERT_TRUE(CreateDirectoryW(folder / L"sub.x", nullptr));
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        ASSERT_EQ(Create(folder.Path(), c.name, "data", kConflictLeave, update.Get()), kResultOk) << c.name;
        Names expected{c.stored, L"sub.x"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ListFolder(folder.Path()), expected) << c.name;
        EXPECT_TRUE(ListFolder(folder / L"sub.x").empty()) << c.name;
        EXPECT_EQ(CTempFolder::ReadBytes(folder / c.stored), Text("data")) << c.name;
        EXPECT_STREQ(update->GetName(), c.stored);
    }
}

TEST_F(StorageServiceBasicTest, CreateRefusesNamesWithoutTitleAndMissingArguments)
{
    struct Case
    {
        const wchar_t* folder;
        const wchar_t* name;
        int expected;
    };
    CString missing = PathOf(L"missing");
    const Case cases[] = {
        {m_folder.Path(), L".jpg", kResultFileSystem},
        {m_folder.Path(), L"...", kResultFileSystem},
        {m_folder.Path(), L" .", kResultFileSystem},
        {m_folder.Path(), L"", kResultFail},
        {L"", L"a.jpg", kResultFail},
        {missing, L"a.jpg", kResultFileSystem},
        {m_folder.Path(), nullptr, kResultMissingArgument},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Create(c.folder, c.name, "x", kConflictLeave), c.expected) << (c.name ? c.name : L"(null)");
    EXPECT_TRUE(ListFolder(m_folder.Path()).empty());

    CCreateStorageParam param;
    param.targetFolder = m_folder.Path();
    param.fileName = L"a.jpg";
    EXPECT_EQ(Worker<ICreateStorageService>(IID_ICreateStorageService)->CreateItem(&param),
              kResultMissingArgument);
}

TEST_F(StorageServiceBasicTest, CreateFollowsTheConflictMode)
{
    struct Case
    {
        const wchar_t* existing;
        int mode;
        int expected;
        Names after;
        const wchar_t* written;
    };
    const Case cases[] = {
        {L"photo.jpg", kConflictLeave, kResultSkipped, {L"photo.jpg"}, nullptr},
        {L"photo.jpg", kConflictOverwrite, kResultOk, {L"photo.jpg"}, L"photo.jpg"},
        {L"photo.jpg", kConflictFreeName, kResultOk, {L"photo - (1).jpg", L"photo.jpg"}, L"photo - (1).jpg"},
        {L"img12.jpg", kConflictFreeName, kResultOk, {L"img12.jpg", L"img13.jpg"}, L"img13.jpg"},
        {L"photo.jpg", 3, kResultUnknownValue, {L"photo.jpg"}, nullptr},
    };
    for (const Case& c : cases) {
        CTempFolder folder;
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / c.existing, Text("old")));
        EXPECT_EQ(Create(folder.Path(), c.existing, "new", c.mode), c.expected) << c.mode;
        EXPECT_EQ(ListFolder(folder.Path()), c.after) << c.mode;
        if (c.written != nullptr) {
            EXPECT_EQ(CTempFolder::ReadBytes(folder / c.written), Text("new")) << c.mode;
        }
        if (c.written == nullptr || std::wstring(c.written) != c.existing) {
            EXPECT_EQ(CTempFolder::ReadBytes(folder / c.existing), Text("old")) << c.mode;
        }
    }
}

// An overwrite used to open the old file anew before the data was copied, so
// a copy that failed left an empty file where the old one was.
TEST_F(StorageServiceBasicTest, CreateThatCannotWriteItsDataKeepsTheFileItWouldHaveReplaced)
{
    Write(L"photo.jpg", "old");
    EXPECT_EQ(Create(L"photo.jpg", "", kConflictOverwrite), kResultFail);
    EXPECT_EQ(Read(L"photo.jpg"), Text("old"));
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"photo.jpg"}));

    // Nothing to write into a new file leaves no empty file behind either.
    EXPECT_EQ(Create(L"new.jpg", "", kConflictLeave), kResultFail);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"photo.jpg"}));
}

TEST_F(StorageServiceBasicTest, CreateWithANameTooLongForTheFileSystemAnswersCannotOpen)
{
    std::wstring name(300, L'a');
    name += L".jpg";
    EXPECT_EQ(Create(name.c_str(), "x", kConflictLeave), kResultCannotOpen);
    EXPECT_TRUE(ListFolder(m_folder.Path()).empty());
}

// A name past the file system's limit of 255 characters per name: every
// operation answers its code and the item it started from stays.
TEST_F(StorageServiceBasicTest, OverLongNamesGiveTheCodesAndLoseNothing)
{
    std::wstring longName(300, L'b');
    longName += L".jpg";
    Write(L"a.jpg", "a");
    MakeFolder(L"to");
    EXPECT_EQ(Rename(L"a.jpg", longName.c_str(), kConflictLeave), kResultFileSystem);
    EXPECT_EQ(Update(L"a.jpg", "new", longName.c_str(), 0, kConflictLeave), kResultFileSystem);
    EXPECT_EQ(Move(PathOf(L"a.jpg"), PathOf(L"to"), 0, kConflictLeave, longName.c_str()), kResultFileSystem);
    EXPECT_EQ(Move(PathOf(L"a.jpg"), PathOf(L"to"), 1, kConflictLeave, longName.c_str()), kResultFileSystem);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"a.jpg", L"to"}));
    EXPECT_EQ(Read(L"a.jpg"), Text("a"));
    EXPECT_TRUE(ListFolder(PathOf(L"to")).empty());
}

// --- delete ---

TEST_F(StorageServiceBasicTest, DeleteWithoutPermanentGoesToTheRecycleBinThroughTheShell)
{
    Write(L"a.jpg", "x");
    // Wine deletes for good either way; the request is what shows the bin.
    CShellOperationRecorder recorder;
    recorder.passThrough = true;
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    ASSERT_EQ(Delete(PathOf(L"a.jpg"), 0, update.Get()), kResultOk);
    ASSERT_EQ(recorder.operations.size(), 1u);
    EXPECT_EQ(recorder.operations[0].function, static_cast<UINT>(FO_DELETE));
    EXPECT_EQ(recorder.operations[0].flags, 0x654);
    EXPECT_EQ(recorder.operations[0].from, Str(PathOf(L"a.jpg")));
    EXPECT_EQ(update->GetMask(), kUpdateRemoved);
    EXPECT_TRUE(ListFolder(m_folder.Path()).empty());
}

TEST_F(StorageServiceBasicTest, DeleteThatTheShellAbortedFailsAndKeepsTheItem)
{
    Write(L"a.jpg", "x");
    CShellOperationRecorder recorder;
    recorder.abort = true;
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    EXPECT_EQ(Delete(PathOf(L"a.jpg"), 0, update.Get()), kResultFileSystem);
    EXPECT_EQ(update->GetMask(), 0u);
    recorder.abort = false;
    recorder.answer = ERROR_ACCESS_DENIED;
    EXPECT_EQ(Delete(PathOf(L"a.jpg"), 0, update.Get()), kResultFileSystem);
    EXPECT_EQ(update->GetMask(), 0u);
    // Success answered, but the item is still in its place.
    recorder.answer = 0;
    EXPECT_EQ(Delete(PathOf(L"a.jpg"), 0, update.Get()), kResultFileSystem);
    EXPECT_EQ(update->GetMask(), 0u);
    EXPECT_EQ(Read(L"a.jpg"), Text("x"));
}

TEST_F(StorageServiceBasicTest, DeletePermanentRemovesFilesReadOnlyOnesAndFolders)
{
    Write(L"a.jpg", "x");
    Write(L"ro.jpg", "x");
    ASSERT_TRUE(SetFileAttributesW(PathOf(L"ro.jpg"), FILE_ATTRIBUTE_READONLY));
    MakeFolder(L"sub");
    Write(L"sub\\inner.jpg", "x");
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    EXPECT_EQ(Delete(PathOf(L"a.jpg"), 1, update.Get()), kResultOk);
    EXPECT_EQ(update->GetMask(), kUpdateRemoved);
    EXPECT_EQ(Delete(PathOf(L"ro.jpg"), 1), kResultOk);
    // With its trailing separator, still the folder itself.
    EXPECT_EQ(Delete(PathOf(L"sub\\"), 1), kResultOk);
    EXPECT_TRUE(ListFolder(m_folder.Path()).empty());
}

TEST_F(StorageServiceBasicTest, DeleteOfNothingAnswersTheCodes)
{
    EXPECT_EQ(Delete(PathOf(L"missing.jpg"), 1), kResultFail);
    EXPECT_EQ(Delete(L"", 1), kResultFail);
    EXPECT_EQ(Delete(nullptr, 1), kResultMissingArgument);
    EXPECT_EQ(Worker<IDeleteStorageService>(IID_IDeleteStorageService)->DeleteItem(nullptr),
              kResultMissingArgument);
}

// --- rename ---

TEST_F(StorageServiceBasicTest, RenameDescribesWhatChanged)
{
    struct Case
    {
        const wchar_t* newName;
        uint32_t mask;
    };
    const Case cases[] = {
        {L"A.jpg", kUpdateUri | kUpdateName},
        {L"a.JPG", kUpdateUri | kUpdateName},
        {L"a.png", kUpdateUri | kUpdateName | kUpdateFormat | kUpdateExtension},
        {L"b.jpg", kUpdateUri | kUpdateName},
    };
    for (const Case& c : cases) {
        CTempFolder folder;
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"a.jpg", Text("x")));
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        CString path = folder / L"a.jpg";
        CRenameStorageParam param;
        param.path = path;
        param.newFileName = c.newName;
        param.conflictMode = kConflictOverwrite;
        param.update = update.Get();
        ASSERT_EQ(Worker<IRenameStorageService>(IID_IRenameStorageService)->RenameItem(&param), kResultOk);
        // Wine finds the old file under the new name when only the letter
        // case changes and leaves the stored name as it was.
        Names names = ListFolder(folder.Path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(CompareStringOrdinal(names[0].c_str(), -1, c.newName, -1, TRUE), CSTR_EQUAL) << c.newName;
        EXPECT_EQ(update->GetMask(), c.mask) << c.newName;
        EXPECT_STREQ(update->GetName(), c.newName);
    }
}

TEST_F(StorageServiceBasicTest, RenameFollowsTheConflictModeAndNeverReplacesAnotherFile)
{
    Write(L"a.jpg", "a");
    Write(L"b.jpg", "b");
    EXPECT_EQ(Rename(L"a.jpg", L"A.jpg", kConflictLeave), kResultSkipped);
    EXPECT_EQ(Rename(L"a.jpg", L"b.jpg", kConflictLeave), kResultSkipped);
    EXPECT_EQ(Rename(L"a.jpg", L"b.jpg", kConflictOverwrite), kResultFileSystem);
    EXPECT_EQ(Rename(L"a.jpg", L"b.jpg", 7), kResultUnknownValue);
    EXPECT_EQ(Read(L"a.jpg"), Text("a"));
    EXPECT_EQ(Read(L"b.jpg"), Text("b"));
    EXPECT_EQ(Rename(L"a.jpg", L"b.jpg", kConflictFreeName), kResultOk);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"b - (1).jpg", L"b.jpg"}));
    EXPECT_EQ(Read(L"b - (1).jpg"), Text("a"));
}

TEST_F(StorageServiceBasicTest, RenameRefusesInvalidNamesAndKeepsTheItem)
{
    Write(L"a.jpg", "a");
    MakeFolder(L"sub");
    struct Case
    {
        const wchar_t* newName;
        int expected;
    };
    const Case cases[] = {
        {L"what?.jpg", kResultFileSystem}, {L"sub\\a.jpg", kResultFileSystem},
        {L"..\\a.jpg", kResultFileSystem}, {L"a.jpg:s", kResultFileSystem},
        {L".jpg", kResultFileSystem},      {L"", kResultFail},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rename(L"a.jpg", c.newName, kConflictOverwrite), c.expected) << c.newName;
    EXPECT_EQ(Rename(L"missing.jpg", L"b.jpg", kConflictOverwrite), kResultFail);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"a.jpg", L"sub"}));
    EXPECT_TRUE(ListFolder(PathOf(L"sub")).empty());
}

// --- update ---

TEST_F(StorageServiceBasicTest, UpdateReplacesInPlaceAndKeepsTheCreationTime)
{
    Write(L"a.jpg", "old");
    FILETIME old = {0x12345678, 0x01C00000};
    {
        HANDLE file =
            CreateFileW(PathOf(L"a.jpg"), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        SetFileTime(file, &old, nullptr, nullptr);
        CloseHandle(file);
    }
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    EXPECT_EQ(Update(L"a.jpg", "new", nullptr, 0, kConflictLeave), kResultSkipped);
    ASSERT_EQ(Update(L"a.jpg", "newer", nullptr, 0, kConflictOverwrite, update.Get()), kResultOk);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"a.jpg"}));
    EXPECT_EQ(Read(L"a.jpg"), Text("newer"));
    // Same path and name: only the file facts and the reload.
    EXPECT_EQ(update->GetMask(), kUpdateFileSize | kUpdateModifiedTime | kUpdateCreatedTime |
                                     kUpdateReloadImage | kUpdateReloadThumbnail);
    // The old creation time travels to the new content; Wine cannot set
    // creation times, so only the record's agreement with the file is checked.
    FILETIME stored;
    ASSERT_TRUE(GetFileCreationTime(PathOf(L"a.jpg"), stored));
    ASSERT_NE(update->GetCreatedTime(), nullptr);
    EXPECT_EQ(*update->GetCreatedTime(), (uint64_t{stored.dwHighDateTime} << 32) | stored.dwLowDateTime);
}

TEST_F(StorageServiceBasicTest, UpdateWritesBesideOrUnderANewNameAsAsked)
{
    struct Case
    {
        const wchar_t* newName;
        int keepExisting;
        int mode;
        Names after;
        const wchar_t* written;
    };
    const Case cases[] = {
        {nullptr, 1, kConflictLeave, {L"a - (1).jpg", L"a.jpg"}, L"a - (1).jpg"},
        {nullptr, 0, kConflictFreeName, {L"a - (1).jpg"}, L"a - (1).jpg"},
        {L"b.png", 0, kConflictLeave, {L"b.png"}, L"b.png"},
        {L"b.png", 1, kConflictLeave, {L"a.jpg", L"b.png"}, L"b.png"},
        {L"b:c.png", 0, kConflictLeave, {L"b_c.png"}, L"b_c.png"},
    };
    for (const Case& c : cases) {
        CTempFolder folder;
        CString path = folder / L"a.jpg";
        ASSERT_TRUE(CTempFolder::WriteBytes(path, Text("old")));
        CKnownPtr<CImageDataMemory> data = test::MemoryData(Text("new"));
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        CUpdateStorageParam param;
        param.path = path;
        param.data = data.Get();
        param.newFileName = c.newName;
        param.keepExisting = c.keepExisting;
        param.conflictMode = c.mode;
        param.update = update.Get();
        ASSERT_EQ(Worker<IUpdateStorageService>(IID_IUpdateStorageService)->UpdateItem(&param), kResultOk);
        EXPECT_EQ(ListFolder(folder.Path()), c.after);
        EXPECT_EQ(CTempFolder::ReadBytes(folder / c.written), Text("new"));
        EXPECT_EQ(Str(update->GetUri()), Str(folder / c.written));
        EXPECT_STREQ(update->GetName(), c.written);
        EXPECT_NE(update->GetMask() & kUpdateUri, 0u);
    }
}

TEST_F(StorageServiceBasicTest, UpdateWithoutDataToWriteLeavesTheOldFileAndNoTemporaryFile)
{
    Write(L"a.jpg", "old");
    EXPECT_EQ(Update(L"a.jpg", "", nullptr, 0, kConflictOverwrite), kResultFail);
    EXPECT_EQ(Update(L"a.jpg", "", L"b.jpg", 0, kConflictOverwrite), kResultFail);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"a.jpg"}));
    EXPECT_EQ(Read(L"a.jpg"), Text("old"));
    EXPECT_EQ(Update(L"missing.jpg", "x", nullptr, 0, kConflictOverwrite), kResultFail);
    EXPECT_EQ(Update(L"a.jpg", "x", L".png", 0, kConflictOverwrite), kResultFileSystem);
}

// --- move and copy ---

TEST_F(StorageServiceBasicTest, MoveOfAFileFollowsTheConflictMode)
{
    struct Case
    {
        int copy;
        int mode;
        bool destinationExists;
        int expected;
        Names source;
        Names target;
        uint32_t mask;
    };
    const Case cases[] = {
        {0, kConflictLeave, false, kResultOk, {L"to"}, {L"a.jpg"}, kUpdateRemoved},
        {1, kConflictLeave, false, kResultOk, {L"a.jpg", L"to"}, {L"a.jpg"}, 0},
        {0, kConflictLeave, true, kResultSkipped, {L"a.jpg", L"to"}, {L"a.jpg"}, 0},
        {0, kConflictOverwrite, true, kResultOk, {L"to"}, {L"a.jpg"}, kUpdateRemoved},
        {1, kConflictOverwrite, true, kResultOk, {L"a.jpg", L"to"}, {L"a.jpg"}, 0},
        {0, kConflictFreeName, true, kResultOk, {L"to"}, {L"a - (1).jpg", L"a.jpg"}, kUpdateRemoved},
        {1, 4, true, kResultUnknownValue, {L"a.jpg", L"to"}, {L"a.jpg"}, 0},
    };
    for (const Case& c : cases) {
        CTempFolder folder;
        ASSERT_TRUE(CreateDirectoryW(folder / L"to", nullptr));
        ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"a.jpg", Text("moved")));
        if (c.destinationExists) {
            ASSERT_TRUE(CTempFolder::WriteBytes(folder / L"to\\a.jpg", Text("there")));
        }
        CKnownPtr<CImageUpdate> update(new CImageUpdate);
        EXPECT_EQ(Move(folder / L"a.jpg", folder / L"to", c.copy, c.mode, nullptr, update.Get()), c.expected);
        EXPECT_EQ(ListFolder(folder.Path()), c.source) << c.copy << c.mode;
        EXPECT_EQ(ListFolder(folder / L"to"), c.target) << c.copy << c.mode;
        EXPECT_EQ(update->GetMask(), c.mask) << c.copy << c.mode;
    }
}

TEST_F(StorageServiceBasicTest, CopyIntoItsOwnFolderWritesAFreeNameEvenInModeLeave)
{
    Write(L"a.jpg", "x");
    EXPECT_EQ(Move(PathOf(L"a.jpg"), m_folder.Path(), 1, kConflictLeave), kResultOk);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"a - (1).jpg", L"a.jpg"}));
}

TEST_F(StorageServiceBasicTest, MoveUnderANewNameCleansIt)
{
    Write(L"a.jpg", "x");
    MakeFolder(L"to");
    EXPECT_EQ(Move(PathOf(L"a.jpg"), PathOf(L"to"), 0, kConflictLeave, L"..\\b:c.png"), kResultOk);
    EXPECT_EQ(ListFolder(PathOf(L"to")), (Names{L".._b_c.png"}));
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"to"}));
}

TEST_F(StorageServiceBasicTest, MoveOfNothingOrToNowhereAnswersTheCodes)
{
    Write(L"a.jpg", "x");
    EXPECT_EQ(Move(PathOf(L"missing.jpg"), m_folder.Path(), 0, kConflictLeave), kResultFail);
    EXPECT_EQ(Move(L"", m_folder.Path(), 0, kConflictLeave), kResultFail);
    EXPECT_EQ(Move(PathOf(L"a.jpg"), L"", 0, kConflictLeave), kResultFail);
    EXPECT_EQ(Move(PathOf(L"a.jpg"), PathOf(L"missing"), 0, kConflictLeave), kResultFileSystem);
    EXPECT_EQ(Move(PathOf(L"a.jpg"), nullptr, 0, kConflictLeave), kResultMissingArgument);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"a.jpg"}));
}

TEST_F(StorageServiceBasicTest, MoveAndCopyOfAFolderRunThroughTheShellLive)
{
    MakeFolder(L"sub");
    Write(L"sub\\inner.jpg", "x");
    MakeFolder(L"to");
    EXPECT_EQ(Move(PathOf(L"sub"), PathOf(L"to"), 1, kConflictLeave), kResultOk);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"sub", L"to"}));
    EXPECT_EQ(ListFolder(PathOf(L"to\\sub")), (Names{L"inner.jpg"}));

    MakeFolder(L"other");
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    EXPECT_EQ(Move(PathOf(L"sub\\"), PathOf(L"other"), 0, kConflictLeave, nullptr, update.Get()), kResultOk);
    EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"other", L"to"}));
    EXPECT_EQ(ListFolder(PathOf(L"other\\sub")), (Names{L"inner.jpg"}));
    EXPECT_EQ(update->GetMask(), kUpdateRemoved);
}

// Folders used to go to the shell whatever the mode, and with the target as
// the caller wrote it.
TEST_F(StorageServiceBasicTest, MoveOfAFolderFollowsTheConflictModeAndGivesTheShellThePath)
{
    MakeFolder(L"sub");
    Write(L"sub\\new.jpg", "new");
    MakeFolder(L"to");
    MakeFolder(L"to\\sub");
    Write(L"to\\sub\\old.jpg", "old");
    CString address;
    MakeFoldersUri(PathOf(L"to"), address);

    {
        CShellOperationRecorder recorder;
        recorder.passThrough = true;
        EXPECT_EQ(Move(PathOf(L"sub"), address, 1, kConflictLeave), kResultSkipped);
        EXPECT_TRUE(recorder.operations.empty());

        EXPECT_EQ(Move(PathOf(L"sub"), address, 1, kConflictFreeName), kResultOk);
        ASSERT_EQ(recorder.operations.size(), 1u);
        EXPECT_EQ(recorder.operations[0].function, static_cast<UINT>(FO_COPY));
        EXPECT_EQ(recorder.operations[0].from, Str(PathOf(L"sub")));
        EXPECT_EQ(recorder.operations[0].to, Str(PathOf(L"to\\sub - (1)")));
    }
    EXPECT_EQ(ListFolder(PathOf(L"to")), (Names{L"sub", L"sub - (1)"}));
    EXPECT_EQ(ListFolder(PathOf(L"to\\sub - (1)")), (Names{L"new.jpg"}));

    CShellOperationRecorder recorder;
    recorder.passThrough = true;
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    int merged = Move(PathOf(L"sub"), address, 0, kConflictOverwrite, nullptr, update.Get());
    ASSERT_EQ(recorder.operations.size(), 1u);
    EXPECT_EQ(recorder.operations[0].function, static_cast<UINT>(FO_MOVE));
    EXPECT_EQ(recorder.operations[0].to, Str(PathOf(L"to")));
    // Windows merges into the folder of the same name; Wine answers success
    // without moving anything, which must not count as a move.
    if (merged == kResultOk) {
        EXPECT_EQ(ListFolder(PathOf(L"to\\sub")), (Names{L"new.jpg", L"old.jpg"}));
        EXPECT_EQ(ListFolder(m_folder.Path()), (Names{L"to"}));
        EXPECT_EQ(update->GetMask(), kUpdateRemoved);
    } else {
        EXPECT_EQ(merged, kResultFileSystem);
        EXPECT_EQ(ListFolder(PathOf(L"sub")), (Names{L"new.jpg"}));
        EXPECT_EQ(ListFolder(PathOf(L"to\\sub")), (Names{L"old.jpg"}));
        EXPECT_EQ(update->GetMask(), 0u);
    }
}

TEST_F(StorageServiceBasicTest, MoveOfAFolderThatTheShellAbortedFails)
{
    MakeFolder(L"sub");
    MakeFolder(L"to");
    CShellOperationRecorder recorder;
    recorder.abort = true;
    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    EXPECT_EQ(Move(PathOf(L"sub"), PathOf(L"to"), 0, kConflictLeave, nullptr, update.Get()),
              kResultFileSystem);
    EXPECT_EQ(update->GetMask(), 0u);
}

} // namespace
