// A plug-in library's service, providers, workers, enumerators and file types
// driven from the program through their interfaces alone: every call crosses
// into the library's own copy of the service model and worker bases, records
// filled on one side are read on the other, and every object the library
// made is deleted by the library (it counts them).
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using CountFn = int (*)();

template <class Function> Function Entry(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::wstring Text(const wchar_t* text)
{
    return text != nullptr ? std::wstring(text) : std::wstring(L"<null>");
}

void* const kUntouched = reinterpret_cast<void*>(0x5A5A5A5A);

// The program's controller of a decode: Cancel calls whatever cancel
// function the worker registered, as the program's loader does.
class CHostDecodeController : public IDecodeServiceController
{
public:
    CancelCallback callback = nullptr;
    void* context = nullptr;
    int registrations = 0;
    int cancelAnswer = 1;
    bool cancelled = false;

    void Cancel()
    {
        cancelled = true;
        if (callback != nullptr)
            cancelAnswer = callback(context);
    }

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IController) &&
            !SameGuid(iid, IID_IInteractiveController) && !SameGuid(iid, IID_IDecodeServiceController))
            return 0;
        if (object != nullptr)
            *object = static_cast<IDecodeServiceController*>(this);
        return 1;
    }
    void Release() override {}
    int IsCancelled() override { return cancelled ? 1 : 0; }
    int SetCancelCallback(CancelCallback newCallback, void* newContext) override
    {
        ++registrations;
        callback = newCallback;
        context = newContext;
        return 1;
    }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
};

// Input of the program's whose first read cancels the decode that reads it,
// so the cancel arrives while the library's codec runs.
class CCancellingData : public CImageDataMemory
{
public:
    explicit CCancellingData(CHostDecodeController* controller) : m_controller(controller) {}

    uint32_t Read(void* buffer, uint32_t count) override
    {
        if (m_controller != nullptr && !m_controller->cancelled)
            m_controller->Cancel();
        return CImageDataMemory::Read(buffer, count);
    }

private:
    CHostDecodeController* m_controller;
};

// The program's searcher: takes every source with a URI and a format.
class CHostSourceController : public ISourceServiceController
{
public:
    std::vector<CKnownPtr<IImageSource>> sources;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_ISourceServiceController))
            return 0;
        if (object != nullptr)
            *object = static_cast<ISourceServiceController*>(this);
        return 1;
    }
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback, void*) override { return 1; }
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        if (source == nullptr || source->GetUri() == nullptr || source->GetFormat() == nullptr)
            return -1;
        sources.emplace_back(source);
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 1; }
};

std::vector<uint8_t> Bytes(IImageData* data)
{
    std::vector<uint8_t> bytes;
    data->Seek(0, 0, nullptr);
    uint8_t buffer[64];
    for (uint32_t count; (count = data->Read(buffer, sizeof(buffer))) != 0;)
        bytes.insert(bytes.end(), buffer, buffer + count);
    return bytes;
}

class ServiceModuleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_module.Attach(LoadLibraryW(L"" PIXAVON_TEST_SERVICE_MODULE));
        ASSERT_TRUE(s_module);
        s_getFactory = Entry<DllGetInterfaceFactoryFn>(s_module.Get(), "DllGetInterfaceFactory");
        s_liveObjects = Entry<CountFn>(s_module.Get(), "GetTestServiceLiveObjects");
        ASSERT_NE(s_getFactory, nullptr);
        ASSERT_NE(s_liveObjects, nullptr);
    }
    static void TearDownTestSuite() { s_module.Close(); }

    void TearDown() override { EXPECT_EQ(s_liveObjects(), 0) << "objects of the library left alive"; }

    // A started service, as the program binds one.
    CKnownPtr<IService> NewService()
    {
        CKnownPtr<IInterfaceFactory> factory;
        EXPECT_EQ(s_getFactory(&IID_IService, factory.Out()), 0);
        CKnownPtr<IService> service;
        if (!factory)
            return service;
        void* object = nullptr;
        EXPECT_EQ(factory->CreateInterface(&IID_IService, &object), 0);
        service.Attach(static_cast<IService*>(object));
        if (service) {
            EXPECT_NE(service->Initialize(nullptr), 0);
        }
        return service;
    }

    template <class TKind> TKind* Provider(IService* service, const GUID& kind)
    {
        IEnumProviders* providers = nullptr;
        EXPECT_EQ(service->EnumProviders(&providers), 1);
        IProvider* provider = nullptr;
        if (service->FindProvider(&kind, &provider) != 1)
            return nullptr;
        void* part = nullptr;
        EXPECT_EQ(provider->QueryInterface(kind, &part), 1);
        return static_cast<TKind*>(part);
    }

    static CLibraryHandle s_module;
    static DllGetInterfaceFactoryFn s_getFactory;
    static CountFn s_liveObjects;
};

CLibraryHandle ServiceModuleTest::s_module;
DllGetInterfaceFactoryFn ServiceModuleTest::s_getFactory = nullptr;
CountFn ServiceModuleTest::s_liveObjects = nullptr;

TEST_F(ServiceModuleTest, TheExportAndTheFactoryRefuseWhatTheyCannotMake)
{
    IInterfaceFactory* factory = static_cast<IInterfaceFactory*>(kUntouched);
    EXPECT_EQ(s_getFactory(&IID_IService, nullptr), -17);
    EXPECT_EQ(s_getFactory(&IID_IProvider, &factory), -7);
    EXPECT_EQ(factory, kUntouched);

    CKnownPtr<IInterfaceFactory> made;
    ASSERT_EQ(s_getFactory(&IID_IKnown, made.Out()), 0);
    ASSERT_TRUE(made);
    void* object = kUntouched;
    EXPECT_EQ(made->CreateInterface(&IID_IService, nullptr), -17);
    EXPECT_EQ(made->CreateInterface(&IID_IImageSource, &object), -7);
    EXPECT_EQ(object, kUntouched);
}

TEST_F(ServiceModuleTest, EverySecondaryPartAnswersForTheWholeService)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    void* filters = nullptr;
    void* fileTypes = nullptr;
    void* tempFiles = nullptr;
    ASSERT_EQ(service->QueryInterface(IID_IFilterStringService, &filters), 1);
    ASSERT_EQ(service->QueryInterface(IID_IFileTypeService, &fileTypes), 1);
    ASSERT_EQ(service->QueryInterface(IID_ITempFileService, &tempFiles), 1);
    EXPECT_NE(filters, static_cast<void*>(service.Get()));

    struct Case
    {
        const GUID* iid;
        void* part;
    };
    const Case cases[] = {
        {&IID_IKnown, service.Get()},
        {&IID_IService, service.Get()},
        {&IID_IFilterStringService, filters},
        {&IID_IFileTypeService, fileTypes},
        {&IID_ITempFileService, tempFiles},
        {&IID_ISettingService, nullptr},
        {&IID_IProvider, nullptr},
        {&IID_IServiceManager, nullptr},
    };
    IKnown* parts[] = {service.Get(), static_cast<IFilterStringService*>(filters),
                       static_cast<IFileTypeService*>(fileTypes), static_cast<ITempFileService*>(tempFiles)};
    for (IKnown* asked : parts) {
        for (const Case& c : cases) {
            void* object = kUntouched;
            EXPECT_EQ(asked->QueryInterface(*c.iid, &object), c.part != nullptr ? 1 : 0);
            EXPECT_EQ(object, c.part != nullptr ? c.part : kUntouched);
        }
    }
    EXPECT_EQ(Text(static_cast<IFilterStringService*>(filters)->GetOpenFilter()), L"Test File(*.tst)|*.tst|");
    EXPECT_EQ(static_cast<ITempFileService*>(tempFiles)->HasTempFiles(), 1);

    // Releasing a secondary part deletes the service with its providers.
    ASSERT_GT(s_liveObjects(), 0);
    static_cast<ITempFileService*>(tempFiles)->Release();
    service.Detach();
    EXPECT_EQ(s_liveObjects(), 0);
}

TEST_F(ServiceModuleTest, TextsStayOwnedByTheObjectUntilItsNextCall)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    const wchar_t* first = service->GetName();
    const wchar_t* second = service->GetName();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Text(second), L"Module test service");
    EXPECT_EQ(Text(service->GetKey()), L"ModuleTest");
    EXPECT_EQ(service->GetServiceManager(), nullptr);
}

TEST_F(ServiceModuleTest, ProvidersAnswerTheirKindAndTheEnumeratorStaysAtItsEnd)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    const GUID* kinds[] = {&IID_ISourceProvider, &IID_IDataProvider, &IID_IDecodeProvider,
                           &IID_IEncodeProvider, &IID_IStorageProvider};
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    for (const GUID* kind : kinds) {
        IProvider* provider = nullptr;
        ASSERT_EQ(providers->Next(&provider), 1);
        GUID reported = {};
        EXPECT_EQ(provider->GetKind(&reported), 1);
        EXPECT_TRUE(SameGuid(reported, *kind));
        EXPECT_EQ(provider->GetKind(nullptr), 0);
        EXPECT_EQ(provider->GetService(), service.Get());
        void* object = kUntouched;
        EXPECT_EQ(provider->QueryInterface(IID_IProvider, &object), 1);
        EXPECT_EQ(object, provider);
        EXPECT_EQ(provider->QueryInterface(*kind, &object), 1);
        object = kUntouched;
        EXPECT_EQ(provider->QueryInterface(IID_IMonitorProvider, &object), 0);
        EXPECT_EQ(object, kUntouched);
    }
    IProvider* past = nullptr;
    EXPECT_EQ(providers->Next(&past), 0);
    EXPECT_EQ(providers->Next(nullptr), 0);
    providers->Reset();
    EXPECT_EQ(providers->Next(&past), 1);

    // FindProvider walks on from where the enumerator stands.
    IProvider* found = nullptr;
    EXPECT_EQ(service->FindProvider(&IID_ISourceProvider, &found), 0);
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    EXPECT_EQ(service->FindProvider(&IID_IDecodeProvider, &found), 1);
    EXPECT_EQ(Text(found->GetName()), L"Test decoder");
}

TEST_F(ServiceModuleTest, FileTypesAreHandedOutByAnEnumeratorTheCallerOwns)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    void* part = nullptr;
    ASSERT_EQ(service->QueryInterface(IID_IFileTypeService, &part), 1);
    CKnownPtr<IEnumFileTypes> types;
    ASSERT_EQ(static_cast<IFileTypeService*>(part)->EnumFileTypes(types.Out()), 1);
    ASSERT_TRUE(types);
    IFileType* type = nullptr;
    ASSERT_EQ(types->Next(&type), 1);
    EXPECT_EQ(Text(type->GetExtension()), L".tst");
    EXPECT_EQ(Text(type->GetDescription()), L"Test File");
    EXPECT_EQ(type->GetFlags(), 0x3);
    EXPECT_EQ(type->GetFormatId(), 7);
    void* object = nullptr;
    EXPECT_EQ(type->QueryInterface(IID_IFileType, &object), 1);
    EXPECT_EQ(object, type);
    ASSERT_EQ(types->Next(&type), 1);
    EXPECT_EQ(Text(type->GetExtension()), L"Directory");
    EXPECT_EQ(type->GetFlags() & kFileTypeFolder, kFileTypeFolder);
    EXPECT_EQ(type->GetFormatId(), -1);
    EXPECT_EQ(types->Next(&type), 0);
    const int withTypes = s_liveObjects();
    types.Reset();
    EXPECT_EQ(s_liveObjects(), withTypes - 3);
}

TEST_F(ServiceModuleTest, ADataRequestIsReadAndAnsweredAcrossTheBoundary)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    IDataProvider* provider = Provider<IDataProvider>(service.Get(), IID_IDataProvider);
    ASSERT_NE(provider, nullptr);
    CKnownPtr<IDataService> worker;
    ASSERT_EQ(provider->CreateService(worker.Out()), 1);
    EXPECT_EQ(worker->GetProvider(), provider);

    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    update->SetMask(kUpdateName);
    IImageData* data = nullptr;
    CDataServiceParam param;
    param.uri = L"test:one";
    param.data = &data;
    param.update = update.Get();
    param.lastWriteTime = 0x0123456789ABCDEFull;
    param.wantedWidth = 96;
    param.wantedHeight = 64;
    param.flags = kDataFlagThumbnail | kDataFlagWholeContainer;
    ASSERT_EQ(worker->Execute(&param), 0);
    CKnownPtr<IImageData> owned(data);
    ASSERT_TRUE(owned);

    const std::wstring expected = L"data for test:one";
    const std::vector<uint8_t> bytes = Bytes(owned.Get());
    ASSERT_EQ(bytes.size(), expected.size() * sizeof(wchar_t));
    EXPECT_EQ(std::memcmp(bytes.data(), expected.data(), bytes.size()), 0);
    EXPECT_EQ(param.outFlags, kDataOutThumbnail | kDataOutWholeContainer);
    EXPECT_EQ(update->GetMask(), kUpdateName | kUpdateFormat | kUpdateModifiedTime | kUpdateImageSize);
    EXPECT_EQ(Text(update->GetFormat()), L"tst");
    EXPECT_EQ(*update->GetModifiedTime(), 0x0123456789ABCDEFull);
    EXPECT_EQ(*update->GetImageSize(), (uint64_t{64} << 32) | 96);
}

TEST_F(ServiceModuleTest, TheProgramsControllerCancelsTheLibrarysRunningCodec)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    IDecodeProvider* provider = Provider<IDecodeProvider>(service.Get(), IID_IDecodeProvider);
    ASSERT_NE(provider, nullptr);
    CHostDecodeController controller;

    CKnownPtr<CCancellingData> input(new CCancellingData(&controller));
    input->Write("abc", 3);
    input->Seek(0, 0, nullptr);
    CKnownPtr<IDecodeService> worker;
    ASSERT_EQ(provider->CreateService(worker.Out()), 1);
    worker->SetController(&controller);
    IImage* image = static_cast<IImage*>(kUntouched);
    CDecodeServiceParam param;
    param.data = input.Get();
    param.extension = L"tst";
    param.image = &image;
    EXPECT_EQ(worker->Decode(&param), -3);
    EXPECT_TRUE(controller.cancelled);
    // The library's function ran on the program's call and found its image.
    EXPECT_EQ(controller.cancelAnswer, 0);
    EXPECT_EQ(image, kUntouched);
    // Tied before the codec ran, untied after it.
    EXPECT_EQ(controller.registrations, 2);
    EXPECT_EQ(controller.callback, nullptr);
    worker.Reset();

    // Without a cancel the same codec finishes.
    CHostDecodeController calm;
    CKnownPtr<CImageDataMemory> plain(new CImageDataMemory());
    plain->Write("abc", 3);
    plain->Seek(0, 0, nullptr);
    ASSERT_EQ(provider->CreateService(worker.Out()), 1);
    worker->SetController(&calm);
    param.data = plain.Get();
    ASSERT_EQ(worker->Decode(&param), 0);
    CKnownPtr<IImage> decoded(image);
    int size[2] = {};
    ASSERT_EQ(decoded->GetSize(size), 1);
    EXPECT_EQ(size[0], 4);
    EXPECT_EQ(size[1], 3);
    EXPECT_EQ(calm.callback, nullptr);
}

TEST_F(ServiceModuleTest, TheEncoderFollowsTheExifSettingThroughTheMetadataFlag)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    IEncodeProvider* provider = Provider<IEncodeProvider>(service.Get(), IID_IEncodeProvider);
    ASSERT_NE(provider, nullptr);
    struct Case
    {
        int encodingExif;
        bool keepsExif;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        CKnownPtr<IEncodeService> worker;
        ASSERT_EQ(provider->CreateService(worker.Out()), 1);
        CKnownPtr<CImageDataMemory> source(new CImageDataMemory());
        source->Write("pixels", 6);
        source->Seek(0, 0, nullptr);
        CKnownPtr<CImageDataMemory> destination(new CImageDataMemory());
        CEncodeServiceParam param;
        param.source = source.Get();
        param.extension = L"tst";
        param.backgroundColor = 0xFFFFFFFF;
        param.options = 85;
        param.metadataFlags = EncodeMetadataFlagsFromExifSetting(c.encodingExif);
        param.destination = destination.Get();
        ASSERT_EQ(worker->Encode(&param), 0);
        const std::vector<uint8_t> bytes = Bytes(destination.Get());
        std::string expected = std::string("pixels") + char(85) + (c.keepsExif ? "EXIF" : "");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected) << c.encodingExif;
    }
}

TEST_F(ServiceModuleTest, BadRequestsAreRefusedWithTheirCodesAndChangeNothing)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    IDataProvider* data = Provider<IDataProvider>(service.Get(), IID_IDataProvider);
    IDecodeProvider* decode = Provider<IDecodeProvider>(service.Get(), IID_IDecodeProvider);
    IStorageProvider* storage = Provider<IStorageProvider>(service.Get(), IID_IStorageProvider);
    ASSERT_TRUE(data && decode && storage);

    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    update->SetMask(kUpdateName);
    update->SetName(L"kept");
    auto unchanged = [&update]() {
        EXPECT_EQ(update->GetMask(), static_cast<uint32_t>(kUpdateName));
        EXPECT_EQ(Text(update->GetName()), L"kept");
        EXPECT_EQ(Text(update->GetFormat()), L"");
    };

    struct DataCase
    {
        const char* name;
        void (*spoil)(CDataServiceParam&);
    };
    const DataCase dataCases[] = {
        {"stated size too small", [](CDataServiceParam& p) { p.size = 40; }},
        {"no URI", [](CDataServiceParam& p) { p.uri = nullptr; }},
        {"negative size", [](CDataServiceParam& p) { p.wantedWidth = -96; }},
        {"unknown flag", [](CDataServiceParam& p) { p.flags = 0x100; }},
    };
    CKnownPtr<IDataService> dataWorker;
    ASSERT_EQ(data->CreateService(dataWorker.Out()), 1);
    EXPECT_EQ(dataWorker->Execute(nullptr), -1);
    for (const DataCase& c : dataCases) {
        IImageData* out = static_cast<IImageData*>(kUntouched);
        CDataServiceParam param;
        param.uri = L"test:one";
        param.data = &out;
        param.update = update.Get();
        c.spoil(param);
        EXPECT_EQ(dataWorker->Execute(&param), -1) << c.name;
        EXPECT_EQ(out, kUntouched) << c.name;
        EXPECT_EQ(param.outFlags, 0u) << c.name;
        unchanged();
    }
    CDataServiceParam noOut;
    noOut.uri = L"test:one";
    noOut.update = update.Get();
    EXPECT_EQ(dataWorker->Execute(&noOut), -1);
    unchanged();

    CKnownPtr<IDecodeService> decodeWorker;
    ASSERT_EQ(decode->CreateService(decodeWorker.Out()), 1);
    CDecodeServiceParam decodeParam;
    decodeParam.extension = L"tst";
    decodeParam.update = update.Get();
    EXPECT_EQ(decodeWorker->Decode(&decodeParam), -1);
    EXPECT_EQ(decodeWorker->Decode(nullptr), -1);
    unchanged();

    CKnownPtr<ICreateStorageService> creator;
    void* part = nullptr;
    ASSERT_EQ(storage->CreateService(&IID_ICreateStorageService, &part), 1);
    creator.Attach(static_cast<ICreateStorageService*>(part));
    EXPECT_EQ(creator->CreateItem(nullptr), -17);
    CKnownPtr<CImageDataMemory> bytes(new CImageDataMemory());
    CCreateStorageParam create;
    create.targetFolder = L"C:\\target";
    create.data = bytes.Get();
    create.fileName = L"new.tst";
    create.update = update.Get();
    create.conflictMode = 5;
    EXPECT_EQ(creator->CreateItem(&create), -6);
    create.conflictMode = kConflictOverwrite;
    create.fileName = nullptr;
    EXPECT_EQ(creator->CreateItem(&create), -17);
    unchanged();
    create.fileName = L"new.tst";
    EXPECT_EQ(creator->CreateItem(&create), 0);
    EXPECT_EQ(Text(update->GetUri()), L"C:\\target\\new.tst");
}

TEST_F(ServiceModuleTest, OneStorageWorkerCarriesSeveralOperationsAsPartsOfItself)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    IStorageProvider* storage = Provider<IStorageProvider>(service.Get(), IID_IStorageProvider);
    ASSERT_NE(storage, nullptr);
    void* part = kUntouched;
    EXPECT_EQ(storage->CreateService(&IID_IMoveStorageService, &part), 0);
    EXPECT_EQ(part, kUntouched);
    EXPECT_EQ(storage->SupportsOperation(&IID_IUpdateStorageService), 0);
    EXPECT_EQ(storage->GetStorageLevel(), 2);

    const int before = s_liveObjects();
    ASSERT_EQ(storage->CreateService(&IID_IRenameStorageService, &part), 1);
    IRenameStorageService* renamer = static_cast<IRenameStorageService*>(part);
    EXPECT_EQ(renamer->GetProvider(), storage);
    void* creator = nullptr;
    void* deleter = nullptr;
    void* known = nullptr;
    ASSERT_EQ(renamer->QueryInterface(IID_ICreateStorageService, &creator), 1);
    ASSERT_EQ(renamer->QueryInterface(IID_IDeleteStorageService, &deleter), 1);
    ASSERT_EQ(static_cast<IDeleteStorageService*>(deleter)->QueryInterface(IID_IKnown, &known), 1);
    EXPECT_EQ(known, creator);
    EXPECT_NE(creator, static_cast<void*>(renamer));
    void* other = kUntouched;
    EXPECT_EQ(renamer->QueryInterface(IID_IMoveStorageService, &other), 0);
    EXPECT_EQ(renamer->QueryInterface(IID_IDataService, &other), 0);
    EXPECT_EQ(other, kUntouched);

    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    CRenameStorageParam rename;
    rename.path = L"C:\\a.tst";
    rename.newFileName = L"b.tst";
    rename.update = update.Get();
    ASSERT_EQ(renamer->RenameItem(&rename), 0);
    EXPECT_EQ(Text(update->GetName()), L"b.tst");
    CDeleteStorageParam remove;
    remove.path = L"C:\\b.tst";
    remove.update = update.Get();
    ASSERT_EQ(static_cast<IDeleteStorageService*>(deleter)->DeleteItem(&remove), 0);
    EXPECT_EQ(update->GetMask(), static_cast<uint32_t>(kUpdateName | kUpdateRemoved));

    // Released through another part than the one handed out.
    static_cast<IDeleteStorageService*>(deleter)->Release();
    EXPECT_EQ(s_liveObjects(), before);
}

TEST_F(ServiceModuleTest, ASearchHandsTheLibrarysSourcesToTheProgram)
{
    CKnownPtr<IService> service = NewService();
    ASSERT_TRUE(service);
    ISourceProvider* provider = Provider<ISourceProvider>(service.Get(), IID_ISourceProvider);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->CanSearch(L"test:folder"), 1);
    EXPECT_EQ(provider->CanSearch(L"C:\\folder"), 0);
    CHostSourceController controller;
    {
        CKnownPtr<ISourceService> worker;
        ASSERT_EQ(provider->CreateService(worker.Out()), 1);
        EXPECT_EQ(worker->Search(L"test:folder"), -1);
        worker->SetController(&controller);
        EXPECT_EQ(worker->Search(nullptr), -1);
        ASSERT_EQ(worker->Search(L"test:folder"), 0);
    }
    ASSERT_EQ(controller.sources.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        IImageSource* source = controller.sources[i].Get();
        EXPECT_EQ(Text(source->GetUri()), L"test:folder/item" + std::to_wstring(i + 1));
        EXPECT_EQ(Text(source->GetFormat()), L"tst");
        EXPECT_EQ(source->GetWidth(), static_cast<int>(i + 1));
        EXPECT_EQ(source->GetFileSize(), -1);
        EXPECT_EQ(source->GetProvider(), provider);
        EXPECT_EQ(source->GetParentUri(nullptr), 0);
        EXPECT_EQ(source->RevealInShell(nullptr, 1), 0);
        void* object = kUntouched;
        EXPECT_EQ(source->QueryInterface(IID_IImageUpdate, &object), 0);
        EXPECT_EQ(object, kUntouched);
        // The program changes the library's record through its interface.
        EXPECT_EQ(source->SetHeight(-1), 0);
        EXPECT_EQ(source->SetHeight(10), 1);
        EXPECT_EQ(source->GetHeight(), 10);
    }
    const int withSources = s_liveObjects();
    controller.sources.clear();
    EXPECT_EQ(s_liveObjects(), withSources - 3);
}

} // namespace
