#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/tree/OnSiteExplorerBasic.h"
#include "services/basic/tree/OnSiteExplorerServiceBasic.h"
#include "support/TempFolder.h"
#include "support/PumpMessages.h"
#include "support/RecordingSite.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class TDone> bool PumpUntil(TDone done)
{
    return test::PumpMessagesUntil(done, 200);
}

std::wstring WithoutTrailingSlash(const CString& path)
{
    std::wstring text(path);
    if (!text.empty() && text.back() == L'\\')
        text.pop_back();
    return text;
}

TEST(OnSiteExplorerBasic, IdentityAndAddressesItAccepts)
{
    CKnownPtr<COnSiteExplorerBasic> explorer(new COnSiteExplorerBasic(nullptr));
    EXPECT_STREQ(L"FileSystemOnSiteExplorer", explorer->GetKey());
    EXPECT_EQ(0, explorer->GetOrder());
    GUID kind = {};
    EXPECT_EQ(1, explorer->GetKind(&kind));
    EXPECT_TRUE(SameGuid(kind, IID_IOnSiteExplorer));
    EXPECT_EQ(0, explorer->GetKind(nullptr));
    // Wine names its drives folder itself; either way there is a name.
    EXPECT_NE(L'\0', explorer->GetName()[0]);
    EXPECT_STREQ(explorer->GetName(), explorer->GetTitle());
    EXPECT_STREQ(L"Provide ability of on-site exploring of the local file system folders.",
                 explorer->GetDescription());
    void* part = nullptr;
    EXPECT_EQ(1, explorer->QueryInterface(IID_IExplorer, &part));
    EXPECT_EQ(1, explorer->QueryInterface(IID_IOnSiteExplorer, &part));
    EXPECT_EQ(0, explorer->QueryInterface(IID_IOffSiteExplorer, &part));

    test::CTempFolder folder;
    const CString file = folder / L"picture.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(file, {1, 2, 3}));
    const std::wstring files = L"files:///" + WithoutTrailingSlash(folder.Path());
    const std::wstring folders = L"FOLDERS:///" + WithoutTrailingSlash(folder.Path());
    struct SCase
    {
        std::wstring address;
        int accepted;
    };
    const SCase cases[] = {
        {std::wstring(folder.Path()), 1},
        {std::wstring(file), 1},
        {files, 1},
        {folders, 1},
        {L"shell:///::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 1},
        {L"Shell:///", 1},
        {std::wstring(folder / L"missing"), 0},
        {L"http://example.invalid/a.jpg", 0},
        {L"", 0},
    };
    for (const SCase& item : cases)
        EXPECT_EQ(item.accepted, explorer->Accepts(item.address.c_str()))
            << std::string(item.address.begin(), item.address.end());
    EXPECT_EQ(0, explorer->Accepts(nullptr));

    CKnownPtr<IOnSiteExplorerService> worker;
    ASSERT_EQ(1, explorer->CreateService(worker.Out()));
    ASSERT_NE(nullptr, worker.Get());
    EXPECT_EQ(explorer.Get(), worker->GetExplorer());
    worker.Reset();
    EXPECT_EQ(0, explorer->CreateService(nullptr));
}

TEST(OnSiteExplorerService, AddressesTurnIntoTheFolderToSelect)
{
    test::CTempFolder folder;
    const CString file = folder / L"picture.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(file, {1, 2, 3}));
    const std::wstring folderPath = WithoutTrailingSlash(folder.Path());
    struct SCase
    {
        std::wstring address;
        bool parsed;
        std::wstring path;
        bool select;
    };
    const SCase cases[] = {
        // A file: its folder, expanded to but not selected.
        {std::wstring(file), true, folderPath, false},
        {L"files:///" + folderPath, true, folderPath, true},
        // A namespace folder by its parsing name, with or without the
        // trailing slash.
        {L"shell:///::{20D04FE0-3AEA-1069-A2D8-08002B30309D}/", true,
         L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", true},
        {L"SHELL:///::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", true,
         L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", true},
        {L"shell:///", false, L"", false},
        {L"http://example.invalid/folder", false, L"", false},
        {L"mail:someone", false, L"", false},
        {L"", false, L"", false},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(std::string(item.address.begin(), item.address.end()));
        CString path;
        bool select = !item.select;
        ASSERT_EQ(item.parsed,
                  COnSiteExplorerServiceBasic::GetSelectPath(item.address.c_str(), path, select));
        if (!item.parsed)
            continue;
        EXPECT_EQ(item.path, std::wstring(path));
        EXPECT_EQ(item.select, select);
    }
    CString path;
    bool select = false;
    EXPECT_FALSE(COnSiteExplorerServiceBasic::GetSelectPath(nullptr, path, select));
}

TEST(OnSiteExplorerService, NullSiteIsRefusedAndNothingNeedsAWindow)
{
    CKnownPtr<COnSiteExplorerBasic> explorer(new COnSiteExplorerBasic(nullptr));
    IOnSiteExplorerService* created = nullptr;
    ASSERT_EQ(1, explorer->CreateService(&created));
    CKnownPtr<COnSiteExplorerServiceBasic> worker(static_cast<COnSiteExplorerServiceBasic*>(created));
    const RECT rect = {0, 0, 100, 100};
    EXPECT_EQ(0, worker->Create(nullptr, 5, &rect));
    EXPECT_EQ(nullptr, worker->GetWindow());

    // Every command answers without a tree.
    MSG message = {};
    message.message = WM_KEYDOWN;
    EXPECT_EQ(0, worker->PreTranslateMessage(&message));
    EXPECT_EQ(0, worker->PreTranslateMessage(nullptr));
    EXPECT_EQ(0, worker->HasSelection());
    EXPECT_EQ(0, worker->OpenSelection());
    EXPECT_EQ(0, worker->CanCopy());
    EXPECT_EQ(0, worker->Copy());
    EXPECT_EQ(0, worker->CanPaste());
    EXPECT_EQ(0, worker->Paste());
    EXPECT_EQ(0, worker->Rename());
    EXPECT_EQ(0, worker->SetFocus());
    CKnownPtr<CStringImpl> uri(new CStringImpl());
    EXPECT_EQ(0, worker->GetSelectedUri(uri.Get()));
    EXPECT_EQ(0, worker->SelectUri(L"C:\\"));
    EXPECT_EQ(1, worker->Refresh());
    EXPECT_EQ(1, worker->SetColors(RGB(1, 2, 3)));
    EXPECT_EQ(1, worker->SetOption(kOnSiteOptionSingleExpand, 0));
    EXPECT_EQ(1, worker->SetOption(42, 1));
    EXPECT_EQ(1, worker->Destroy());

    // The observer side answers no without a site.
    EXPECT_FALSE(worker->IsSiteReady());
    worker->OnOpenLocation(L"C:\\");
    worker->OnActivateView();
    EXPECT_FALSE(worker->OnTranslateAccelerator(&message));
    EXPECT_FALSE(worker->OnDropData(L"C:\\", nullptr, DROPEFFECT_COPY));
}

// A pane worker placed in a parent window on Wine's own namespace.
class OnSitePane : public testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        ASSERT_TRUE(m_parent.Create(L"pane", WS_OVERLAPPEDWINDOW, 0, 0, 320, 480, nullptr, nullptr, nullptr));
        ShowWindow(m_parent, SW_SHOWNOACTIVATE);
        m_site.window = m_parent;
        m_explorer.Attach(new COnSiteExplorerBasic(nullptr));
        IOnSiteExplorerService* created = nullptr;
        ASSERT_EQ(1, m_explorer->CreateService(&created));
        m_worker.Attach(static_cast<COnSiteExplorerServiceBasic*>(created));
        const RECT rect = {0, 0, 300, 440};
        ASSERT_EQ(1, m_worker->Create(&m_site, 9, &rect));
        ASSERT_TRUE(PumpUntil([&] { return !Tree().HasPendingEnumerations(); }));
    }
    void TearDown() override
    {
        if (m_worker)
            m_worker->Destroy();
        m_worker.Reset();
        m_explorer.Reset();
        m_parent.DestroyWindow();
        OleUninitialize();
    }
    CFolderTreeCtrl& Tree() { return m_worker->GetTreeWindow().GetTree(); }
    HTREEITEM FindPath(const std::wstring& path)
    {
        std::vector<HTREEITEM> pending = {Tree().GetRootTreeItem()};
        while (!pending.empty()) {
            HTREEITEM item = pending.back();
            pending.pop_back();
            CString itemPath;
            if (Tree().GetItemPath(item, itemPath) && _wcsicmp(itemPath, path.c_str()) == 0)
                return item;
            for (HTREEITEM child = Tree().GetChildItem(item); child != nullptr;
                 child = Tree().GetNextSiblingItem(child))
                pending.push_back(child);
        }
        return nullptr;
    }

    CTestWindow m_parent;
    test::CRecordingSite m_site;
    CKnownPtr<COnSiteExplorerBasic> m_explorer;
    CKnownPtr<COnSiteExplorerServiceBasic> m_worker;
};

TEST_F(OnSitePane, CreatesTheTreeInsideThePaneWithMyComputerSelected)
{
    HWND window = m_worker->GetWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(static_cast<HWND>(m_parent), GetParent(window));
    EXPECT_EQ(9, GetDlgCtrlID(window));
    EXPECT_NE(0, GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(0, GetWindowLongW(window, GWL_STYLE) & WS_CAPTION);
    ASSERT_NE(nullptr, Tree().GetMyComputerItem());
    EXPECT_EQ(Tree().GetMyComputerItem(), Tree().GetSelectedItem());
    // Selected by program: the pane was told nothing.
    EXPECT_TRUE(m_site.opened.empty());
    EXPECT_EQ(1, m_worker->HasSelection());
    CKnownPtr<CStringImpl> uri(new CStringImpl());
    EXPECT_EQ(0, m_worker->GetSelectedUri(uri.Get()));
    EXPECT_EQ(1, m_worker->Refresh());
}

TEST_F(OnSitePane, OptionsChangeTheLiveTree)
{
    EXPECT_NE(0u, Tree().GetStyle() & TVS_SINGLEEXPAND);
    EXPECT_EQ(1, m_worker->SetOption(kOnSiteOptionSingleExpand, 0));
    EXPECT_EQ(0u, Tree().GetStyle() & TVS_SINGLEEXPAND);
    EXPECT_EQ(1, m_worker->SetOption(kOnSiteOptionSingleExpand, 1));
    EXPECT_NE(0u, Tree().GetStyle() & TVS_SINGLEEXPAND);

    EXPECT_EQ(1, m_worker->SetOption(kOnSiteOptionClientEdge, 1));
    EXPECT_EQ(0u, Tree().GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(1, m_worker->SetOption(kOnSiteOptionClientEdge, 0));
    EXPECT_NE(0u, Tree().GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(OnSitePane, SelectingAFolderByAddressDoesNotReportItBack)
{
    test::CTempFolder folder;
    const std::wstring folderPath = WithoutTrailingSlash(folder.Path());
    const CString file = folder / L"picture.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(file, {1, 2, 3}));

    // A file: the tree opens down to its folder and selects nothing there.
    m_worker->SelectUri(file);
    ASSERT_TRUE(PumpUntil([&] { return !Tree().HasPendingEnumerations(); }));
    HTREEITEM folderItem = FindPath(folderPath);
    ASSERT_NE(nullptr, folderItem);
    EXPECT_NE(folderItem, Tree().GetSelectedItem());

    // The folder itself: selected, once the walk is done.
    m_worker->SelectUri((L"files:///" + folderPath).c_str());
    ASSERT_TRUE(PumpUntil([&] { return !Tree().HasPendingEnumerations(); }));
    EXPECT_EQ(folderItem, Tree().GetSelectedItem());
    EXPECT_TRUE(m_site.opened.empty());
    CKnownPtr<CStringImpl> uri(new CStringImpl());
    ASSERT_EQ(1, m_worker->GetSelectedUri(uri.Get()));
    CString expected;
    MakeFolderSourceUri(folderPath.c_str(), expected);
    EXPECT_STREQ(expected, uri->GetString());

    EXPECT_EQ(0, m_worker->SelectUri(L"http://example.invalid/"));
}

TEST_F(OnSitePane, TheUsersDoingsReachTheSite)
{
    HTREEITEM myComputer = Tree().GetMyComputerItem();
    ASSERT_NE(nullptr, myComputer);
    Tree().Expand(myComputer, TVE_EXPAND);
    HTREEITEM drive = Tree().GetChildItem(myComputer);
    ASSERT_NE(nullptr, drive);
    CString drivePath;
    ASSERT_TRUE(Tree().GetItemPath(drive, drivePath));

    // A selection the site refuses does not happen.
    m_site.ready = 0;
    Tree().SelectItem(drive);
    EXPECT_EQ(myComputer, Tree().GetSelectedItem());
    m_site.ready = 1;
    ASSERT_TRUE(Tree().SelectItem(drive));
    ASSERT_EQ(1u, m_site.opened.size());
    CString expected;
    MakeFolderSourceUri(drivePath, expected);
    EXPECT_EQ(std::wstring(expected), m_site.opened[0]);

    m_worker->OnOpenLocation(nullptr);
    EXPECT_EQ(1u, m_site.opened.size());
    EXPECT_TRUE(m_worker->OnDropData(drivePath, nullptr, DROPEFFECT_MOVE));
    ASSERT_EQ(1u, m_site.dropPaths.size());
    EXPECT_EQ(std::wstring(drivePath), m_site.dropPaths[0]);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), m_site.dropEffects[0]);

    // Keys of the tree go through the pane's accelerators first.
    MSG message = {};
    message.hwnd = Tree();
    message.message = WM_KEYDOWN;
    message.wParam = 'C';
    m_site.takeAccelerators = 1;
    EXPECT_EQ(1, m_worker->PreTranslateMessage(&message));
    ASSERT_EQ(1u, m_site.accelerators.size());
    message.wParam = VK_TAB;
    EXPECT_EQ(0, m_worker->PreTranslateMessage(&message));
    EXPECT_EQ(1u, m_site.accelerators.size());

    EXPECT_EQ(1, m_worker->SetFocus());
    PumpUntil([&] { return m_site.activations > 0; });
    EXPECT_EQ(Tree().GetHandle(), GetFocus());
}

} // namespace
