#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/StringImpl.h"
#include "image/data/ImageData.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ImageSourceArray.h"
#include "services/model/ImageUpdate.h"
#include "sources/SourceServices.h"
#include "sources/common/SourceTestSupport.h"
#include "sources/resource/ResourceFolderImageComposer.h"
#include "sources/resource/ResourceUri.h"
#include "sources/resource/ServiceResource.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const wchar_t kLibrary[] = L"" PIXAVON_TEST_RESOURCE_LIBRARY;

CString Picture(const wchar_t* name)
{
    CString path = L"" PIXAVON_TEST_RESOURCE_FILES;
    path += L"/";
    path += name;
    return path;
}

CString Joined(const wchar_t* head, const wchar_t* tail)
{
    CString text = head;
    text += tail;
    return text;
}

CString ResourceUri(const wchar_t* path, const wchar_t* query = nullptr)
{
    CString uri = L"resource:///";
    uri += path;
    if (query != nullptr) {
        uri += L"?";
        uri += query;
    }
    return uri;
}

// Keeps what a listing adds, in order.
class CRecordingController final : public test::CSourceTestController
{
public:
    CImageSourceArray items;

    // The array owns the items.
    int AddItem(IImageSource* source) override { return items.Add(source) ? 0 : -1; }

protected:
    void Record(IImageSource*) override {}
};

class ResourceServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = test::MakeSourceManager(m_folder / L"Pixavon.exe", &CreateSourceService);
        ASSERT_EQ(m_manager->Start(), 0);
        for (int i = 0; i < m_manager->GetServiceRegCount(); ++i) {
            IService* service = m_manager->GetServiceReg(i)->GetService();
            if (service != nullptr && std::wstring(service->GetKey()) == L"Resource")
                m_service = static_cast<CServiceResource*>(service);
        }
        ASSERT_NE(m_service, nullptr);
        m_tool = m_folder / L"tool.exe";
        ASSERT_TRUE(::CopyFileW(kLibrary, m_tool, FALSE));
    }

    void TearDown() override
    {
        if (m_service != nullptr)
            m_service->SetResourceAsFolder(1);
    }

    ISourceProvider* SourceProvider() { return m_manager->FindSourceProvider(ResourceUri(m_tool)); }

    test::CTempFolder m_folder;
    std::unique_ptr<CServiceMgr> m_manager;
    CServiceResource* m_service = nullptr;
    CString m_tool;
};

TEST_F(ResourceServiceTest, UriTestsAcceptModulesAndTheirResources)
{
    const CString upper = m_folder / L"TOOL.DLL";
    ASSERT_TRUE(::CopyFileW(kLibrary, upper, FALSE));
    const CString text = m_folder / L"notes.txt";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(text, {'x'}));
    struct Case
    {
        CString uri;
        bool full;
        bool quick;
        CString path;
        const wchar_t* query;
    };
    const Case cases[] = {
        {m_tool, true, true, m_tool, L""},
        {ResourceUri(m_tool), true, true, m_tool, L""},
        {ResourceUri(m_tool, L"icon/id/1.ico"), true, true, m_tool, L"icon/id/1.ico"},
        {upper, true, true, upper, L""},
        {Joined(L"RESOURCE:///", m_tool), true, true, m_tool, L""},
        // A host part: only the quick test takes it.
        {Joined(L"resource://host/", m_tool), false, true, L"", L""},
        {m_folder / L"missing.exe", false, false, L"", L""},
        {ResourceUri(text), false, true, L"", L""},
        {text, false, false, L"", L""},
        {L"ex", false, false, L"", L""},
        {L"", false, false, L"", L""},
    };
    for (const Case& c : cases) {
        CString path, query;
        EXPECT_EQ(ParseResourceUri(c.uri, &path, &query, false), c.full)
            << testing::PrintToString(std::wstring(c.uri));
        EXPECT_EQ(ParseResourceUri(c.uri, nullptr, nullptr, true), c.quick)
            << testing::PrintToString(std::wstring(c.uri));
        if (c.full) {
            EXPECT_STREQ(path, c.path);
            EXPECT_STREQ(query, c.query);
        }
    }
    EXPECT_FALSE(ParseResourceUri(nullptr, nullptr, nullptr, true));
}

TEST_F(ResourceServiceTest, ModulesAreContainersOnlyWhileTheFolderSettingIsOn)
{
    ISourceProvider* provider = SourceProvider();
    ASSERT_NE(provider, nullptr);
    int kind = -1;
    EXPECT_EQ(provider->IsContainer(m_tool, &kind), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(provider->IsContainer(Joined(L"resource://host/", m_tool), nullptr), 1);

    m_service->SetResourceAsFolder(0);
    EXPECT_EQ(provider->IsContainer(m_tool, nullptr), 0);
    EXPECT_EQ(provider->CanSearch(m_tool), 1);
    ISourceService* worker = nullptr;
    ASSERT_EQ(provider->CreateService(&worker), 1);
    CKnownPtr<ISourceService> owned(worker);
    CRecordingController controller;
    worker->SetController(&controller);
    EXPECT_EQ(worker->Search(ResourceUri(m_tool)), kResultOk);
    EXPECT_EQ(controller.items.GetCount(), 7);
}

TEST_F(ResourceServiceTest, ListingNamesEachReadableResource)
{
    ISourceProvider* provider = SourceProvider();
    ASSERT_NE(provider, nullptr);
    ISourceService* worker = nullptr;
    ASSERT_EQ(provider->CreateService(&worker), 1);
    CKnownPtr<ISourceService> owned(worker);
    CRecordingController controller;

    EXPECT_EQ(worker->Search(ResourceUri(m_tool)), kResultFail);
    worker->SetController(&controller);
    EXPECT_EQ(worker->Search(L"c:\\folder\\a.png"), kResultNotSupported);
    ASSERT_EQ(worker->Search(ResourceUri(m_tool)), kResultOk);

    std::vector<std::wstring> names;
    for (int i = 0; i < controller.items.GetCount(); ++i)
        names.emplace_back(controller.items.GetAt(i)->GetName());
    const std::vector<std::wstring> expected = {L"LOGO.bmp", L"3.bmp",     L"MAIN.ico", L"1.ico",
                                                L"2.cur",    L"PHOTO.png", L"5.png"};
    EXPECT_EQ(names, expected);
    IImageSource* icon = controller.items.GetAt(3);
    EXPECT_EQ(std::wstring(icon->GetUri()), std::wstring(ResourceUri(m_tool, L"icon/id/1.ico")));
    EXPECT_STREQ(icon->GetExtension(), L"ico");

    // An extension nothing decodes leaves its resources out.
    CRecordingController other;
    worker->SetController(&other);
    ASSERT_EQ(worker->Search(ResourceUri(m_tool, L"image/type/xyz")), kResultOk);
    EXPECT_EQ(other.items.GetCount(), 0);
    EXPECT_EQ(worker->Search(ResourceUri(m_tool, L"icon/id/70000.ico")), kResultFail);
}

TEST_F(ResourceServiceTest, ReadingGivesTheResourceOrTheModulesPicture)
{
    IDataServiceController* quiet = nullptr;
    IImageData* data = nullptr;
    ASSERT_EQ(m_manager->ReadData(quiet, ResourceUri(m_tool, L"icon/id/1.ico"), nullptr, nullptr, &data), 0);
    CKnownPtr<IImageData> icon(data);
    const std::vector<uint8_t> expected = test::CTempFolder::ReadBytes(Picture(L"multi.ico"));
    std::vector<uint8_t> read(icon->GetSize());
    ASSERT_EQ(icon->GetPosition(), 0u);
    ASSERT_EQ(icon->Read(read.data(), static_cast<uint32_t>(read.size())), read.size());
    EXPECT_TRUE(read == expected);

    data = nullptr;
    EXPECT_LT(m_manager->ReadData(quiet, ResourceUri(m_tool, L"icon/id/99.ico"), nullptr, nullptr, &data), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_LT(m_manager->ReadData(quiet, ResourceUri(m_tool, L"id/99.ico"), nullptr, nullptr, &data), 0);

    CKnownPtr<CImageUpdate> update(new CImageUpdate);
    data = nullptr;
    ASSERT_EQ(m_manager->ReadData(quiet, ResourceUri(m_tool), nullptr, update.Get(), &data), 0);
    CKnownPtr<IImageData> picture(data);
    ASSERT_GE(picture->GetSize(), 2u);
    uint8_t signature[2] = {};
    picture->Seek(0, 0, nullptr);
    picture->Read(signature, 2);
    EXPECT_EQ(signature[0], 'B');
    EXPECT_EQ(signature[1], 'M');
    EXPECT_STREQ(update->GetFormat(), L"bmp");
    EXPECT_NE(update->GetMask() & kUpdateFormat, 0u);
}

TEST_F(ResourceServiceTest, ThePictureCountsResourcesAndNamesTheStringTypes)
{
    CResourceFolderImageComposer composer(m_tool, m_manager.get(), nullptr);
    ASSERT_TRUE(composer.Gather());
    EXPECT_EQ(composer.GetResourceCount(), 7);
    EXPECT_EQ(composer.GetListCount(), 7);
    EXPECT_EQ(composer.GetSampleCount(), 5);
    CString name;
    ASSERT_TRUE(composer.GetListName(3, name));
    EXPECT_STREQ(name, L"1.ico");
    CString label, value;
    ASSERT_TRUE(composer.GetExtraLine(label, value));
    EXPECT_STREQ(label, L"Names:");
    EXPECT_STREQ(value, L"IMAGETEXTURE");
}

TEST_F(ResourceServiceTest, ServiceTextsFiltersAndFileTypes)
{
    EXPECT_STREQ(m_service->GetName(), L"Resource Service");
    EXPECT_STREQ(m_service->GetOpenFilter(), L"Resource File(*.exe,*.dll)|*.exe;*.dll|");
    EXPECT_EQ(m_service->GetSaveFilter(), nullptr);
    IEnumProviders* providers = nullptr;
    ASSERT_EQ(m_service->EnumProviders(&providers), 1);
    std::vector<std::wstring> names;
    IProvider* provider = nullptr;
    while (providers->Next(&provider) != 0)
        names.emplace_back(provider->GetName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Resource Source Provider", L"Resource Data Provider"}));

    IEnumFileTypes* types = nullptr;
    ASSERT_EQ(m_service->EnumFileTypes(&types), 1);
    CKnownPtr<IEnumFileTypes> owned(types);
    std::vector<std::wstring> extensions;
    IFileType* type = nullptr;
    while (types->Next(&type) != 0) {
        extensions.emplace_back(type->GetExtension());
        EXPECT_STREQ(type->GetDescription(), L"Resource File");
        EXPECT_EQ(type->GetFormatId(), -1);
    }
    EXPECT_EQ(extensions, (std::vector<std::wstring>{L".exe", L".dll"}));

    CKnownPtr<CStringImpl> parent(new CStringImpl);
    ISourceProvider* source = SourceProvider();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetParentUri(ResourceUri(m_tool, L"icon/id/1.ico"), parent.Get()), 1);
    EXPECT_STREQ(parent->GetString(), m_tool);
}

} // namespace
