// The Basic service: its providers in their order, the lookups over them,
// its file types and filters, the processor list and encrypted item names.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/crypto/CryptoPasswordHandler.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "services/basic/DataProviderBasic.h"
#include "services/basic/DecodeProviderBasic.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/SourceProviderBasic.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/basic/BasicTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CServicePtr = CKnownPtr<CServiceBasic>;

CServicePtr MakeService(IServiceManager* manager)
{
    CServicePtr service(new CServiceBasic());
    EXPECT_EQ(service->Initialize(manager), 1);
    return service;
}

struct CProviderCase
{
    const GUID* kind;
    const wchar_t* name;
};

// The order in which the manager files them.
const CProviderCase kProviders[] = {
    {&IID_ISourceProvider, L"Basic Source Provider"},
    {&IID_IDataProvider, L"Basic Data Provider"},
    {&IID_IDecodeProvider, L"Basic Decode Provider"},
    {&IID_IEncodeProvider, L"Basic Encode Provider"},
    {&IID_IStorageProvider, L"Basic Storage Provider"},
    {&IID_IExplorerProvider, L"Basic Explorer Provider"},
    {&IID_IProcessorProvider, L"Basic Processor Provider"},
    {&IID_IEditorProvider, L"Basic Editor Provider"},
    {&IID_IViewerProvider, L"Basic Viewer Provider"},
    {&IID_IMonitorProvider, L"Basic Monitor Provider"},
    {&IID_IAttributeProvider, L"Basic Attributes Provider"},
    {&IID_IStorageProvider, L"Image Mailing Provider"},
};

TEST(ServiceBasic, ListsItsTwelveProvidersInFilingOrderWithTheirKindsAndNames)
{
    test::CSearchManager manager;
    CServicePtr service = MakeService(&manager);
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    for (const CProviderCase& expected : kProviders) {
        IProvider* provider = nullptr;
        ASSERT_EQ(providers->Next(&provider), 1);
        ASSERT_NE(provider, nullptr);
        GUID kind = {};
        EXPECT_EQ(provider->GetKind(&kind), 1);
        EXPECT_TRUE(SameGuid(kind, *expected.kind)) << expected.name;
        EXPECT_STREQ(provider->GetName(), expected.name);
        EXPECT_NE(*provider->GetDescription(), L'\0');
        EXPECT_EQ(provider->GetService(), static_cast<IService*>(service.Get()));
        EXPECT_EQ(provider->IsEnabled(), 1);
    }
    EXPECT_EQ(providers->Next(nullptr), 0);
    EXPECT_EQ(providers->Next(nullptr), 0);
}

TEST(ServiceBasic, FindProviderGoesOnFromWhereTheEnumeratorStandsUntilTheNextEnumProviders)
{
    test::CSearchManager manager;
    CServicePtr service = MakeService(&manager);
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    IProvider* storage = nullptr;
    ASSERT_EQ(service->FindProvider(&IID_IStorageProvider, &storage), 1);
    EXPECT_STREQ(storage->GetName(), L"Basic Storage Provider");
    // The second provider of the kind lies further on.
    IProvider* mail = nullptr;
    ASSERT_EQ(service->FindProvider(&IID_IStorageProvider, &mail), 1);
    EXPECT_STREQ(mail->GetName(), L"Image Mailing Provider");
    // After the walk nothing is found, not even a kind listed earlier.
    EXPECT_EQ(service->FindProvider(&IID_ISourceProvider, nullptr), 0);
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    EXPECT_EQ(service->FindProvider(&IID_ISourceProvider, nullptr), 1);
}

TEST(ServiceBasic, AnswersEveryPartAndRefusesNullOutPointers)
{
    test::CSearchManager manager;
    CServicePtr service = MakeService(&manager);
    const GUID* parts[] = {&IID_IKnown, &IID_IService, &IID_IFilterStringService, &IID_IFileTypeService,
                           &IID_ISettingService};
    for (const GUID* part : parts) {
        void* object = nullptr;
        EXPECT_EQ(service->QueryInterface(*part, &object), 1);
        EXPECT_NE(object, nullptr);
    }
    EXPECT_EQ(service->QueryInterface(IID_IServiceManager, nullptr), 0);
    EXPECT_EQ(service->EnumProviders(nullptr), 0);
    EXPECT_EQ(service->EnumFileTypes(nullptr), 0);
    EXPECT_STREQ(service->GetKey(), L"Basic");
    EXPECT_STREQ(service->GetName(), L"Basic Service");
    EXPECT_EQ(service->GetServiceManager(), &manager);
    EXPECT_EQ(service->HasSettings(), 1);
    // Without the program's resources the settings dialog cannot open: nothing changes.
    EXPECT_EQ(service->ShowSettings(nullptr), 0);
}

TEST(ServiceBasic, SettingsStartAtTheirInitialValuesWhenNothingIsStored)
{
    test::CSearchManager manager;
    CServicePtr service = MakeService(&manager);
    EXPECT_EQ(service->GetAutoOrientation(), 1);
    // The system's cache is not tried unless the user asks for it.
    EXPECT_EQ(service->GetTrySystemThumbnailCache(), 0);
    EXPECT_EQ(service->GetShowDetails(), 1);
    EXPECT_EQ(service->GetThumbnailInformationLevel(), 1);
    EXPECT_EQ(service->GetShareInformationLevel(), 1);
    EXPECT_EQ(service->GetTransparentBitmap(), 1);
    EXPECT_EQ(service->GetVqdFormat(), 1);
}

TEST(ServiceBasic, ItsDataAndDecodeWorkersReadTheServicesOwnSettingsAndManager)
{
    test::CSearchManager manager;
    CServicePtr service = MakeService(&manager);
    CBasicServiceAccess* access = service.Get();
    EXPECT_EQ(access->GetServiceManager(), &manager);

    bool sawData = false;
    bool sawDecode = false;
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    IProvider* provider = nullptr;
    while (providers->Next(&provider) == 1) {
        if (auto* data = dynamic_cast<CDataProviderBasic*>(provider)) {
            EXPECT_EQ(data->GetAccess(), access);
            sawData = true;
        }
        if (auto* decode = dynamic_cast<CDecodeProviderBasic*>(provider)) {
            EXPECT_EQ(decode->GetAccess(), access);
            sawDecode = true;
        }
    }
    EXPECT_TRUE(sawData);
    EXPECT_TRUE(sawDecode);

    // A change the service makes to its settings is what the workers see.
    access->GetSettings().autoOrientation = 0;
    EXPECT_EQ(service->GetAutoOrientation(), 0);
}

struct CFileTypeCase
{
    const wchar_t* extension;
    int flags;
    int formatId;
};

const CFileTypeCase kFileTypes[] = {
    {L".jpg", 3, 1},   {L".jpeg", 3, 1}, {L".jpe", 3, 1},       {L".jfif", 3, 1},  {L".bmp", 3, 2},
    {L".png", 3, 3},   {L".gif", 3, 4},  {L".ico", 0, 9},       {L".cur", 0, 10},  {L".pcx", 3, 7},
    {L".psd", 0, 5},   {L".wmf", 3, 6},  {L".tga", 3, 8},       {L".emf", 3, 6},   {L".vqd", 3, 11},
    {L".webp", 1, 12}, {L".dib", 3, 2},  {L"Directory", 8, -1}, {L"Drive", 8, -1},
};

TEST(ServiceBasic, FileTypesCarryTheTableNumbersFlagsAndDescriptions)
{
    test::CSearchManager manager;
    CServicePtr service = MakeService(&manager);
    IEnumFileTypes* first = nullptr;
    IEnumFileTypes* second = nullptr;
    ASSERT_EQ(service->EnumFileTypes(&first), 1);
    ASSERT_EQ(service->EnumFileTypes(&second), 1);
    CKnownPtr<IEnumFileTypes> firstOwner(first);
    CKnownPtr<IEnumFileTypes> secondOwner(second);
    ASSERT_NE(first, second);
    // Walking one does not move the other.
    IFileType* type = nullptr;
    for (const CFileTypeCase& expected : kFileTypes) {
        ASSERT_EQ(first->Next(&type), 1);
        EXPECT_STREQ(type->GetExtension(), expected.extension);
        EXPECT_EQ(type->GetFlags(), expected.flags) << expected.extension;
        EXPECT_EQ(type->GetFormatId(), expected.formatId) << expected.extension;
        EXPECT_STREQ(type->GetDescription(),
                     expected.formatId == -1 ? L"Directory or Drive" : L"Basic Image File");
    }
    EXPECT_EQ(first->Next(&type), 0);
    ASSERT_EQ(second->Next(&type), 1);
    EXPECT_STREQ(type->GetExtension(), L".jpg");
}

TEST(ServiceBasic, FiltersOfferTheFormatsAndEndWithABar)
{
    test::CSearchManager manager;
    CServicePtr service = MakeService(&manager);
    const std::wstring open = service->GetOpenFilter();
    const std::wstring save = service->GetSaveFilter();
    EXPECT_EQ(open.rfind(L"JPG File(*.jpg, *.jpeg, *.jpe)|*.jpg;*.jpeg;*.jpe|", 0), 0u);
    EXPECT_EQ(open.back(), L'|');
    EXPECT_EQ(save.back(), L'|');
    EXPECT_EQ(open.find(L"psd"), std::wstring::npos);
    EXPECT_NE(open.find(L"*.wmf;*.emf"), std::wstring::npos);
    EXPECT_EQ(save.find(L"wmf"), std::wstring::npos);
}

struct CProcessorCase
{
    const wchar_t* name;
    const wchar_t* category; // null: the top level
    int style;
    int index;
    int opensDialog;
};

// Menu order; null names are separators.
const CProcessorCase kProcessors[] = {
    {nullptr, nullptr, 0, 0, 0},
    {L"Image Size", nullptr, 2, 3, 1},
    {nullptr, nullptr, 0, 0, 0},
    {L"Add Text", nullptr, 1, 2, 1},
    {L"Add Image", nullptr, 1, 1, 1},
    {nullptr, nullptr, 0, 0, 0},
    {L"Hue Saturation Lightness", L"Colors", 2, 4, 1},
    {L"Gray", L"Colors", 0, 0, 0},
    {L"Contrast", L"Colors", 0, 0, 1},
    {L"Gamma", L"Colors", 0, 0, 1},
    {L"Red Green Blue", L"Colors", 0, 0, 1},
    {L"Split Channel", L"Colors", 0, 0, 1},
    {L"Rotate", L"Distort", 0, 0, 1},
    {L"Perspective", L"Distort", 0, 0, 1},
    {L"Ratio", L"Distort", 0, 0, 1},
    {L"Border", L"Distort", 0, 0, 1},
    {L"Skew", L"Distort", 0, 0, 1},
    {L"Water Ripple", L"Distort", 0, 0, 1},
    {L"Ripple", L"Distort", 0, 0, 1},
    {L"Marble", L"Distort", 0, 0, 1},
    {L"Punch", L"Distort", 0, 0, 1},
    {L"Whirl", L"Distort", 0, 0, 1},
    {L"Blur", L"Blur", 0, 0, 0},
    {L"Gaussian Blur", L"Blur", 0, 0, 1},
    {L"Median", L"Blur", 0, 0, 1},
    {L"Unsharp Mask", L"Blur", 0, 0, 1},
    {L"Soften", L"Texture", 0, 0, 0},
    {L"Sharpen", L"Texture", 0, 0, 0},
    {L"Noise", L"Texture", 0, 0, 1},
    {L"Jitter", L"Texture", 0, 0, 1},
    {L"Diffuse", L"Texture", 0, 0, 1},
    {L"Contour", L"Figure", 0, 0, 0},
    {L"Edge", L"Figure", 0, 0, 1},
    {L"Erode", L"Figure", 0, 0, 1},
    {L"Dilate", L"Figure", 0, 0, 1},
    {L"Threshold", L"Figure", 0, 0, 1},
    {L"Negative", L"Effects", 0, 0, 0},
    {L"Emboss", L"Effects", 0, 0, 1},
    {L"Mosaic", L"Effects", 0, 0, 1},
    {L"Oil", L"Effects", 0, 0, 1},
    {L"Caustics", L"Effects", 0, 0, 1},
    {L"Crystallize", L"Effects", 0, 0, 1},
    {L"Opacity", L"Background", 0, 0, 1},
    {L"Adaptive Opacity", L"Background", 0, 0, 1},
    {L"Invert Opacity", L"Background", 0, 0, 0},
    {L"Background Color", L"Background", 0, 0, 1},
    {L"Background Strip", L"Background", 0, 0, 1},
    {L"Shadow", L"Background", 0, 0, 1},
};

TEST(ServiceBasic, ProcessorProviderListsTheProcessorsInMenuOrderWithSeparators)
{
    test::CSearchManager manager;
    CServicePtr service = MakeService(&manager);
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    IProvider* provider = nullptr;
    ASSERT_EQ(service->FindProvider(&IID_IProcessorProvider, &provider), 1);
    IProcessorProvider* processors = static_cast<IProcessorProvider*>(provider);
    IEnumProcessors* list = nullptr;
    ASSERT_EQ(processors->EnumProcessors(&list), 1);
    int count = 0;
    for (const CProcessorCase& expected : kProcessors) {
        IProcessor* processor = reinterpret_cast<IProcessor*>(1);
        ASSERT_EQ(list->Next(&processor), 1);
        if (expected.name == nullptr) {
            EXPECT_EQ(processor, nullptr);
            continue;
        }
        ++count;
        ASSERT_NE(processor, nullptr);
        EXPECT_STREQ(processor->GetName(), expected.name);
        if (expected.category == nullptr)
            EXPECT_EQ(processor->GetCategory(), nullptr) << expected.name;
        else
            EXPECT_STREQ(processor->GetCategory(), expected.category);
        EXPECT_NE(*processor->GetDescription(), L'\0');
        EXPECT_EQ(processor->GetCommandStyle(), expected.style) << expected.name;
        EXPECT_EQ(processor->GetCommandIndex(), expected.index) << expected.name;
        EXPECT_EQ(processor->OpensDialog(), expected.opensDialog) << expected.name;
        EXPECT_EQ(processor->GetProvider(), processors);
        // Every entry of the list does its work: each answers a worker of
        // its own.
        IProcessorService* worker = nullptr;
        const int made = processor->CreateService(&worker);
        CKnownPtr<IProcessorService> owned(worker);
        EXPECT_NE(made, 0) << expected.name;
        EXPECT_NE(owned.Get(), nullptr) << expected.name;
    }
    EXPECT_EQ(count, 45);
    EXPECT_EQ(list->Next(nullptr), 0);
    // The same list again, rewound.
    IEnumProcessors* again = nullptr;
    ASSERT_EQ(processors->EnumProcessors(&again), 1);
    EXPECT_EQ(again, list);
    EXPECT_EQ(again->Next(nullptr), 1);
}

TEST(ServiceBasic, ExplorerAndEditorProvidersListTheirObjectsThroughTheService)
{
    test::CSearchManager manager;
    CServicePtr service = MakeService(&manager);
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(service->EnumProviders(&providers), 1);
    IProvider* provider = nullptr;
    ASSERT_EQ(service->FindProvider(&IID_IExplorerProvider, &provider), 1);
    IEnumExplorers* explorers = reinterpret_cast<IEnumExplorers*>(1);
    ASSERT_EQ(static_cast<IExplorerProvider*>(provider)->EnumExplorers(&explorers), 1);
    IExplorer* explorer = nullptr;
    IExplorer* last = nullptr;
    int count = 0;
    while (explorers->Next(&explorer)) {
        ++count;
        last = explorer;
        EXPECT_EQ(explorer->GetProvider()->GetService()->GetServiceManager(), &manager);
    }
    EXPECT_GE(count, 8);
    ASSERT_NE(last, nullptr);
    EXPECT_STREQ(last->GetKey(), L"MailStorageExplorer");
    ASSERT_EQ(service->FindProvider(&IID_IEditorProvider, &provider), 1);
    EXPECT_EQ(static_cast<IEditorProvider*>(provider)->EnumEditors(nullptr), 0);
    IEnumEditors* editors = nullptr;
    ASSERT_EQ(static_cast<IEditorProvider*>(provider)->EnumEditors(&editors), 1);
    IEditor* editor = nullptr;
    ASSERT_EQ(editors->Next(&editor), 1);
    EXPECT_STREQ(editor->GetName(), L"Cropboard");
    ASSERT_EQ(service->FindProvider(&IID_IViewerProvider, &provider), 1);
    EXPECT_EQ(static_cast<IViewerProvider*>(provider)->EnumViewers(nullptr), 0);
}

// An encrypted name made with the base library under the whole stored name
// as the password key.
class EncryptedNames : public ::testing::Test
{
protected:
    void SetUp() override { m_manager.SetPasswordProvider(&m_passwords); }

    CString EncryptTitle(const wchar_t* title, const wchar_t* password)
    {
        uint8_t key[16] = {};
        EXPECT_TRUE(CCryptoStreamHelper::GetPasswordKey(password, key));
        CString encrypted;
        EXPECT_TRUE(CCryptoStreamHelper::EncodeName(key, CCryptoStreamHelper::GetNameIv(), title, encrypted));
        return encrypted;
    }

    test::CTempFolder m_folder;
    test::CScriptedPasswords m_passwords;
    test::CSearchManager m_manager;
};

TEST_F(EncryptedNames, ANameWithoutAFolderRecordDecryptsWithTheKnownPasswordAndKeepsItsExtension)
{
    CServicePtr service = MakeService(&m_manager);
    CString name = EncryptTitle(L"Holiday", L"secret");
    name += L".jpg";
    m_passwords.Know(L"", L"secret");
    CString out(L"untouched");
    EXPECT_EQ(service->DecryptItemName(m_folder / name, name, nullptr, out, nullptr), 0)
        << "no handler: no password can come";

    struct CHandler : CCryptoPasswordHandler
    {
        CServiceBasic* service;
        bool GetKnownPassword(const wchar_t* key, CString& password) override
        {
            return service->LookupPassword(key, password) == 1;
        }
        bool AskPassword(const wchar_t*, CString&) override { return false; }
    } handler;
    handler.service = service.Get();
    ASSERT_EQ(service->DecryptItemName(m_folder / name, name, &handler, out, nullptr), 1);
    EXPECT_STREQ(out, L"Holiday.jpg");
}

TEST_F(EncryptedNames, PlainNamesAndDisabledEncryptionKeepTheStoredName)
{
    CServicePtr service = MakeService(&m_manager);
    CString out(L"untouched");
    EXPECT_EQ(service->DecryptItemName(m_folder / L"plain.jpg", CString(L"plain.jpg"), nullptr, out, nullptr),
              0);
    CString name = EncryptTitle(L"Holiday", L"secret");
    m_passwords.Know(L"", L"secret");
    m_passwords.enabled = 0;
    EXPECT_EQ(service->DecryptItemName(m_folder / name, name, nullptr, out, nullptr), 0);
    EXPECT_STREQ(out, L"untouched");
}

} // namespace
