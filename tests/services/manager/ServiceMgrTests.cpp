#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "image/data/ImageDataMemory.h"
#include "services/bases/PlaceholderService.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/WorkerInterfaces.h"
#include "services/manager/FakeServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::CFakeService;
using test::EventLog;

bool ScannerPresent()
{
    return true;
}

bool ScannerMissing()
{
    return false;
}

std::vector<std::wstring> RegisteredKeys(const CServiceMgr& manager)
{
    std::vector<std::wstring> keys;
    for (int i = 0; i < manager.GetServiceRegCount(); ++i)
        keys.emplace_back(manager.GetServiceReg(i)->GetService()->GetKey());
    return keys;
}

// A manager of its own over an empty program folder, with the built-in
// services of an image package (Basic, List, Self) and no plug-ins.
class ServiceManager : public ::testing::Test
{
protected:
    ServiceManager() : m_manager(Options()) { m_manager.Start(); }

    CServiceMgrOptions Options()
    {
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.programPath = m_folder / L"Pixavon.exe";
        options.scannerProbe = &ScannerMissing;
        options.basicFactory = [] { return static_cast<IService*>(new CPlaceholderService(L"Basic")); };
        return options;
    }

    CFakeService* AddService(const wchar_t* key, const std::function<void(CFakeService*)>& fill = {})
    {
        CFakeService* service = new CFakeService(key, &m_log);
        if (fill)
            fill(service);
        EXPECT_EQ(m_manager.RegisterLocalService(service), 0);
        return service;
    }

    test::CTempFolder m_folder;
    EventLog m_log;
    CServiceMgr m_manager;
};

struct BuiltInCase
{
    const char* name;
    int runMode;
    std::vector<std::wstring> keys;
};

class BuiltInServices : public ::testing::TestWithParam<BuiltInCase>
{};

// Without a source factory every built-in source is a placeholder under its
// key, so the order and the reserved keys hold either way.
TEST_P(BuiltInServices, AreRegisteredInTheirOrderByRunMode)
{
    const BuiltInCase& c = GetParam();
    test::CTempFolder folder;
    CServiceMgrOptions options;
    options.runMode = c.runMode;
    options.programPath = folder / L"Pixavon.exe";
    options.scannerProbe = &ScannerMissing;
    CServiceMgr manager(options);
    EXPECT_EQ(manager.Start(), 0);
    EXPECT_EQ(RegisteredKeys(manager), c.keys);
    EXPECT_EQ(manager.GetServiceCount(), static_cast<int>(c.keys.size()));
    for (int i = 0; i < manager.GetServiceRegCount(); ++i) {
        EXPECT_TRUE(manager.GetServiceReg(i)->GetPath().IsEmpty());
        EXPECT_EQ(manager.GetService(i)->GetServiceManager(), &manager);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ServiceManager, BuiltInServices,
    ::testing::Values(BuiltInCase{"Program",
                                  kServiceRunModeNormal,
                                  {L"Basic", L"List", L"Clipboard", L"Resource", L"Window", L"Icon",
                                   L"Acquire", L"ShellExtension", L"ShellLink"}},
                      BuiltInCase{"ImagePackage", kServiceRunModePackage, {L"Basic", L"List", L"Self"}},
                      BuiltInCase{"ScreenSaver", kServiceRunModeScreenSaver, {L"Basic", L"List", L"Self"}}),
    [](const ::testing::TestParamInfo<BuiltInCase>& info) { return std::string(info.param.name); });

// The factory is asked for each key with the manager's probe; a key it does
// not serve, or a service that refuses to start, leaves a placeholder or
// nothing respectively.
TEST(ServiceManagerSources, AsksTheFactoryForEachBuiltInKey)
{
    static std::vector<std::wstring> asked;
    static bool (*probeSeen)() = nullptr;
    asked.clear();
    test::CTempFolder folder;
    CServiceMgrOptions options;
    options.programPath = folder / L"Pixavon.exe";
    options.scannerProbe = &ScannerPresent;
    options.sourceFactory = [](const wchar_t* key, bool (*probe)()) -> IService* {
        asked.emplace_back(key);
        probeSeen = probe;
        if (std::wstring(key) == L"Icon")
            return new CPlaceholderService(L"IconFromFactory");
        return nullptr;
    };
    CServiceMgr manager(options);
    EXPECT_EQ(manager.Start(), 0);
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"List", L"Clipboard", L"Resource", L"Window", L"Icon",
                                                L"Acquire", L"ShellExtension", L"ShellLink"}));
    EXPECT_EQ(probeSeen, &ScannerPresent);
    EXPECT_EQ(RegisteredKeys(manager)[5], L"IconFromFactory");
}

TEST_F(ServiceManager, FindsRegistrationsByKeyWithoutRegardToCase)
{
    CFakeService* probe = AddService(L"Probe");
    ASSERT_NE(m_manager.FindServiceRegByKey(L"bASIC"), nullptr);
    EXPECT_STREQ(m_manager.FindServiceRegByKey(L"bASIC")->GetService()->GetKey(), L"Basic");
    EXPECT_EQ(m_manager.FindServiceRegByKey(L"PROBE")->GetService(), probe);
    EXPECT_EQ(m_manager.FindServiceRegByKey(L"Probe2"), nullptr);
    EXPECT_EQ(m_manager.FindServiceRegByKey(nullptr), nullptr);
    EXPECT_EQ(m_manager.GetServiceReg(-1), nullptr);
    EXPECT_EQ(m_manager.GetServiceReg(m_manager.GetServiceRegCount()), nullptr);
}

TEST_F(ServiceManager, DropsALocalServiceThatRefusesToStartAndReleasesIt)
{
    CFakeService* refusing = new CFakeService(L"Refusing", &m_log);
    refusing->refuse = true;
    EXPECT_EQ(m_manager.RegisterLocalService(refusing), -1);
    EXPECT_EQ(m_log, EventLog({L"Refusing released"}));
    EXPECT_EQ(m_manager.FindServiceRegByKey(L"Refusing"), nullptr);
    EXPECT_EQ(m_manager.RegisterLocalService(nullptr), -1);
    EXPECT_EQ(m_manager.GetServiceRegCount(), 3);
}

TEST_F(ServiceManager, RegistrationStateFollowsTheService)
{
    CFakeService* probe = AddService(L"Probe");
    CServiceReg* registration = m_manager.FindServiceRegByKey(L"Probe");
    EXPECT_EQ(registration->GetServiceState(), 1);
    EXPECT_EQ(registration->SetServiceEnabled(0), 1);
    EXPECT_EQ(probe->enabled, 0);
    EXPECT_EQ(registration->IsServiceEnabled(), 0);
    EXPECT_EQ(registration->GetServiceState(), 2);
    CServiceRegLocal empty;
    EXPECT_EQ(empty.GetServiceState(), 0);
    EXPECT_EQ(empty.IsServiceEnabled(), 0);
    EXPECT_EQ(empty.SetServiceEnabled(1), 0);
    EXPECT_EQ(empty.Load(&m_manager), -1);
}

// One provider kind as the lookup tests drive it: a provider of that kind
// accepting a text, and the manager's lookup for that text.
struct KindCase
{
    const char* name;
    std::function<void*(CFakeService*, const wchar_t*)> add;
    std::function<void*(CServiceMgr&, const wchar_t*)> find;
    std::function<int(CServiceMgr&, const wchar_t*)> has;
};

template <class TProvider, class TKind> std::function<void*(CFakeService*, const wchar_t*)> Adder()
{
    return [](CFakeService* service, const wchar_t* accepted) -> void* {
        return static_cast<TKind*>(service->Add(new TProvider(service, accepted)));
    };
}

std::vector<KindCase> KindCases()
{
    return {
        {"Source", Adder<test::CFakeSourceProvider, ISourceProvider>(),
         [](CServiceMgr& m, const wchar_t* a) -> void* { return m.FindSourceProvider(a); },
         [](CServiceMgr& m, const wchar_t* a) { return m.HasSourceProvider(a); }},
        {"SourceContainer", Adder<test::CFakeSourceProvider, ISourceProvider>(),
         [](CServiceMgr& m, const wchar_t* a) -> void* { return m.FindSourceProviderEx(a, nullptr); },
         [](CServiceMgr& m, const wchar_t* a) { return m.HasSourceProviderEx(a, nullptr); }},
        {"Data", Adder<test::CFakeDataProvider, IDataProvider>(),
         [](CServiceMgr& m, const wchar_t* a) -> void* { return m.FindDataProvider(a); },
         [](CServiceMgr& m, const wchar_t* a) { return m.HasDataProvider(a); }},
        {"Decode", Adder<test::CFakeDecodeProvider, IDecodeProvider>(),
         [](CServiceMgr& m, const wchar_t* a) -> void* { return m.FindDecodeProvider(a); },
         [](CServiceMgr& m, const wchar_t* a) { return m.HasDecodeProvider(a); }},
        {"Encode", Adder<test::CFakeEncodeProvider, IEncodeProvider>(),
         [](CServiceMgr& m, const wchar_t* a) -> void* { return m.FindEncodeProvider(a); },
         [](CServiceMgr& m, const wchar_t* a) { return m.HasEncodeProvider(a); }},
        {"ReservedKind", Adder<test::CFakeReservedProvider, IReservedKindProvider>(),
         [](CServiceMgr& m, const wchar_t* a) -> void* { return m.FindReservedKindProvider(a); },
         [](CServiceMgr& m, const wchar_t* a) { return m.HasReservedKindProvider(a); }},
        {"Attribute", Adder<test::CFakeAttributeProvider, IAttributeProvider>(),
         [](CServiceMgr& m, const wchar_t* a) -> void* { return m.FindAttributeProvider(L"C:\\x", a); },
         [](CServiceMgr& m, const wchar_t* a) { return m.HasAttributeProvider(L"C:\\x", a); }},
        {"Storage", Adder<test::CFakeStorageProvider, IStorageProvider>(),
         [](CServiceMgr& m, const wchar_t* a) -> void* {
             return m.FindStorageProvider(a, nullptr, &IID_ICreateStorageService);
         },
         nullptr},
        {"Monitor", Adder<test::CFakeMonitorProvider, IMonitorProvider>(),
         [](CServiceMgr& m, const wchar_t* a) -> void* { return m.FindMonitorProvider(a); }, nullptr},
    };
}

class ProviderLookup : public ServiceManager, public ::testing::WithParamInterface<KindCase>
{};

TEST_P(ProviderLookup, TakesTheLastRegisteredEnabledProviderThatAccepts)
{
    const KindCase& c = GetParam();
    void* first = nullptr;
    void* second = nullptr;
    void* other = nullptr;
    CFakeService* early = AddService(L"Early", [&](CFakeService* s) { first = c.add(s, L"x"); });
    CFakeService* late = AddService(L"Late", [&](CFakeService* s) {
        second = c.add(s, L"x");
        other = c.add(s, L"y");
    });
    m_manager.FileProviders();

    EXPECT_EQ(c.find(m_manager, L"x"), second);
    EXPECT_EQ(c.find(m_manager, L"y"), other);
    EXPECT_EQ(c.find(m_manager, L"z"), nullptr);
    if (c.has) {
        EXPECT_EQ(c.has(m_manager, L"x"), 1);
        EXPECT_EQ(c.has(m_manager, L"z"), 0);
    }

    // A disabled service hides every provider of it, without changing the
    // lists.
    late->enabled = 0;
    EXPECT_EQ(c.find(m_manager, L"x"), first);
    EXPECT_EQ(c.find(m_manager, L"y"), nullptr);
    late->enabled = 1;
    EXPECT_EQ(c.find(m_manager, L"x"), second);

    // So does a disabled provider, alone.
    static_cast<IProvider*>(second)->SetEnabled(0);
    EXPECT_EQ(c.find(m_manager, L"x"), first);
    EXPECT_EQ(c.find(m_manager, L"y"), other);
    early->enabled = 0;
    EXPECT_EQ(c.find(m_manager, L"x"), nullptr);
    if (c.has) {
        EXPECT_EQ(c.has(m_manager, L"x"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(ServiceManager, ProviderLookup, ::testing::ValuesIn(KindCases()),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ServiceManager, LooksUpEachKindOnlyInItsOwnList)
{
    AddService(L"Mixed", [](CFakeService* s) {
        s->Add(new test::CFakeDecodeProvider(s, L"*"));
        s->Add(new test::CFakeExplorerProvider(s));
    });
    m_manager.FileProviders();
    EXPECT_NE(m_manager.FindDecodeProvider(L"jpg"), nullptr);
    EXPECT_EQ(m_manager.FindEncodeProvider(L"jpg"), nullptr);
    EXPECT_EQ(m_manager.FindSourceProvider(L"jpg"), nullptr);
    EXPECT_EQ(m_manager.FindDataProvider(L"jpg"), nullptr);
}

TEST_F(ServiceManager, LeavesOutAProviderWhoseKindCannotBeTold)
{
    AddService(L"Probe",
               [](CFakeService* s) { s->Add(new test::CFakeDecodeProvider(s, L"*"))->failKind = true; });
    m_manager.FileProviders();
    EXPECT_EQ(m_manager.FindDecodeProvider(L"jpg"), nullptr);
}

TEST_F(ServiceManager, FilingTwiceDoesNotDoubleTheLists)
{
    test::CFakeDecodeProvider* early = nullptr;
    AddService(L"Early", [&](CFakeService* s) { early = s->Add(new test::CFakeDecodeProvider(s, L"jpg")); });
    AddService(L"Late", [](CFakeService* s) { s->Add(new test::CFakeDecodeProvider(s, L"jpg")); });
    m_manager.FileProviders();
    m_manager.FileProviders();
    m_manager.FindServiceRegByKey(L"Late")->SetServiceEnabled(0);
    EXPECT_EQ(m_manager.FindDecodeProvider(L"jpg"), static_cast<IDecodeProvider*>(early));
}

TEST_F(ServiceManager, PassesTheLookupArgumentsThrough)
{
    test::CFakeStorageProvider* storage = nullptr;
    test::CFakeAttributeProvider* attributes = nullptr;
    AddService(L"Probe", [&](CFakeService* s) {
        s->Add(new test::CFakeSourceProvider(s, L"archive.zip", 1));
        storage = s->Add(new test::CFakeStorageProvider(s, L"*"));
        attributes = s->Add(new test::CFakeAttributeProvider(s, L"jpg"));
    });
    m_manager.FileProviders();

    int kind = -5;
    EXPECT_EQ(m_manager.HasSourceProviderEx(L"archive.zip", &kind), 1);
    EXPECT_EQ(kind, 1);
    kind = -5;
    EXPECT_EQ(m_manager.HasSourceProviderEx(L"other.zip", &kind), 0);
    EXPECT_EQ(kind, -5);

    EXPECT_EQ(m_manager.FindStorageProvider(L"C:\\out", L"name.png", &IID_IDeleteStorageService),
              static_cast<IStorageProvider*>(storage));
    EXPECT_EQ(storage->lastName, L"name.png");
    EXPECT_EQ(storage->lastOperation, &IID_IDeleteStorageService);

    EXPECT_NE(m_manager.FindAttributeProvider(L"C:\\a\\b.jpg", L"jpg"), nullptr);
    EXPECT_EQ(attributes->lastPath, L"C:\\a\\b.jpg");
}

struct DecodableCase
{
    const wchar_t* path;
    int decodable;
};

TEST_F(ServiceManager, DecodableFileNeedsReadableDataAndADecodableExtension)
{
    AddService(L"Probe", [](CFakeService* s) {
        s->Add(new test::CFakeDataProvider(s, L"*"));
        s->Add(new test::CFakeDecodeProvider(s, L"jpg"));
    });
    m_manager.FileProviders();
    const DecodableCase cases[] = {
        {L"C:\\images\\photo.jpg", 1},
        {L"C:\\images\\photo.JPG", 1},
        {L"C:\\images\\photo.png", 0},
        // No extension: not decodable even though the data is readable.
        {L"C:\\images\\photo", 0},
        {L"C:\\images.jpg\\photo", 0},
        {L"C:\\images\\photo.", 0},
    };
    for (const DecodableCase& c : cases)
        EXPECT_EQ(CServiceMgr::IsDecodableFile(&m_manager, c.path), c.decodable) << c.path;
    EXPECT_EQ(CServiceMgr::IsDecodableFile(nullptr, L"C:\\photo.jpg"), 0);
    EXPECT_EQ(CServiceMgr::IsDecodableFileAs(&m_manager, L"C:\\images\\photo", L"jpg"), 1);
    EXPECT_EQ(CServiceMgr::IsDecodableFileAs(&m_manager, L"C:\\images\\photo.jpg", L"png"), 0);
    EXPECT_EQ(CServiceMgr::IsDecodableFileAs(nullptr, L"C:\\photo.jpg", L"jpg"), 0);
}

TEST_F(ServiceManager, FindViewerTakesTheFirstViewerWithAScoreNotTheHighest)
{
    test::CFakeViewer* first = nullptr;
    test::CFakeViewer* disabled = nullptr;
    AddService(L"Viewers", [&](CFakeService* s) {
        auto* provider = s->Add(new test::CFakeViewerProvider(s));
        // Claims the format with a score of 0: reached only from menus.
        provider->Add(new test::CFakeViewer(provider, L"zero", test::kFakeOffSiteViewer, L"tif", 0));
        // A score, but GetScore answers 0.
        provider->Add(new test::CFakeViewer(provider, L"silent", test::kFakeOffSiteViewer, L"tif", 7, 0));
        // A view handler only: never an off-site viewer.
        provider->Add(new test::CFakeViewer(provider, L"handler", test::kFakeViewHandler, L"tif", 9));
        first = provider->Add(new test::CFakeViewer(
            provider, L"first", test::kFakeOffSiteViewer | test::kFakeViewHandler, L"tif", 1));
        provider->Add(new test::CFakeViewer(provider, L"higher", test::kFakeOffSiteViewer, L"tif", 100));
    });
    AddService(L"Disabled", [&](CFakeService* s) {
        auto* provider = s->Add(new test::CFakeViewerProvider(s));
        disabled =
            provider->Add(new test::CFakeViewer(provider, L"psd", test::kFakeOffSiteViewer, L"psd", 5));
        s->enabled = 0;
    });
    m_manager.GetProviderObjectMgr()->Refresh();

    // The off-site part, not the part the viewer was enumerated as.
    EXPECT_EQ(m_manager.FindViewer(L"tif"), static_cast<IOffSiteViewer*>(first));
    EXPECT_EQ(m_manager.FindViewer(L"gif"), nullptr);
    EXPECT_EQ(m_manager.FindViewer(L"psd"), nullptr);
    m_manager.FindServiceRegByKey(L"Disabled")->SetServiceEnabled(1);
    EXPECT_EQ(m_manager.FindViewer(L"psd"), static_cast<IOffSiteViewer*>(disabled));
}

TEST_F(ServiceManager, BroadcastsReachEveryServiceInRegistrationOrder)
{
    AddService(L"One");
    AddService(L"Two")->enabled = 0;
    AddService(L"Three");
    m_manager.BroadcastLanguage(0x0407);
    m_manager.BroadcastSettingChanged();
    EXPECT_EQ(m_log, EventLog({L"One language 1031", L"Two language 1031", L"Three language 1031",
                               L"One setting changed", L"Two setting changed", L"Three setting changed"}));
}

TEST_F(ServiceManager, JoinsTheFiltersOfTheServicesThatHaveThem)
{
    AddService(L"One", [](CFakeService* s) { s->SetFilters(L"JPEG|*.jpg|", L"PNG|*.png|"); });
    AddService(L"Plain");
    AddService(L"Two", [](CFakeService* s) { s->SetFilters(L"GIF|*.gif|", L""); });

    CString filter(L"stale");
    EXPECT_EQ(m_manager.CollectOpenFilters(filter), 1);
    EXPECT_EQ(filter, L"JPEG|*.jpg|GIF|*.gif|");
    EXPECT_EQ(m_manager.CollectSaveFilters(filter), 1);
    EXPECT_EQ(filter, L"PNG|*.png|");

    CKnownPtr<CStringImpl> text(new CStringImpl(L"stale"));
    EXPECT_EQ(m_manager.GetOpenFilter(text.Get()), 1);
    EXPECT_STREQ(text->GetString(), L"JPEG|*.jpg|GIF|*.gif|");
    EXPECT_EQ(m_manager.GetSaveFilter(text.Get()), 1);
    EXPECT_STREQ(text->GetString(), L"PNG|*.png|");
    EXPECT_EQ(m_manager.GetOpenFilter(nullptr), 0);
    EXPECT_EQ(m_manager.GetSaveFilter(nullptr), 0);
}

TEST_F(ServiceManager, ConveniencesWithoutTheirProvidersAnswerWhichOneIsMissing)
{
    CServiceMgr& m = m_manager;
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CKnownPtr<CImageDataMemory> output(new CImageDataMemory);
    IImage* image = nullptr;
    IImageData* read = nullptr;
    const SIZE size{96, 96};
    const struct
    {
        const char* what;
        int result;
        int expected;
    } cases[] = {
        {"load", m.LoadImage(nullptr, nullptr, L"C:\\a.jpg", nullptr, L"jpg", nullptr, &image), -12},
        {"thumbnail",
         m.LoadThumbnail(nullptr, nullptr, L"C:\\a.jpg", nullptr, L"jpg", &size, nullptr, &image), -12},
        {"read", m.ReadData(nullptr, L"C:\\a.jpg", nullptr, nullptr, &read), -12},
        {"encode", m.EncodeImage(nullptr, data.Get(), L"jpg", 0, 0, 0, output.Get()), -13},
        {"encode by settings", m.EncodeImageDefault(nullptr, data.Get(), L"jpg", output.Get()), -13},
        {"decode", m.DecodeImageData(nullptr, data.Get(), L"jpg", nullptr, 0, nullptr, &image), -14},
        {"convert", m.ConvertImageData(nullptr, nullptr, data.Get(), L"jpg", L"png", output.Get()), -14},
        {"store",
         m.StoreImageData(nullptr, L"C:\\", data.Get(), L"a", L"jpg", nullptr, nullptr, 0, nullptr, nullptr),
         -15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(output->GetSize(), 0u);
    EXPECT_EQ(m.CreateProgressTaskService(), nullptr);
    // The password handler is the manager's own, there without any service.
    EXPECT_NE(m.GetPasswordProvider(), nullptr);
}

// Stands in for the settings facade: only its identity matters here.
class CSettingsStandIn final : public IPersistentKeyService
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int ReadInt(const wchar_t*, const wchar_t* name, int* value) override
    {
        if (std::wstring(name) == L"ServiceEnabled")
            *value = 0;
        return 1;
    }
    int WriteInt(const wchar_t* serviceKey, const wchar_t* name, int value) override
    {
        written.push_back(std::wstring(serviceKey) + L"\\" + name + L"=" + std::to_wstring(value));
        return 1;
    }
    int ReadString(const wchar_t*, const wchar_t*, IString*) override { return 0; }
    int WriteString(const wchar_t*, const wchar_t*, const wchar_t*) override { return 0; }
    int Reserved6() override { return 0; }
    int Reserved7() override { return 0; }
    int OpenKey(const wchar_t*, const wchar_t*, int, int, IPersistentKey**) override { return 0; }
    int CloseKey(IPersistentKey*) override { return 0; }

    std::vector<std::wstring> written;
};

TEST(ServiceManagerSettings, HandsOutTheFacadeItWasGivenAndTheBuiltInServicesKeepTheirFlagThere)
{
    test::CTempFolder folder;
    CSettingsStandIn settings;
    CServiceMgrOptions options;
    options.runMode = kServiceRunModePackage;
    options.programPath = folder / L"Pixavon.exe";
    options.settings = &settings;
    options.basicFactory = [] { return static_cast<IService*>(new CPlaceholderService(L"Basic")); };
    CServiceMgr manager(options);
    manager.Start();
    EXPECT_EQ(manager.GetSettings(), &settings);
    // The stored flag says disabled.
    CServiceReg* basic = manager.FindServiceRegByKey(L"Basic");
    EXPECT_EQ(basic->GetServiceState(), 2);
    basic->SetServiceEnabled(1);
    EXPECT_EQ(settings.written, std::vector<std::wstring>({L"Basic\\ServiceEnabled=1"}));
    EXPECT_EQ(basic->GetServiceState(), 1);
}

class CRecordingOpenHandler final : public CServiceOpenHandler
{
public:
    int OpenLocation(const wchar_t* uri) override
    {
        opened = uri;
        return 0;
    }
    HWND GetMainWindow() override { return reinterpret_cast<HWND>(0x1234); }
    int GetDpi() override { return 144; }

    std::wstring opened;
};

TEST_F(ServiceManager, OpenHandlerAnswersOnlyWhileRegistered)
{
    EXPECT_EQ(m_manager.OpenLocation(L"C:\\images"), -1);
    EXPECT_EQ(m_manager.GetMainWindow(), nullptr);
    EXPECT_EQ(m_manager.GetDpi(), 0);

    CRecordingOpenHandler handler;
    m_manager.SetOpenHandler(&handler);
    EXPECT_EQ(m_manager.OpenLocation(L"C:\\images"), 0);
    EXPECT_EQ(handler.opened, L"C:\\images");
    EXPECT_EQ(m_manager.GetMainWindow(), reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(m_manager.GetDpi(), 144);

    m_manager.SetOpenHandler(nullptr);
    EXPECT_EQ(m_manager.OpenLocation(L"C:\\images"), -1);
}

TEST_F(ServiceManager, UnloadingReleasesEveryServiceInRegistrationOrderAndEmptiesTheLists)
{
    AddService(L"One", [](CFakeService* s) {
        s->Add(new test::CFakeDecodeProvider(s, L"*"));
        auto* explorers = s->Add(new test::CFakeExplorerProvider(s));
        explorers->Add(new test::CFakeExplorer(explorers, L"e", test::kFakeOnSite, 0));
    });
    AddService(L"Two");
    m_manager.FileProviders();
    m_manager.GetProviderObjectMgr()->Refresh();
    ASSERT_NE(m_manager.FindDecodeProvider(L"jpg"), nullptr);

    EXPECT_EQ(m_manager.UnloadServices(), 0);
    EXPECT_EQ(m_log, EventLog({L"One released", L"Two released"}));
    EXPECT_EQ(m_manager.GetServiceRegCount(), 0);
    EXPECT_EQ(m_manager.FindDecodeProvider(L"jpg"), nullptr);
    EXPECT_EQ(m_manager.GetProviderObjectMgr()->GetExplorers().GetCount(), 0);
    EXPECT_EQ(m_manager.GetProviderObjectMgr()->GetOnSiteExplorers()->GetCount(), 0);
}

TEST(ServiceManagerInstance, IsCreatedOnceWithTheOptionsConfiguredBeforeIt)
{
    static test::CTempFolder folder;
    CServiceMgrOptions options;
    options.runMode = kServiceRunModePackage;
    options.programPath = folder / L"Pixavon.exe";
    CServiceMgr::Configure(options);
    CServiceMgr* manager = CServiceMgr::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(CServiceMgr::GetInstance(), manager);
    EXPECT_EQ(RegisteredKeys(*manager), std::vector<std::wstring>({L"Basic", L"List", L"Self"}));

    // Too late to change the manager that exists.
    options.runMode = kServiceRunModeNormal;
    CServiceMgr::Configure(options);
    EXPECT_EQ(CServiceMgr::GetInstance()->GetOptions().runMode, kServiceRunModePackage);
    int reference = 0;
    EXPECT_EQ(manager->QueryInterface(IID_IServiceManager, nullptr), 1);
    EXPECT_EQ(manager->QueryInterface(IID_IService, reinterpret_cast<void**>(&reference)), 0);
}

} // namespace
