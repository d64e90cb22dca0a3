// The five plug-in libraries driven as the program drives them: loaded by
// full path, asked for a factory, a service made and initialised with a
// service manager that lends a real settings facade, and released. The
// language tests copy a library into a fresh folder with the packs it is to
// find beside it, since a library looks for its packs there.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/system/Module.h"
#include "services/model/ServiceGuid.h"
#include "services/model/ServiceManager.h"
#include "support/FakeServiceManager.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GetFactoryFunction = int (*)(const GUID*, IInterfaceFactory**);

// {7C1E2F40-0B9D-4C55-9A31-5D2F6E8B1A77}: an identity no library offers.
constexpr GUID kPluginUnknownIid = MakeGuid("{7C1E2F40-0B9D-4C55-9A31-5D2F6E8B1A77}");

struct PluginLibraryCase
{
    const wchar_t* path;
    const wchar_t* key;
    UINT languageNameId;
    const wchar_t* englishName;
    const wchar_t* simplifiedName;
    const wchar_t* traditionalName;
    // The kinds of the providers the service lists, in order; none for a
    // library that offers none yet.
    std::vector<const GUID*> providerKinds;
};

const PluginLibraryCase kPluginLibraries[] = {
    {PIXAVON_TEST_PLUGIN_PAINT,
     L"Paint",
     33,
     L"Paint Service",
     L"绘图",
     L"繪圖",
     {&IID_IEditorProvider, &IID_IViewerProvider}},
    {PIXAVON_TEST_PLUGIN_ARCHIVE,
     L"Archive",
     9,
     L"Archive Service",
     L"压缩包",
     L"壓縮檔",
     {&IID_ISourceProvider, &IID_IDataProvider, &IID_IExplorerProvider}},
    {PIXAVON_TEST_PLUGIN_PUPILITE,
     L"Pupilite",
     21,
     L"Pupilite Service",
     L"红眼修正",
     L"紅眼修正",
     {&IID_IEditorProvider}},
    {PIXAVON_TEST_PLUGIN_PANORAMA,
     L"Panorama",
     22,
     L"Panorama Service",
     L"全景",
     L"全景",
     {&IID_IViewerProvider}},
    {PIXAVON_TEST_PLUGIN_QUILLSET,
     L"Quillset",
     9,
     L"ABR Service",
     L"画笔集",
     L"筆刷集",
     {&IID_IDecodeProvider, &IID_IEncodeProvider, &IID_ISourceProvider, &IID_IDataProvider,
      &IID_IExplorerProvider, &IID_IMonitorProvider, &IID_IStorageProvider}},
};

std::string PluginNarrow(const wchar_t* text)
{
    std::string result;
    for (; text != nullptr && *text != 0; ++text)
        result += *text < 0x80 ? static_cast<char>(*text) : '?';
    return result;
}

// One loaded library, its export resolved.
class CPluginLibrary
{
public:
    explicit CPluginLibrary(const wchar_t* path)
        : m_library(::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
    {
        if (m_library)
            m_getFactory = reinterpret_cast<GetFactoryFunction>(
                reinterpret_cast<void (*)()>(::GetProcAddress(m_library.Get(), "DllGetInterfaceFactory")));
    }

    bool IsLoaded() const { return m_library && m_getFactory != nullptr; }
    HMODULE Module() const { return m_library.Get(); }
    int GetFactory(const GUID* iid, IInterfaceFactory** factory) const { return m_getFactory(iid, factory); }

    // The service as the host makes it: factory asked for IService, the
    // service made, the factory released.
    CKnownPtr<IService> CreateService() const
    {
        CKnownPtr<IInterfaceFactory> factory;
        CKnownPtr<IService> service;
        if (GetFactory(&IID_IService, factory.Out()) != kResultOk || !factory)
            return service;
        void* made = nullptr;
        if (factory->CreateInterface(&IID_IService, &made) == kResultOk)
            service.Attach(static_cast<IService*>(made));
        return service;
    }

private:
    CLibraryHandle m_library;
    GetFactoryFunction m_getFactory = nullptr;
};

class PluginLibraryTest : public ::testing::TestWithParam<PluginLibraryCase>
{};

TEST_P(PluginLibraryTest, EntryHandsOutFactoriesForTheHostsIdentitiesOnly)
{
    CPluginLibrary library(GetParam().path);
    ASSERT_TRUE(library.IsLoaded()) << PluginNarrow(GetParam().path);

    struct EntryRow
    {
        const GUID* iid;
        int result;
    };
    const EntryRow rows[] = {{&IID_IKnown, kResultOk},
                             {&IID_IService, kResultOk},
                             {&IID_IInterfaceFactory, kResultNotSupported},
                             {&kPluginUnknownIid, kResultNotSupported}};
    for (const EntryRow& row : rows) {
        CKnownPtr<IInterfaceFactory> factory;
        EXPECT_EQ(library.GetFactory(row.iid, factory.Out()), row.result);
        EXPECT_EQ(factory.IsEngaged(), row.result == kResultOk);
    }
    // The out-pointer is checked before the identity.
    EXPECT_EQ(library.GetFactory(&IID_IInterfaceFactory, nullptr), kResultMissingArgument);
    EXPECT_EQ(library.GetFactory(&IID_IService, nullptr), kResultMissingArgument);

    CKnownPtr<IInterfaceFactory> factory;
    ASSERT_EQ(library.GetFactory(&IID_IKnown, factory.Out()), kResultOk);
    void* part = nullptr;
    EXPECT_EQ(factory->QueryInterface(IID_IKnown, &part), 1);
    EXPECT_EQ(part, factory.Get());
    EXPECT_EQ(factory->QueryInterface(IID_IInterfaceFactory, nullptr), 1);
    part = nullptr;
    EXPECT_EQ(factory->QueryInterface(IID_IService, &part), 0);
    EXPECT_EQ(part, nullptr);

    void* made = nullptr;
    EXPECT_EQ(factory->CreateInterface(&IID_IService, nullptr), kResultMissingArgument);
    EXPECT_EQ(factory->CreateInterface(&IID_IKnown, &made), kResultNotSupported);
    EXPECT_EQ(factory->CreateInterface(&IID_IInterfaceFactory, &made), kResultNotSupported);
    EXPECT_EQ(made, nullptr);
    ASSERT_EQ(factory->CreateInterface(&IID_IService, &made), kResultOk);
    CKnownPtr<IService> service(static_cast<IService*>(made));
    ASSERT_TRUE(service);
    EXPECT_EQ(service->QueryInterface(IID_IKnown, nullptr), 1);
    EXPECT_EQ(service->QueryInterface(IID_IService, nullptr), 1);
    EXPECT_EQ(service->QueryInterface(IID_IInterfaceFactory, nullptr), 0);
    // The factory may go before the service it made.
    factory.Reset();
    EXPECT_STREQ(service->GetKey(), GetParam().key);
}

TEST_P(PluginLibraryTest, ServiceKeepsTheFacadeAndItsFlagInItsOwnSection)
{
    CPluginLibrary library(GetParam().path);
    ASSERT_TRUE(library.IsLoaded());
    CKnownPtr<IService> service = library.CreateService();
    ASSERT_TRUE(service);

    // Before Initialize nothing can be stored: the flag reads as on.
    EXPECT_EQ(service->IsEnabled(), 1);

    test::CSettingsStore store(L"plugin-service");
    IPersistentKeyService* facade = store.Settings().GetKeyService();
    test::CFakeServiceManager manager;
    manager.SetSettings(facade);
    ASSERT_EQ(service->Initialize(&manager), 1);
    EXPECT_EQ(service->GetServiceManager(), &manager);
    EXPECT_EQ(service->IsEnabled(), 1);

    EXPECT_EQ(service->SetEnabled(0), 1);
    EXPECT_EQ(service->IsEnabled(), 0);
    int stored = -1;
    ASSERT_NE(facade->ReadInt(GetParam().key, L"ServiceEnabled", &stored), 0);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(service->SetEnabled(1), 1);
    EXPECT_EQ(service->IsEnabled(), 1);

    // The providers the library offers, in order, each found by its kind
    // (none yet for some libraries, however the host asks).
    const std::vector<const GUID*>& kinds = GetParam().providerKinds;
    IEnumProviders* providers = nullptr;
    EXPECT_EQ(service->EnumProviders(&providers), kinds.empty() ? 0 : 1);
    EXPECT_EQ(service->EnumProviders(nullptr), 0);
    if (providers != nullptr) {
        for (const GUID* kind : kinds) {
            IProvider* listed = nullptr;
            ASSERT_EQ(providers->Next(&listed), 1);
            GUID listedKind = {};
            EXPECT_EQ(listed->GetKind(&listedKind), 1);
            EXPECT_TRUE(SameGuid(listedKind, *kind));
            IProvider* found = nullptr;
            EXPECT_EQ(service->FindProvider(kind, &found), 1);
            EXPECT_EQ(found, listed);
        }
        EXPECT_EQ(providers->Next(nullptr), 0);
        // The walk is over and the enumerator stays at its end: a lookup
        // still finds every kind.
        for (const GUID* kind : kinds) {
            IProvider* found = nullptr;
            EXPECT_EQ(service->FindProvider(kind, &found), 1);
            EXPECT_NE(found, nullptr);
        }
        EXPECT_EQ(providers->Next(nullptr), 0);
    }
    bool offersSource = false;
    for (const GUID* kind : kinds)
        offersSource = offersSource || SameGuid(*kind, IID_ISourceProvider);
    IProvider* provider = nullptr;
    EXPECT_EQ(service->FindProvider(&IID_ISourceProvider, &provider), offersSource ? 1 : 0);
    EXPECT_EQ(provider != nullptr, offersSource);

    // Released before the facade goes, as the host does at exit.
    service.Reset();
}

TEST_P(PluginLibraryTest, NamesFollowTheChosenBuiltinLanguage)
{
    CPluginLibrary library(GetParam().path);
    ASSERT_TRUE(library.IsLoaded());
    CKnownPtr<IService> service = library.CreateService();
    ASSERT_TRUE(service);

    struct LanguageRow
    {
        LANGID language;
        const wchar_t* languageName;
        const wchar_t* serviceName;
    };
    const LanguageRow rows[] = {{0x0409, L"English", GetParam().englishName},
                                {0x0804, L"简体中文", GetParam().simplifiedName},
                                {0x0404, L"繁體中文", GetParam().traditionalName}};
    for (const LanguageRow& row : rows) {
        SCOPED_TRACE(row.language);
        service->SetLanguage(row.language);
        EXPECT_STREQ(service->GetName(), row.serviceName);
        const wchar_t* description = service->GetDescription();
        ASSERT_NE(description, nullptr);
        EXPECT_NE(*description, 0);
        // Each table names its own language under the library's id.
        CString name;
        EXPECT_TRUE(LoadModuleString(library.Module(), row.language, GetParam().languageNameId, name));
        EXPECT_STREQ(name, row.languageName);
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, PluginLibraryTest, ::testing::ValuesIn(kPluginLibraries),
                         [](const ::testing::TestParamInfo<PluginLibraryCase>& info) {
                             return PluginNarrow(info.param.key);
                         });

// The paint library copied into a fresh folder with the named packs of
// PIXAVON_TEST_PLUGIN_PACKS beside it.
class CPaintBesidePacks
{
public:
    explicit CPaintBesidePacks(std::vector<const wchar_t*> packs)
    {
        m_ready = ::CopyFileW(PIXAVON_TEST_PLUGIN_PAINT, m_folder / L"Paint.dll", FALSE) != FALSE;
        for (const wchar_t* pack : packs) {
            CString source(PIXAVON_TEST_PLUGIN_PACKS L"/packs/");
            source += pack;
            m_ready = m_ready && ::CopyFileW(source, m_folder / pack, FALSE) != FALSE;
        }
    }

    bool IsReady() const { return m_ready; }
    CString LibraryPath() const { return m_folder / L"Paint.dll"; }

private:
    test::CTempFolder m_folder;
    bool m_ready = false;
};

bool PluginPackWasLoaded(const wchar_t* tag)
{
    CString name(L"PIXAVON_TEST_LOADED_");
    name += tag;
    return ::GetEnvironmentVariableW(name, nullptr, 0) != 0;
}

// The name the service shows for a language that neither the library nor a
// pack has: the user's default language when built in, else the first
// built-in one, Simplified Chinese.
const wchar_t* PaintFallbackName()
{
    switch (::GetUserDefaultLangID()) {
    case 0x0409:
        return L"Paint Service";
    case 0x0404:
        return L"繪圖";
    default:
        return PRIMARYLANGID(::GetUserDefaultLangID()) == LANG_ENGLISH ? L"Paint Service" : L"绘图";
    }
}

TEST(PluginLanguagePackTest, PacksBesideTheLibraryAddOnlyNewLanguagesOfTheRightStamp)
{
    CPaintBesidePacks folder({L"Paint.Deutsch.dll", L"Paint.old.dll", L"Paint.en.dll"});
    ASSERT_TRUE(folder.IsReady());
    CPluginLibrary library(folder.LibraryPath());
    ASSERT_TRUE(library.IsLoaded());
    CKnownPtr<IService> service = library.CreateService();
    ASSERT_TRUE(service);

    // Every pack beside the library was tried.
    EXPECT_TRUE(PluginPackWasLoaded(L"PaintGerman"));
    EXPECT_TRUE(PluginPackWasLoaded(L"PaintOld"));
    EXPECT_TRUE(PluginPackWasLoaded(L"PaintEnglish"));

    struct PackRow
    {
        LANGID language;
        const wchar_t* name;
    };
    const PackRow rows[] = {
        {0x0407, L"Malen"},            // right stamp: registered
        {0x0410, PaintFallbackName()}, // another stamp: never used
        {0x0409, L"Paint Service"},    // built in: the pack adds nothing
        {0x0804, L"绘图"},             // built-ins stay
        {0x0411, PaintFallbackName()}, // nowhere: the fallback
        {0, PaintFallbackName()},      // the user's default
    };
    for (const PackRow& row : rows) {
        SCOPED_TRACE(row.language);
        service->SetLanguage(row.language);
        EXPECT_STREQ(service->GetName(), row.name);
    }
}

TEST(PluginLanguagePackTest, WithoutPacksAnUnknownLanguageFallsBackToTheDefaultOrFirstBuiltin)
{
    CPaintBesidePacks folder({});
    ASSERT_TRUE(folder.IsReady());
    CPluginLibrary library(folder.LibraryPath());
    ASSERT_TRUE(library.IsLoaded());
    CKnownPtr<IService> service = library.CreateService();
    ASSERT_TRUE(service);
    service->SetLanguage(0x0407);
    EXPECT_STREQ(service->GetName(), PaintFallbackName());
}

// A pack of the same file name on the search path (the process's current
// folder, which a load by bare name would search) is never loaded: the
// library lists its own folder and loads what it finds there by full path.
// The pack's name is used by this test alone, so no earlier load of it can
// answer a bare name either.
TEST(PluginLanguagePackTest, APackOfTheSameNameOnTheSearchPathIsNeverLoaded)
{
    CPaintBesidePacks folder({L"Paint.Proof.dll"});
    ASSERT_TRUE(folder.IsReady());
    wchar_t previous[MAX_PATH];
    ASSERT_NE(::GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryW(PIXAVON_TEST_PLUGIN_PACKS L"/planted"));
    CPluginLibrary library(folder.LibraryPath());
    ::SetCurrentDirectoryW(previous);
    ASSERT_TRUE(library.IsLoaded());
    CKnownPtr<IService> service = library.CreateService();
    ASSERT_TRUE(service);

    service->SetLanguage(0x0407);
    EXPECT_STREQ(service->GetName(), L"Malen");
    EXPECT_TRUE(PluginPackWasLoaded(L"PaintProof"));
    EXPECT_FALSE(PluginPackWasLoaded(L"PaintPlanted"));
}

} // namespace
