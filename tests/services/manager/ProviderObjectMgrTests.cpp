#include "base/core/Platform.h"

#include "services/bases/PlaceholderService.h"
#include "services/manager/ServiceMgr.h"
#include "services/manager/FakeServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using test::CFakeExplorer;
using test::CFakeService;

// A manager of an image package (no plug-ins) to which each test adds
// services with object providers.
class ProviderObjects : public ::testing::Test
{
protected:
    ProviderObjects() : m_manager(Options()) { m_manager.Start(); }

    CServiceMgrOptions Options()
    {
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.programPath = m_folder / L"Pixavon.exe";
        // Only the providers the tests register: Basic's processors would
        // take the first command identifiers.
        options.basicFactory = [] { return static_cast<IService*>(new CPlaceholderService(L"Basic")); };
        return options;
    }

    // A service with one explorer provider; fill adds its explorers.
    CFakeService* AddExplorers(const wchar_t* key,
                               const std::function<void(test::CFakeExplorerProvider*)>& fill)
    {
        CFakeService* service = new CFakeService(key);
        fill(service->Add(new test::CFakeExplorerProvider(service)));
        EXPECT_EQ(m_manager.RegisterLocalService(service), 0);
        return service;
    }

    std::vector<IExplorer*> List(int index)
    {
        std::vector<IExplorer*> explorers;
        const CProviderPtrArray* list = Objects()->GetExplorerList(index);
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i)
            explorers.push_back(list->GetExplorerAt(i));
        return explorers;
    }

    CProviderObjectMgr* Objects() { return m_manager.GetProviderObjectMgr(); }

    test::CTempFolder m_folder;
    CServiceMgr m_manager;
};

TEST_F(ProviderObjects, SplitsExplorersByKindAndAnExplorerMayEnterSeveralLists)
{
    CFakeExplorer* creates = nullptr;
    CFakeExplorer* opens = nullptr;
    CFakeExplorer* several = nullptr;
    CFakeExplorer* menu = nullptr;
    AddExplorers(L"One", [&](test::CFakeExplorerProvider* p) {
        creates = p->Add(new CFakeExplorer(p, L"new", test::kFakeOpen, 0, 1));
        opens = p->Add(new CFakeExplorer(p, L"open", test::kFakeOpen, 0, 0));
        several = p->Add(new CFakeExplorer(
            p, L"several", test::kFakeStorageFolder | test::kFakeStorageFile | test::kFakeOnSite, 0));
        menu = p->Add(new CFakeExplorer(p, L"menu", test::kFakeContextMenu, 0));
    });
    EXPECT_EQ(Objects()->Refresh(), 1);

    EXPECT_EQ(Objects()->GetExplorers().GetCount(), 4);
    EXPECT_EQ(List(kExplorerListNew), std::vector<IExplorer*>({creates->AsExplorer()}));
    EXPECT_EQ(List(kExplorerListOpen), std::vector<IExplorer*>({opens->AsExplorer()}));
    EXPECT_EQ(List(kExplorerListStorageFolder), std::vector<IExplorer*>({several->AsExplorer()}));
    EXPECT_EQ(List(kExplorerListStorageFile), std::vector<IExplorer*>({several->AsExplorer()}));
    EXPECT_EQ(List(kExplorerListOnSite), std::vector<IExplorer*>({several->AsExplorer()}));
    EXPECT_EQ(List(kExplorerListContextMenu), std::vector<IExplorer*>({menu->AsExplorer()}));
    EXPECT_EQ(Objects()->GetOnSiteExplorers(), Objects()->GetExplorerList(kExplorerListOnSite));
    EXPECT_EQ(Objects()->GetExplorers(kExplorerListOpen), Objects()->GetExplorerList(kExplorerListOpen));
    EXPECT_EQ(Objects()->GetExplorerList(-1), nullptr);
    EXPECT_EQ(Objects()->GetExplorerList(kExplorerListCount), nullptr);
}

TEST_F(ProviderObjects, SortsEveryExplorerListByUnsignedOrderButTheStorageFileList)
{
    // Collection order: 5 (One), -1 (One), 1 (Two), 5 (Two).
    std::vector<CFakeExplorer*> e;
    const unsigned kinds = test::kFakeStorageFolder | test::kFakeStorageFile | test::kFakeOnSite |
                           test::kFakeContextMenu | test::kFakeOpen;
    AddExplorers(L"One", [&](test::CFakeExplorerProvider* p) {
        e.push_back(p->Add(new CFakeExplorer(p, L"a", kinds, 5)));
        e.push_back(p->Add(new CFakeExplorer(p, L"b", kinds, -1)));
    });
    AddExplorers(L"Two", [&](test::CFakeExplorerProvider* p) {
        e.push_back(p->Add(new CFakeExplorer(p, L"c", kinds, 1)));
        e.push_back(p->Add(new CFakeExplorer(p, L"d", kinds, 5)));
    });
    Objects()->Refresh();

    // Ascending, -1 last as the largest unsigned value, equal orders in
    // collection order.
    const std::vector<IExplorer*> sorted = {e[2]->AsExplorer(), e[0]->AsExplorer(), e[3]->AsExplorer(),
                                            e[1]->AsExplorer()};
    const std::vector<IExplorer*> collected = {e[0]->AsExplorer(), e[1]->AsExplorer(), e[2]->AsExplorer(),
                                               e[3]->AsExplorer()};
    for (int list :
         {kExplorerListOpen, kExplorerListStorageFolder, kExplorerListOnSite, kExplorerListContextMenu})
        EXPECT_EQ(List(list), sorted) << "list " << list;
    EXPECT_EQ(List(kExplorerListStorageFile), collected);
}

TEST_F(ProviderObjects, KeepsExplorersOfADisabledServiceButReportsThemDisabled)
{
    CFakeExplorer* off = nullptr;
    CFakeExplorer* on = nullptr;
    CFakeService* disabled = AddExplorers(L"Off", [&](test::CFakeExplorerProvider* p) {
        off = p->Add(new CFakeExplorer(p, L"x", test::kFakeOnSite, 0));
    });
    disabled->enabled = 0;
    AddExplorers(L"On", [&](test::CFakeExplorerProvider* p) {
        on = p->Add(new CFakeExplorer(p, L"y", test::kFakeOnSite, 1));
    });
    Objects()->Refresh();

    EXPECT_EQ(List(kExplorerListOnSite), std::vector<IExplorer*>({off->AsExplorer(), on->AsExplorer()}));
    EXPECT_EQ(Objects()->IsExplorerEnabled(kExplorerListOnSite, 0), 0);
    EXPECT_EQ(Objects()->IsExplorerEnabled(kExplorerListOnSite, 1), 1);
    EXPECT_EQ(Objects()->IsExplorerEnabled(kExplorerListOnSite, 2), 0);
    EXPECT_EQ(Objects()->IsExplorerEnabled(kExplorerListOnSite, -1), 0);
    EXPECT_EQ(Objects()->IsExplorerEnabled(kExplorerListCount, 0), 0);
    EXPECT_EQ(Objects()->GetFirstEnabledOnSiteExplorer(), on->AsExplorer());

    // Only the collection for the manager's own use leaves them out.
    std::vector<IExplorer*> enabledOnly;
    m_manager.CollectExplorers(enabledOnly, false);
    EXPECT_EQ(enabledOnly, std::vector<IExplorer*>({on->AsExplorer()}));
}

TEST_F(ProviderObjects, FindsExplorersByServiceKeyAndExplorerKeyTogether)
{
    CFakeExplorer* first = nullptr;
    CFakeExplorer* second = nullptr;
    AddExplorers(L"Basic2", [&](test::CFakeExplorerProvider* p) {
        first = p->Add(new CFakeExplorer(p, L"Folders", test::kFakeOnSite, 0));
    });
    AddExplorers(L"Other", [&](test::CFakeExplorerProvider* p) {
        second = p->Add(new CFakeExplorer(p, L"Folders", test::kFakeOnSite, 0));
    });
    Objects()->Refresh();
    EXPECT_EQ(Objects()->FindExplorer(L"Basic2", L"Folders"), first->AsExplorer());
    EXPECT_EQ(Objects()->FindExplorer(L"OTHER", L"folders"), second->AsExplorer());
    EXPECT_EQ(Objects()->FindExplorer(L"Other", L"Tree"), nullptr);
    EXPECT_EQ(Objects()->FindExplorer(L"Third", L"Folders"), nullptr);
}

TEST_F(ProviderObjects, RefreshingAgainGivesTheSameLists)
{
    AddExplorers(L"One", [&](test::CFakeExplorerProvider* p) {
        p->Add(new CFakeExplorer(p, L"a", test::kFakeOnSite, 0));
        p->Add(new CFakeExplorer(p, L"b", test::kFakeOpen, 0));
    });
    Objects()->Refresh();
    const std::vector<IExplorer*> onSite = List(kExplorerListOnSite);
    Objects()->Refresh();
    EXPECT_EQ(Objects()->GetExplorers().GetCount(), 2);
    EXPECT_EQ(List(kExplorerListOnSite), onSite);
}

TEST_F(ProviderObjects, SplitsViewersByKindWithoutSorting)
{
    std::vector<test::CFakeViewer*> v;
    CFakeService* service = new CFakeService(L"Viewers");
    auto* provider = service->Add(new test::CFakeViewerProvider(service));
    v.push_back(provider->Add(
        new test::CFakeViewer(provider, L"b", test::kFakeOffSiteViewer | test::kFakeOnSiteViewer)));
    v.push_back(provider->Add(
        new test::CFakeViewer(provider, L"a", test::kFakeViewHandler | test::kFakeOffSiteViewer)));
    v.push_back(provider->Add(new test::CFakeViewer(provider, L"c", test::kFakeOnSiteViewer)));
    ASSERT_EQ(m_manager.RegisterLocalService(service), 0);
    Objects()->Refresh();

    ASSERT_EQ(Objects()->GetViewers().size(), 3u);
    const CProviderPtrArray* offSite = Objects()->GetViewerList(kViewerListOffSite);
    ASSERT_EQ(offSite->GetCount(), 2);
    // Each list holds its kind's part of the viewer.
    EXPECT_EQ(offSite->GetAt(0), static_cast<IOffSiteViewer*>(v[0]));
    EXPECT_EQ(offSite->GetAt(1), static_cast<IOffSiteViewer*>(v[1]));
    const CProviderPtrArray* handlers = Objects()->GetViewerList(kViewerListViewHandler);
    ASSERT_EQ(handlers->GetCount(), 1);
    EXPECT_EQ(handlers->GetAt(0), static_cast<IViewHandler*>(v[1]));
    const CProviderPtrArray* onSite = Objects()->GetViewerList(kViewerListOnSite);
    ASSERT_EQ(onSite->GetCount(), 2);
    EXPECT_EQ(onSite->GetAt(0), static_cast<IOnSiteViewer*>(v[0]));
    EXPECT_EQ(onSite->GetAt(1), static_cast<IOnSiteViewer*>(v[2]));
    EXPECT_EQ(Objects()->GetViewerList(kViewerListCount), nullptr);
    EXPECT_EQ(Objects()->GetViewerList(-1), nullptr);

    EXPECT_EQ(Objects()->IsViewerEnabled(static_cast<IOffSiteViewer*>(v[0])), 1);
    service->enabled = 0;
    EXPECT_EQ(Objects()->IsViewerEnabled(static_cast<IOffSiteViewer*>(v[0])), 0);
    EXPECT_EQ(Objects()->IsViewerEnabled(nullptr), 0);
}

struct CommandCase
{
    const char* what;
    int command;
    int index;
};

TEST_F(ProviderObjects, TurnsCommandIdentifiersBackIntoEditorsAndProcessors)
{
    CFakeService* service = new CFakeService(L"Commands");
    auto* processors = service->Add(new test::CFakeProcessorProvider(service));
    processors->Add(new test::CFakeProcessor(0, 0)); // no command
    processors->Add(new test::CFakeProcessor(1, 0));
    processors->Add(new test::CFakeProcessor(2, 49));
    auto* editors = service->Add(new test::CFakeEditorProvider(service));
    editors->Add(new test::CFakeEditor(editors, 1, 3));
    editors->Add(new test::CFakeEditor(editors, 0, 4)); // no command
    ASSERT_EQ(m_manager.RegisterLocalService(service), 0);
    Objects()->Refresh();

    const CommandCase processorCases[] = {
        {"first processor command", 47201, 1},
        {"last processor command", 47250, 2},
        {"a processor without a command style", 47201 + 0, 1},
        {"an index nobody has", 47202, -1},
        {"an editor's command", 47254, -1},
    };
    for (const CommandCase& c : processorCases)
        EXPECT_EQ(Objects()->FindProcessorByCommand(c.command), c.index) << c.what;
    const CommandCase editorCases[] = {
        {"editor command 3", 47254, 0},
        {"an editor without a command style", 47255, -1},
        {"a processor's command", 47201, -1},
    };
    for (const CommandCase& c : editorCases)
        EXPECT_EQ(Objects()->FindEditorByCommand(c.command), c.index) << c.what;

    EXPECT_EQ(Objects()->IsProcessorEnabled(0), 1);
    EXPECT_EQ(Objects()->IsProcessorEnabled(3), 0);
    EXPECT_EQ(Objects()->IsProcessorEnabled(-1), 0);
    EXPECT_EQ(Objects()->IsEditorEnabled(1), 1);
    EXPECT_EQ(Objects()->IsEditorEnabled(2), 0);
    editors->SetEnabled(0);
    EXPECT_EQ(Objects()->IsEditorEnabled(1), 0);
    EXPECT_EQ(Objects()->IsProcessorEnabled(0), 1);
    service->enabled = 0;
    EXPECT_EQ(Objects()->IsProcessorEnabled(0), 0);
}

} // namespace
