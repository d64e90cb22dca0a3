#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/shell/SystemUtilities.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/pane/ArchivePaneRig.h"
#include "plugins/Kit/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using archive_pane_rig::CArchivePaneRig;
using archive_pane_rig::PumpUntil;
using archive_pane_rig::WriteZip;

// The files the shell was asked to open while a test's recorder was in.
std::vector<std::wstring> g_archiveTreeLaunches;

BOOL RecordArchiveTreeLaunch(SHELLEXECUTEINFOW* info)
{
    g_archiveTreeLaunches.push_back(info != nullptr && info->lpFile != nullptr ? info->lpFile : L"");
    return TRUE;
}

// Puts the shell's seam back however the test ends.
class CArchiveTreeLaunchRecorder
{
public:
    CArchiveTreeLaunchRecorder() : m_previous(SetShellExecuteHandler(&RecordArchiveTreeLaunch))
    {
        g_archiveTreeLaunches.clear();
    }
    ~CArchiveTreeLaunchRecorder() { SetShellExecuteHandler(m_previous); }
    CArchiveTreeLaunchRecorder(const CArchiveTreeLaunchRecorder&) = delete;
    CArchiveTreeLaunchRecorder& operator=(const CArchiveTreeLaunchRecorder&) = delete;

private:
    ShellExecuteHandler m_previous;
};

// A file that starts like an encrypted image file: a load of it asks for the
// password before anything else.
bool WriteLockedArchive(const CString& path)
{
    test::Bytes bytes(kCryptoFileSignature, kCryptoFileSignature + sizeof(kCryptoFileSignature));
    bytes.resize(CCryptoStreamHelper::kHeaderSize + 32, 0x5A);
    return test::CTempFolder::WriteBytes(path, bytes);
}

// A password question that, like a real dialog owned by the tree, needs the
// window thread before it can end; started tells the test it is open.
class CArchiveTreeBlockingQuestion
{
public:
    CKernelHandle started{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

    explicit CArchiveTreeBlockingQuestion(CArchivePaneRig& rig)
    {
        HWND tree = rig.Tree().GetHandle();
        HANDLE event = started.Get();
        rig.passwords.whileAsking = [tree, event](const std::wstring&) {
            SetEvent(event);
            SendMessageW(tree, WM_NULL, 0, 0);
        };
    }
    // Waits without pumping, as a thread blocked elsewhere would.
    bool WaitStarted() { return WaitForSingleObject(started.Get(), 30000) == WAIT_OBJECT_0; }
};

// Dispatches what the thread's queue holds now.
void DispatchWaitingMessages()
{
    MSG message;
    for (int i = 0; i < 1000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class ArchiveTreeCtrl : public testing::Test
{
protected:
    CArchivePaneRig rig;
    CString zip;

    void SetUp() override
    {
        zip = rig.folder / L"book.zip";
        ASSERT_TRUE(WriteZip(zip, {"a/b/p.jpg", "c/p.jpg"}));
        ASSERT_TRUE(rig.OpenPane());
        ASSERT_TRUE(PumpUntil([&] { return rig.Archive(zip) != nullptr; }));
    }
    archive::CArchiveTreeCtrl& Tree() { return rig.Tree(); }
    HTREEITEM Root() { return Tree().GetRootTreeItem(); }
};

TEST_F(ArchiveTreeCtrl, MenuEntriesAreEnabledByTheKindOfTheItem)
{
    HTREEITEM archiveItem = rig.Archive(zip);
    ASSERT_TRUE(rig.ExpandAndWait(archiveItem));
    HTREEITEM folder = rig.Child(archiveItem, L"a");
    ASSERT_NE(nullptr, folder);
    struct SCase
    {
        UINT command;
        bool root;
        bool archive;
        bool folder;
    };
    const SCase cases[] = {
        {ID_ARCHIVE_TREE_OPEN, false, true, true},
        {ID_ARCHIVE_TREE_BROWSE, false, true, false},
        {ID_ARCHIVE_TREE_SORT, true, false, false},
        {ID_ARCHIVE_TREE_REFRESH, true, true, false},
        {ID_ARCHIVE_TREE_CLEAR_HISTORY, true, false, false},
        {ID_ARCHIVE_TREE_OPTIONS, true, true, true},
        {12345, false, false, false},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.command);
        EXPECT_EQ(item.root, Tree().IsCommandEnabled(item.command, Root()));
        EXPECT_EQ(item.archive, Tree().IsCommandEnabled(item.command, archiveItem));
        EXPECT_EQ(item.folder, Tree().IsCommandEnabled(item.command, folder));
        // An item without a node disables everything.
        EXPECT_FALSE(Tree().IsCommandEnabled(item.command, nullptr));
    }
    // A loading node cannot be refreshed.
    archive::CArchiveFolder* node = Tree().GetItemNode(archiveItem);
    node->SetFlag(archive::kArchiveFolderLoading, true);
    EXPECT_FALSE(Tree().IsCommandEnabled(ID_ARCHIVE_TREE_REFRESH, archiveItem));
    node->SetFlag(archive::kArchiveFolderLoading, false);
}

TEST_F(ArchiveTreeCtrl, MenuResourceListsTheCommandsInOrder)
{
    const kit::CApplication* application = kit::GetApplication();
    ASSERT_NE(nullptr, application);
    CMenuOwner menu(application->LoadMenu(IDM_ARCHIVE_TREE));
    ASSERT_NE(nullptr, menu.Get());
    HMENU popup = GetSubMenu(menu.Get(), 0);
    ASSERT_NE(nullptr, popup);
    const UINT expected[] = {ID_ARCHIVE_TREE_OPEN,
                             ID_ARCHIVE_TREE_BROWSE,
                             0,
                             ID_ARCHIVE_TREE_SORT,
                             ID_ARCHIVE_TREE_REFRESH,
                             0,
                             ID_ARCHIVE_TREE_CLEAR_HISTORY,
                             0,
                             ID_ARCHIVE_TREE_OPTIONS};
    ASSERT_EQ(static_cast<int>(std::size(expected)), GetMenuItemCount(popup));
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
        EXPECT_EQ(expected[i], GetMenuItemID(popup, i)) << i;
    wchar_t text[64] = {};
    GetMenuStringW(popup, ID_ARCHIVE_TREE_BROWSE, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"Browse...", text);
    GetMenuStringW(popup, ID_ARCHIVE_TREE_CLEAR_HISTORY, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"Clear History", text);
}

TEST_F(ArchiveTreeCtrl, OpenAndOptionsGoToTheHostAndTheService)
{
    HTREEITEM archiveItem = rig.Archive(zip);
    ASSERT_TRUE(rig.ExpandAndWait(archiveItem));
    Tree().ExecuteCommand(ID_ARCHIVE_TREE_OPEN, rig.Child(archiveItem, L"c"));
    ASSERT_EQ(1u, rig.site.opened.size());
    EXPECT_EQ(L"archive:///" + std::wstring(zip) + L"?c", rig.site.opened[0]);
    // Open leaves the recent list alone.
    EXPECT_EQ(0, rig.Space().GetRecentArchives().GetSize());
    // A disabled command does nothing.
    Tree().ExecuteCommand(ID_ARCHIVE_TREE_OPEN, Root());
    EXPECT_EQ(1u, rig.site.opened.size());

    Tree().ExecuteCommand(ID_ARCHIVE_TREE_OPTIONS, rig.Child(archiveItem, L"c"));
    EXPECT_EQ(1, rig.context.settingsShown.load());
    EXPECT_EQ(rig.Pane().GetWindow(), rig.context.lastOwner.load());
}

TEST_F(ArchiveTreeCtrl, BrowseHandsOnlyExistingArchivesToTheShell)
{
    CArchiveTreeLaunchRecorder recorder;
    Tree().ExecuteCommand(ID_ARCHIVE_TREE_BROWSE, rig.Archive(zip));
    ASSERT_EQ(1u, g_archiveTreeLaunches.size());
    EXPECT_EQ(std::wstring(zip), g_archiveTreeLaunches[0]);

    // Nodes that reached the model some other way: a program, a folder
    // named like an archive, a file that is gone.
    const CString program = rig.folder / L"tool.exe";
    const CString folder = rig.folder / L"folder.zip";
    const CString missing = rig.folder / L"missing.rar";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(program, {'M', 'Z'}));
    ASSERT_TRUE(CreateDirectoryW(folder, nullptr));
    for (const CString* path : {&program, &folder, &missing}) {
        const std::wstring text(*path);
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        ASSERT_EQ(1, rig.Space().AddArchive(*path));
        HTREEITEM item = rig.Archive(*path);
        ASSERT_NE(nullptr, item);
        Tree().ExecuteCommand(ID_ARCHIVE_TREE_BROWSE, item);
        EXPECT_EQ(1u, g_archiveTreeLaunches.size());
    }
}

TEST(ArchiveTreeRecent, AProgramStoredAmongTheRecentArchivesNeverShows)
{
    CArchivePaneRig rig;
    test::CTempFolder elsewhere;
    const CString zip = elsewhere / L"kept.zip";
    const CString program = elsewhere / L"tool.exe";
    ASSERT_TRUE(WriteZip(zip, {"a/p.jpg"}));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(program, {'M', 'Z'}));
    rig.settings.sections[L"Archive"].strings[L"RecentArchives"] =
        std::wstring(program) + L"\n" + std::wstring(zip);
    ASSERT_TRUE(rig.OpenPane());
    EXPECT_NE(nullptr, rig.Archive(zip));
    EXPECT_EQ(nullptr, rig.Archive(program));
}

TEST_F(ArchiveTreeCtrl, SortOrdersTheRootByNameIgnoringCase)
{
    for (const wchar_t* name : {L"x.zip", L"B.rar", L"a.cbz"})
        ASSERT_TRUE(test::CTempFolder::WriteBytes(rig.folder / name, {1}));
    EXPECT_EQ(1, Tree().RefreshItem(Root()));
    ASSERT_TRUE(PumpUntil([&] { return !Tree().HasPendingTasks() && rig.ChildTexts(Root()).size() == 4; }));
    Tree().ExecuteCommand(ID_ARCHIVE_TREE_SORT, Root());
    EXPECT_EQ((std::vector<std::wstring>{L"a.cbz", L"B.rar", L"book.zip", L"x.zip"}), rig.ChildTexts(Root()));
}

TEST_F(ArchiveTreeCtrl, TheUserCannotCloseTheRoot)
{
    // The control asks before a collapse the user makes (a program's
    // collapse of an item opened once is not asked about).
    NMTREEVIEWW request = {};
    request.hdr = {Tree().GetHandle(), archive::CArchiveTreeCtrl::kControlId,
                   static_cast<UINT>(TVN_ITEMEXPANDINGW)};
    request.action = TVE_COLLAPSE;
    request.itemNew.hItem = Root();
    HWND window = rig.Pane().GetWindow();
    EXPECT_EQ(TRUE, SendMessageW(window, WM_NOTIFY, request.hdr.idFrom, reinterpret_cast<LPARAM>(&request)));
    request.itemNew.hItem = rig.Archive(zip);
    EXPECT_EQ(FALSE, SendMessageW(window, WM_NOTIFY, request.hdr.idFrom, reinterpret_cast<LPARAM>(&request)));

    Tree().SelectItem(Root());
    SendMessageW(Tree().GetHandle(), WM_KEYDOWN, VK_SUBTRACT, 0);
    EXPECT_TRUE((Tree().GetItemState(Root(), TVIS_EXPANDED) & TVIS_EXPANDED) != 0);
    EXPECT_NE(nullptr, rig.Archive(zip));
    EXPECT_TRUE(rig.site.opened.empty());
}

TEST_F(ArchiveTreeCtrl, RefreshListsAnArchiveAgain)
{
    HTREEITEM archiveItem = rig.Archive(zip);
    ASSERT_TRUE(rig.ExpandAndWait(archiveItem));
    ASSERT_EQ((std::vector<std::wstring>{L"a", L"c"}), rig.ChildTexts(archiveItem));
    ASSERT_TRUE(WriteZip(zip, {"d/p.jpg", "a/p.jpg"}));
    Tree().ExecuteCommand(ID_ARCHIVE_TREE_REFRESH, archiveItem);
    ASSERT_TRUE(PumpUntil([&] { return rig.Child(archiveItem, L"d") != nullptr; }));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"d"}), rig.ChildTexts(archiveItem));
}

TEST_F(ArchiveTreeCtrl, ClearHistoryEmptiesTheRecentListAndItsItems)
{
    test::CTempFolder elsewhere;
    const CString recent = elsewhere / L"recent.zip";
    ASSERT_TRUE(WriteZip(recent, {"a/p.jpg"}));
    rig.Pane().SelectUri(recent);
    ASSERT_NE(nullptr, rig.Archive(recent));
    ASSERT_TRUE(PumpUntil([&] { return !Tree().HasPendingTasks(); }));
    Tree().ExecuteCommand(ID_ARCHIVE_TREE_CLEAR_HISTORY, Root());
    EXPECT_EQ(0, rig.Space().GetRecentArchives().GetSize());
    EXPECT_EQ(nullptr, rig.Archive(recent));
    EXPECT_EQ(L"", rig.settings.sections[L"Archive"].strings[L"RecentArchives"]);
}

TEST_F(ArchiveTreeCtrl, CancellingALoadThatWaitsInAPasswordQuestionDoesNotHang)
{
    const CString locked = rig.folder / L"locked.zip";
    ASSERT_TRUE(WriteLockedArchive(locked));
    EXPECT_EQ(1, Tree().RefreshItem(Root()));
    ASSERT_TRUE(PumpUntil([&] { return !Tree().HasPendingTasks() && rig.Archive(locked) != nullptr; }));
    HTREEITEM item = rig.Archive(locked);
    archive::CArchiveFolder* node = Tree().GetItemNode(item);
    CArchiveTreeBlockingQuestion question(rig);

    Tree().Expand(item, TVE_EXPAND);
    ASSERT_TRUE(question.WaitStarted());
    // While the worker runs, the history stays and the archive cannot be
    // refreshed.
    EXPECT_FALSE(Tree().IsCommandEnabled(ID_ARCHIVE_TREE_CLEAR_HISTORY, Root()));
    EXPECT_FALSE(Tree().IsCommandEnabled(ID_ARCHIVE_TREE_REFRESH, item));
    // The question needs this thread: a wait that did not pump would never
    // come back.
    Tree().CancelAllTasks();
    EXPECT_FALSE(Tree().HasPendingTasks());
    EXPECT_FALSE(node->IsFlagSet(archive::kArchiveFolderLoading));
    EXPECT_EQ(1, rig.passwords.asks.load());
    EXPECT_EQ(Tree().GetHandle(), rig.context.lastOwner.load());
    // Closed, without the placeholder, and loadable again.
    EXPECT_EQ(nullptr, Tree().GetChildItem(item));
    EXPECT_EQ(1, Tree().ItemHasChildren(item));
    EXPECT_EQ(0u, Tree().GetItemState(item, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE);
    ASSERT_TRUE(rig.ExpandAndWait(item));
    // The declined password ends that load as a failure: no button.
    EXPECT_EQ(0, Tree().ItemHasChildren(item));
}

TEST_F(ArchiveTreeCtrl, ASecondRevealCancelsAFirstThatWaitsInAPasswordQuestion)
{
    const CString locked = rig.folder / L"locked.zip";
    ASSERT_TRUE(WriteLockedArchive(locked));
    ASSERT_TRUE(rig.ExpandAndWait(rig.Archive(zip)));
    CArchiveTreeBlockingQuestion question(rig);
    const std::wstring first = L"archive:///" + std::wstring(locked) + L"?x/y";
    rig.Pane().SelectUri(first.c_str());
    HTREEITEM item = rig.Archive(locked);
    ASSERT_NE(nullptr, item);
    ASSERT_TRUE(question.WaitStarted());

    const std::wstring second = L"archive:///" + std::wstring(zip) + L"?a";
    rig.Pane().SelectUri(second.c_str());
    EXPECT_EQ(rig.Child(rig.Archive(zip), L"a"), Tree().GetSelectedItem());
    EXPECT_FALSE(Tree().HasPendingTasks());
    archive::CArchiveFolder* node = Tree().GetItemNode(item);
    EXPECT_FALSE(node->IsFlagSet(archive::kArchiveFolderLoading));
    EXPECT_EQ(1, Tree().ItemHasChildren(item));
    // The dropped reveal never selects anything later.
    DispatchWaitingMessages();
    EXPECT_EQ(rig.Child(rig.Archive(zip), L"a"), Tree().GetSelectedItem());
    EXPECT_TRUE(rig.site.opened.empty());
}

TEST_F(ArchiveTreeCtrl, ClosingThePaneWhileAQuestionWaitsEndsTheWorker)
{
    const CString locked = rig.folder / L"locked.zip";
    ASSERT_TRUE(WriteLockedArchive(locked));
    EXPECT_EQ(1, Tree().RefreshItem(Root()));
    ASSERT_TRUE(PumpUntil([&] { return !Tree().HasPendingTasks() && rig.Archive(locked) != nullptr; }));
    archive::CArchiveFolder* node = Tree().GetItemNode(rig.Archive(locked));
    CArchiveTreeBlockingQuestion question(rig);
    Tree().Expand(rig.Archive(locked), TVE_EXPAND);
    ASSERT_TRUE(question.WaitStarted());
    rig.ClosePane();
    // The model outlives the pane, ready for the next one.
    EXPECT_FALSE(node->IsFlagSet(archive::kArchiveFolderLoading));
    ASSERT_TRUE(rig.OpenPane());
    EXPECT_NE(nullptr, rig.Archive(locked));
}

} // namespace
