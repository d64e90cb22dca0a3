// The Clipboard service as the program registers it: its providers in their
// order, its source provider's answers, and its two explorers, the second
// opening the folder of the captures through the main window's open handler.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "services/manager/ServiceOpenHandler.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ExplorerParams.h"
#include "services/model/ImageSourceArray.h"
#include "services/model/ImageSourceCachedFile.h"
#include "sources/SourceServices.h"

#include "ClipboardTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clipboard_service {

using namespace clipboard_test;

// Records the locations the explorers open.
class COpenRecorder final : public CServiceOpenHandler
{
public:
    std::vector<std::wstring> opened;
    int answer = 0;

    int OpenLocation(const wchar_t* uri) override
    {
        opened.emplace_back(uri != nullptr ? uri : L"(null)");
        return answer;
    }
    HWND GetMainWindow() override { return nullptr; }
    int GetDpi() override { return 96; }
};

std::wstring WithoutTrailingSlash(std::wstring path)
{
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

class ClipboardService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CServiceMgrOptions options;
        options.programPath = m_folder / L"Pixavon.exe";
        options.sourceFactory = &CreateSourceService;
        m_manager = std::make_unique<CServiceMgr>(options);
        ASSERT_EQ(m_manager->Start(), 0);
        m_manager->SetOpenHandler(&m_opener);
        for (int i = 0; i < m_manager->GetServiceRegCount(); ++i) {
            IService* service = m_manager->GetServiceReg(i)->GetService();
            if (std::wstring(service->GetKey()) == L"Clipboard")
                m_service = service;
        }
        ASSERT_NE(m_service, nullptr);
        IEnumProviders* providers = nullptr;
        ASSERT_EQ(m_service->EnumProviders(&providers), 1);
        IProvider* provider = nullptr;
        while (providers->Next(&provider) != 0)
            m_providers.push_back(provider);
        ASSERT_EQ(m_providers.size(), 4u);
    }
    void TearDown() override
    {
        if (m_manager)
            m_manager->SetOpenHandler(nullptr);
    }

    std::vector<IExplorer*> Explorers()
    {
        std::vector<IExplorer*> explorers;
        IEnumExplorers* list = nullptr;
        if (static_cast<IExplorerProvider*>(m_providers[1])->EnumExplorers(&list) == 0 || list == nullptr)
            return explorers;
        IEnumExplorers* again = nullptr;
        static_cast<IExplorerProvider*>(m_providers[1])->EnumExplorers(&again);
        EXPECT_EQ(again, list);
        list->Reset();
        IExplorer* explorer = nullptr;
        while (list->Next(&explorer) != 0)
            explorers.push_back(explorer);
        return explorers;
    }
    CServiceClipboard* Clipboard() { return static_cast<CServiceClipboard*>(m_service); }
    int RunFolderExplorer(const wchar_t* uri, CImageSourceSelection* selection)
    {
        auto* explorer = static_cast<IContextMenuExplorer*>(Explorers().at(1));
        IContextMenuExplorerService* session = nullptr;
        EXPECT_EQ(explorer->CreateService(&session), 1);
        CKnownPtr<IContextMenuExplorerService> run(session);
        return run->Run(nullptr, uri, 0, selection);
    }

    test::CTempFolder m_folder;
    COpenRecorder m_opener;
    std::unique_ptr<CServiceMgr> m_manager;
    IService* m_service = nullptr;
    std::vector<IProvider*> m_providers;
};

TEST_F(ClipboardService, OffersSourceExplorerMonitorAndStorageProvidersInThatOrder)
{
    const GUID* kinds[] = {&IID_ISourceProvider, &IID_IExplorerProvider, &IID_IMonitorProvider,
                           &IID_IStorageProvider};
    for (size_t i = 0; i < m_providers.size(); ++i) {
        SCOPED_TRACE(i);
        GUID kind{};
        ASSERT_EQ(m_providers[i]->GetKind(&kind), 1);
        EXPECT_TRUE(SameGuid(kind, *kinds[i]));
        EXPECT_EQ(m_providers[i]->GetService(), m_service);
        EXPECT_NE(std::wstring(m_providers[i]->GetName()), L"");
    }
    EXPECT_EQ(std::wstring(m_service->GetName()), L"Clipboard Service");
    EXPECT_EQ(std::wstring(m_providers[0]->GetName()), L"Clipboard Source Provider");

    ITempFileService* temp = nullptr;
    ASSERT_EQ(m_service->QueryInterface(IID_ITempFileService, reinterpret_cast<void**>(&temp)), 1);
    EXPECT_EQ(temp->HasTempFiles(), 1);
    ISettingService* settings = nullptr;
    ASSERT_EQ(m_service->QueryInterface(IID_ISettingService, reinterpret_cast<void**>(&settings)), 1);
    EXPECT_EQ(settings->HasSettings(), 1);
    EXPECT_EQ(Clipboard()->GetOutputSetting().GetProfile().keepsTransparentBitmap, true);
}

TEST_F(ClipboardService, TheSourceProviderAnswersForClipboardLocationsWithInteractiveWatches)
{
    auto* source = static_cast<ISourceProvider*>(m_providers[0]);
    EXPECT_EQ(source->CanSearch(L"clipboard:///"), 1);
    EXPECT_EQ(source->CanSearch(L"Clipboard://other/"), 1);
    EXPECT_EQ(source->CanSearch(L"window:///"), 0);
    EXPECT_EQ(source->IsInteractive(), 1);
    EXPECT_EQ(source->IsContainer(L"clipboard:///", nullptr), 0);
    EXPECT_EQ(m_manager->FindSourceProvider(L"clipboard:///"), source);
    ISourceService* worker = nullptr;
    ASSERT_EQ(source->CreateService(&worker), 1);
    CKnownPtr<ISourceService> owned(worker);
    EXPECT_EQ(worker->GetProvider(), source);
    EXPECT_EQ(source->CreateService(nullptr), 0);
}

TEST_F(ClipboardService, TheOpenExplorerOpensTheClipboard)
{
    const std::vector<IExplorer*> explorers = Explorers();
    ASSERT_EQ(explorers.size(), 2u);
    auto* open = static_cast<IOpenExplorer*>(explorers[0]);
    EXPECT_EQ(std::wstring(open->GetKey()), L"ClipboardOpenExplorer");
    EXPECT_EQ(std::wstring(open->GetName()), L"Clipboard");
    EXPECT_EQ(open->GetOrder(), 100);
    GUID kind{};
    ASSERT_EQ(open->GetKind(&kind), 1);
    EXPECT_TRUE(SameGuid(kind, IID_IOpenExplorer));
    EXPECT_EQ(open->GetProvider(), m_providers[1]);

    IOpenExplorerService* session = nullptr;
    ASSERT_EQ(open->CreateService(&session), 1);
    CKnownPtr<IOpenExplorerService> run(session);
    CKnownPtr<IString> address(new CStringImpl);
    COpenExplorerParam param;
    param.address = address.Get();
    EXPECT_EQ(run->Run(&param), 1);
    EXPECT_EQ(std::wstring(address->GetString()), L"clipboard:///");
    EXPECT_EQ(run->Run(nullptr), 0);
}

TEST_F(ClipboardService, TheFolderExplorerAppliesToClipboardLocationsAndOpensTheCapturesFolder)
{
    const std::vector<IExplorer*> explorers = Explorers();
    ASSERT_EQ(explorers.size(), 2u);
    auto* folder = static_cast<IContextMenuExplorer*>(explorers[1]);
    EXPECT_EQ(std::wstring(folder->GetKey()), L"MyCapturesExplorer");
    EXPECT_EQ(std::wstring(folder->GetName()), L"Clipboard Folder");
    EXPECT_EQ(folder->UsesSelection(), 1);
    EXPECT_EQ(folder->IsApplicable(L"CLIPBOARD://image/", 0, nullptr), 1);
    EXPECT_EQ(folder->IsApplicable(L"window:///", 0, nullptr), 0);
    EXPECT_EQ(folder->IsApplicable(nullptr, 0, nullptr), 0);

    // Without a selection: the configured output folder.
    Clipboard()->GetOutputSetting().SetFileLocation(0);
    Clipboard()->GetOutputSetting().SetOutputPath(m_folder / L"Mine");
    EXPECT_EQ(RunFolderExplorer(L"clipboard:///", nullptr), 1);

    // A selected temporary capture: the folder of its file; one whose file
    // is gone falls back to the configured folder.
    test::CTempFolder cache;
    const CString file = cache / L"cli12.tmp";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(file, test::CTempFolder::Bytes("png")));
    CKnownPtr<CImageSourceCachedFile> cached(
        new CImageSourceCachedFile(static_cast<ISourceProvider*>(m_providers[0]), 1));
    cached->SetUri(L"clipboard:///image/Shots/Clip1.png");
    cached->SetCachedPath(file);
    CImageSourceSelection selection;
    selection.Add(cached.Get());
    EXPECT_EQ(RunFolderExplorer(L"clipboard:///", &selection), 1);
    cached->SetCachedPath(cache / L"gone.tmp");
    EXPECT_EQ(RunFolderExplorer(L"clipboard:///", &selection), 1);

    ASSERT_EQ(m_opener.opened.size(), 3u);
    EXPECT_EQ(WithoutTrailingSlash(m_opener.opened[0]), WithoutTrailingSlash((m_folder / L"Mine").GetText()));
    EXPECT_EQ(WithoutTrailingSlash(m_opener.opened[1]), WithoutTrailingSlash(cache.Path().GetText()));
    EXPECT_EQ(m_opener.opened[2], m_opener.opened[0]);

    // Not a clipboard location, or the main window refusing, opens nothing.
    EXPECT_EQ(RunFolderExplorer(L"window:///", nullptr), 0);
    m_opener.answer = -1;
    EXPECT_EQ(RunFolderExplorer(L"clipboard:///", nullptr), 0);
    EXPECT_EQ(m_opener.opened.size(), 4u);
}

} // namespace clipboard_service
