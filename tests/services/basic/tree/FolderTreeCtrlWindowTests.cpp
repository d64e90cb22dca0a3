#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeCtrl.h"

#include "base/core/KnownPtr.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/shell/IdList.h"
#include "base/shell/ShellNamespace.h"
#include "services/basic/BasicTestSupport.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/tree/FakeShellFolder.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kPumpLimit = 20000;
constexpr wchar_t kDrivesParsingName[] = L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

// Runs the thread's messages until done answers true, waiting for messages
// in between; false when the limit passes first.
bool PumpUntil(const std::function<bool()>& done, DWORD limit = kPumpLimit)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= limit)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, limit - elapsed, QS_ALLINPUT);
    }
}

// The same, leaving the tree's enumeration results queued.
bool PumpAllButResultsUntil(HWND tree, const std::function<bool()>& done, DWORD limit = kPumpLimit)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, kFolderTreeEnumeratedMessage - 1, PM_REMOVE) ||
               PeekMessageW(&message, nullptr, kFolderTreeEnumeratedMessage + 1, 0xFFFFFFFF, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= limit)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(limit - elapsed, 50), QS_ALLINPUT);
        (void)tree;
    }
}

bool HasQueuedResult(HWND tree)
{
    MSG message;
    return PeekMessageW(&message, tree, kFolderTreeEnumeratedMessage, kFolderTreeEnumeratedMessage,
                        PM_NOREMOVE) != FALSE;
}

// A tree over the scripted namespace: no system icons and no registration
// with the shell, whose id lists would not be ours.
class CFakeFolderTree : public CFolderTreeCtrl
{
public:
    std::shared_ptr<test::CFakeNamespace> m_space;
    UINT32 m_drives = 0;
    UINT32 m_personal = 0;

protected:
    HRESULT GetShellDesktop(IShellFolder** folder) override
    {
        *folder = m_space->CreateFolder(test::CFakeNamespace::kRootId);
        return S_OK;
    }
    LPITEMIDLIST GetSpecialFolderIdList(int csidl) override
    {
        const UINT32 node = csidl == CSIDL_DRIVES ? m_drives : csidl == CSIDL_PERSONAL ? m_personal : 0;
        return node != 0 ? m_space->AbsoluteList(node).Detach() : nullptr;
    }
    int AddItemIcon(LPCITEMIDLIST, bool) override { return -1; }
    bool LookUpItemIcon(LPCITEMIDLIST, bool, int&, HICON&) override { return false; }
    ULONG RegisterShellNotify(HWND, LPCITEMIDLIST) override { return 0; }
    void DeregisterShellNotify(ULONG) override {}
};

class FolderTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        m_host.m_handler = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (message != kFolderTreeShellChangeMessage || m_tree == nullptr)
                return false;
            m_tree->OnShellChange(wParam, lParam);
            result = 0;
            return true;
        };
        ASSERT_TRUE(m_host.CreateHidden());
        ::MoveWindow(m_host, 0, 0, 400, 600, FALSE);
    }
    void TearDown() override
    {
        if (m_tree != nullptr && m_tree->GetHandle() != nullptr)
            m_tree->DestroyWindow();
        m_tree.reset();
        m_host.DestroyWindow();
        OleUninitialize();
    }

    bool CreateTree(std::unique_ptr<CFolderTreeCtrl> tree)
    {
        m_tree = std::move(tree);
        RECT rect{0, 0, 380, 560};
        return m_tree->Create(rect, &m_host);
    }

    HTREEITEM FindChild(HTREEITEM parent, const wchar_t* text) const
    {
        for (HTREEITEM child = m_tree->GetChildItem(parent); child != nullptr;
             child = m_tree->GetNextSiblingItem(child)) {
            if (_wcsicmp(m_tree->GetItemText(child), text) == 0)
                return child;
        }
        return nullptr;
    }
    std::vector<std::wstring> ChildTexts(HTREEITEM parent) const
    {
        std::vector<std::wstring> texts;
        for (HTREEITEM child = m_tree->GetChildItem(parent); child != nullptr;
             child = m_tree->GetNextSiblingItem(child))
            texts.emplace_back(m_tree->GetItemText(child).GetText());
        return texts;
    }
    CString SelectedPath() const
    {
        CString path;
        m_tree->GetItemPath(m_tree->GetSelectedItem(), path);
        return path;
    }
    bool IsExpanded(HTREEITEM item) const
    {
        return (m_tree->GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }
    bool WaitIdle()
    {
        return PumpUntil([this] { return !m_tree->HasPendingEnumerations(); });
    }
    // Hands the host a change notification the way the shell posts it.
    void PostChange(LONG event, LPCITEMIDLIST first, LPCITEMIDLIST second = nullptr)
    {
        m_lists[0] = first;
        m_lists[1] = second;
        PostMessageW(m_host, kFolderTreeShellChangeMessage, reinterpret_cast<WPARAM>(m_lists),
                     static_cast<LPARAM>(event));
    }

    CTestWindow m_host;
    std::unique_ptr<CFolderTreeCtrl> m_tree;
    LPCITEMIDLIST m_lists[2] = {};
};

// --- Wine's own namespace ------------------------------------------------

// The real tree, noting which folders it asks the shell for icons of (on
// its task thread).
class CIconNotingTree : public CFolderTreeCtrl
{
public:
    std::vector<std::wstring> AskedShell()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_askedShell;
    }
    void ForgetAsked()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_askedShell.clear();
    }

protected:
    int AddItemIcon(LPCITEMIDLIST absolute, bool open) override
    {
        Note(absolute);
        return CFolderTreeCtrl::AddItemIcon(absolute, open);
    }
    bool LookUpItemIcon(LPCITEMIDLIST absolute, bool open, int& systemIndex, HICON& icon) override
    {
        Note(absolute);
        return CFolderTreeCtrl::LookUpItemIcon(absolute, open, systemIndex, icon);
    }

private:
    void Note(LPCITEMIDLIST absolute)
    {
        // Places outside the file system are noted without a path.
        wchar_t path[MAX_PATH] = L"";
        if (!SHGetPathFromIDListW(absolute, path))
            path[0] = L'\0';
        std::lock_guard<std::mutex> lock(m_mutex);
        m_askedShell.push_back(path);
    }

    std::mutex m_mutex;
    std::vector<std::wstring> m_askedShell;
};

class FolderTreeRealTest : public FolderTreeTest
{
protected:
    void SetUp() override
    {
        FolderTreeTest::SetUp();
        auto tree = std::make_unique<CIconNotingTree>();
        m_noting = tree.get();
        ASSERT_TRUE(CreateTree(std::move(tree)));
        m_tree->Populate();
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(m_desktop.Out())));
    }
    void TearDown() override
    {
        m_desktop.Reset();
        FolderTreeTest::TearDown();
    }
    CIdList Parse(const wchar_t* path) { return CIdList(ParseShellDisplayName(m_desktop.Get(), path)); }
    CString Child(const test::CTempFolder& folder, const wchar_t* name)
    {
        CString path = folder / name;
        EXPECT_TRUE(CreateDirectoryW(path, nullptr));
        return path;
    }
    CString Path(const test::CTempFolder& folder)
    {
        CString path(folder.Path());
        path.Delete(path.GetLength() - 1, 1);
        return path;
    }

    CComPtr<IShellFolder> m_desktop;
    CIconNotingTree* m_noting = nullptr;
};

TEST_F(FolderTreeRealTest, PopulationShowsTheDesktopAndOpensMyComputerFromTheWorker)
{
    const HTREEITEM root = m_tree->GetRootTreeItem();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(IsExpanded(root));
    const HTREEITEM computer = m_tree->GetMyComputerItem();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(m_tree->GetParentItem(computer), root);
    EXPECT_EQ(m_tree->GetSelectedItem(), computer);
    CString path;
    ASSERT_TRUE(m_tree->GetItemPath(computer, path));
    const size_t length = wcslen(kDrivesParsingName);
    ASSERT_GE(path.GetLength(), length);
    EXPECT_EQ(_wcsicmp(path.GetText() + path.GetLength() - length, kDrivesParsingName), 0) << path.GetText();
    // The worker's result arrived: My Computer is open and lists drive C.
    EXPECT_TRUE(IsExpanded(computer));
    bool driveC = false;
    for (HTREEITEM drive = m_tree->GetChildItem(computer); drive != nullptr;
         drive = m_tree->GetNextSiblingItem(drive)) {
        CString drivePath;
        m_tree->GetItemPath(drive, drivePath);
        driveC = driveC || _wcsnicmp(drivePath, L"C:", 2) == 0;
    }
    EXPECT_TRUE(driveC);

    // Icons come from the shell when the control first asks for them.
    TVITEMW item{};
    item.hItem = computer;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ASSERT_TRUE(m_tree->GetItem(item));
    EXPECT_GE(item.iImage, 0);
    EXPECT_GE(item.iSelectedImage, 0);
    EXPECT_GT(ImageList_GetImageCount(m_tree->GetImageList(TVSIL_NORMAL)), 0);
}

TEST_F(FolderTreeRealTest, APathBelowUnopenedFoldersIsSelectedWhenTheWorkerIsDone)
{
    test::CTempFolder temp;
    const CString a = Child(temp, L"a");
    const CString b = Child(temp, L"a\\b");
    const CString c = Child(temp, L"a\\b\\c");

    // Nothing below the drive was opened: the walk goes on in the worker.
    EXPECT_FALSE(m_tree->SelectPath(c, true));
    ASSERT_TRUE(PumpUntil([&] { return _wcsicmp(SelectedPath(), c) == 0; })) << SelectedPath().GetText();
    const HTREEITEM selected = m_tree->GetSelectedItem();
    EXPECT_EQ(m_tree->GetItemText(selected), CString(L"c"));
    EXPECT_TRUE(IsExpanded(m_tree->GetParentItem(selected)));
    ASSERT_TRUE(WaitIdle());

    // Everything on the way is open now, so the same walk ends at once.
    m_tree->SelectItem(m_tree->GetRootTreeItem());
    EXPECT_TRUE(m_tree->SelectPath(c, true));
    EXPECT_EQ(_wcsicmp(SelectedPath(), c), 0);
    EXPECT_TRUE(m_tree->SelectPath(b, false));
    EXPECT_EQ(_wcsicmp(SelectedPath(), c), 0);
}

// A folder's own icon costs the shell milliseconds; plain folders share the
// folder icon, and only a folder marked as the shell needs for an icon of
// its own (read-only or system, with its desktop.ini) is asked for.
TEST_F(FolderTreeRealTest, PlainFoldersShowTheFolderIconWithoutAskingTheShell)
{
    test::CTempFolder temp;
    const CString folder = Path(temp);
    const CString first = Child(temp, L"first");
    const CString second = Child(temp, L"second");
    const CString marked = Child(temp, L"marked");
    // System rather than read-only: Wine keeps no read-only mark on folders.
    ASSERT_TRUE(SetFileAttributesW(marked, FILE_ATTRIBUTE_SYSTEM));
    ASSERT_NE(GetFileAttributesW(marked) & FILE_ATTRIBUTE_SYSTEM, 0u);
    m_tree->SelectPath(folder, true);
    ASSERT_TRUE(PumpUntil([&] { return _wcsicmp(SelectedPath(), folder) == 0; }));
    ASSERT_TRUE(WaitIdle());
    const HTREEITEM parent = m_tree->GetSelectedItem();
    m_tree->Expand(parent, TVE_EXPAND);
    ASSERT_TRUE(WaitIdle());
    m_noting->ForgetAsked();

    auto icons = [&](const wchar_t* name) {
        TVITEMW item{};
        item.hItem = FindChild(parent, name);
        item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        EXPECT_TRUE(item.hItem != nullptr && m_tree->GetItem(item)) << name;
        return std::make_pair(item.iImage, item.iSelectedImage);
    };
    const auto plain = icons(L"first");
    EXPECT_GE(plain.first, 0);
    EXPECT_GE(plain.second, 0);
    EXPECT_EQ(icons(L"second"), plain);
    // The marked folder shows the plain icon until the task thread has
    // asked the shell for its own, which then stays without asking again.
    EXPECT_EQ(icons(L"marked"), plain);
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::wstring> asked = m_noting->AskedShell();
    auto wasAsked = [&](const CString& path) {
        return std::any_of(asked.begin(), asked.end(),
                           [&](const std::wstring& seen) { return _wcsicmp(seen.c_str(), path) == 0; });
    };
    EXPECT_FALSE(wasAsked(first));
    EXPECT_FALSE(wasAsked(second));
    EXPECT_TRUE(wasAsked(marked));
    const auto own = icons(L"marked");
    EXPECT_GE(own.first, 0);
    EXPECT_GE(own.second, 0);
    m_noting->ForgetAsked();
    icons(L"marked");
    EXPECT_TRUE(WaitIdle());
    EXPECT_TRUE(m_noting->AskedShell().empty());
    SetFileAttributesW(marked, FILE_ATTRIBUTE_NORMAL);
}

// A lookup whose round of enumerations was cancelled is asked for again, and
// the item then keeps its own icon; a refresh asks the shell anew.
TEST_F(FolderTreeRealTest, AnIconLookupCancelledOrRefreshedIsAskedForAgain)
{
    const HTREEITEM computer = m_tree->GetMyComputerItem();
    ASSERT_NE(computer, nullptr);
    auto ask = [&] {
        TVITEMW item{};
        item.hItem = computer;
        item.mask = TVIF_IMAGE;
        EXPECT_TRUE(m_tree->GetItem(item));
        return item.iImage;
    };
    m_tree->RefreshItem(computer, CFolderTreeCtrl::kRefreshIcons);
    const int standIn = ask();
    m_tree->CancelEnumerations();
    EXPECT_EQ(ask(), standIn);
    ASSERT_TRUE(WaitIdle());
    const int own = ask();
    EXPECT_GE(own, 0);
    EXPECT_NE(own, standIn);
    // Settled: nothing more is asked of the shell.
    ASSERT_TRUE(WaitIdle());
    m_noting->ForgetAsked();
    EXPECT_EQ(ask(), own);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(m_noting->AskedShell().empty());

    m_tree->RefreshItem(computer, CFolderTreeCtrl::kRefreshIcons);
    EXPECT_EQ(ask(), standIn);
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(m_noting->AskedShell().empty());
    EXPECT_EQ(ask(), own);
}

TEST_F(FolderTreeRealTest, PathsThatMakeNoIdListFailAtOnce)
{
    test::CTempFolder temp;
    const struct
    {
        const wchar_t* name;
        CString path;
    } cases[] = {
        {L"empty", CString(L"")},
        {L"missing folder", temp / L"not-there"},
        {L"garbage", CString(L"::{not a class}\\??")},
    };
    for (const auto& item : cases) {
        EXPECT_FALSE(m_tree->SelectPath(item.path, true)) << item.name;
        EXPECT_FALSE(m_tree->HasPendingEnumerations()) << item.name;
    }
}

TEST_F(FolderTreeRealTest, ChangeNotificationsAddRenameAndRemoveFolders)
{
    test::CTempFolder temp;
    const CString folder = Path(temp);
    Child(temp, L"b");
    Child(temp, L"c");
    m_tree->SelectPath(folder, true);
    ASSERT_TRUE(PumpUntil([&] { return _wcsicmp(SelectedPath(), folder) == 0; }));
    ASSERT_TRUE(WaitIdle());
    const HTREEITEM parent = m_tree->GetSelectedItem();
    m_tree->Expand(parent, TVE_EXPAND);
    ASSERT_EQ(ChildTexts(parent), (std::vector<std::wstring>{L"b", L"c"}));

    // A new folder is appended last, though its name sorts first.
    const CString added = Child(temp, L"a");
    CIdList addedList = Parse(added);
    ASSERT_TRUE(addedList);
    PostChange(SHCNE_MKDIR, addedList);
    ASSERT_TRUE(PumpUntil([&] { return FindChild(parent, L"a") != nullptr; }));
    EXPECT_EQ(ChildTexts(parent), (std::vector<std::wstring>{L"b", L"c", L"a"}));
    // The same notification again refreshes the item instead of adding one.
    PostChange(SHCNE_MKDIR, addedList);
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(ChildTexts(parent), (std::vector<std::wstring>{L"b", L"c", L"a"}));

    // A rename within the folder keeps the item's place.
    CIdList oldList = Parse(temp / L"b");
    ASSERT_TRUE(MoveFileW(temp / L"b", temp / L"bb"));
    CIdList newList = Parse(temp / L"bb");
    ASSERT_TRUE(oldList && newList);
    PostChange(SHCNE_RENAMEFOLDER, oldList, newList);
    ASSERT_TRUE(PumpUntil([&] { return FindChild(parent, L"bb") != nullptr; }));
    EXPECT_EQ(ChildTexts(parent), (std::vector<std::wstring>{L"bb", L"c", L"a"}));
    CString renamedPath;
    m_tree->GetItemPath(FindChild(parent, L"bb"), renamedPath);
    EXPECT_EQ(_wcsicmp(renamedPath, temp / L"bb"), 0);

    // Removals; the last one takes the parent's button too.
    const CString names[] = {L"c", L"a", L"bb"};
    for (const CString& name : names) {
        CIdList list = Parse(temp / name);
        ASSERT_TRUE(list);
        ASSERT_TRUE(RemoveDirectoryW(temp / name));
        PostChange(SHCNE_RMDIR, list);
        ASSERT_TRUE(PumpUntil([&] { return FindChild(parent, name) == nullptr; })) << name.GetText();
    }
    EXPECT_EQ(m_tree->GetChildItem(parent), nullptr);
    EXPECT_EQ(m_tree->ItemHasChildren(parent), 0);
}

TEST_F(FolderTreeRealTest, ReloadFindsFoldersMadeSinceTheFirstOpening)
{
    test::CTempFolder temp;
    const CString folder = Path(temp);
    Child(temp, L"one");
    m_tree->SelectPath(folder, true);
    ASSERT_TRUE(PumpUntil([&] { return _wcsicmp(SelectedPath(), folder) == 0; }));
    ASSERT_TRUE(WaitIdle());
    const HTREEITEM item = m_tree->GetSelectedItem();
    m_tree->Expand(item, TVE_EXPAND);
    ASSERT_EQ(ChildTexts(item), (std::vector<std::wstring>{L"one"}));

    Child(temp, L"two");
    ASSERT_TRUE(m_tree->ReloadItem(item));
    EXPECT_TRUE(IsExpanded(item));
    EXPECT_EQ(ChildTexts(item), (std::vector<std::wstring>{L"one", L"two"}));
}

// --- The scripted namespace ------------------------------------------------

class FolderTreeFakeTest : public FolderTreeTest
{
protected:
    void SetUp() override
    {
        FolderTreeTest::SetUp();
        m_space = std::make_shared<test::CFakeNamespace>();
        const UINT32 root = test::CFakeNamespace::kRootId;
        m_computer = m_space->Add(root, L"Computer", SFGAO_FOLDER, kDrivesParsingName);
        m_inDesktop = m_space->Add(root, L"Extra");
        m_drive = m_space->Add(m_computer, L"Z:", SFGAO_FOLDER | SFGAO_FILESYSTEM, L"Z:");
        m_fake = m_space->Add(m_drive, L"Fake");
        m_space->Add(m_fake, L"Desktop");
        m_sibling = m_space->Add(m_fake, L"DesktopExtra");
        m_users = m_space->Add(m_fake, L"Users");
        m_me = m_space->Add(m_users, L"Me");
        m_meToo = m_space->Add(m_users, L"MeToo");
        m_documents = m_space->Add(m_me, L"Documents");
        m_photos = m_space->Add(m_documents, L"Photos");
        auto tree = std::make_unique<CFakeFolderTree>();
        tree->m_space = m_space;
        tree->m_drives = m_computer;
        tree->m_personal = m_documents;
        m_fakeTree = tree.get();
        ASSERT_TRUE(CreateTree(std::move(tree)));
    }
    void Populate()
    {
        m_tree->Populate();
        ASSERT_TRUE(WaitIdle());
    }
    // Selects a node through its parsing name and waits for the walk.
    void SelectAndWait(UINT32 node)
    {
        const CString path(m_space->ParsingName(node).c_str());
        if (!m_tree->SelectPath(path, true)) {
            ASSERT_TRUE(PumpUntil([&] { return _wcsicmp(SelectedPath(), path) == 0; })) << path.GetText();
        }
        ASSERT_EQ(_wcsicmp(SelectedPath(), path), 0) << path.GetText();
        ASSERT_TRUE(WaitIdle());
    }

    std::shared_ptr<test::CFakeNamespace> m_space;
    CFakeFolderTree* m_fakeTree = nullptr;
    UINT32 m_computer = 0, m_inDesktop = 0, m_drive = 0, m_fake = 0, m_sibling = 0, m_users = 0, m_me = 0,
           m_meToo = 0, m_documents = 0, m_photos = 0;
};

TEST_F(FolderTreeFakeTest, APathMatchesARootOnlyWhereASeparatorOrTheEndFollows)
{
    Populate();
    const HTREEITEM root = m_tree->GetRootTreeItem();
    ASSERT_NE(m_tree->GetMyComputerItem(), nullptr);
    const struct
    {
        const wchar_t* path;
        // Where the selected item must hang.
        bool underDesktop;
    } cases[] = {
        // The Desktop's own folder.
        {L"Z:\\Fake\\Desktop\\Extra", true},
        // Named like the Desktop plus more letters: its own folder, not
        // "Extra" inside the Desktop.
        {L"Z:\\Fake\\DesktopExtra", false},
        // Named like Documents' parent plus more letters.
        {L"Z:\\Fake\\Users\\MeToo", false},
        // Below Documents' parent and below Documents.
        {L"Z:\\Fake\\Users\\Me\\Documents\\Photos", false},
        {L"Z:\\Fake\\Users\\Me\\Documents", false},
    };
    for (const auto& item : cases) {
        CIdList list;
        ASSERT_TRUE(m_tree->MakePathIdList(item.path, list)) << item.path;
        CString parsed;
        ASSERT_TRUE(GetShellDisplayName(m_tree->GetDesktopFolder(), list, SHGDN_FORPARSING, parsed));
        EXPECT_EQ(_wcsicmp(parsed, item.path), 0) << item.path << L" became " << parsed.GetText();

        if (!m_tree->SelectPath(item.path, true))
            PumpUntil([&] { return _wcsicmp(SelectedPath(), item.path) == 0; });
        EXPECT_EQ(_wcsicmp(SelectedPath(), item.path), 0) << item.path;
        ASSERT_TRUE(WaitIdle());
        const HTREEITEM parent = m_tree->GetParentItem(m_tree->GetSelectedItem());
        EXPECT_EQ(parent == root, item.underDesktop) << item.path;
    }
}

TEST_F(FolderTreeFakeTest, ChildrenFollowTheShellsOrder)
{
    const UINT32 parent = m_space->Add(m_fake, L"Sorted");
    for (const wchar_t* name : {L"b", L"C", L"a", L"B2"})
        m_space->Add(parent, name);
    Populate();
    SelectAndWait(parent);
    const HTREEITEM item = m_tree->GetSelectedItem();
    m_tree->Expand(item, TVE_EXPAND);
    EXPECT_EQ(ChildTexts(item), (std::vector<std::wstring>{L"a", L"b", L"B2", L"C"}));
}

TEST_F(FolderTreeFakeTest, ArchivesGetAButtonWithoutAskingAndLoseItWhenFoundEmpty)
{
    const UINT32 parent = m_space->Add(m_fake, L"Files");
    const UINT32 archive =
        m_space->Add(parent, L"photos.zip", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_STREAM);
    const UINT32 odd = m_space->Add(parent, L"odd");
    const UINT32 plain = m_space->Add(parent, L"plain");
    m_space->SetFailSubfolderQuery(odd, true);
    Populate();
    SelectAndWait(parent);
    const HTREEITEM item = m_tree->GetSelectedItem();
    m_tree->Expand(item, TVE_EXPAND);

    const HTREEITEM zip = FindChild(item, L"photos.zip");
    ASSERT_NE(zip, nullptr);
    EXPECT_NE(m_tree->ItemHasChildren(zip), 0);
    EXPECT_EQ(m_space->GetSubfolderQueries(archive), 0);
    // A failed question gets a button; an empty plain folder does not.
    EXPECT_NE(m_tree->ItemHasChildren(FindChild(item, L"odd")), 0);
    EXPECT_EQ(m_tree->ItemHasChildren(FindChild(item, L"plain")), 0);
    EXPECT_GT(m_space->GetSubfolderQueries(plain), 0);

    m_tree->Expand(zip, TVE_EXPAND);
    EXPECT_EQ(m_tree->GetChildItem(zip), nullptr);
    EXPECT_EQ(m_tree->ItemHasChildren(zip), 0);
}

TEST_F(FolderTreeFakeTest, AnItemThatVanishesDuringEnumerationLeavesNoItem)
{
    const UINT32 userOpened = m_space->Add(m_fake, L"UserOpened");
    const UINT32 workerOpened = m_space->Add(m_fake, L"WorkerOpened");
    for (UINT32 parent : {userOpened, workerOpened}) {
        m_space->Add(parent, L"a");
        m_space->SetVanishWhenEnumerated(m_space->Add(parent, L"gone"), true);
        m_space->Add(parent, L"c");
    }
    const UINT32 target = m_space->Add(workerOpened, L"z");
    Populate();

    // The user's expansion, synchronous.
    SelectAndWait(userOpened);
    const HTREEITEM user = m_tree->GetSelectedItem();
    m_tree->Expand(user, TVE_EXPAND);
    EXPECT_EQ(ChildTexts(user), (std::vector<std::wstring>{L"a", L"c"}));

    // The walk of a selection by program, on the worker.
    SelectAndWait(target);
    const HTREEITEM worker = m_tree->GetParentItem(m_tree->GetSelectedItem());
    EXPECT_EQ(ChildTexts(worker), (std::vector<std::wstring>{L"a", L"c", L"z"}));
}

TEST_F(FolderTreeFakeTest, AResultPostedBeforeACancellationNeverLands)
{
    const UINT32 slow = m_space->Add(m_fake, L"Slow");
    const UINT32 inner = m_space->Add(slow, L"inner");
    Populate();
    SelectAndWait(m_fake);
    const HTREEITEM fake = m_tree->GetSelectedItem();
    m_tree->Expand(fake, TVE_EXPAND);
    const HTREEITEM slowItem = FindChild(fake, L"Slow");
    ASSERT_NE(slowItem, nullptr);

    m_space->HoldEnumeration(slow);
    const CString innerPath(m_space->ParsingName(inner).c_str());
    EXPECT_FALSE(m_tree->SelectPath(innerPath, true));
    ASSERT_TRUE(m_space->WaitEntered(kPumpLimit));
    EXPECT_TRUE(m_tree->HasPendingEnumerations());
    // Nothing lands while the worker is inside the folder.
    EXPECT_EQ(m_tree->GetChildItem(slowItem), nullptr);
    m_space->ReleaseEnumeration();
    // The completion reaches the tree, whose result message waits in the
    // queue when the folder goes away.
    ASSERT_TRUE(PumpAllButResultsUntil(*m_tree, [&] { return HasQueuedResult(*m_tree); }));
    CIdList slowList = m_space->AbsoluteList(slow);
    m_space->Remove(slow);
    m_tree->OnShellChange(reinterpret_cast<WPARAM>(std::vector<LPCITEMIDLIST>{slowList, nullptr}.data()),
                          SHCNE_RMDIR);
    EXPECT_EQ(FindChild(fake, L"Slow"), nullptr);
    // A folder made since takes the same place; the late result must not
    // fill it.
    const UINT32 fresh = m_space->Add(m_fake, L"Fresh");
    CIdList freshList = m_space->AbsoluteList(fresh);
    m_tree->OnShellChange(reinterpret_cast<WPARAM>(std::vector<LPCITEMIDLIST>{freshList, nullptr}.data()),
                          SHCNE_MKDIR);
    const HTREEITEM freshItem = FindChild(fake, L"Fresh");
    ASSERT_NE(freshItem, nullptr);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(m_tree->GetChildItem(freshItem), nullptr);
    EXPECT_EQ(FindChild(fake, L"inner"), nullptr);
    EXPECT_NE(_wcsicmp(SelectedPath(), innerPath), 0);
}

TEST_F(FolderTreeFakeTest, AResultQueuedWhenTheUserMovesOnLeavesTheUsersSelection)
{
    const UINT32 slow = m_space->Add(m_fake, L"Slow");
    const UINT32 inner = m_space->Add(slow, L"inner");
    m_space->Add(m_fake, L"Other");
    Populate();
    SelectAndWait(m_fake);
    const HTREEITEM fake = m_tree->GetSelectedItem();
    m_tree->Expand(fake, TVE_EXPAND);
    const HTREEITEM slowItem = FindChild(fake, L"Slow");
    const HTREEITEM other = FindChild(fake, L"Other");
    ASSERT_TRUE(slowItem != nullptr && other != nullptr);

    const CString innerPath(m_space->ParsingName(inner).c_str());
    EXPECT_FALSE(m_tree->SelectPath(innerPath, true));
    ASSERT_TRUE(PumpAllButResultsUntil(*m_tree, [&] { return HasQueuedResult(*m_tree); }));
    // What the host does when the user picks another folder.
    m_tree->SelectItem(other);
    m_tree->CancelEnumerations();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(m_tree->GetSelectedItem(), other);
    EXPECT_FALSE(IsExpanded(slowItem));
    EXPECT_EQ(m_tree->GetChildItem(slowItem), nullptr);
}

TEST_F(FolderTreeFakeTest, ARenameBySetNameOfKeepsThePlaceAndTakesTheNewIdList)
{
    const UINT32 parent = m_space->Add(m_fake, L"Renames");
    const UINT32 first = m_space->Add(parent, L"first");
    m_space->Add(parent, L"second");
    Populate();
    SelectAndWait(parent);
    const HTREEITEM item = m_tree->GetSelectedItem();
    m_tree->Expand(item, TVE_EXPAND);
    const HTREEITEM renamedItem = FindChild(item, L"first");
    ASSERT_NE(renamedItem, nullptr);

    CIdList oldList = m_space->AbsoluteList(first);
    CFolderTreeItem* record = m_tree->GetItemRecord(renamedItem);
    ASSERT_NE(record, nullptr);
    CIdList newRelative;
    ASSERT_EQ(record->m_parentFolder->SetNameOf(nullptr, record->m_relativeIdList, L"zzz", SHGDN_INFOLDER,
                                                newRelative.Out()),
              S_OK);
    CIdList newList(CombineIdLists(CIdList(CloneIdListParent(oldList)), newRelative));
    PostChange(SHCNE_RENAMEFOLDER, oldList, newList);
    ASSERT_TRUE(PumpUntil([&] { return FindChild(item, L"zzz") != nullptr; }));

    EXPECT_EQ(ChildTexts(item), (std::vector<std::wstring>{L"zzz", L"second"}));
    LPCITEMIDLIST held = nullptr;
    ASSERT_TRUE(m_tree->GetItemIdList(FindChild(item, L"zzz"), held));
    EXPECT_EQ(m_tree->GetDesktopFolder()->CompareIDs(0, held, newList), S_OK);
    CString path;
    m_tree->GetItemPath(FindChild(item, L"zzz"), path);
    EXPECT_EQ(_wcsicmp(path, L"Z:\\Fake\\Renames\\zzz"), 0);
}

TEST_F(FolderTreeFakeTest, AFolderMovedToAnotherParentKeepsTheSelection)
{
    const UINT32 from = m_space->Add(m_fake, L"From");
    const UINT32 to = m_space->Add(m_fake, L"To");
    const UINT32 moving = m_space->Add(from, L"moving");
    m_space->Add(to, L"there");
    Populate();
    SelectAndWait(to);
    m_tree->Expand(m_tree->GetSelectedItem(), TVE_EXPAND);
    SelectAndWait(moving);

    CIdList oldList = m_space->AbsoluteList(moving);
    m_space->Remove(moving);
    const UINT32 moved = m_space->Add(to, L"moving");
    CIdList newList = m_space->AbsoluteList(moved);
    PostChange(SHCNE_RENAMEFOLDER, oldList, newList);
    ASSERT_TRUE(PumpUntil([&] { return _wcsicmp(SelectedPath(), L"Z:\\Fake\\To\\moving") == 0; }))
        << SelectedPath().GetText();
}

TEST_F(FolderTreeFakeTest, AFolderMadeInAFolderNeverOpenedOnlyGivesItsParentAButton)
{
    const UINT32 closed = m_space->Add(m_fake, L"Closed");
    Populate();
    SelectAndWait(m_fake);
    const HTREEITEM fake = m_tree->GetSelectedItem();
    m_tree->Expand(fake, TVE_EXPAND);
    const HTREEITEM closedItem = FindChild(fake, L"Closed");
    ASSERT_NE(closedItem, nullptr);
    ASSERT_EQ(m_tree->ItemHasChildren(closedItem), 0);

    CIdList made = m_space->AbsoluteList(m_space->Add(closed, L"made"));
    PostChange(SHCNE_MKDIR, made);
    ASSERT_TRUE(PumpUntil([&] { return m_tree->ItemHasChildren(closedItem) != 0; }));
    EXPECT_EQ(m_tree->GetChildItem(closedItem), nullptr);
    // Opening it lists the folder from the shell.
    m_tree->Expand(closedItem, TVE_EXPAND);
    EXPECT_EQ(ChildTexts(closedItem), (std::vector<std::wstring>{L"made"}));
}

TEST_F(FolderTreeFakeTest, TheRootCannotBeCollapsed)
{
    Populate();
    const HTREEITEM root = m_tree->GetRootTreeItem();
    m_tree->SelectItem(root);
    SendMessageW(*m_tree, WM_KEYDOWN, VK_SUBTRACT, 0);
    SendMessageW(*m_tree, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_TRUE(IsExpanded(root));
}

TEST_F(FolderTreeFakeTest, ShellChangesBeforeThePopulationAreIgnored)
{
    CIdList list = m_space->AbsoluteList(m_fake);
    LPCITEMIDLIST lists[2] = {list, list};
    for (LONG event : {SHCNE_MKDIR, SHCNE_RMDIR, SHCNE_RENAMEFOLDER, SHCNE_MEDIAINSERTED})
        m_tree->OnShellChange(reinterpret_cast<WPARAM>(lists), event);
    m_tree->OnShellChange(0, SHCNE_MKDIR);
    EXPECT_EQ(m_tree->GetCount(), 0u);
}

// What the host window answers when an encrypted folder name is decoded.
class CHostPasswords : public CCryptoPasswordHandler
{
public:
    bool GetKnownPassword(const wchar_t*, CString&) override { return false; }
    bool AskPassword(const wchar_t* key, CString& password) override
    {
        ++asks;
        password = answer;
        return !answer.IsEmpty();
    }

    CString answer;
    int asks = 0;
};

CString EncryptTitle(const wchar_t* title, const wchar_t* password)
{
    uint8_t key[16] = {};
    EXPECT_TRUE(CCryptoStreamHelper::GetPasswordKey(password, key));
    CString encrypted;
    EXPECT_TRUE(CCryptoStreamHelper::EncodeName(key, CCryptoStreamHelper::GetNameIv(), title, encrypted));
    return encrypted;
}

TEST_F(FolderTreeFakeTest, EncryptedFolderNamesShowInClearThroughTheHostsPasswordsAndSortNaturally)
{
    test::CScriptedPasswords passwords;
    test::CSearchManager manager;
    manager.SetPasswordProvider(&passwords);
    CKnownPtr<CServiceBasic> service(new CServiceBasic());
    ASSERT_EQ(service->Initialize(&manager), 1);
    const UINT32 parent = m_space->Add(m_fake, L"Secret");
    const CString ten = EncryptTitle(L"Holiday 10", L"pw");
    const CString nine = EncryptTitle(L"Holiday 9", L"pw");
    m_space->Add(parent, ten);
    m_space->Add(parent, nine);
    m_space->Add(parent, L"Plain");

    const struct
    {
        const wchar_t* answer;
        std::vector<std::wstring> shown;
    } cases[] = {
        {L"pw", {L"Holiday 9", L"Holiday 10", L"Plain"}},
        // No password: the stored names, in the shell's order.
        {L"", {}},
    };
    CHostPasswords host;
    m_tree->SetService(service.Get());
    m_tree->SetPasswordHandler(&host);
    for (const auto& item : cases) {
        host.answer = item.answer;
        host.asks = 0;
        Populate();
        SelectAndWait(parent);
        const HTREEITEM folder = m_tree->GetSelectedItem();
        m_tree->Expand(folder, TVE_EXPAND);
        std::vector<std::wstring> expected = item.shown;
        if (expected.empty()) {
            expected = {std::wstring(ten.GetText()), std::wstring(nine.GetText()), L"Plain"};
            std::sort(expected.begin(), expected.end(), [](const std::wstring& a, const std::wstring& b) {
                return _wcsicmp(a.c_str(), b.c_str()) < 0;
            });
        }
        EXPECT_EQ(ChildTexts(folder), expected) << item.answer;
        EXPECT_GT(host.asks, 0) << item.answer;
        const HTREEITEM first = m_tree->GetChildItem(folder);
        CFolderTreeItem* record = m_tree->GetItemRecord(first);
        ASSERT_NE(record, nullptr);
        // The path stays the stored one.
        EXPECT_NE(wcsstr(record->m_path, record->m_displayName), nullptr);
    }
}

} // namespace
