// The brush-set storage and monitor workers through the service's providers,
// on sets in a temporary folder: brushes added from a brush set or from an
// image the host converts, a brush deleted with the caller's update chain or
// with the watches told, a brush replaced, and the refusals (out of range,
// two brushes for one, a conversion that fails), each leaving the set
// byte-identical and telling nobody. Watches hear of additions only for the
// URI they watch.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageData.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/service/MonitorProviderQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "plugins/Quillset/storage/BrushStorageSets.h"
#include "services/model/ImageUpdate.h"
#include "services/model/WorkerInterfaces.h"
#include "support/EventLog.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/RecordingControllers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

namespace {

using brushstoragetest::BrushCount;
using brushstoragetest::BrushSamples;
using brushstoragetest::Bytes;
using brushstoragetest::CodecSet;
using brushstoragetest::Computed;
using brushstoragetest::DataOf;
using brushstoragetest::FileBytes;
using brushstoragetest::PlainSet;
using brushstoragetest::Sampled;
using brushstoragetest::Samples;
using brushstoragetest::StoredRecords;
using brushstoragetest::StrayFiles;
using quillset::CServiceQuillset;

// A host that turns any image into a brush set of one brush (seed 77) when
// asked for "abr", as this library's encode provider would, or fails as the
// test says.
class CSsServiceManager : public test::CFakeServiceManager
{
public:
    int convertResult = 0;
    std::vector<std::wstring> conversions;

    int ConvertImageData(IDecodeServiceController*, IDataServiceController*, IImageData* source,
                         const wchar_t* sourceExtension, const wchar_t* targetExtension,
                         IImageData* destination) override
    {
        conversions.push_back(std::wstring(sourceExtension) + L">" + targetExtension);
        if (convertResult < 0 || source == nullptr || destination == nullptr)
            return convertResult < 0 ? convertResult : -1;
        const Bytes set = CodecSet({77});
        destination->Write(set.data(), static_cast<uint32_t>(set.size()));
        // Left where the writer stopped, as the host's conversion leaves it.
        return 0;
    }
};

class StorageServiceQuillset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager.SetSettings(&m_settings);
        m_service.Attach(new CServiceQuillset());
        ASSERT_EQ(m_service->Initialize(&m_manager), 1);
        IProvider* provider = nullptr;
        ASSERT_EQ(m_service->FindProvider(&IID_IStorageProvider, &provider), 1);
        m_storage = static_cast<IStorageProvider*>(provider);
        m_monitors = m_service->GetBrushMonitors();
        ASSERT_NE(m_monitors, nullptr);
    }
    void TearDown() override
    {
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
    }

    CString Write(const wchar_t* name, const Bytes& bytes)
    {
        const CString path = m_folder / name;
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        return path;
    }

    static std::wstring Uri(const CString& path, const wchar_t* brush = nullptr)
    {
        std::wstring uri = std::wstring(L"quillset:///") + path.GetText();
        if (brush != nullptr)
            uri += std::wstring(L"?") + brush;
        return uri;
    }

    template <class T> CKnownPtr<T> Worker(const GUID& operation)
    {
        void* worker = nullptr;
        EXPECT_EQ(m_storage->CreateService(&operation, &worker), 1);
        return CKnownPtr<T>(static_cast<T*>(worker));
    }

    int Create(const std::wstring& target, const Bytes& bytes, const wchar_t* extension,
               IImageUpdate* update = nullptr)
    {
        CKnownPtr<ICreateStorageService> worker = Worker<ICreateStorageService>(IID_ICreateStorageService);
        CKnownPtr<IImageData> data = DataOf(bytes);
        CCreateStorageParam param;
        param.targetFolder = target.c_str();
        param.data = data.Get();
        param.fileName = L"Brush";
        param.extension = extension;
        param.update = update;
        return worker->CreateItem(&param);
    }

    int Delete(const std::wstring& uri, IImageUpdate* update = nullptr)
    {
        CKnownPtr<IDeleteStorageService> worker = Worker<IDeleteStorageService>(IID_IDeleteStorageService);
        CDeleteStorageParam param;
        param.path = uri.c_str();
        param.update = update;
        return worker->DeleteItem(&param);
    }

    int Update(const std::wstring& uri, const Bytes& bytes, const wchar_t* extension,
               IImageUpdate* update = nullptr)
    {
        CKnownPtr<IUpdateStorageService> worker = Worker<IUpdateStorageService>(IID_IUpdateStorageService);
        CKnownPtr<IImageData> data = DataOf(bytes);
        CUpdateStorageParam param;
        param.path = uri.c_str();
        param.data = data.Get();
        param.extension = extension;
        param.update = update;
        return worker->UpdateItem(&param);
    }

    // A started watch of uri whose events go to log.
    CKnownPtr<IMonitorService> Watch(const std::wstring& uri, test::CRecordingMonitorController& controller)
    {
        IMonitorService* worker = nullptr;
        EXPECT_EQ(m_monitors->CreateService(&worker), 1);
        CKnownPtr<IMonitorService> owned(worker);
        worker->SetController(&controller);
        EXPECT_EQ(worker->Start(uri.c_str()), 0);
        return owned;
    }

    test::CTempFolder m_folder;
    test::CFakeSettings m_settings;
    CSsServiceManager m_manager;
    CKnownPtr<CServiceQuillset> m_service;
    IStorageProvider* m_storage = nullptr;
    quillset::CMonitorProviderQuillset* m_monitors = nullptr;
};

TEST_F(StorageServiceQuillset, TheProviderStoresIntoSetsAndDeletesSingleBrushes)
{
    const CString path = Write(L"Soft.abr", PlainSet(2));
    const CString other = Write(L"Photo.png", {1, 2, 3});
    const std::wstring set = Uri(path);
    const std::wstring brush = Uri(path, L"2.abr");
    struct Case
    {
        std::wstring uri;
        const GUID* operation;
        int can;
    };
    const Case cases[] = {
        {set, &IID_ICreateStorageService, 1},
        {path.GetText(), &IID_ICreateStorageService, 1},
        {set, &IID_IUpdateStorageService, 1},
        {set, &IID_IDeleteStorageService, 0},
        {brush, &IID_IDeleteStorageService, 1},
        {brush, &IID_IUpdateStorageService, 1},
        {brush, &IID_ICreateStorageService, 0},
        {set, &IID_IRenameStorageService, 0},
        {set, &IID_IMoveStorageService, 0},
        {set, nullptr, 0},
        {other.GetText(), &IID_ICreateStorageService, 0},
        {Uri(m_folder / L"Missing.abr"), &IID_ICreateStorageService, 0},
        {L"", &IID_ICreateStorageService, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_storage->CanStore(c.uri.c_str(), nullptr, c.operation), c.can) << c.uri;
    EXPECT_EQ(m_storage->CanStore(nullptr, nullptr, &IID_ICreateStorageService), 0);

    for (const GUID* operation :
         {&IID_ICreateStorageService, &IID_IDeleteStorageService, &IID_IUpdateStorageService}) {
        EXPECT_EQ(m_storage->SupportsOperation(operation), 1);
        void* worker = nullptr;
        ASSERT_EQ(m_storage->CreateService(operation, &worker), 1);
        // The part of the operation comes out; it knows the whole worker.
        CKnownPtr<ICreateStorageService> part(static_cast<ICreateStorageService*>(worker));
        void* same = nullptr;
        EXPECT_EQ(part->QueryInterface(*operation, &same), 1);
        EXPECT_EQ(same, worker);
        EXPECT_EQ(part->GetProvider(), m_storage);
    }
    void* none = nullptr;
    EXPECT_EQ(m_storage->SupportsOperation(&IID_IRenameStorageService), 0);
    EXPECT_EQ(m_storage->CreateService(&IID_IRenameStorageService, &none), 0);
    EXPECT_EQ(m_storage->CreateService(&IID_ICreateStorageService, nullptr), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(StorageServiceQuillset, AddingASetOf3ToASetOf2TellsTheWatchOfThatUri)
{
    const CString path = Write(L"Soft.abr", PlainSet(2));
    const Bytes before = FileBytes(path);
    test::CEventLog log;
    test::CEventLog plainLog;
    test::CRecordingMonitorController controller(log);
    test::CRecordingMonitorController plainController(plainLog);
    CKnownPtr<IMonitorService> watch = Watch(Uri(path), controller);
    CKnownPtr<IMonitorService> plainWatch = Watch(path.GetText(), plainController);

    EXPECT_EQ(Create(Uri(path), CodecSet({21, 22, 23}), L"abr"), 0);

    EXPECT_EQ(BrushCount(path), 5);
    // The two brushes there before are the same bytes after the header.
    const Bytes after = FileBytes(path);
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(Bytes(after.begin() + 4, after.begin() + static_cast<std::ptrdiff_t>(before.size())),
              Bytes(before.begin() + 4, before.end()));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(BrushSamples(path, 2 + i), Samples(5, 4, static_cast<uint8_t>(21 + i)));
    const std::wstring tail = L" ext=abr flags=0";
    EXPECT_EQ(log.Lines(), (std::vector<std::wstring>{
                               L"added " + Uri(path, L"3.abr") + L" name=Soft-3.abr" + tail,
                               L"added " + Uri(path, L"4.abr") + L" name=Soft-4.abr" + tail,
                               L"added " + Uri(path, L"5.abr") + L" name=Soft-5.abr" + tail,
                           }));
    // A watch of the plain path watches another URI.
    EXPECT_TRUE(plainLog.Lines().empty());
    EXPECT_EQ(watch->Stop(), 0);
    EXPECT_EQ(plainWatch->Stop(), 0);
}

TEST_F(StorageServiceQuillset, AnImageIsAddedAsTheBrushTheHostConvertsItTo)
{
    const CString path = Write(L"Four.abr", PlainSet(4));
    test::CEventLog log;
    test::CRecordingMonitorController controller(log);
    CKnownPtr<IMonitorService> watch = Watch(Uri(path), controller);

    EXPECT_EQ(Create(Uri(path), {0x89, 'P', 'N', 'G'}, L"png"), 0);

    EXPECT_EQ(m_manager.conversions, std::vector<std::wstring>{L"png>abr"});
    EXPECT_EQ(BrushCount(path), 5);
    EXPECT_EQ(BrushSamples(path, 4), Samples(5, 4, 77));
    EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"added " + Uri(path, L"5.abr") +
                                                     L" name=Four-5.abr ext=abr flags=0"});
    EXPECT_EQ(watch->Stop(), 0);
}

TEST_F(StorageServiceQuillset, AnUpdateRecordInTheRequestDescribesTheNewBrushInsteadOfTheWatches)
{
    const CString path = Write(L"Soft.abr", PlainSet(2));
    test::CEventLog log;
    test::CRecordingMonitorController controller(log);
    CKnownPtr<IMonitorService> watch = Watch(Uri(path), controller);
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());

    EXPECT_EQ(Create(Uri(path), CodecSet({5, 6}), L"abr", update.Get()), 0);

    EXPECT_EQ(std::wstring(update->GetUri()), Uri(path, L"3.abr"));
    EXPECT_EQ(std::wstring(update->GetName()), L"Soft-3.abr");
    EXPECT_NE(update->GetMask() & kUpdateReloadThumbnail, 0u);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(watch->Stop(), 0);
}

TEST_F(StorageServiceQuillset, RefusedAdditionsLeaveTheSetAloneAndTellNobody)
{
    const CString path = Write(L"Soft.abr", PlainSet(2));
    const Bytes original = FileBytes(path);
    test::CEventLog log;
    test::CRecordingMonitorController controller(log);
    CKnownPtr<IMonitorService> watch = Watch(Uri(path), controller);

    m_manager.convertResult = -13;
    EXPECT_EQ(Create(Uri(path), {1, 2, 3}, L"png"), kResultFail);
    // Bytes that are no brush set.
    EXPECT_EQ(Create(Uri(path), {1, 2, 3}, L"abr"), kResultFail);
    // A brush is no place to add to.
    EXPECT_EQ(Create(Uri(path, L"1.abr"), CodecSet({1}), L"abr"), kResultFail);
    EXPECT_EQ(Create(Uri(m_folder / L"Missing.abr"), CodecSet({1}), L"abr"), kResultFail);
    EXPECT_EQ(Create(Uri(path), CodecSet({1}), L""), kResultFail);

    CKnownPtr<ICreateStorageService> worker = Worker<ICreateStorageService>(IID_ICreateStorageService);
    EXPECT_EQ(worker->CreateItem(nullptr), kResultMissingArgument);
    CCreateStorageParam noData;
    const std::wstring target = Uri(path);
    noData.targetFolder = target.c_str();
    noData.fileName = L"Brush";
    noData.extension = L"abr";
    EXPECT_EQ(worker->CreateItem(&noData), kResultFail);
    CKnownPtr<IImageData> data = DataOf(CodecSet({1}));
    CCreateStorageParam noName = noData;
    noName.data = data.Get();
    noName.fileName = L"";
    EXPECT_EQ(worker->CreateItem(&noName), kResultFail);
    CCreateStorageParam shortRecord = noName;
    shortRecord.fileName = L"Brush";
    shortRecord.size = 40;
    EXPECT_EQ(worker->CreateItem(&shortRecord), kResultMissingArgument);

    EXPECT_EQ(FileBytes(path), original);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(StrayFiles(m_folder, {L"Soft.abr"}).empty());
    EXPECT_EQ(watch->Stop(), 0);
}

TEST_F(StorageServiceQuillset, DeletingBrush2Of5ChainsTheRenumberingsBehindTheRemoval)
{
    const CString path = Write(L"Five.abr", PlainSet(5));
    const std::vector<Bytes> before = StoredRecords(path);
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());

    EXPECT_EQ(Delete(Uri(path, L"2.abr"), update.Get()), 0);

    EXPECT_EQ(StoredRecords(path), (std::vector<Bytes>{before[0], before[2], before[3], before[4]}));
    EXPECT_EQ(update->GetMask(), static_cast<uint32_t>(kUpdateRemoved));
    std::vector<std::wstring> chain;
    for (IImageUpdate* nested = update->GetNested(); nested != nullptr; nested = nested->GetNested())
        chain.push_back(std::wstring(nested->GetSourceUri()) + L" > " + nested->GetUri() + L" " +
                        nested->GetName());
    EXPECT_EQ(chain, (std::vector<std::wstring>{
                         Uri(path, L"3.abr") + L" > " + Uri(path, L"2.abr") + L" Five-2.abr",
                         Uri(path, L"4.abr") + L" > " + Uri(path, L"3.abr") + L" Five-3.abr",
                         Uri(path, L"5.abr") + L" > " + Uri(path, L"4.abr") + L" Five-4.abr",
                     }));
}

TEST_F(StorageServiceQuillset, DeletingBrush2Of5TellsEveryWatchOfTheRemovalAndTheMoves)
{
    const CString path = Write(L"Five.abr", PlainSet(5));
    test::CEventLog log;
    test::CEventLog plainLog;
    test::CRecordingMonitorController controller(log);
    test::CRecordingMonitorController plainController(plainLog);
    CKnownPtr<IMonitorService> watch = Watch(Uri(path), controller);
    CKnownPtr<IMonitorService> plainWatch = Watch(path.GetText(), plainController);

    EXPECT_EQ(Delete(Uri(path, L"2.abr")), 0);

    EXPECT_EQ(BrushCount(path), 4);
    const std::wstring mask = L" mask=0x201";
    const std::vector<std::wstring> expected = {
        L"removed " + Uri(path, L"2.abr"),
        L"changed " + Uri(path, L"3.abr") + L" > " + Uri(path, L"2.abr") + L" name=Five-2.abr" + mask,
        L"changed " + Uri(path, L"4.abr") + L" > " + Uri(path, L"3.abr") + L" name=Five-3.abr" + mask,
        L"changed " + Uri(path, L"5.abr") + L" > " + Uri(path, L"4.abr") + L" name=Five-4.abr" + mask,
    };
    EXPECT_EQ(log.Lines(), expected);
    // Removals reach every watch: items are known by their brush URI alone.
    EXPECT_EQ(plainLog.Lines(), expected);
    EXPECT_EQ(watch->Stop(), 0);
    EXPECT_EQ(plainWatch->Stop(), 0);
}

TEST_F(StorageServiceQuillset, DeletingOutsideTheSetAnswers17AndLeavesItAlone)
{
    const CString path = Write(L"Five.abr", PlainSet(5));
    const Bytes original = FileBytes(path);
    test::CEventLog log;
    test::CRecordingMonitorController controller(log);
    CKnownPtr<IMonitorService> watch = Watch(Uri(path), controller);
    struct Case
    {
        std::wstring uri;
        int result;
    };
    const Case cases[] = {
        {Uri(path, L"6.abr"), kResultMissingArgument},
        {Uri(path, L"0.abr"), kResultMissingArgument},
        {Uri(path, L"x.abr"), kResultMissingArgument},
        // Too large for an int: never wraps onto a brush that exists.
        {Uri(path, L"4294967298.abr"), kResultMissingArgument},
        {Uri(path, L"18446744073709551618.abr"), kResultMissingArgument},
        {Uri(path), kResultFail},
        {path.GetText(), kResultFail},
        {L"", kResultFail},
    };
    for (const Case& c : cases) {
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        EXPECT_EQ(Delete(c.uri, update.Get()), c.result) << c.uri;
        EXPECT_EQ(update->GetMask(), 0u) << c.uri;
    }
    CKnownPtr<IDeleteStorageService> worker = Worker<IDeleteStorageService>(IID_IDeleteStorageService);
    EXPECT_EQ(worker->DeleteItem(nullptr), kResultMissingArgument);

    EXPECT_EQ(FileBytes(path), original);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(watch->Stop(), 0);
}

TEST_F(StorageServiceQuillset, ASetThatCannotBeReplacedTellsNobody)
{
    const CString path = Write(L"Held.abr", PlainSet(3));
    const Bytes original = FileBytes(path);
    test::CEventLog log;
    test::CRecordingMonitorController controller(log);
    CKnownPtr<IMonitorService> watch = Watch(Uri(path), controller);
    {
        // Readers are let in, so the set is read; replacing it is not.
        CKernelHandle held(
            ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(static_cast<bool>(held));
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        EXPECT_EQ(Delete(Uri(path, L"2.abr"), update.Get()), kResultFileSystem);
        EXPECT_EQ(update->GetMask(), 0u);
        EXPECT_EQ(Create(Uri(path), CodecSet({4}), L"abr"), kResultFail);
        EXPECT_EQ(Update(Uri(path, L"1.abr"), CodecSet({4}), L"abr"), kResultFileSystem);
    }
    EXPECT_EQ(FileBytes(path), original);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(StrayFiles(m_folder, {L"Held.abr"}).empty());
    EXPECT_EQ(watch->Stop(), 0);
}

TEST_F(StorageServiceQuillset, UpdatingReplacesTheNamedBrushOrBrush1OfTheSet)
{
    const std::vector<Bytes> before = {Sampled(2, 4, 3, 1, u"One"), Computed(15),
                                       Sampled(2, 3, 5, 2, u"Three")};
    const CString path = Write(L"Soft.abr", test::AbrSet(2, before));

    CKnownPtr<CImageUpdate> brushUpdate(CImageUpdate::Create());
    EXPECT_EQ(Update(Uri(path, L"3.abr"), CodecSet({31}), L"abr", brushUpdate.Get()), 0);
    EXPECT_EQ(BrushSamples(path, 2), Samples(5, 4, 31));
    EXPECT_EQ(std::wstring(brushUpdate->GetUri()), Uri(path, L"3.abr"));

    CKnownPtr<CImageUpdate> setUpdate(CImageUpdate::Create());
    EXPECT_EQ(Update(Uri(path), CodecSet({32}), L"abr", setUpdate.Get()), 0);
    EXPECT_EQ(BrushSamples(path, 0), Samples(5, 4, 32));
    // The set as a whole changed: no brush URI is set.
    EXPECT_EQ(setUpdate->GetMask() & kUpdateUri, 0u);
    EXPECT_NE(setUpdate->GetMask() & kUpdateReloadImage, 0u);

    const std::vector<Bytes> after = StoredRecords(path);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1], before[1]);

    // The plain path names the set too.
    EXPECT_EQ(Update(path.GetText(), {0x89, 'P'}, L"png"), 0);
    EXPECT_EQ(BrushSamples(path, 0), Samples(5, 4, 77));
}

TEST_F(StorageServiceQuillset, RefusedUpdatesLeaveTheSetAlone)
{
    const CString path = Write(L"Soft.abr", PlainSet(3));
    const Bytes original = FileBytes(path);
    struct Case
    {
        std::wstring uri;
        Bytes data;
        const wchar_t* extension;
        int result;
    };
    const Case cases[] = {
        {Uri(path, L"2.abr"), CodecSet({1, 2}), L"abr", kResultFail},
        {Uri(path), CodecSet({1, 2}), L"abr", kResultFail},
        {Uri(path, L"4.abr"), CodecSet({1}), L"abr", kResultMissingArgument},
        {Uri(path, L"0.abr"), CodecSet({1}), L"abr", kResultFail},
        {Uri(path, L"99999999999.abr"), CodecSet({1}), L"abr", kResultFail},
        {Uri(path, L"1.abr"), {1, 2, 3}, L"abr", -25},
        {Uri(path, L"1.abr"), CodecSet({1}), L"", kResultFail},
        {Uri(m_folder / L"Missing.abr"), CodecSet({1}), L"abr", kResultFail},
    };
    for (const Case& c : cases) {
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        EXPECT_EQ(Update(c.uri, c.data, c.extension, update.Get()), c.result) << c.uri;
        EXPECT_EQ(update->GetMask(), 0u) << c.uri;
    }
    CKnownPtr<IUpdateStorageService> worker = Worker<IUpdateStorageService>(IID_IUpdateStorageService);
    EXPECT_EQ(worker->UpdateItem(nullptr), kResultMissingArgument);
    EXPECT_EQ(FileBytes(path), original);
    EXPECT_TRUE(StrayFiles(m_folder, {L"Soft.abr"}).empty());
}

TEST_F(StorageServiceQuillset, AnyChangeToAVersion6SetLeavesAVersion2SetAndItsBackup)
{
    const Bytes original = brushstoragetest::Version6Set(3);
    const CString path = Write(L"Deep.abr", original);

    EXPECT_EQ(Delete(Uri(path, L"1.abr")), 0);

    EXPECT_EQ(brushstoragetest::Records(FileBytes(path)).version, 2);
    EXPECT_EQ(BrushCount(path), 2);
    EXPECT_EQ(BrushSamples(path, 0), Samples(5, 4, 2));
    EXPECT_EQ(FileBytes(brushstoragetest::Joined(path, L".bak")), original);
}

TEST_F(StorageServiceQuillset, TwoThreadsAddingTellTheWatchOfEveryBrushOnceInOrder)
{
    const CString path = Write(L"Busy.abr", PlainSet(2));
    test::CEventLog log;
    test::CRecordingMonitorController controller(log);
    CKnownPtr<IMonitorService> watch = Watch(Uri(path), controller);
    constexpr int kSsAdds = 6;
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    auto adder = [&](uint8_t seed) {
        ++ready;
        while (ready.load() < 2) {
        }
        for (int i = 0; i < kSsAdds; ++i) {
            if (Create(Uri(path), CodecSet({static_cast<uint8_t>(seed + i)}), L"abr") != 0)
                ++failures;
        }
    };
    std::thread one(adder, 100);
    std::thread two(adder, 150);
    one.join();
    two.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(BrushCount(path), 2 + 2 * kSsAdds);
    std::vector<std::wstring> expected;
    for (int number = 3; number <= 2 + 2 * kSsAdds; ++number) {
        const std::wstring part = std::to_wstring(number) + L".abr";
        expected.push_back(L"added " + Uri(path, part.c_str()) + L" name=Busy-" + part + L" ext=abr flags=0");
    }
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_EQ(watch->Stop(), 0);
}

TEST_F(StorageServiceQuillset, WatchesServeSetsAndStartAndStopOnce)
{
    const CString path = Write(L"Soft.abr", PlainSet(2));
    const CString other = Write(L"Photo.png", {1});
    struct Case
    {
        std::wstring uri;
        int can;
    };
    for (const Case& c : {Case{Uri(path), 1}, Case{path.GetText(), 1}, Case{Uri(path, L"1.abr"), 0},
                          Case{other.GetText(), 0}, Case{Uri(m_folder / L"Missing.abr"), 0}, Case{L"", 0}})
        EXPECT_EQ(m_monitors->CanMonitor(c.uri.c_str()), c.can) << c.uri;

    test::CEventLog log;
    test::CRecordingMonitorController controller(log);
    IMonitorService* made = nullptr;
    ASSERT_EQ(m_monitors->CreateService(&made), 1);
    CKnownPtr<IMonitorService> worker(made);
    EXPECT_EQ(worker->GetProvider(), m_monitors);
    EXPECT_EQ(worker->Start(Uri(path).c_str()), kResultFail) << "no controller";
    worker->SetController(&controller);
    EXPECT_EQ(worker->Start(L""), kResultFail);
    EXPECT_EQ(worker->Start(nullptr), kResultFail);
    EXPECT_EQ(worker->Stop(), kResultFail) << "not started";
    EXPECT_EQ(worker->Start(Uri(path).c_str()), 0);
    EXPECT_EQ(worker->Start(Uri(path).c_str()), kResultFail) << "started twice";
    EXPECT_EQ(m_monitors->GetMonitorCount(), 1);
    EXPECT_EQ(worker->Stop(), 0);
    EXPECT_EQ(worker->Stop(), kResultFail);
    EXPECT_EQ(m_monitors->GetMonitorCount(), 0);

    // Stopped, it hears nothing more.
    EXPECT_EQ(Create(Uri(path), CodecSet({1}), L"abr"), 0);
    EXPECT_TRUE(log.Lines().empty());

    // Released while still started, it leaves the provider's list.
    CKnownPtr<IMonitorService> forgotten = Watch(Uri(path), controller);
    EXPECT_EQ(m_monitors->GetMonitorCount(), 1);
    forgotten.Reset();
    EXPECT_EQ(m_monitors->GetMonitorCount(), 0);
    EXPECT_EQ(Delete(Uri(path, L"1.abr")), 0);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
