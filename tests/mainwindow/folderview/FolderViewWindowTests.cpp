// The folder view over the real folder tree and fake on-site explorers:
// tabs per enabled explorer with their pictures, the stored choice, panels
// made once and reused, locations shown without being reopened, commands
// routed to the panel or the image window, the hidden-tab menu, and the
// site's answers.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "mainwindow/folderview/ExplorerBar.h"
#include "mainwindow/folderview/ExplorerTab.h"
#include "mainwindow/folderview/FolderView.h"
#include "mainwindow/folderview/FolderViewFakes.h"
#include "controls/visual/VisualManager.h"
#include "base/text/StringImpl.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/tree/OnSiteExplorerBasic.h"
#include "services/basic/tree/OnSiteExplorerServiceBasic.h"
#include "services/manager/FakeServices.h"
#include "support/PumpMessages.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"
#include "window/core/Frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::CFakeOnSite;

constexpr UINT kFolderIcon = 203;
constexpr UINT kFileIcon = 219;

class FolderView : public testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        m_service.Attach(new test::CFakeService(L"Fakes"));
        m_host.settings = &m_store.Settings();
        m_main.m_handler = [this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
            if (message != WM_COMMAND)
                return false;
            m_mainCommands.push_back(LOWORD(wParam));
            result = 0;
            return true;
        };
        ASSERT_TRUE(m_main.CreateHidden());
        m_host.mainWindow = m_main;
        ASSERT_TRUE(m_parent.Create(L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 420, 520, nullptr,
                                    nullptr, nullptr));
        ShowWindow(m_parent, SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        if (m_view && m_view->GetHandle() != nullptr)
            m_view->DestroyWindow();
        m_view.reset();
        m_host.explorers.RemoveAll();
        m_explorers.clear();
        m_parent.DestroyWindow();
        m_service.Reset();
        OleUninitialize();
    }

    // Each explorer has a provider of its own, so each can be disabled alone.
    test::CFakeExplorerProvider* NewProvider()
    {
        return m_service->Add(new test::CFakeExplorerProvider(m_service.Get()));
    }
    CFakeOnSite* AddFake(const wchar_t* key, const wchar_t* title, const wchar_t* prefix = L"",
                         UINT icon = kFileIcon, bool enabled = true)
    {
        test::CFakeExplorerProvider* provider = NewProvider();
        provider->enabled = enabled ? 1 : 0;
        CFakeOnSite* explorer = new CFakeOnSite(provider, key, title, prefix, icon);
        m_explorers.emplace_back(static_cast<IOnSiteExplorer*>(explorer));
        m_host.explorers.Add(static_cast<IExplorer*>(explorer));
        return explorer;
    }
    IExplorer* AddTree()
    {
        COnSiteExplorerBasic* tree = new COnSiteExplorerBasic(NewProvider());
        m_explorers.emplace_back(static_cast<IOnSiteExplorer*>(tree));
        m_host.explorers.Add(static_cast<IExplorer*>(tree));
        return tree;
    }
    static void Enable(IExplorer* explorer, bool enabled)
    {
        static_cast<test::CFakeExplorerProvider*>(explorer->GetProvider())->enabled = enabled ? 1 : 0;
    }
    CFolderView& MakeView(int width = 300, int height = 400)
    {
        m_view = std::make_unique<CFolderView>(&m_host, &m_visual);
        EXPECT_TRUE(m_view->Create(m_parent));
        MoveWindow(*m_view, 0, 0, width, height, TRUE);
        return *m_view;
    }
    CExplorerTab& Tabs() { return m_view->GetExplorerBar().GetTabStrip(); }
    std::vector<int> TabPositions()
    {
        std::vector<int> positions;
        for (int tab = 0; tab < Tabs().GetTabCount(); ++tab)
            positions.push_back(Tabs().GetTabData(tab));
        return positions;
    }
    std::wstring Stored()
    {
        CString text;
        m_store.Settings().ReadString(nullptr, kOnSiteExplorerSetting, text);
        return std::wstring(text.GetText());
    }
    static IExplorer* AsExplorer(CFakeOnSite* fake) { return static_cast<IExplorer*>(fake); }

    test::CSettingsStore m_store{L"FolderView"};
    CVisualManager m_visual{&m_store.Settings(), GetModuleHandleW(nullptr)};
    CKnownPtr<test::CFakeService> m_service;
    std::vector<CKnownPtr<IOnSiteExplorer>> m_explorers;
    test::CFakeFolderHost m_host;
    CTestWindow m_main;
    std::vector<UINT> m_mainCommands;
    CTestWindow m_parent;
    std::unique_ptr<CFolderView> m_view;
};

TEST_F(FolderView, ShowsOneTabPerEnabledExplorerInListOrderWithItsOwnPicture)
{
    IExplorer* tree = AddTree();
    CFakeOnSite* archive = AddFake(L"Archive", L"Archives", L"", kFolderIcon);
    AddFake(L"Off", L"Disabled", L"", kFileIcon, false);
    CFakeOnSite* bare = AddFake(L"Bare", L"No picture", L"", 0);
    CFakeOnSite* last = AddFake(L"Last", L"Last one", L"", kFileIcon);
    CFolderView& view = MakeView();

    // Tabs hold the list positions of the enabled explorers only.
    EXPECT_EQ(TabPositions(), (std::vector<int>{0, 1, 3, 4}));
    ASSERT_EQ(Tabs().GetTabCount(), 4);
    EXPECT_STREQ(Tabs().GetTab(1)->text, L"Archives");
    EXPECT_STREQ(Tabs().GetTab(3)->text, L"Last one");
    // The tree is first and enabled: it is shown, and the choice stored with
    // its service.
    EXPECT_EQ(view.GetCurrentExplorer(), tree);
    EXPECT_EQ(Stored(), L"Fakes\\FileSystemOnSiteExplorer");

    // An explorer without a picture has none, and takes no other's: the
    // explorer after it shows its own.
    const CToolBarImageMgr& images = view.GetExplorerBar().GetImages();
    const int archiveImage =
        images.GetImageIndex(CToolBarImageMgr::Normal, reinterpret_cast<UINT_PTR>(archive));
    const int lastImage = images.GetImageIndex(CToolBarImageMgr::Normal, reinterpret_cast<UINT_PTR>(last));
    EXPECT_GE(archiveImage, 0);
    EXPECT_GE(lastImage, 0);
    EXPECT_NE(archiveImage, lastImage);
    EXPECT_EQ(images.GetImageIndex(CToolBarImageMgr::Normal, reinterpret_cast<UINT_PTR>(bare)), -1);
    EXPECT_EQ(Tabs().GetTab(1)->image, archiveImage);
    EXPECT_EQ(Tabs().GetTab(2)->image, -1);
    EXPECT_EQ(Tabs().GetTab(3)->image, lastImage);

    // The language changes the titles in place.
    bare->SetTitle(L"Renamed");
    view.OnLanguageChanged();
    EXPECT_STREQ(Tabs().GetTab(2)->text, L"Renamed");
}

TEST_F(FolderView, TheStoredChoiceWinsOnlyWhenListedAndEnabled)
{
    IExplorer* tree = AddTree();
    CFakeOnSite* archive = AddFake(L"Archive", L"Archives");
    AddFake(L"Off", L"Disabled", L"", kFileIcon, false);
    struct Case
    {
        const wchar_t* name;
        const wchar_t* stored; // null: a number under the name
        IExplorer* expected;
    };
    const Case cases[] = {
        {L"service and key", L"Fakes\\Archive", AsExplorer(archive)},
        {L"service in other case", L"FAKES\\Archive", AsExplorer(archive)},
        {L"key alone", L"Archive", AsExplorer(archive)},
        {L"key in other case", L"archive", tree},
        {L"another service", L"Other\\Archive", tree},
        {L"disabled", L"Fakes\\Off", tree},
        {L"missing", L"Fakes\\Gone", tree},
        {L"empty", L"", tree},
        {L"only a separator", L"\\", tree},
        {L"a number", nullptr, tree},
    };
    for (const Case& item : cases) {
        if (item.stored != nullptr)
            m_store.Settings().WriteString(nullptr, kOnSiteExplorerSetting, item.stored);
        else
            ASSERT_TRUE(m_store.SetInt(kOnSiteExplorerSetting, 45003));
        SCOPED_TRACE(std::string(item.name, item.name + wcslen(item.name)));
        CFolderView view(&m_host, &m_visual);
        EXPECT_EQ(view.GetDefaultExplorer(), item.expected);
    }

    // Nothing enabled: no explorer, and an empty list the same.
    Enable(tree, false);
    Enable(AsExplorer(archive), false);
    CFolderView view(&m_host, &m_visual);
    EXPECT_EQ(view.GetDefaultExplorer(), nullptr);
    m_host.explorers.RemoveAll();
    EXPECT_EQ(view.GetDefaultExplorer(), nullptr);
}

TEST_F(FolderView, ARestartShowsTheExplorerChosenBefore)
{
    AddTree();
    CFakeOnSite* archive = AddFake(L"Archive", L"Archives");
    MakeView();
    Tabs().SelectTab(1);
    EXPECT_EQ(m_view->GetCurrentExplorer(), AsExplorer(archive));
    EXPECT_EQ(Stored(), L"Fakes\\Archive");
    m_view->DestroyWindow();

    CFolderView& again = MakeView();
    EXPECT_EQ(again.GetCurrentExplorer(), AsExplorer(archive));
    EXPECT_EQ(Tabs().GetCurrentTab(), 1);
    EXPECT_EQ(archive->log.created, 2);
}

TEST_F(FolderView, SwitchingBackReusesThePanelAndGivesItTheFocus)
{
    CFakeOnSite* first = AddFake(L"First", L"First");
    CFakeOnSite* second = AddFake(L"Second", L"Second");
    m_host.edgeless = true;
    CFolderView& view = MakeView();
    ASSERT_EQ(first->log.created, 1);
    HWND firstWindow = view.GetCurrentPanel()->GetWindow();

    // Through the tab strip, as a click would.
    Tabs().SelectTab(1);
    EXPECT_EQ(view.GetCurrentExplorer(), AsExplorer(second));
    EXPECT_EQ(second->log.created, 1);
    EXPECT_FALSE(IsWindowVisible(firstWindow));
    Tabs().SelectTab(0);
    EXPECT_EQ(view.GetCurrentExplorer(), AsExplorer(first));
    EXPECT_EQ(Tabs().GetCurrentTab(), 0);
    EXPECT_EQ(first->log.created, 1);
    EXPECT_EQ(view.GetPanelCount(), 2);
    EXPECT_EQ(view.GetCurrentPanel()->GetWindow(), firstWindow);
    EXPECT_TRUE(IsWindowVisible(firstWindow));
    EXPECT_GE(first->log.focused, 1);

    // Directly; the same explorer again changes nothing.
    const int focused = first->log.focused;
    EXPECT_EQ(view.SelectExplorer(AsExplorer(first)), 1);
    EXPECT_EQ(first->log.focused, focused);
    EXPECT_EQ(view.SelectExplorer(AsExplorer(second)), 1);
    EXPECT_EQ(Tabs().GetCurrentTab(), 1);
    EXPECT_EQ(second->log.created, 1);

    // Every panel got the colour and option 0 from the host.
    EXPECT_EQ(second->log.color, m_visual.GetWindowColor());
    EXPECT_EQ(second->log.options[kOnSiteOptionClientEdge], 1);
    // The panel lies below the bar over the rest of the view.
    RECT panel{};
    GetWindowRect(view.GetCurrentPanel()->GetWindow(), &panel);
    MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&panel), 2);
    EXPECT_EQ(panel.top, view.GetExplorerBar().GetBarHeight());
    EXPECT_EQ(panel.bottom, 400);
    EXPECT_EQ(panel.right, 300);

    // The window goes: every panel is destroyed and released.
    view.DestroyWindow();
    EXPECT_EQ(first->log.destroyed, 1);
    EXPECT_EQ(second->log.destroyed, 1);
    EXPECT_EQ(first->log.alive, 0);
    EXPECT_EQ(second->log.alive, 0);
}

TEST_F(FolderView, APanelThatCannotBeMadeIsReleasedAndTheViewStaysWithoutOne)
{
    struct Case
    {
        const char* name;
        bool failSession;
        bool failWindow;
    };
    const Case cases[] = {{"no session", true, false}, {"no window", false, true}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        m_host.explorers.RemoveAll();
        CFakeOnSite* broken = AddFake(L"Broken", L"Broken");
        broken->log.failSession = item.failSession;
        broken->log.failWindow = item.failWindow;
        CFakeOnSite* fine = AddFake(L"Fine", L"Fine");
        CFolderView& view = MakeView();
        EXPECT_EQ(view.GetCurrentPanel(), nullptr);
        EXPECT_EQ(broken->log.alive, 0);
        EXPECT_EQ(view.GetPanelCount(), 0);
        test::CFolderViewRecordingCmdUI update;
        update.m_id = kFolderCommandCopy;
        view.OnUpdateCmdUI(&update);
        EXPECT_EQ(update.enabled, 0);
        EXPECT_EQ(view.SelectExplorer(AsExplorer(fine)), 1);
        EXPECT_EQ(view.SelectExplorer(AsExplorer(broken)), 0);
        EXPECT_EQ(view.GetCurrentPanel(), nullptr);
        EXPECT_EQ(broken->log.alive, 0);
        // It paints the empty panel area without a panel.
        UpdateWindow(view);
        view.DestroyWindow();
        EXPECT_EQ(fine->log.alive, 0);
    }
}

TEST_F(FolderView, ShowingALocationSwitchesExplorersWithoutOpeningItAgain)
{
    IExplorer* tree = AddTree();
    CFakeOnSite* early = AddFake(L"Early", L"Early", L"pack://");
    CFakeOnSite* late = AddFake(L"Late", L"Late", L"pack://");
    CFakeOnSite* off = AddFake(L"Off", L"Off", L"zip://", kFileIcon, false);
    CFolderView& view = MakeView();
    ASSERT_EQ(view.GetCurrentExplorer(), tree);

    // The last accepting explorer wins and becomes current; its panel's
    // reaction is answered no, and nothing reaches the main window.
    EXPECT_EQ(view.SelectLocation(L"pack://a/b"), 1);
    EXPECT_EQ(view.GetCurrentExplorer(), AsExplorer(late));
    EXPECT_EQ(early->log.created, 0);
    EXPECT_EQ(late->log.selected, (std::vector<std::wstring>{L"pack://a/b"}));
    EXPECT_EQ(late->log.readyAnswers, (std::vector<int>{0}));
    EXPECT_EQ(late->log.openAnswers, (std::vector<int>{0}));
    EXPECT_TRUE(m_host.opened.empty());
    EXPECT_EQ(m_host.closes, 0);

    // Addresses no enabled explorer takes: nothing changes.
    EXPECT_EQ(view.SelectLocation(L"zip://x"), 0);
    EXPECT_EQ(view.SelectLocation(L""), 0);
    EXPECT_EQ(view.SelectLocation(nullptr), 0);
    EXPECT_EQ(view.GetCurrentExplorer(), AsExplorer(late));
    EXPECT_EQ(off->log.created, 0);

    // The user's own navigation in the panel does reach the main window.
    IExplorerSite* site = &view;
    EXPECT_EQ(site->IsSiteReady(), 1);
    EXPECT_EQ(m_host.closes, 1);
    EXPECT_EQ(site->OpenLocation(L"pack://c"), 1);
    EXPECT_EQ(m_host.opened, (std::vector<std::wstring>{L"pack://c"}));
    m_host.closeAnswer = false;
    m_host.openAnswer = -4;
    EXPECT_EQ(site->IsSiteReady(), 0);
    EXPECT_EQ(site->OpenLocation(L"pack://d"), 0);
    EXPECT_EQ(site->OpenLocation(L""), 0);
    EXPECT_EQ(site->OpenLocation(nullptr), 0);
    EXPECT_EQ(m_host.opened.size(), 2u);
}

TEST_F(FolderView, TheRealFolderTreeShowsAFolderWithoutReopeningIt)
{
    AddFake(L"Other", L"Other", L"other://");
    AddTree();
    test::CTempFolder folder;
    CFolderView& view = MakeView();
    ASSERT_EQ(view.GetCurrentExplorer(), m_host.explorers.GetExplorerAt(0));

    // The first request switches to the tree, which then walks down to the
    // folder; once it is there, the folder is its selection. The main window
    // hears of neither.
    view.SelectLocation(folder.Path());
    IExplorer* tree = m_host.explorers.GetExplorerAt(1);
    ASSERT_EQ(view.GetCurrentExplorer(), tree);
    auto* panel = static_cast<COnSiteExplorerServiceBasic*>(view.GetCurrentPanel());
    HWND treeWindow = panel->GetWindow();
    ASSERT_NE(treeWindow, nullptr);
    EXPECT_EQ(GetParent(treeWindow), view.GetHandle());
    EXPECT_EQ(GetDlgCtrlID(treeWindow), kFolderPanelId);
    CFolderTreeCtrl& treeCtrl = panel->GetTreeWindow().GetTree();
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return !treeCtrl.HasPendingEnumerations(); }, 200));
    EXPECT_EQ(view.SelectLocation(folder.Path()), 1);
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return !treeCtrl.HasPendingEnumerations(); }, 200));
    CKnownPtr<CStringImpl> selected(new CStringImpl());
    ASSERT_EQ(panel->GetSelectedUri(selected.Get()), 1);
    std::wstring folderPath(folder.Path().GetText());
    if (!folderPath.empty() && folderPath.back() == L'\\')
        folderPath.pop_back();
    CString expected;
    MakeFolderSourceUri(folderPath.c_str(), expected);
    EXPECT_STREQ(selected->GetString(), expected);
    EXPECT_TRUE(m_host.opened.empty());
    EXPECT_EQ(m_host.closes, 0);

    // Away and back: the same tree.
    Tabs().SelectTab(0);
    Tabs().SelectTab(1);
    EXPECT_EQ(view.GetCurrentPanel()->GetWindow(), treeWindow);
    EXPECT_EQ(view.GetPanelCount(), 2);
}

TEST_F(FolderView, CommandsGoToThePanelOrTheImageWindow)
{
    CFakeOnSite* fake = AddFake(L"Fake", L"Fake");
    CFolderView& view = MakeView();
    struct Case
    {
        UINT id;
        int test::CPanelLog::*question;
        const char* ran;
    };
    const Case cases[] = {
        {kFolderCommandCopy, &test::CPanelLog::canCopy, "copy"},
        {kFolderCommandCut, &test::CPanelLog::canCut, "cut"},
        {kFolderCommandPaste, &test::CPanelLog::canPaste, "paste"},
        {kFolderCommandDelete, &test::CPanelLog::canDelete, "delete"},
        {kFolderCommandRename, &test::CPanelLog::canRename, "rename"},
        {kFolderCommandRefresh, &test::CPanelLog::hasSelection, "open selection"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.ran);
        for (int answer : {0, 1}) {
            fake->log.*item.question = answer;
            fake->log.ran.clear();
            test::CFolderViewRecordingCmdUI update;
            update.m_id = item.id;
            view.OnUpdateCmdUI(&update);
            EXPECT_EQ(update.enabled, answer);
            SendMessageW(view, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
            EXPECT_EQ(fake->log.ran,
                      answer ? std::vector<std::string>{item.ran} : std::vector<std::string>{});
        }
    }
    // Refresh reads the node again and opens what is selected.
    EXPECT_EQ(m_host.opened, (std::vector<std::wstring>{L"fake:///selected"}));

    // The image commands belong to the image window, whatever the panel
    // says; anything else is disabled here.
    for (UINT id : {30168u, 30177u, 30184u, 30203u, 30245u, 30246u, 30387u, 30389u, 30505u}) {
        test::CFolderViewRecordingCmdUI update;
        update.m_id = id;
        view.OnUpdateCmdUI(&update);
        EXPECT_EQ(update.enabled, 1) << id;
        SendMessageW(view, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    EXPECT_EQ(m_host.routed,
              (std::vector<UINT>{30168, 30177, 30184, 30203, 30245, 30246, 30387, 30389, 30505}));
    test::CFolderViewRecordingCmdUI other;
    other.m_id = 30206;
    view.OnUpdateCmdUI(&other);
    EXPECT_EQ(other.enabled, 0);

    // Without a panel every pane command is disabled and does nothing.
    Enable(AsExplorer(fake), false);
    view.RefreshExplorers();
    ASSERT_EQ(view.GetCurrentPanel(), nullptr);
    fake->log.ran.clear();
    for (const Case& item : cases) {
        fake->log.*item.question = 1;
        test::CFolderViewRecordingCmdUI update;
        update.m_id = item.id;
        view.OnUpdateCmdUI(&update);
        EXPECT_EQ(update.enabled, 0);
        SendMessageW(view, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    }
    EXPECT_TRUE(fake->log.ran.empty());
}

TEST_F(FolderView, RefreshingFollowsTheEnabledStatesInListOrder)
{
    CFakeOnSite* a = AddFake(L"A", L"A");
    CFakeOnSite* b = AddFake(L"B", L"B", L"", kFileIcon, false);
    CFakeOnSite* c = AddFake(L"C", L"C", L"", kFileIcon, false);
    CFakeOnSite* d = AddFake(L"D", L"D");
    CFolderView& view = MakeView();
    view.SelectExplorer(AsExplorer(d));
    ASSERT_EQ(TabPositions(), (std::vector<int>{0, 3}));

    // Two enabled at once: both in list order, the current tab kept.
    Enable(AsExplorer(b), true);
    Enable(AsExplorer(c), true);
    EXPECT_EQ(view.RefreshExplorers(), 1);
    EXPECT_EQ(TabPositions(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Tabs().GetCurrentTab(), 3);
    EXPECT_EQ(view.GetCurrentExplorer(), AsExplorer(d));

    // The current explorer disabled: the stored choice is gone too, so the
    // first enabled one takes over and the tab goes.
    Enable(AsExplorer(d), false);
    view.RefreshExplorers();
    EXPECT_EQ(TabPositions(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view.GetCurrentExplorer(), AsExplorer(a));
    EXPECT_EQ(Tabs().GetCurrentTab(), 0);

    // A tab before the current one goes: the strip still marks the current
    // explorer's tab.
    view.SelectExplorer(AsExplorer(c));
    Enable(AsExplorer(a), false);
    view.RefreshExplorers();
    EXPECT_EQ(TabPositions(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Tabs().GetCurrentTab(), 1);
    EXPECT_EQ(view.GetCurrentExplorer(), AsExplorer(c));

    // Nothing enabled: no tab, no panel.
    Enable(AsExplorer(b), false);
    Enable(AsExplorer(c), false);
    view.RefreshExplorers();
    EXPECT_EQ(Tabs().GetTabCount(), 0);
    EXPECT_EQ(view.GetCurrentExplorer(), nullptr);
    EXPECT_EQ(view.GetCurrentPanel(), nullptr);
    // The empty panel area has the window colour, the bar's the face colour.
    SetWindowPos(m_parent, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CClientDC dc(view);
    EXPECT_EQ(GetPixel(dc.Get(), 150, 300), m_visual.GetWindowColor());
    EXPECT_EQ(GetPixel(dc.Get(), 150, view.GetExplorerBar().GetBarHeight() / 2), GetSysColor(COLOR_BTNFACE));
}

TEST_F(FolderView, PositionsOutsideTheListReachNoExplorer)
{
    CFakeOnSite* a = AddFake(L"A", L"A");
    CFakeOnSite* b = AddFake(L"B", L"B", L"", kFileIcon, false);
    CFolderView& view = MakeView();
    for (int position : {-1, 2, 1000, static_cast<int>(0x80000000)}) {
        EXPECT_EQ(view.GetExplorerAt(position), nullptr) << position;
        EXPECT_EQ(view.SelectExplorerAt(position), 0) << position;
    }
    // A disabled explorer is not chosen by position either.
    EXPECT_EQ(view.SelectExplorerAt(1), 0);
    EXPECT_EQ(b->log.created, 0);
    EXPECT_EQ(view.SelectExplorerAt(0), 1);
    EXPECT_EQ(view.GetCurrentExplorer(), AsExplorer(a));

    // The list shrank under the bar (the services were gathered again): the
    // stale tab leads nowhere.
    AddFake(L"C", L"C");
    view.RefreshExplorers();
    ASSERT_EQ(Tabs().GetTabCount(), 2);
    m_host.explorers.RemoveAll();
    m_host.explorers.Add(AsExplorer(a));
    Tabs().SelectTab(1);
    EXPECT_EQ(view.GetCurrentExplorer(), AsExplorer(a));

    // Menu positions beyond the list fill nothing.
    CMenuOwner menu(CreatePopupMenu());
    EXPECT_EQ(Tabs().FillExplorerMenu(menu.Get(), false, 5), 0);
    EXPECT_EQ(Tabs().FillExplorerMenu(menu.Get(), true, -1), 0);
    EXPECT_EQ(GetMenuItemCount(menu.Get()), 0);
}

// Ends the menu loop as soon as it runs.
void CALLBACK EndTheMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    EndMenu();
}

TEST_F(FolderView, AnArrowWithTwoOrMoreHiddenTabsOpensAMenuOfTheirExplorers)
{
    // Seven enabled explorers, a disabled one among them so that list
    // positions and tab indexes differ, in a strip too narrow for them.
    const wchar_t* titles[] = {L"Alpha explorer",   L"Beta explorer", L"Gamma explorer", L"Delta explorer",
                               L"Epsilon explorer", L"Zeta explorer", L"Eta explorer"};
    AddFake(L"K0", titles[0]);
    AddFake(L"Hidden", L"Disabled one", L"", kFileIcon, false);
    for (int i = 1; i < 7; ++i)
        AddFake((std::wstring(L"K") + std::to_wstring(i)).c_str(), titles[i]);
    MakeView(260, 300);
    CExplorerTab& tabs = Tabs();
    ASSERT_EQ(tabs.GetTabCount(), 7);
    ASSERT_EQ(tabs.GetCurrentTab(), 0);
    const int hidden = tabs.GetTabCount() - tabs.GetLastVisible() - 1;
    ASSERT_GE(hidden, 2) << "the strip shows " << tabs.GetLastVisible() + 1 << " tabs";

    // The menu lists exactly the hidden tabs' explorers, by list position.
    std::vector<UINT> expected;
    for (int tab = tabs.GetLastVisible() + 1; tab < tabs.GetTabCount(); ++tab)
        expected.push_back(kExplorerCommandFirst + static_cast<UINT>(tabs.GetTabData(tab)));
    SetTimer(nullptr, 0, 50, EndTheMenu);
    tabs.ScrollRight();
    EXPECT_EQ(m_host.frameUpdates, expected);
    EXPECT_EQ(tabs.GetCurrentTab(), 0);

    // The menu's commands go to the main window; other ids do not.
    SendMessageW(tabs, WM_COMMAND, MAKEWPARAM(expected.back(), 0), 0);
    SendMessageW(tabs, WM_COMMAND, MAKEWPARAM(kExplorerCommandLast + 1, 0), 0);
    EXPECT_EQ(m_mainCommands, (std::vector<UINT>{expected.back()}));

    // With one tab hidden the arrow scrolls to it, without a menu: widen the
    // strip until only the last tab is left out.
    bool scrolled = false;
    for (int width = 260; width < 1600 && !scrolled; width += 8) {
        MoveWindow(*m_view, 0, 0, width, 300, TRUE);
        if (tabs.GetCurrentTab() != 0 || tabs.GetTabCount() - tabs.GetLastVisible() - 1 != 1)
            continue;
        m_host.frameUpdates.clear();
        tabs.ScrollRight();
        EXPECT_EQ(tabs.GetCurrentTab(), tabs.GetTabCount() - 1);
        EXPECT_TRUE(m_host.frameUpdates.empty());
        scrolled = true;
    }
    EXPECT_TRUE(scrolled);
    MoveWindow(*m_view, 0, 0, 260, 300, TRUE);

    // From the end, the left arrow: a menu of the explorers hidden before.
    tabs.SelectTab(tabs.GetTabCount() - 1);
    ASSERT_GE(tabs.GetFirstVisible(), 2);
    expected.clear();
    for (int tab = 0; tab < tabs.GetFirstVisible(); ++tab)
        expected.push_back(kExplorerCommandFirst + static_cast<UINT>(tabs.GetTabData(tab)));
    m_host.frameUpdates.clear();
    SetTimer(nullptr, 0, 50, EndTheMenu);
    tabs.ScrollLeft();
    EXPECT_EQ(m_host.frameUpdates, expected);
}

TEST_F(FolderView, TheSiteAnswersForTheView)
{
    AddFake(L"A", L"A");
    CFolderView& view = MakeView();
    IExplorerSite* site = &view;

    void* part = nullptr;
    EXPECT_EQ(site->QueryInterface(IID_IExplorerSite, &part), 1);
    EXPECT_EQ(part, static_cast<void*>(site));
    part = nullptr;
    EXPECT_EQ(site->QueryInterface(IID_IKnown, &part), 1);
    EXPECT_EQ(part, static_cast<void*>(site));
    EXPECT_EQ(site->QueryInterface(IID_IOnSiteExplorer, &part), 0);
    site->Release();
    EXPECT_STREQ(site->GetTitle(), L"Pixavon");
    EXPECT_NE(site->GetIcon(0, 16), nullptr);
    EXPECT_EQ(site->GetWindow(), view.GetHandle());

    // Without a frame: activation is a yes and no key is translated.
    EXPECT_EQ(site->ActivateView(), 1);
    MSG key{};
    key.message = WM_KEYDOWN;
    EXPECT_EQ(site->TranslateAccelerator(&key), 0);
    EXPECT_EQ(site->TranslateAccelerator(nullptr), 0);

    EXPECT_EQ(site->DropData(nullptr, nullptr, DROPEFFECT_COPY), 0);
    EXPECT_EQ(site->DropData(L"C:\\pictures", nullptr, DROPEFFECT_MOVE), 1);
    EXPECT_EQ(m_host.drops, (std::vector<std::wstring>{L"C:\\pictures"}));
    EXPECT_EQ(m_host.dropEffects, (std::vector<DWORD>{DROPEFFECT_MOVE}));
    EXPECT_EQ(site->PasteTo(nullptr), 0);
    EXPECT_EQ(site->PasteTo(L"C:\\pictures"), 1);
    EXPECT_EQ(m_host.pastes, (std::vector<std::wstring>{L"C:\\pictures"}));

    // Keys aimed at the panel go to it first.
    MSG toPanel{};
    toPanel.hwnd = view.GetCurrentPanel()->GetWindow();
    toPanel.message = WM_KEYDOWN;
    EXPECT_TRUE(view.PreTranslateMessage(&toPanel));
    toPanel.hwnd = m_parent;
    EXPECT_FALSE(view.PreTranslateMessage(&toPanel));
}

TEST_F(FolderView, TheCloseButtonHidesThePaneOnlyInTheWindowMode)
{
    AddFake(L"A", L"A");
    MakeView();
    m_host.windowMode = false;
    m_view->GetExplorerBar().OnClose();
    EXPECT_TRUE(m_mainCommands.empty());
    m_host.windowMode = true;
    m_view->GetExplorerBar().OnClose();
    EXPECT_EQ(m_mainCommands, (std::vector<UINT>{kExplorerPaneCommand}));

    // Hide and show keep the flag with the window.
    EXPECT_EQ(m_view->Hide(), 1);
    EXPECT_EQ(m_view->IsVisible(), 0);
    EXPECT_EQ(m_view->Show(), 1);
    EXPECT_EQ(m_view->IsVisible(), 1);
    CFolderView unmade(&m_host, &m_visual);
    EXPECT_EQ(unmade.Show(), 0);
    EXPECT_EQ(unmade.IsVisible(), 0);
}

} // namespace

namespace {

TEST_F(FolderView, ActivationThroughTheFrameFocusesThePanelOnlyInTheForeground)
{
    CFakeOnSite* fake = AddFake(L"A", L"A");
    CFrame frame;
    ASSERT_TRUE(frame.Create(CString(L"frame"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 400, 400,
                             nullptr, nullptr, nullptr));
    m_view = std::make_unique<CFolderView>(&m_host, &m_visual);
    ASSERT_TRUE(m_view->Create(frame));
    m_view->SetFrame(&frame);
    IExplorerSite* site = m_view.get();

    // In the background the panel is not focused, though the view becomes
    // the active one.
    ShowWindow(frame, SW_SHOWNOACTIVATE);
    ShowWindow(m_main, SW_SHOW);
    SetForegroundWindow(m_main);
    const int before = fake->log.focused;
    EXPECT_EQ(site->ActivateView(), 1);
    EXPECT_EQ(frame.GetActiveView(), m_view.get());
    EXPECT_EQ(fake->log.focused, before);

    // In the foreground, activating again (the focus is elsewhere) focuses
    // the panel.
    SetForegroundWindow(frame);
    ASSERT_EQ(GetForegroundWindow(), frame.GetHandle());
    SetFocus(frame);
    const int foreground = fake->log.focused;
    EXPECT_EQ(site->ActivateView(), 1);
    EXPECT_EQ(fake->log.focused, foreground + 1);

    // Keys go through the frame's accelerators; it has none here.
    MSG key{};
    key.hwnd = m_view->GetHandle();
    key.message = WM_KEYDOWN;
    EXPECT_EQ(site->TranslateAccelerator(&key), 0);

    m_view->DestroyWindow();
    m_view.reset();
    frame.DestroyWindow();
}

} // namespace

namespace {

TEST_F(FolderView, TheLookAndTheSettingsReachTheCurrentPanel)
{
    CFakeOnSite* fake = AddFake(L"A", L"A");
    CFolderView& view = MakeView();
    ASSERT_EQ(fake->log.color, m_visual.GetWindowColor());

    // The modern look: the panel takes the new window colour, and the view
    // paints over the skin.
    m_visual.SetMode(1, 0);
    EXPECT_EQ(fake->log.color, m_visual.GetWindowColor());
    EXPECT_NE(fake->log.color, GetSysColor(COLOR_WINDOW));
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_visual.SetMode(0, 0);
    EXPECT_EQ(fake->log.color, GetSysColor(COLOR_WINDOW));

    // Settings: the panel reads itself again; options pass through.
    fake->log.ran.clear();
    view.OnSettingsChanged();
    EXPECT_EQ(fake->log.ran, (std::vector<std::string>{"refresh"}));
    EXPECT_EQ(view.SetPanelOption(1), 1);
    EXPECT_EQ(fake->log.options[kOnSiteOptionClientEdge], 1);
    EXPECT_EQ(view.SetSingleExpand(1), 1);
    EXPECT_EQ(fake->log.options[kOnSiteOptionSingleExpand], 1);
    EXPECT_EQ(view.SetSingleExpand(0), 1);
    EXPECT_EQ(fake->log.options[kOnSiteOptionSingleExpand], 0);

    // Without a panel they answer 0.
    view.SelectExplorer(nullptr);
    EXPECT_EQ(view.SetPanelOption(1), 0);
    EXPECT_EQ(view.SetSingleExpand(1), 0);
}

} // namespace

namespace {

TEST_F(FolderView, TheExplorerMenuStopsAtTheEndOfItsCommandRange)
{
    // 102 explorers: the 101st and 102nd would take the ids after the range,
    // which belong to other menus.
    for (int i = 0; i < 102; ++i)
        AddFake((L"K" + std::to_wstring(i)).c_str(), (L"Explorer " + std::to_wstring(i)).c_str());
    CExplorerTab tabs;
    tabs.SetHost(&m_host);
    CMenuOwner menu(CreatePopupMenu());
    EXPECT_EQ(tabs.FillExplorerMenu(menu.Get(), false, 0), 100);
    EXPECT_EQ(GetMenuItemID(menu.Get(), 0), kExplorerCommandFirst);
    EXPECT_EQ(GetMenuItemID(menu.Get(), 99), kExplorerCommandLast);
    wchar_t text[64] = {};
    GetMenuStringW(menu.Get(), 99, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Explorer 99 explorer");

    // Left of a position: the explorers up to it, in list order.
    CMenuOwner left(CreatePopupMenu());
    EXPECT_EQ(tabs.FillExplorerMenu(left.Get(), true, 2), 3);
    EXPECT_EQ(GetMenuItemID(left.Get(), 2), kExplorerCommandFirst + 2);
}

} // namespace
