// The archive service as the host drives it: made, initialised with a service
// manager that lends a settings facade over maps and a scripted password
// store, asked for its parts, providers, file types and settings, and
// released.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "plugins/Archive/model/ArchiveLocation.h"
#include "plugins/Archive/service/DataProviderArchive.h"
#include "plugins/Archive/service/ExplorerProviderArchive.h"
#include "plugins/Archive/service/ServiceArchive.h"
#include "plugins/Archive/service/SourceProviderArchive.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/WorkerInterfaces.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/ScriptedPasswords.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using archive::CServiceArchive;

constexpr uint64_t kServiceArchiveGiB = uint64_t(1) << 30;

std::string ServiceArchiveNarrow(const wchar_t* text)
{
    std::string result;
    for (; text != nullptr && *text != 0; ++text)
        result += *text < 0x80 ? static_cast<char>(*text) : '?';
    return result;
}

// Keeps the plug-in's language as the test found it, so the tests that
// share this program see the language they expect.
class CServiceArchiveLanguageKeeper
{
public:
    CServiceArchiveLanguageKeeper()
    {
        const kit::CApplication* application = kit::GetApplication();
        m_language = application != nullptr ? application->GetLanguage() : 0;
    }
    ~CServiceArchiveLanguageKeeper()
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

private:
    LANGID m_language = 0;
};

// A service the host has made and initialised, over settings and passwords
// the test owns. The facade is taken back before the settings go, since the
// plug-in's settings store is one per library.
class ServiceArchiveTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
    }

    std::map<std::wstring, int>& Ints() { return m_settings.sections[L"Archive"].ints; }
    std::map<std::wstring, std::wstring>& Strings() { return m_settings.sections[L"Archive"].strings; }

    CServiceArchive& Start()
    {
        m_manager.SetSettings(&m_settings);
        m_manager.SetPasswordProvider(&m_passwords);
        m_service.Attach(new CServiceArchive());
        EXPECT_EQ(m_service->Initialize(&m_manager), 1);
        return *m_service;
    }

    template <class TProvider> TProvider* Provider(const GUID& kind)
    {
        IProvider* provider = nullptr;
        if (m_service->FindProvider(&kind, &provider) != 1)
            return nullptr;
        return static_cast<TProvider*>(provider);
    }

    test::CFakeSettings m_settings;
    test::CScriptedPasswords m_passwords;
    test::CFakeServiceManager m_manager;
    CKnownPtr<CServiceArchive> m_service;
    CServiceArchiveLanguageKeeper m_language;
};

TEST_F(ServiceArchiveTest, AnswersEveryInterfacePartItCarries)
{
    CServiceArchive& service = Start();
    struct PartRow
    {
        const GUID* iid;
        void* part;
    };
    const PartRow rows[] = {
        {&IID_IKnown, static_cast<IService*>(&service)},
        {&IID_IService, static_cast<IService*>(&service)},
        {&IID_IFilterStringService, static_cast<IFilterStringService*>(&service)},
        {&IID_IFileTypeService, static_cast<IFileTypeService*>(&service)},
        {&IID_ITempFileService, static_cast<ITempFileService*>(&service)},
        {&IID_ISettingService, static_cast<ISettingService*>(&service)},
    };
    for (const PartRow& row : rows) {
        void* part = nullptr;
        EXPECT_EQ(service.QueryInterface(*row.iid, &part), 1);
        EXPECT_EQ(part, row.part);
        EXPECT_EQ(service.QueryInterface(*row.iid, nullptr), 1);
    }
    // A secondary part answers for the whole object.
    void* fromPart = nullptr;
    EXPECT_EQ(static_cast<ISettingService*>(&service)->QueryInterface(IID_IService, &fromPart), 1);
    EXPECT_EQ(fromPart, static_cast<IService*>(&service));

    void* untouched = &service;
    EXPECT_EQ(service.QueryInterface(IID_ISourceProvider, &untouched), 0);
    EXPECT_EQ(untouched, &service);

    EXPECT_STREQ(service.GetKey(), L"Archive");
    EXPECT_EQ(service.GetServiceManager(), &m_manager);
    EXPECT_EQ(static_cast<archive::CArchiveServiceContext&>(service).GetServiceManager(), &m_manager);
    EXPECT_EQ(service.HasTempFiles(), 1);
    EXPECT_EQ(service.ClearTempFiles(), 1);
    EXPECT_EQ(service.HasSettings(), 1);
    // The object manager knows the service as its context.
    EXPECT_EQ(service.GetObjectManager()->GetService(),
              static_cast<archive::CArchiveServiceContext*>(&service));
}

TEST_F(ServiceArchiveTest, ListsTheSourceDataAndExplorerProvidersInThatOrder)
{
    CServiceArchive& service = Start();
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service.EnumProviders(&providers), 1);
    ASSERT_NE(providers, nullptr);
    EXPECT_EQ(service.EnumProviders(nullptr), 0);

    const GUID* kinds[] = {&IID_ISourceProvider, &IID_IDataProvider, &IID_IExplorerProvider};
    for (const GUID* kind : kinds) {
        IProvider* provider = nullptr;
        ASSERT_EQ(providers->Next(&provider), 1);
        ASSERT_NE(provider, nullptr);
        GUID answered = {};
        EXPECT_EQ(provider->GetKind(&answered), 1);
        EXPECT_TRUE(SameGuid(answered, *kind));
        EXPECT_EQ(provider->GetKind(nullptr), 0);
        EXPECT_EQ(provider->GetService(), static_cast<IService*>(&service));
        // Each answers IKnown, IProvider and its own kind, nothing else.
        void* part = nullptr;
        EXPECT_EQ(provider->QueryInterface(IID_IKnown, &part), 1);
        EXPECT_EQ(part, provider);
        EXPECT_EQ(provider->QueryInterface(IID_IProvider, nullptr), 1);
        EXPECT_EQ(provider->QueryInterface(*kind, nullptr), 1);
        EXPECT_EQ(provider->QueryInterface(IID_IDecodeProvider, nullptr), 0);
    }
    EXPECT_EQ(providers->Next(nullptr), 0);
    EXPECT_EQ(providers->Next(nullptr), 0);
}

TEST_F(ServiceArchiveTest, FindProviderFindsItsKindWhereverTheEnumeratorStands)
{
    CServiceArchive& service = Start();
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service.EnumProviders(&providers), 1);

    // Twice without a rewind: a search that walked the shared enumerator
    // would find nothing the second time.
    for (int round = 0; round < 2; ++round) {
        IProvider* provider = nullptr;
        ASSERT_EQ(service.FindProvider(&IID_IDataProvider, &provider), 1) << round;
        GUID kind = {};
        provider->GetKind(&kind);
        EXPECT_TRUE(SameGuid(kind, IID_IDataProvider));
    }
    // Nor does a search move the host's enumerator.
    IProvider* first = nullptr;
    ASSERT_EQ(providers->Next(&first), 1);
    GUID firstKind = {};
    first->GetKind(&firstKind);
    EXPECT_TRUE(SameGuid(firstKind, IID_ISourceProvider));

    // With the enumerator at its end, the first provider is found still.
    while (providers->Next(nullptr) == 1) {
    }
    IProvider* source = nullptr;
    EXPECT_EQ(service.FindProvider(&IID_ISourceProvider, &source), 1);
    EXPECT_NE(source, nullptr);

    IProvider* none = nullptr;
    EXPECT_EQ(service.FindProvider(&IID_IDecodeProvider, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ServiceArchiveTest, ProvidersReadTheirFlagsAtCreationAndStoreChanges)
{
    Ints()[L"DataProvider"] = 0;
    Start();
    auto* source = Provider<archive::CSourceProviderArchive>(IID_ISourceProvider);
    auto* data = Provider<archive::CDataProviderArchive>(IID_IDataProvider);
    auto* explorer = Provider<archive::CExplorerProviderArchive>(IID_IExplorerProvider);
    ASSERT_TRUE(source != nullptr && data != nullptr && explorer != nullptr);
    EXPECT_EQ(source->IsEnabled(), 1);
    EXPECT_EQ(data->IsEnabled(), 0);
    EXPECT_EQ(explorer->IsEnabled(), 1);

    struct FlagRow
    {
        IProvider* provider;
        const wchar_t* key;
    };
    const FlagRow rows[] = {
        {source, L"SourceProvider"}, {data, L"DataProvider"}, {explorer, L"ExplorerProvider"}};
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(ServiceArchiveNarrow(row.key));
        EXPECT_EQ(row.provider->SetEnabled(0), 1);
        EXPECT_EQ(row.provider->IsEnabled(), 0);
        EXPECT_EQ(Ints()[row.key], 0);
        EXPECT_EQ(row.provider->SetEnabled(1), 1);
        EXPECT_EQ(row.provider->IsEnabled(), 1);
        EXPECT_EQ(Ints()[row.key], 1);
    }
}

TEST_F(ServiceArchiveTest, ProviderTextsComeFromTheStringTableInTheChosenLanguage)
{
    CServiceArchive& service = Start();
    service.SetLanguage(0x0409);
    struct TextRow
    {
        const GUID* kind;
        const wchar_t* name;
        const wchar_t* description;
    };
    const TextRow rows[] = {
        {&IID_ISourceProvider, L"Archive Source Provider",
         L"Provide ability to search image from archive files."},
        {&IID_IDataProvider, L"Archive Data Provider",
         L"Provide ability to read image data from archive files."},
        {&IID_IExplorerProvider, L"Archive Explorer Provider",
         L"Provide services to browse folder structure in archive files."},
    };
    for (const TextRow& row : rows) {
        IProvider* provider = nullptr;
        ASSERT_EQ(service.FindProvider(row.kind, &provider), 1);
        EXPECT_STREQ(provider->GetName(), row.name);
        EXPECT_STREQ(provider->GetDescription(), row.description);
    }
    EXPECT_STREQ(service.GetOpenFilter(),
                 L"Zip File(*.zip,*.cbz)|*.zip;*.cbz|RAR File(*.rar,*.cbr)|*.rar;*.cbr|");
    ASSERT_NE(service.GetSaveFilter(), nullptr);
    EXPECT_STREQ(service.GetSaveFilter(), L"");

    // The description ends with the location format and the notices; the
    // UnRAR licence asks that its terms travel with the program.
    const std::wstring description = service.GetDescription();
    EXPECT_EQ(description.rfind(L"Provide services to search and show images from archive files", 0), 0u);
    for (const wchar_t* part :
         {L"Service URI format: archive:///file?path.", L"Jean-loup Gailly and Mark Adler", L"Gilles Vollant",
          L"re-create RAR compression algorithm"})
        EXPECT_NE(description.find(part), std::wstring::npos) << ServiceArchiveNarrow(part);
}

TEST_F(ServiceArchiveTest, NameFollowsTheLanguageSetOnTheService)
{
    CServiceArchive& service = Start();
    struct LanguageRow
    {
        LANGID language;
        const wchar_t* name;
        const wchar_t* sourceName;
    };
    const LanguageRow rows[] = {{0x0804, L"压缩包", L"压缩包来源提供者"},
                                {0x0404, L"壓縮檔", L"壓縮檔來源提供者"},
                                {0x0409, L"Archive Service", L"Archive Source Provider"}};
    IProvider* source = nullptr;
    ASSERT_EQ(service.FindProvider(&IID_ISourceProvider, &source), 1);
    for (const LanguageRow& row : rows) {
        SCOPED_TRACE(row.language);
        service.SetLanguage(row.language);
        EXPECT_STREQ(service.GetName(), row.name);
        EXPECT_STREQ(source->GetName(), row.sourceName);
    }
}

TEST_F(ServiceArchiveTest, FileTypesAreTheFourArchiveExtensionsThenNothingUntilReset)
{
    CServiceArchive& service = Start();
    service.SetLanguage(0x0409);
    EXPECT_EQ(service.EnumFileTypes(nullptr), 0);
    CKnownPtr<IEnumFileTypes> types;
    ASSERT_EQ(service.EnumFileTypes(types.Out()), 1);
    ASSERT_TRUE(types);

    for (const wchar_t* extension : {L".zip", L".rar", L".cbz", L".cbr"}) {
        IFileType* type = nullptr;
        ASSERT_EQ(types->Next(&type), 1);
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->GetExtension(), extension);
        EXPECT_STREQ(type->GetDescription(), L"Archive File");
        EXPECT_EQ(type->GetFlags(), 0);
        EXPECT_EQ(type->GetFormatId(), -1);
    }
    IFileType* past = nullptr;
    EXPECT_EQ(types->Next(&past), 0);
    EXPECT_EQ(past, nullptr);
    EXPECT_EQ(types->Next(nullptr), 0);

    types->Reset();
    IFileType* first = nullptr;
    ASSERT_EQ(types->Next(&first), 1);
    EXPECT_STREQ(first->GetExtension(), L".zip");
}

TEST_F(ServiceArchiveTest, ReadsItsSettingsOnceAtInitialize)
{
    Ints()[L"Resursive"] = 0;
    Ints()[L"ArchiveAsFolder"] = 0;
    Ints()[L"InformationLevel"] = 4;
    Ints()[L"SearchMyDocuments"] = 0;
    Ints()[L"MaxEntrySize"] = 4096;
    CServiceArchive& service = Start();
    EXPECT_EQ(service.GetRecursive(), 0);
    EXPECT_EQ(service.GetArchiveAsFolder(), 0);
    EXPECT_EQ(service.GetInformationLevel(), 4);
    EXPECT_EQ(service.GetSearchMyDocuments(), 0);
    EXPECT_EQ(service.GetMaxEntrySize(), 4096u);

    // Read once: a later change of the store is not seen until the dialog
    // or the next start.
    Ints()[L"InformationLevel"] = 2;
    EXPECT_EQ(service.GetInformationLevel(), 4);
}

TEST_F(ServiceArchiveTest, SettingsMissingFromTheStoreKeepTheirDefaults)
{
    CServiceArchive& service = Start();
    EXPECT_EQ(service.GetRecursive(), 1);
    EXPECT_EQ(service.GetArchiveAsFolder(), 1);
    EXPECT_EQ(service.GetInformationLevel(), 1);
    EXPECT_EQ(service.GetSearchMyDocuments(), 1);
    EXPECT_EQ(service.GetMaxEntrySize(), kServiceArchiveGiB);
    EXPECT_TRUE(service.GetSearchFoldersSetting().IsEmpty());
    // Reading writes nothing.
    EXPECT_TRUE(m_settings.writes.empty());
}

TEST_F(ServiceArchiveTest, StoredMaxEntrySizeFallsBackToOneGibibyteOutsideItsRange)
{
    struct SizeRow
    {
        int stored;
        uint64_t expected;
    };
    const SizeRow rows[] = {
        {0, kServiceArchiveGiB},
        {-1, kServiceArchiveGiB},
        // A DWORD above 2 GiB comes back as a negative integer.
        {INT_MIN, kServiceArchiveGiB},
        {1, 1},
        {64 << 20, 64u << 20},
        {INT_MAX, static_cast<uint64_t>(INT_MAX)},
    };
    for (const SizeRow& row : rows) {
        SCOPED_TRACE(row.stored);
        Ints()[L"MaxEntrySize"] = row.stored;
        EXPECT_EQ(Start().GetMaxEntrySize(), row.expected);
        TearDown();
    }
}

TEST(ServiceArchiveClampTest, SizesAtOrAboveFourGibibytesAreNoLimit)
{
    struct ClampRow
    {
        int64_t stored;
        uint64_t expected;
    };
    const uint64_t fourGiB = uint64_t(1) << 32;
    const ClampRow rows[] = {
        {0, kServiceArchiveGiB},
        {-5, kServiceArchiveGiB},
        {static_cast<int64_t>(fourGiB), kServiceArchiveGiB},
        {static_cast<int64_t>(fourGiB) + 1, kServiceArchiveGiB},
        {INT64_MAX, kServiceArchiveGiB},
        {static_cast<int64_t>(fourGiB) - 1, fourGiB - 1},
        {12345, 12345},
    };
    for (const ClampRow& row : rows)
        EXPECT_EQ(CServiceArchive::ClampMaxEntrySize(row.stored), row.expected) << row.stored;
}

TEST_F(ServiceArchiveTest, SearchFoldersAreReadFromTheStoreEachTime)
{
    CServiceArchive& service = Start();
    EXPECT_TRUE(service.GetSearchFoldersSetting().IsEmpty());
    Strings()[L"SearchFolders"] = L"D:\\comics;E:\\scans";
    EXPECT_STREQ(service.GetSearchFoldersSetting(), L"D:\\comics;E:\\scans");
    Strings()[L"SearchFolders"] = L"F:\\";
    EXPECT_STREQ(service.GetSearchFoldersSetting(), L"F:\\");
}

TEST_F(ServiceArchiveTest, PasswordHelpersGoThroughTheHostsProvider)
{
    CServiceArchive& service = Start();
    EXPECT_TRUE(service.IsEncryptedEnabled());
    m_passwords.enabled = 0;
    EXPECT_FALSE(service.IsEncryptedEnabled());
    m_passwords.enabled = 1;

    // A known password is handed over; an unknown key leaves the text alone.
    m_passwords.sharePassword = 0;
    m_passwords.Know(L"a.zip", L"secret");
    CString password(L"untouched");
    EXPECT_TRUE(service.GetKnownPassword(L"a.zip", password));
    EXPECT_STREQ(password, L"secret");
    password = L"untouched";
    EXPECT_FALSE(service.GetKnownPassword(L"b.zip", password));
    EXPECT_STREQ(password, L"untouched");

    // The question goes out with its owner and key.
    const HWND owner = reinterpret_cast<HWND>(static_cast<intptr_t>(0x1234));
    m_passwords.Script(std::wstring(L"typed"));
    EXPECT_TRUE(service.AskPassword(owner, L"c.zip", password));
    EXPECT_STREQ(password, L"typed");
    ASSERT_EQ(m_passwords.AskedKeys().size(), 1u);
    EXPECT_EQ(m_passwords.AskedKeys()[0], L"c.zip");
    EXPECT_EQ(m_passwords.Owners()[0], owner);

    // A declined question makes the next ones answer at once, without a
    // dialog, until the service lets them through again.
    password = L"untouched";
    m_passwords.Script(std::nullopt);
    EXPECT_FALSE(service.AskPassword(owner, L"d.zip", password));
    m_passwords.Script(std::wstring(L"later"));
    EXPECT_FALSE(service.AskPassword(owner, L"d.zip", password));
    EXPECT_STREQ(password, L"untouched");
    EXPECT_EQ(m_passwords.asks.load(), 2);
    service.ResetPasswordDeclined();
    EXPECT_FALSE(m_passwords.IsDeclined());
    EXPECT_TRUE(service.AskPassword(owner, L"d.zip", password));
    EXPECT_STREQ(password, L"later");
}

TEST_F(ServiceArchiveTest, PasswordProviderIsTakenAfreshOnEveryCall)
{
    CServiceArchive& service = Start();
    test::CScriptedPasswords other;
    other.Know(L"k.zip", L"from-other");
    m_passwords.Know(L"k.zip", L"from-first");
    CString password;
    EXPECT_TRUE(service.GetKnownPassword(L"k.zip", password));
    EXPECT_STREQ(password, L"from-first");

    m_manager.SetPasswordProvider(&other);
    EXPECT_TRUE(service.GetKnownPassword(L"k.zip", password));
    EXPECT_STREQ(password, L"from-other");

    // Without a provider every helper answers no and nothing breaks.
    m_manager.SetPasswordProvider(nullptr);
    password = L"untouched";
    EXPECT_FALSE(service.IsEncryptedEnabled());
    EXPECT_FALSE(service.GetKnownPassword(L"k.zip", password));
    EXPECT_FALSE(service.AskPassword(nullptr, L"k.zip", password));
    service.ResetPasswordDeclined();
    EXPECT_STREQ(password, L"untouched");
}

// Archive files that exist (their bytes do not matter here: only the name
// and the file's presence are looked at) in a fresh folder.
class ServiceArchiveLocationTest : public ServiceArchiveTest
{
protected:
    void SetUp() override
    {
        for (const wchar_t* name : {L"x.zip", L"y.rar", L"a.cbr", L"a.txt"})
            ASSERT_TRUE(test::CTempFolder::WriteBytes(m_folder / name, {0x50, 0x4B}));
        m_parent = m_folder.Path();
        m_parent.Delete(m_parent.GetLength() - 1, 1);
    }

    CString Uri(const wchar_t* archive, const wchar_t* inner = nullptr) const
    {
        CString uri(L"archive:///");
        uri += m_folder / archive;
        if (inner != nullptr) {
            uri += L"?";
            uri += inner;
        }
        return uri;
    }

    test::CTempFolder m_folder;
    // The folder without its trailing separator.
    CString m_parent;
};

TEST_F(ServiceArchiveLocationTest, ParentOfALocationIsTheFolderAboveIt)
{
    Start();
    auto* source = Provider<archive::CSourceProviderArchive>(IID_ISourceProvider);
    ASSERT_NE(source, nullptr);
    struct ParentRow
    {
        CString uri;
        CString parent;
    };
    const ParentRow rows[] = {
        // An entry deep inside: the folder URI, ending with a separator.
        {Uri(L"x.zip", L"a/b/p.jpg"), Uri(L"x.zip", L"a/b\\")},
        // A RAR entry keeps the archive's own separators.
        {Uri(L"y.rar", L"a\\b\\p.jpg"), Uri(L"y.rar", L"a\\b\\")},
        // A folder of a folder.
        {Uri(L"x.zip", L"a/b/"), Uri(L"x.zip", L"a\\")},
        // An entry or folder at the top: the archive's plain path.
        {Uri(L"x.zip", L"p.jpg"), m_folder / L"x.zip"},
        {Uri(L"x.zip", L"a/"), m_folder / L"x.zip"},
        // The archive itself, as URI or plain path: the folder holding it.
        {Uri(L"x.zip"), m_parent},
        {Uri(L"x.zip", L""), m_parent},
        {m_folder / L"x.zip", m_parent},
    };
    for (const ParentRow& row : rows) {
        SCOPED_TRACE(ServiceArchiveNarrow(row.uri));
        CKnownPtr<CStringImpl> parent(new CStringImpl());
        ASSERT_EQ(source->GetParentUri(row.uri, parent.Get()), 1);
        EXPECT_STREQ(parent->GetString(), row.parent);
        // Without an out-pointer it only answers.
        EXPECT_EQ(source->GetParentUri(row.uri, nullptr), 1);
    }
}

TEST_F(ServiceArchiveLocationTest, LocationsWithoutAnArchiveHaveNoParent)
{
    Start();
    auto* source = Provider<archive::CSourceProviderArchive>(IID_ISourceProvider);
    ASSERT_NE(source, nullptr);
    const CString rows[] = {
        Uri(L"missing.zip", L"a/p.jpg"),
        m_folder / L"missing.zip",
        m_folder / L"a.txt",
        Uri(L"a.txt", L"p.jpg"),
        L"",
        L"archive:///",
    };
    for (const CString& uri : rows) {
        SCOPED_TRACE(ServiceArchiveNarrow(uri));
        CKnownPtr<CStringImpl> parent(new CStringImpl(L"untouched"));
        EXPECT_EQ(source->GetParentUri(uri, parent.Get()), 0);
        EXPECT_STREQ(parent->GetString(), L"untouched");
    }
    EXPECT_EQ(source->GetParentUri(nullptr, nullptr), 0);
}

TEST_F(ServiceArchiveLocationTest, SearchAndReadTestsAcceptAnyArchiveUriButOnlyExistingArchiveFiles)
{
    Start();
    auto* source = Provider<archive::CSourceProviderArchive>(IID_ISourceProvider);
    auto* data = Provider<archive::CDataProviderArchive>(IID_IDataProvider);
    ASSERT_TRUE(source != nullptr && data != nullptr);
    struct CanRow
    {
        CString uri;
        int expected;
    };
    const CanRow rows[] = {
        // An archive URI passes without a look at the file system.
        {L"archive:///missing.zip", 1},
        {Uri(L"x.zip", L"a/p.jpg"), 1},
        {m_folder / L"x.zip", 1},
        {m_folder / L"a.cbr", 1},
        {m_folder / L"missing.zip", 0},
        {m_folder / L"a.txt", 0},
        // A folder is no archive, whatever its name.
        {m_parent, 0},
        {L"", 0},
    };
    for (const CanRow& row : rows) {
        SCOPED_TRACE(ServiceArchiveNarrow(row.uri));
        EXPECT_EQ(source->CanSearch(row.uri), row.expected);
        EXPECT_EQ(data->CanRead(row.uri), row.expected);
    }
    EXPECT_EQ(source->CanSearch(nullptr), 0);
    EXPECT_EQ(data->CanRead(nullptr), 0);
    // The data provider reads no plain files, archives included.
    EXPECT_EQ(data->CanReadFile(m_folder / L"x.zip"), 0);
    EXPECT_EQ(source->IsInteractive(), 0);
    EXPECT_EQ(source->GetIcon(0, 16), nullptr);
    CKnownPtr<CStringImpl> resolved(new CStringImpl());
    EXPECT_EQ(source->ResolveUri(Uri(L"x.zip"), resolved.Get()), 0);
}

TEST_F(ServiceArchiveLocationTest, ArchivesAreContainersWhileArchiveAsFolderIsOn)
{
    struct ContainerRow
    {
        int archiveAsFolder;
        const wchar_t* name;
        int expected;
    };
    const ContainerRow rows[] = {
        {1, L"a.cbr", 1},
        {0, L"a.cbr", 0},
        {1, L"a.txt", 0},
        {1, L"missing.zip", 0},
    };
    for (const ContainerRow& row : rows) {
        SCOPED_TRACE(ServiceArchiveNarrow(row.name));
        Ints()[L"ArchiveAsFolder"] = row.archiveAsFolder;
        Start();
        auto* source = Provider<archive::CSourceProviderArchive>(IID_ISourceProvider);
        ASSERT_NE(source, nullptr);
        int kind = -7;
        EXPECT_EQ(source->IsContainer(m_folder / row.name, &kind), row.expected);
        EXPECT_EQ(kind, row.expected == 1 ? 1 : -7);
        EXPECT_EQ(source->IsContainer(m_folder / row.name, nullptr), row.expected);
        TearDown();
    }
}

TEST_F(ServiceArchiveTest, ProvidersMakeTheirWorkers)
{
    Start();
    auto* source = Provider<archive::CSourceProviderArchive>(IID_ISourceProvider);
    auto* data = Provider<archive::CDataProviderArchive>(IID_IDataProvider);
    ASSERT_TRUE(source != nullptr && data != nullptr);
    EXPECT_EQ(source->CreateService(nullptr), 0);
    EXPECT_EQ(data->CreateService(nullptr), 0);
    CKnownPtr<ISourceService> search;
    EXPECT_EQ(source->CreateService(search.Out()), 1);
    EXPECT_TRUE(search);
    CKnownPtr<IDataService> reader;
    EXPECT_EQ(data->CreateService(reader.Out()), 1);
    EXPECT_TRUE(reader);
}

TEST_F(ServiceArchiveTest, ExplorerProviderLendsOneEnumeratorOfTheArchivePaneWithoutRewinding)
{
    CServiceArchive& service = Start();
    auto* explorers = Provider<archive::CExplorerProviderArchive>(IID_IExplorerProvider);
    ASSERT_NE(explorers, nullptr);
    EXPECT_EQ(explorers->GetObjectManager(), service.GetObjectManager());
    EXPECT_EQ(explorers->EnumExplorers(nullptr), 0);

    IEnumExplorers* first = nullptr;
    ASSERT_EQ(explorers->EnumExplorers(&first), 1);
    ASSERT_NE(first, nullptr);
    IExplorer* pane = nullptr;
    ASSERT_EQ(first->Next(&pane), 1);
    ASSERT_NE(pane, nullptr);
    EXPECT_STREQ(pane->GetKey(), L"ArchiveOnSiteExplorer");
    EXPECT_EQ(pane->QueryInterface(IID_IOnSiteExplorer, nullptr), 1);
    EXPECT_EQ(first->Next(nullptr), 0);

    // The same object again, where it stood.
    IEnumExplorers* second = nullptr;
    ASSERT_EQ(explorers->EnumExplorers(&second), 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Next(nullptr), 0);
    second->Reset();
    IExplorer* again = nullptr;
    ASSERT_EQ(second->Next(&again), 1);
    EXPECT_EQ(again, pane);
}

TEST_F(ServiceArchiveTest, ServiceWithoutManagerOrStoreStillAnswers)
{
    m_service.Attach(new CServiceArchive());
    EXPECT_EQ(m_service->Initialize(nullptr), 1);
    EXPECT_EQ(m_service->GetServiceManager(), nullptr);
    EXPECT_FALSE(m_service->IsEncryptedEnabled());
    CString password(L"untouched");
    EXPECT_FALSE(m_service->GetKnownPassword(L"a.zip", password));
    EXPECT_FALSE(m_service->AskPassword(nullptr, L"a.zip", password));
    EXPECT_STREQ(password, L"untouched");
    EXPECT_TRUE(m_service->GetSearchFoldersSetting().IsEmpty());
    EXPECT_EQ(m_service->GetInformationLevel(), 1);
    EXPECT_EQ(m_service->GetMaxEntrySize(), kServiceArchiveGiB);
    IEnumProviders* providers = nullptr;
    EXPECT_EQ(m_service->EnumProviders(&providers), 1);
}

} // namespace
