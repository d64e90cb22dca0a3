// The brush-set service as the host drives it: made, initialised with a
// service manager that lends a settings facade over maps, asked for its
// parts, providers, file types, filters and settings, and released.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/WorkerInterfaces.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

using quillset::CServiceQuillset;

constexpr LANGID kServiceQuillsetEnglish = 0x0409;
constexpr LANGID kServiceQuillsetSimplified = 0x0804;
constexpr LANGID kServiceQuillsetTraditional = 0x0404;

// Keeps the plug-in's language as the test found it, so the tests that share
// this program see the language they expect.
class CServiceQuillsetLanguageKeeper
{
public:
    CServiceQuillsetLanguageKeeper()
    {
        const kit::CApplication* application = kit::GetApplication();
        m_language = application != nullptr ? application->GetLanguage() : 0;
    }
    ~CServiceQuillsetLanguageKeeper()
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

private:
    LANGID m_language = 0;
};

// One provider as the host lists it.
struct ServiceQuillsetProviderRow
{
    const GUID* kind;
    const wchar_t* key;
    const wchar_t* name;
    const wchar_t* description;
};

const ServiceQuillsetProviderRow kServiceQuillsetProviders[] = {
    {&IID_IDecodeProvider, L"DecodeProvider", L"ABR Decode Provider",
     L"Provide ability to decode ABR file format."},
    {&IID_IEncodeProvider, L"EncodeProvider", L"ABR Encode Provider",
     L"Provide ability to encode ABR file format."},
    {&IID_ISourceProvider, L"SourceProvider", L"ABR Source Provider",
     L"Provide ability to search images from brush set file."},
    {&IID_IDataProvider, L"DataProvider", L"ABR Data Provider",
     L"Provide ability to read brush set file data."},
    {&IID_IExplorerProvider, L"ExplorerProvider", L"ABR Explorer Provider",
     L"Provide context menu for creating new brush in ABR brush file."},
    {&IID_IMonitorProvider, L"MonitorProvider", L"ABR Monitor Provider",
     L"Provide service to notify brush changes in ABR brush file."},
    {&IID_IStorageProvider, L"StorageProvider", L"ABR Storage Provider",
     L"Provide the ability to create, update or delete individual brushes in ABR brush file."},
};

// A service the host has made and initialised over settings the test owns.
// The facade is taken back before the settings go, since the plug-in's
// settings store is one per library.
class ServiceQuillsetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(kServiceQuillsetEnglish);
    }
    void TearDown() override
    {
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
    }

    std::map<std::wstring, int>& Ints() { return m_settings.sections[L"Quillset"].ints; }

    CServiceQuillset& Start()
    {
        m_manager.SetSettings(&m_settings);
        m_service.Attach(new CServiceQuillset());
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
    test::CFakeServiceManager m_manager;
    CKnownPtr<CServiceQuillset> m_service;
    CServiceQuillsetLanguageKeeper m_language;
};

TEST_F(ServiceQuillsetTest, AnswersEveryInterfacePartItCarries)
{
    CServiceQuillset& service = Start();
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
        {&IID_ISettingService, static_cast<ISettingService*>(&service)},
    };
    for (const PartRow& row : rows) {
        void* part = nullptr;
        EXPECT_EQ(service.QueryInterface(*row.iid, &part), 1);
        EXPECT_EQ(part, row.part);
        EXPECT_EQ(service.QueryInterface(*row.iid, nullptr), 1);
    }
    void* fromPart = nullptr;
    EXPECT_EQ(static_cast<IFileTypeService*>(&service)->QueryInterface(IID_IService, &fromPart), 1);
    EXPECT_EQ(fromPart, static_cast<IService*>(&service));
    // The plug-in keeps no temporary files and says nothing about them.
    void* untouched = &service;
    EXPECT_EQ(service.QueryInterface(IID_ITempFileService, &untouched), 0);
    EXPECT_EQ(untouched, &service);

    EXPECT_STREQ(service.GetKey(), L"Quillset");
    EXPECT_STREQ(service.GetName(), L"ABR Service");
    EXPECT_EQ(service.GetServiceManager(), &m_manager);
    EXPECT_EQ(service.HasSettings(), 1);
}

TEST_F(ServiceQuillsetTest, ListsItsSevenProvidersInTheHostsOrder)
{
    CServiceQuillset& service = Start();
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service.EnumProviders(&providers), 1);
    ASSERT_NE(providers, nullptr);
    EXPECT_EQ(service.EnumProviders(nullptr), 0);

    for (const ServiceQuillsetProviderRow& row : kServiceQuillsetProviders) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(row.key));
        IProvider* provider = nullptr;
        ASSERT_EQ(providers->Next(&provider), 1);
        ASSERT_NE(provider, nullptr);
        GUID answered = {};
        EXPECT_EQ(provider->GetKind(&answered), 1);
        EXPECT_TRUE(SameGuid(answered, *row.kind));
        EXPECT_EQ(provider->GetKind(nullptr), 0);
        EXPECT_EQ(provider->GetService(), static_cast<IService*>(&service));
        EXPECT_STREQ(provider->GetName(), row.name);
        EXPECT_STREQ(provider->GetDescription(), row.description);
        EXPECT_EQ(provider->IsEnabled(), 1);
        // Each answers IKnown, IProvider and its own kind, nothing else.
        void* part = nullptr;
        EXPECT_EQ(provider->QueryInterface(IID_IKnown, &part), 1);
        EXPECT_EQ(part, provider);
        EXPECT_EQ(provider->QueryInterface(IID_IProvider, nullptr), 1);
        EXPECT_EQ(provider->QueryInterface(*row.kind, nullptr), 1);
        EXPECT_EQ(provider->QueryInterface(IID_IEditorProvider, nullptr), 0);
    }
    EXPECT_EQ(providers->Next(nullptr), 0);
    EXPECT_EQ(providers->Next(nullptr), 0);

    // The two providers other parts reach through the service.
    EXPECT_EQ(static_cast<IProvider*>(service.GetSourceProvider()), Provider<IProvider>(IID_ISourceProvider));
    EXPECT_EQ(static_cast<IProvider*>(service.GetMonitorProvider()),
              Provider<IProvider>(IID_IMonitorProvider));
    EXPECT_NE(service.GetSourceProvider(), nullptr);
}

TEST_F(ServiceQuillsetTest, FindProviderFindsEveryKindAfterTheEnumeratorReachedItsEnd)
{
    CServiceQuillset& service = Start();
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service.EnumProviders(&providers), 1);

    // A lookup right after the enumerator was lent finds the last provider.
    IProvider* storage = nullptr;
    ASSERT_EQ(service.FindProvider(&IID_IStorageProvider, &storage), 1);
    // Nor did the lookup move the host's enumerator.
    IProvider* first = nullptr;
    ASSERT_EQ(providers->Next(&first), 1);
    GUID firstKind = {};
    first->GetKind(&firstKind);
    EXPECT_TRUE(SameGuid(firstKind, IID_IDecodeProvider));

    // A caller walks the enumerator to its end without a rewind: every kind
    // is still found, the first one included.
    while (providers->Next(nullptr) == 1) {
    }
    for (const ServiceQuillsetProviderRow& row : kServiceQuillsetProviders) {
        IProvider* found = nullptr;
        ASSERT_EQ(service.FindProvider(row.kind, &found), 1);
        GUID kind = {};
        found->GetKind(&kind);
        EXPECT_TRUE(SameGuid(kind, *row.kind));
    }
    EXPECT_EQ(service.FindProvider(&IID_IStorageProvider, nullptr), 0);
    EXPECT_EQ(service.FindProvider(nullptr, &storage), 0);
    IProvider* none = nullptr;
    EXPECT_EQ(service.FindProvider(&IID_IViewerProvider, &none), 0);
    EXPECT_EQ(providers->Next(nullptr), 0);
}

TEST_F(ServiceQuillsetTest, EnableFlagsAreReadAtStartAndWrittenAtOnce)
{
    // Two providers stored off before the service starts.
    Ints()[L"EncodeProvider"] = 0;
    Ints()[L"StorageProvider"] = 0;
    CServiceQuillset& service = Start();
    for (const ServiceQuillsetProviderRow& row : kServiceQuillsetProviders) {
        IProvider* provider = Provider<IProvider>(*row.kind);
        ASSERT_NE(provider, nullptr);
        const bool storedOff =
            wcscmp(row.key, L"EncodeProvider") == 0 || wcscmp(row.key, L"StorageProvider") == 0;
        EXPECT_EQ(provider->IsEnabled(), storedOff ? 0 : 1);

        EXPECT_EQ(provider->SetEnabled(storedOff ? 1 : 0), 1);
        EXPECT_EQ(provider->IsEnabled(), storedOff ? 1 : 0);
        EXPECT_EQ(Ints()[row.key], storedOff ? 1 : 0);
    }

    EXPECT_EQ(service.IsEnabled(), 1);
    EXPECT_EQ(service.SetEnabled(0), 1);
    EXPECT_EQ(service.IsEnabled(), 0);
    EXPECT_EQ(Ints()[L"ServiceEnabled"], 0);
}

TEST_F(ServiceQuillsetTest, EveryFileTypeRequestGetsANewEnumeratorOfAbrThenJbr)
{
    CServiceQuillset& service = Start();
    EXPECT_EQ(service.EnumFileTypes(nullptr), 0);
    IEnumFileTypes* first = nullptr;
    ASSERT_EQ(service.EnumFileTypes(&first), 1);
    CKnownPtr<IEnumFileTypes> ownedFirst(first);
    IEnumFileTypes* second = nullptr;
    ASSERT_EQ(service.EnumFileTypes(&second), 1);
    CKnownPtr<IEnumFileTypes> ownedSecond(second);
    EXPECT_NE(first, second);

    // The first one walked to its end leaves the second at its start.
    const wchar_t* const extensions[] = {L".abr", L".jbr"};
    for (const wchar_t* extension : extensions) {
        IFileType* type = nullptr;
        ASSERT_EQ(first->Next(&type), 1);
        EXPECT_STREQ(type->GetExtension(), extension);
        EXPECT_STREQ(type->GetDescription(), L"Brush File");
        EXPECT_EQ(type->GetFlags(), 3);
        EXPECT_EQ(type->GetFormatId(), 0);
    }
    EXPECT_EQ(first->Next(nullptr), 0);
    IFileType* type = nullptr;
    ASSERT_EQ(second->Next(&type), 1);
    EXPECT_STREQ(type->GetExtension(), L".abr");
}

TEST_F(ServiceQuillsetTest, TextsNameNoOtherProgramInAnyLanguage)
{
    CServiceQuillset& service = Start();
    struct TextRow
    {
        LANGID language;
        const wchar_t* openFilter;
        const wchar_t* saveFilter;
    };
    const TextRow rows[] = {
        {kServiceQuillsetEnglish, L"Brush File(*.abr,*.jbr)|*.abr;*.jbr|",
         L"ABR Brush File(*.abr)|*.abr|JBR Brush File(*.jbr)|*.jbr|"},
        {kServiceQuillsetSimplified, L"画笔文件(*.abr,*.jbr)|*.abr;*.jbr|",
         L"ABR 画笔文件(*.abr)|*.abr|JBR 画笔文件(*.jbr)|*.jbr|"},
        {kServiceQuillsetTraditional, L"筆刷檔案(*.abr,*.jbr)|*.abr;*.jbr|",
         L"ABR 筆刷檔案(*.abr)|*.abr|JBR 筆刷檔案(*.jbr)|*.jbr|"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.language);
        service.SetLanguage(row.language);
        EXPECT_STREQ(service.GetOpenFilter(), row.openFilter);
        EXPECT_STREQ(service.GetSaveFilter(), row.saveFilter);
        const std::wstring description = service.GetDescription();
        EXPECT_NE(description.find(L"quillset:///file?path"), std::wstring::npos);
        for (const wchar_t* other : {L"Photoshop", L"Paint Shop"}) {
            EXPECT_EQ(description.find(other), std::wstring::npos);
            EXPECT_EQ(std::wstring(service.GetSaveFilter()).find(other), std::wstring::npos);
        }
    }
    service.SetLanguage(kServiceQuillsetEnglish);
    EXPECT_STREQ(
        service.GetDescription(),
        L"Provide services to view ABR brush files.\r\n\r\nService URI format: quillset:///file?path.");
}

TEST_F(ServiceQuillsetTest, BrushColourIsBlackUntilStoredAndKeepsAllItsBits)
{
    struct ColourRow
    {
        bool stored;
        int value;
        COLORREF colour;
        uint32_t pixel;
    };
    // The pixel is blue, green, red from the COLORREF and alpha 255.
    const ColourRow rows[] = {
        {false, 0, 0x00000000, 0xFF000000u},
        {true, 0x00123456, 0x00123456, 0xFF563412u},
        {true, static_cast<int>(0xFF0000FFu), 0xFF0000FF, 0xFFFF0000u},
    };
    for (const ColourRow& row : rows) {
        SCOPED_TRACE(row.value);
        TearDown();
        m_settings.sections.clear();
        if (row.stored)
            Ints()[L"BrushColor"] = row.value;
        CServiceQuillset& service = Start();
        EXPECT_EQ(service.GetBrushColor(), row.colour);
        EXPECT_EQ(service.GetBrushPixel(), row.pixel);
    }
}

// The extensions each provider takes, as a table: the decode provider looks
// at the second letter first.
TEST_F(ServiceQuillsetTest, DecodeAndEncodeProvidersTakeTheBrushExtensionsOnly)
{
    Start();
    auto* decode = Provider<IDecodeProvider>(IID_IDecodeProvider);
    auto* encode = Provider<IEncodeProvider>(IID_IEncodeProvider);
    ASSERT_TRUE(decode != nullptr && encode != nullptr);
    struct ExtensionRow
    {
        const wchar_t* extension;
        int supported;
    };
    const ExtensionRow rows[] = {
        {L"abr", 1}, {L"ABR", 1}, {L"jbr", 1}, {L"JbR", 1},  {L"abc", 0}, {L"", 0},
        {L"a", 0},   {L"aar", 0}, {L"ab", 0},  {L"abrx", 0}, {L"png", 0}, {L"kbr", 0},
    };
    for (const ExtensionRow& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(row.extension));
        EXPECT_EQ(decode->IsSupported(row.extension), row.supported);
        EXPECT_EQ(encode->IsSupported(row.extension), row.supported);
    }
    EXPECT_EQ(decode->IsSupported(nullptr), 0);
    EXPECT_EQ(encode->IsSupported(nullptr), 0);

    for (int capability = -1; capability <= 8; ++capability)
        EXPECT_EQ(decode->HasCapability(capability, L"abr"), capability == 3 ? 1 : 0) << capability;

    IDecodeService* thumbnails = nullptr;
    EXPECT_EQ(decode->CreateThumbnailService(&thumbnails), 0);
    EXPECT_EQ(thumbnails, nullptr);
    EXPECT_EQ(decode->CreateService(nullptr), 0);
    EXPECT_EQ(encode->CreateService(nullptr), 0);
    IDecodeService* decoder = nullptr;
    ASSERT_EQ(decode->CreateService(&decoder), 1);
    CKnownPtr<IDecodeService> ownedDecoder(decoder);
    EXPECT_EQ(decoder->GetProvider(), decode);
    IEncodeService* encoder = nullptr;
    ASSERT_EQ(encode->CreateService(&encoder), 1);
    CKnownPtr<IEncodeService> ownedEncoder(encoder);
    EXPECT_EQ(encoder->GetProvider(), encode);
}

TEST_F(ServiceQuillsetTest, SourceAndDataProvidersAnswerForBrushLocations)
{
    Start();
    auto* source = Provider<ISourceProvider>(IID_ISourceProvider);
    auto* data = Provider<IDataProvider>(IID_IDataProvider);
    ASSERT_TRUE(source != nullptr && data != nullptr);

    test::CTempFolder folder;
    const CString set = folder / L"Soft.abr";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(set, {0, 2, 0, 0}));
    const CString missing = folder / L"Missing.abr";
    const CString picture = folder / L"Picture.png";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(picture, {1, 2, 3}));
    const std::wstring setUri = std::wstring(L"quillset:///") + set.GetText();
    const std::wstring brushUri = setUri + L"?2.abr";

    struct LocationRow
    {
        std::wstring location;
        int searchable;
        int readable;
    };
    const LocationRow rows[] = {
        {set.GetText(), 1, 0},     // a plain set path: listed, read by the file system
        {setUri, 1, 1},            // the set's URI
        {brushUri, 1, 1},          // one brush
        {missing.GetText(), 0, 0}, // a plain path must exist
        {picture.GetText(), 0, 0}, // no brush-set extension
        {L"archive:///x.zip?a.png", 0, 0},
        {L"", 0, 0},
    };
    for (const LocationRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.location.size());
        EXPECT_EQ(source->CanSearch(row.location.c_str()), row.searchable);
        int kind = -1;
        EXPECT_EQ(source->IsContainer(row.location.c_str(), &kind), row.searchable);
        EXPECT_EQ(kind, row.searchable ? 1 : -1);
        EXPECT_EQ(data->CanRead(row.location.c_str()), row.readable);
    }
    EXPECT_EQ(source->CanSearch(nullptr), 0);
    EXPECT_EQ(data->CanRead(nullptr), 0);
    EXPECT_EQ(data->CanReadFile(set), 0);
    EXPECT_EQ(source->IsInteractive(), 0);
    EXPECT_EQ(source->GetIcon(0, 16), nullptr);
    EXPECT_EQ(source->ResolveUri(setUri.c_str(), nullptr), 0);

    // A brush's parent is its set's plain path.
    CKnownPtr<CStringImpl> parent(new CStringImpl());
    ASSERT_EQ(source->GetParentUri(brushUri.c_str(), parent.Get()), 1);
    EXPECT_STREQ(parent->GetString(), set);

    ISourceService* search = nullptr;
    ASSERT_EQ(source->CreateService(&search), 1);
    CKnownPtr<ISourceService> ownedSearch(search);
    EXPECT_EQ(search->GetProvider(), source);
    IDataService* reader = nullptr;
    ASSERT_EQ(data->CreateService(&reader), 1);
    CKnownPtr<IDataService> ownedReader(reader);
    EXPECT_EQ(reader->GetProvider(), data);
}

} // namespace
