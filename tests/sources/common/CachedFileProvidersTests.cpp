#include "base/core/Platform.h"

#include "sources/common/MonitorProviderCachedFile.h"
#include "sources/common/StorageProviderCachedFile.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/streams/FileStream.h"
#include "image/data/ImageDataMemory.h"
#include "services/model/CachedFileLocation.h"
#include "services/model/ImageUpdate.h"
#include "support/TempFolder.h"

#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

int IsClipboardUri(const wchar_t* uri)
{
    return _wcsnicmp(uri, L"clipboard:", 10) == 0 ? 1 : 0;
}

// Records the removed URIs a watch hears.
class CRemovalRecorder final : public IMonitorServiceController
{
public:
    std::vector<std::wstring> removed;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int ItemAdded(IImageSource*) override { return -1; }
    int ItemRemoved(const wchar_t* uri) override
    {
        removed.emplace_back(uri);
        return 0;
    }
    int ItemChanged(const wchar_t*, IImageUpdate*) override { return -1; }
};

// The two providers as a capture service lists them.
class CachedFiles : public ::testing::Test
{
protected:
    CachedFiles()
        : m_monitor(new CMonitorProviderCachedFile(&m_service, &IsClipboardUri)),
          m_storage(
              new CStorageProviderCachedFile(&m_service, m_monitor.Get(), L"clipboard", &IsClipboardUri))
    {}

    CKnownPtr<IMonitorService> Watch(const wchar_t* uri, CRemovalRecorder* recorder)
    {
        IMonitorService* worker = nullptr;
        EXPECT_EQ(m_monitor->CreateService(&worker), 1);
        CKnownPtr<IMonitorService> owned(worker);
        worker->SetController(recorder);
        EXPECT_EQ(worker->Start(uri), 0);
        return owned;
    }
    template <class T> CKnownPtr<T> Worker(const GUID& operation)
    {
        void* part = nullptr;
        EXPECT_EQ(m_storage->CreateService(&operation, &part), 1);
        return CKnownPtr<T>(static_cast<T*>(part));
    }
    CString MakeCachedFile(const char* content)
    {
        CString path = m_folder / L"cli1F.tmp";
        CFileStream file;
        EXPECT_TRUE(file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
        file.Write(content, static_cast<uint32_t>(strlen(content)));
        return path;
    }
    CKnownPtr<ILocation> Location(const wchar_t* path)
    {
        return CKnownPtr<ILocation>(CCachedFileLocation::Create(path));
    }

    test::CTempFolder m_folder;
    test::CCaptureStandInService m_service{nullptr};
    CKnownPtr<CMonitorProviderCachedFile> m_monitor;
    CKnownPtr<CStorageProviderCachedFile> m_storage;
};

TEST_F(CachedFiles, EveryWatchOfTheServiceHearsEveryRemovedUri)
{
    CRemovalRecorder first, second;
    CKnownPtr<IMonitorService> a = Watch(L"clipboard:///image", &first);
    CKnownPtr<IMonitorService> b = Watch(L"clipboard:///text", &second);
    EXPECT_EQ(m_monitor->GetMonitorCount(), 2);
    m_monitor->NotifyRemoved(L"clipboard:///image/2024-05-01/Clip1.png");
    m_monitor->NotifyRemoved(L"clipboard:///text/2024-05-01/Clip2.png");
    const std::vector<std::wstring> both = {L"clipboard:///image/2024-05-01/Clip1.png",
                                            L"clipboard:///text/2024-05-01/Clip2.png"};
    EXPECT_EQ(first.removed, both);
    EXPECT_EQ(second.removed, both);

    EXPECT_EQ(b->Stop(), 0);
    EXPECT_EQ(b->Stop(), kResultFail);
    m_monitor->NotifyRemoved(L"clipboard:///image/x.png");
    EXPECT_EQ(first.removed.size(), 3u);
    EXPECT_EQ(second.removed.size(), 2u);

    // A watch released while started leaves the list with it.
    a.Reset();
    EXPECT_EQ(m_monitor->GetMonitorCount(), 0);
    m_monitor->NotifyRemoved(L"clipboard:///image/y.png");
}

TEST_F(CachedFiles, AWatchStartsOnceWithAUriAndAController)
{
    CRemovalRecorder recorder;
    IMonitorService* raw = nullptr;
    ASSERT_EQ(m_monitor->CreateService(&raw), 1);
    CKnownPtr<IMonitorService> worker(raw);
    EXPECT_EQ(worker->GetProvider(), m_monitor.Get());
    EXPECT_EQ(worker->Start(L"clipboard:///"), kResultFail); // no controller
    worker->SetController(&recorder);
    EXPECT_EQ(worker->Start(nullptr), kResultFail);
    EXPECT_EQ(worker->Start(L""), kResultFail);
    EXPECT_EQ(worker->Stop(), kResultFail);
    EXPECT_EQ(worker->Start(L"clipboard:///"), 0);
    EXPECT_EQ(worker->Start(L"clipboard:///"), kResultFail);
    EXPECT_EQ(m_monitor->GetMonitorCount(), 1);
    EXPECT_EQ(worker->Stop(), 0);
    EXPECT_EQ(m_monitor->CreateService(nullptr), 0);

    EXPECT_EQ(m_monitor->CanMonitor(L"Clipboard:///image"), 1);
    EXPECT_EQ(m_monitor->CanMonitor(L"window:///"), 0);
    EXPECT_EQ(m_monitor->GetStartMode(), kMonitorStartWithBrowse);
    EXPECT_STREQ(m_monitor->GetName(), L"Cached File Monitor Provider");
    EXPECT_STREQ(m_storage->GetName(), L"Cached Storage Provider");
    GUID kind = {};
    EXPECT_EQ(m_monitor->GetKind(&kind), 1);
    EXPECT_TRUE(SameGuid(kind, IID_IMonitorProvider));
    EXPECT_EQ(m_storage->GetKind(&kind), 1);
    EXPECT_TRUE(SameGuid(kind, IID_IStorageProvider));
    EXPECT_EQ(m_storage->GetService(), &m_service);
}

TEST_F(CachedFiles, TheStorageServesDeleteRenameAndUpdateOfItsOwnUris)
{
    struct OperationCase
    {
        const GUID* operation;
        int supported;
    };
    const OperationCase cases[] = {{&IID_IDeleteStorageService, 1},
                                   {&IID_IRenameStorageService, 1},
                                   {&IID_IUpdateStorageService, 1},
                                   {&IID_ICreateStorageService, 0},
                                   {&IID_IMoveStorageService, 0}};
    for (const OperationCase& c : cases) {
        EXPECT_EQ(m_storage->SupportsOperation(c.operation), c.supported);
        EXPECT_EQ(m_storage->CanStore(L"clipboard:///image/a.png", nullptr, c.operation), c.supported);
        EXPECT_EQ(m_storage->CanStore(L"C:\\a.png", nullptr, c.operation), 0);
        void* part = reinterpret_cast<void*>(1);
        EXPECT_EQ(m_storage->CreateService(c.operation, &part), c.supported);
        if (c.supported != 0) {
            // The part asked for, which answers for the others too.
            CKnownPtr<IKnown> owned(static_cast<IKnown*>(part));
            void* same = nullptr;
            EXPECT_EQ(owned->QueryInterface(*c.operation, &same), 1);
            EXPECT_EQ(same, part);
            void* rename = nullptr;
            EXPECT_EQ(owned->QueryInterface(IID_IRenameStorageService, &rename), 1);
            EXPECT_EQ(static_cast<IRenameStorageService*>(rename)->GetProvider(), m_storage.Get());
        }
    }
    EXPECT_EQ(m_storage->SupportsOperation(nullptr), 0);
    EXPECT_EQ(m_storage->CreateService(&IID_IDeleteStorageService, nullptr), 0);
    EXPECT_EQ(m_storage->GetStorageLevel(), 1);
    EXPECT_EQ(m_storage->IsContainerStorage(), 0);
}

TEST_F(CachedFiles, DeletingRemovesTheFileMarksTheRecordAndTellsTheWatches)
{
    CRemovalRecorder recorder;
    CKnownPtr<IMonitorService> watch = Watch(L"clipboard:///", &recorder);
    const CString path = MakeCachedFile("png");
    CKnownPtr<ILocation> location = Location(path);
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    CKnownPtr<IDeleteStorageService> worker = Worker<IDeleteStorageService>(IID_IDeleteStorageService);

    CDeleteStorageParam param;
    param.path = L"clipboard:///image/2024-05-01/Clip1.png";
    param.location = location.Get();
    param.update = update.Get();
    EXPECT_EQ(worker->DeleteItem(&param), 0);
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(update->GetMask(), static_cast<uint32_t>(kUpdateRemoved));
    EXPECT_EQ(recorder.removed, std::vector<std::wstring>{L"clipboard:///image/2024-05-01/Clip1.png"});

    // Gone already, or no cached location: nothing happens.
    EXPECT_EQ(worker->DeleteItem(&param), kResultFail);
    param.location = nullptr;
    EXPECT_EQ(worker->DeleteItem(&param), kResultFail);
    EXPECT_EQ(worker->DeleteItem(nullptr), kResultMissingArgument);
    param.path = nullptr;
    EXPECT_EQ(worker->DeleteItem(&param), kResultMissingArgument);
    EXPECT_EQ(recorder.removed.size(), 1u);
}

TEST_F(CachedFiles, RenamingChangesTheItemsUriAndNameButNotTheFile)
{
    const CString path = MakeCachedFile("png");
    CKnownPtr<ILocation> location = Location(path);
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    CKnownPtr<IRenameStorageService> worker = Worker<IRenameStorageService>(IID_IRenameStorageService);

    CRenameStorageParam param;
    param.path = L"clipboard:///image/2024-05-01/Clip1.png";
    param.location = location.Get();
    param.newFileName = L"Shot.jpg";
    param.update = update.Get();
    EXPECT_EQ(worker->RenameItem(&param), 0);
    EXPECT_STREQ(update->GetUri(), L"clipboard:///image/2024-05-01/Shot.jpg");
    EXPECT_STREQ(update->GetName(), L"Shot.jpg");
    EXPECT_STREQ(update->GetFormat(), L"jpg");
    EXPECT_STREQ(update->GetExtension(), L"jpg");
    EXPECT_EQ(update->GetMask(),
              static_cast<uint32_t>(kUpdateUri | kUpdateName | kUpdateFormat | kUpdateExtension));
    EXPECT_EQ(GetFileLength(path), 3);

    // The same extension in other case keeps the format.
    CKnownPtr<CImageUpdate> second(CImageUpdate::Create());
    param.newFileName = L"Clip1.PNG";
    param.update = second.Get();
    EXPECT_EQ(worker->RenameItem(&param), 0);
    EXPECT_EQ(second->GetMask(), static_cast<uint32_t>(kUpdateUri | kUpdateName));

    // Names that are not one plain name, and URIs that do not split.
    param.update = nullptr;
    for (const wchar_t* name : {L"", L"a/b.png", L"..\\b.png", L"a:b.png", L"a*.png", L"a?.png", L"\"a\".png",
                                L"<a>.png", L"a|b.png"}) {
        param.newFileName = name;
        EXPECT_EQ(worker->RenameItem(&param), kResultFail) << std::string(name, name + wcslen(name)).c_str();
    }
    param.newFileName = L"Shot.jpg";
    param.path = L"no scheme";
    EXPECT_EQ(worker->RenameItem(&param), kResultFail);
    param.path = L"";
    EXPECT_EQ(worker->RenameItem(&param), kResultFail);
    EXPECT_EQ(worker->RenameItem(nullptr), kResultMissingArgument);
    EXPECT_EQ(GetFileLength(path), 3);
}

TEST_F(CachedFiles, UpdatingReplacesTheFilesBytesInPlace)
{
    const CString path = MakeCachedFile("old");
    CKnownPtr<ILocation> location = Location(path);
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    CKnownPtr<IUpdateStorageService> worker = Worker<IUpdateStorageService>(IID_IUpdateStorageService);
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    data->Write("new bytes", 9);
    data->Seek(0, 0, nullptr);

    CUpdateStorageParam param;
    param.path = L"clipboard:///image/Day/Clip1.png";
    param.location = location.Get();
    param.data = data.Get();
    param.newFileName = L"Clip1.bmp";
    param.update = update.Get();
    EXPECT_EQ(worker->UpdateItem(&param), 0);
    EXPECT_EQ(GetFileLength(path), 9);
    EXPECT_STREQ(update->GetUri(), L"clipboard:///image/Day/Clip1.bmp");
    EXPECT_STREQ(update->GetName(), L"Clip1.bmp");
    EXPECT_STREQ(update->GetFormat(), L"bmp");
    const uint32_t expected = kUpdateUri | kUpdateName | kUpdateFormat | kUpdateExtension | kUpdateFileSize |
                              kUpdateModifiedTime | kUpdateCreatedTime | kUpdateReloadImage |
                              kUpdateReloadThumbnail;
    EXPECT_EQ(update->GetMask(), expected);
    EXPECT_EQ(update->GetFileSize(), 9);
    // Only the cached file is left in its folder.
    EXPECT_EQ(test::FilesIn(m_folder.Path()), std::vector<std::wstring>{L"cli1F.tmp"});

    // Without a new name the item keeps its URI and name.
    CKnownPtr<CImageUpdate> same(CImageUpdate::Create());
    data->Seek(0, 0, nullptr);
    param.newFileName = nullptr;
    param.update = same.Get();
    EXPECT_EQ(worker->UpdateItem(&param), 0);
    EXPECT_EQ(same->GetMask() & (kUpdateUri | kUpdateName | kUpdateFormat), 0u);
}

TEST_F(CachedFiles, AnUpdateWithoutDataOrFileChangesNothing)
{
    const CString path = MakeCachedFile("old");
    CKnownPtr<ILocation> location = Location(path);
    CKnownPtr<IUpdateStorageService> worker = Worker<IUpdateStorageService>(IID_IUpdateStorageService);
    CKnownPtr<CImageDataMemory> empty(new CImageDataMemory);

    CUpdateStorageParam param;
    param.path = L"clipboard:///image/Day/Clip1.png";
    param.location = location.Get();
    param.data = empty.Get();
    EXPECT_EQ(worker->UpdateItem(&param), kResultFail);
    EXPECT_EQ(GetFileLength(path), 3);
    EXPECT_EQ(test::FilesIn(m_folder.Path()), std::vector<std::wstring>{L"cli1F.tmp"});

    param.newFileName = L"a/b.png";
    EXPECT_EQ(worker->UpdateItem(&param), kResultFail);
    param.newFileName = nullptr;
    param.location = nullptr;
    EXPECT_EQ(worker->UpdateItem(&param), kResultFail);
    CKnownPtr<ILocation> missing = Location(m_folder / L"gone.tmp");
    param.location = missing.Get();
    EXPECT_EQ(worker->UpdateItem(&param), kResultFail);
    param.data = nullptr;
    EXPECT_EQ(worker->UpdateItem(&param), kResultMissingArgument);
    EXPECT_EQ(worker->UpdateItem(nullptr), kResultMissingArgument);
    EXPECT_EQ(GetFileLength(path), 3);
}

} // namespace
