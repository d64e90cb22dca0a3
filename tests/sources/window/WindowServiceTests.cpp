#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/text/StringImpl.h"
#include "services/basic/ImageSourceFile.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ExplorerParams.h"
#include "services/model/ImageSourceArray.h"
#include "services/model/ImageSourceCachedFile.h"
#include "sources/common/CaptureServiceBase.h"
#include "sources/common/CaptureTestSupport.h"
#include "sources/window/ServiceWindow.h"
#include "sources/window/ExplorersWindow.h"
#include "sources/window/WindowUri.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cwchar>

#include <string>
#include <vector>

namespace {

// The program's factory as far as this service goes: the other built-in
// sources stand in as placeholders.
IService* CreateWindowServiceOnly(const wchar_t* key, bool (*)())
{
    return key != nullptr && wcscmp(key, L"Window") == 0 ? new CServiceWindow : nullptr;
}

struct CUriCase
{
    const wchar_t* uri;
    bool accepted;
    const wchar_t* type;
    const wchar_t* path;
};

const CUriCase kUris[] = {
    {L"window:///", true, L"", L""},
    {L"window://crop/Shot-<00>/bmp", true, L"crop", L"Shot-<00>/bmp"},
    {L"WINDOW://Grab/x/png/", true, L"grab", L"x/png"},
    {L"WiNdOw:///Shot", true, L"", L"Shot"},
    // An empty name template before the format.
    {L"window:////JPEG", true, L"", L"/JPEG"},
    {L"window://crop//bmp/", true, L"crop", L"/bmp"},
    {L"windows:///", false, L"", L""},
    {L"clipboard:///", false, L"", L""},
    {L"window", false, L"", L""},
    {L"c:\\window\\a.png", false, L"", L""},
    {nullptr, false, L"", L""},
};

TEST(WindowUriTest, AcceptsOnlyTheWindowSchemeAndSplitsTypeAndPath)
{
    for (const CUriCase& c : kUris) {
        const std::wstring what = c.uri != nullptr ? c.uri : L"(null)";
        CString type;
        CString path;
        EXPECT_EQ(ParseWindowUri(c.uri, &type, &path, false), c.accepted) << testing::PrintToString(what);
        EXPECT_EQ(IsWindowUri(c.uri), c.accepted) << testing::PrintToString(what);
        if (c.accepted) {
            EXPECT_STREQ(type.GetText(), c.type);
            EXPECT_STREQ(path.GetText(), c.path);
        }
    }
}

struct CPathCase
{
    const wchar_t* path;
    const wchar_t* nameTemplate;
    int format;
};

const CPathCase kPaths[] = {
    {L"", L"", -1},      {L"Shot-<00>/bmp", L"Shot-<00>", 1},
    {L"/JPEG", L"", 0},  {L"a/jpg/extra", L"a", 0},
    {L"a/PNG", L"a", 2}, {L"a/gif", L"a", -1},
    {L"a", L"a", -1},
};

TEST(WindowUriTest, PathGivesTheTemplateAndAFormatOnlyForKnownWords)
{
    for (const CPathCase& c : kPaths) {
        CCaptureUriElements elements;
        SplitCapturePath(c.path, elements);
        EXPECT_STREQ(elements.nameTemplate.GetText(), c.nameTemplate)
            << testing::PrintToString(std::wstring(c.path));
        EXPECT_EQ(elements.format, c.format) << testing::PrintToString(std::wstring(c.path));
    }
}

// The program's manager with this library's factory, as the program runs it.
class WindowServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CServiceMgrOptions options;
        options.runMode = kServiceRunModeNormal;
        options.programPath = m_folder / L"Pixavon.exe";
        options.sourceFactory = &CreateWindowServiceOnly;
        m_manager = std::make_unique<CServiceMgr>(options);
        ASSERT_EQ(m_manager->Start(), 0);
        for (int i = 0; i < m_manager->GetServiceRegCount(); ++i) {
            IService* service = m_manager->GetServiceReg(i)->GetService();
            if (std::wstring(service->GetKey()) == L"Window")
                m_service = service;
        }
        ASSERT_NE(m_service, nullptr);
    }

    std::vector<GUID> ProviderKinds()
    {
        std::vector<GUID> kinds;
        IEnumProviders* providers = nullptr;
        if (!m_service->EnumProviders(&providers))
            return kinds;
        IProvider* provider = nullptr;
        while (providers->Next(&provider)) {
            GUID kind{};
            provider->GetKind(&kind);
            kinds.push_back(kind);
        }
        return kinds;
    }

    template <class T> T* FindProvider(const GUID& kind)
    {
        IEnumProviders* providers = nullptr;
        m_service->EnumProviders(&providers);
        IProvider* provider = nullptr;
        if (!m_service->FindProvider(&kind, &provider))
            return nullptr;
        return static_cast<T*>(provider);
    }

    std::vector<IExplorer*> Explorers()
    {
        std::vector<IExplorer*> explorers;
        auto* provider = FindProvider<IExplorerProvider>(IID_IExplorerProvider);
        IEnumExplorers* list = nullptr;
        if (provider == nullptr || !provider->EnumExplorers(&list))
            return explorers;
        IExplorer* explorer = nullptr;
        while (list->Next(&explorer))
            explorers.push_back(explorer);
        return explorers;
    }

    test::CTempFolder m_folder;
    std::unique_ptr<CServiceMgr> m_manager;
    IService* m_service = nullptr;
};

TEST_F(WindowServiceTest, IsTheWindowServiceWithItsProvidersInOrder)
{
    EXPECT_STREQ(m_service->GetName(), L"Window Service");
    EXPECT_NE(std::wstring(m_service->GetDescription()).find(L"window://type/name format/format"),
              std::wstring::npos);
    const std::vector<GUID> kinds = ProviderKinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_TRUE(SameGuid(kinds[0], IID_ISourceProvider));
    EXPECT_TRUE(SameGuid(kinds[1], IID_IExplorerProvider));
    ITempFileService* temp = nullptr;
    ISettingService* settings = nullptr;
    ASSERT_TRUE(m_service->QueryInterface(IID_ITempFileService, reinterpret_cast<void**>(&temp)));
    ASSERT_TRUE(m_service->QueryInterface(IID_ISettingService, reinterpret_cast<void**>(&settings)));
    EXPECT_EQ(temp->HasTempFiles(), 1);
    EXPECT_EQ(settings->HasSettings(), 1);
    // The record starts as the Window service's: PNG into the output folder.
    auto* capture = static_cast<CCaptureServiceBase*>(m_service);
    EXPECT_EQ(capture->GetOutputSetting().GetOutputFormat(), 2);
}

TEST_F(WindowServiceTest, TheManagerFindsItsSourceProviderForWindowLocationsOnly)
{
    ISourceProvider* provider = m_manager->FindSourceProvider(L"Window://crop/Shot-<00>/bmp");
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->GetService(), m_service);
    EXPECT_EQ(provider->IsInteractive(), 1);
    EXPECT_EQ(provider->IsContainer(L"window:///", nullptr), 0);
    EXPECT_EQ(provider->CanSearch(L"windows:///"), 0);
    EXPECT_STREQ(provider->GetName(), L"Window Source Provider");

    ISourceService* worker = nullptr;
    ASSERT_EQ(provider->CreateService(&worker), 1);
    CKnownPtr<ISourceService> owned(worker);
    // No controller: nothing to report to.
    EXPECT_EQ(worker->Search(L"window:///"), -1);
}

TEST_F(WindowServiceTest, ASearchOfAnotherSchemeIsRefusedBeforeAnyWindowOpens)
{
    test::CCaptureController controller;
    controller.addResult = -1;
    ISourceProvider* provider = m_manager->FindSourceProvider(L"window:///");
    ASSERT_NE(provider, nullptr);
    for (const wchar_t* uri : {L"windows:///", L"clipboard:///", L"c:\\a.png"}) {
        ISourceService* worker = nullptr;
        ASSERT_EQ(provider->CreateService(&worker), 1);
        CKnownPtr<ISourceService> owned(worker);
        worker->SetController(&controller);
        EXPECT_EQ(worker->Search(uri), -7) << testing::PrintToString(std::wstring(uri));
    }
}

TEST_F(WindowServiceTest, ExplorersStartARunAndOpenTheCaptureFolder)
{
    const std::vector<IExplorer*> explorers = Explorers();
    ASSERT_EQ(explorers.size(), 2u);
    EXPECT_STREQ(explorers[0]->GetKey(), L"WindowOpenExplorer");
    EXPECT_STREQ(explorers[0]->GetName(), L"Capture Window");
    EXPECT_EQ(explorers[0]->GetOrder(), 200);
    EXPECT_STREQ(explorers[1]->GetKey(), L"MyCapturesExplorer");
    EXPECT_STREQ(explorers[1]->GetName(), L"Window Capture Folder");
    EXPECT_EQ(explorers[1]->GetOrder(), 0);
    GUID kind{};
    explorers[1]->GetKind(&kind);
    EXPECT_TRUE(SameGuid(kind, IID_IContextMenuExplorer));

    auto* open = static_cast<IOpenExplorer*>(explorers[0]);
    IOpenExplorerService* session = nullptr;
    ASSERT_EQ(open->CreateService(&session), 1);
    CKnownPtr<IOpenExplorerService> owned(session);
    CKnownPtr<IString> address(new CStringImpl());
    COpenExplorerParam param;
    EXPECT_EQ(session->Run(nullptr), 0);
    EXPECT_EQ(session->Run(&param), 0) << "nowhere to put the address";
    param.address = address.Get();
    EXPECT_EQ(session->Run(&param), 1);
    EXPECT_STREQ(address->GetString(), L"window:///");

    auto* folder = static_cast<IContextMenuExplorer*>(explorers[1]);
    EXPECT_EQ(folder->UsesSelection(), 1);
    EXPECT_EQ(folder->IsApplicable(L"WINDOW://crop/", 0, nullptr), 1);
    EXPECT_EQ(folder->IsApplicable(L"clipboard:///", 0, nullptr), 0);
    IContextMenuExplorerService* folderSession = nullptr;
    ASSERT_EQ(folder->CreateService(&folderSession), 1);
    CKnownPtr<IContextMenuExplorerService> ownedFolder(folderSession);
    EXPECT_EQ(folderSession->Run(nullptr, L"clipboard:///", 0, nullptr), 0);
}

class COpenedLocations final : public CServiceOpenHandler
{
public:
    int OpenLocation(const wchar_t* uri) override
    {
        opened.emplace_back(uri != nullptr ? uri : L"");
        return 0;
    }
    HWND GetMainWindow() override { return nullptr; }
    int GetDpi() override { return 96; }

    std::vector<std::wstring> opened;
};

TEST_F(WindowServiceTest, TheCaptureFolderExplorerOpensTheSelectedCapturesFolderElseTheConfiguredOne)
{
    COpenedLocations handler;
    m_manager->SetOpenHandler(&handler);
    auto* capture = static_cast<CCaptureServiceBase*>(m_service);
    const CString configured = m_folder / L"Configured";
    capture->GetOutputSetting().SetFileLocation(0);
    capture->GetOutputSetting().SetOutputPath(configured);

    auto* explorer = static_cast<IContextMenuExplorer*>(Explorers().at(1));
    IContextMenuExplorerService* session = nullptr;
    ASSERT_EQ(explorer->CreateService(&session), 1);
    CKnownPtr<IContextMenuExplorerService> owned(session);

    // Nothing selected: the configured output folder.
    EXPECT_EQ(session->Run(nullptr, L"window:///", 0, nullptr), 1);
    // A selected capture that exists: its own folder.
    const CString shot = m_folder / L"Shot.png";
    ASSERT_TRUE(CKernelHandle(
        CreateFileW(shot, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
    CImageSourceSelection selection;
    auto* item = new CImageSourceFile(nullptr);
    item->SetUri(shot);
    selection.Add(item);
    EXPECT_EQ(session->Run(nullptr, L"window://crop/", 0, &selection), 1);
    // Another service's location opens nothing.
    EXPECT_EQ(session->Run(nullptr, L"clipboard:///", 0, &selection), 0);
    m_manager->SetOpenHandler(nullptr);

    CString shotFolder;
    GetPathFolder(shot, shotFolder);
    ASSERT_EQ(handler.opened.size(), 2u);
    EXPECT_EQ(handler.opened[0], std::wstring(configured.GetText()));
    EXPECT_EQ(handler.opened[1], std::wstring(shotFolder.GetText()));
}

TEST(MyCapturesFolderTest, TheFirstSelectedCaptureNamesTheFolder)
{
    test::CTempFolder folder;
    const CString file = folder / L"Screen1.png";
    ASSERT_TRUE(CKernelHandle(
        CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
    CString expected;
    GetPathFolder(file, expected);

    struct CCase
    {
        const char* what;
        bool cached;
        CString path;
        bool found;
    };
    const CCase cases[] = {
        {"a capture in the output folder, by its URI", false, file, true},
        {"a temporary capture, by its cached file", true, file, true},
        {"a temporary capture whose file is gone", true, folder / L"gone.png", false},
    };
    for (const CCase& c : cases) {
        CImageSourceSelection selection;
        if (c.cached) {
            auto* item = new CImageSourceCachedFile(nullptr, 1);
            item->SetUri(L"window:///crop/Screen1.png");
            item->SetCachedPath(c.path);
            selection.Add(item);
        } else {
            auto* item = new CImageSourceFile(nullptr);
            item->SetUri(c.path);
            selection.Add(item);
        }
        CString found;
        EXPECT_EQ(CMyCapturesExplorerServiceWindow::GetSelectedFolder(&selection, found), c.found) << c.what;
        if (c.found) {
            EXPECT_STREQ(found.GetText(), expected.GetText()) << c.what;
        }
    }
    CString none;
    EXPECT_FALSE(CMyCapturesExplorerServiceWindow::GetSelectedFolder(nullptr, none));
}

} // namespace
