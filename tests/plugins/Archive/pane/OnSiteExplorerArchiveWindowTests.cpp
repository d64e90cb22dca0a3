#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "plugins/Archive/model/FolderArchive.h"
#include "plugins/Archive/pane/ArchivePaneRig.h"
#include "window/tools/ContrastColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using archive_pane_rig::CArchivePaneRig;
using archive_pane_rig::PumpUntil;
using archive_pane_rig::WriteZip;

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TEST(OnSiteExplorerArchive, TellsTheHostItsIdentity)
{
    CArchivePaneRig rig;
    CKnownPtr<archive::COnSiteExplorerArchive> explorer(
        new archive::COnSiteExplorerArchive(nullptr, &rig.Objects()));
    EXPECT_STREQ(L"ArchiveOnSiteExplorer", explorer->GetKey());
    EXPECT_STREQ(L"Archive", explorer->GetName());
    EXPECT_STREQ(L"Browse folders in archive files.", explorer->GetDescription());
    EXPECT_STREQ(L"", explorer->GetTitle());
    EXPECT_EQ(300, explorer->GetOrder());
    EXPECT_EQ(nullptr, explorer->GetProvider());
    EXPECT_EQ(&rig.Objects(), explorer->GetObjectManager());
    GUID kind = {};
    EXPECT_EQ(1, explorer->GetKind(&kind));
    EXPECT_TRUE(SameGuid(kind, IID_IOnSiteExplorer));
    EXPECT_EQ(0, explorer->GetKind(nullptr));
    EXPECT_NE(nullptr, explorer->GetIcon(0, 16));
    EXPECT_NE(nullptr, explorer->GetIcon(0, 32));
    void* part = nullptr;
    for (const GUID* iid : {&IID_IKnown, &IID_IExplorer, &IID_IOnSiteExplorer}) {
        EXPECT_EQ(1, explorer->QueryInterface(*iid, &part));
        EXPECT_EQ(static_cast<IOnSiteExplorer*>(explorer.Get()), part);
    }
    EXPECT_EQ(0, explorer->QueryInterface(IID_IOffSiteExplorer, &part));
    EXPECT_EQ(0, explorer->CreateService(nullptr));
}

TEST(OnSiteExplorerArchive, AcceptsOnlyLocationsOfExistingArchives)
{
    CArchivePaneRig rig;
    CKnownPtr<archive::COnSiteExplorerArchive> explorer(
        new archive::COnSiteExplorerArchive(nullptr, &rig.Objects()));
    const CString zip = rig.folder / L"book.cbz";
    const CString text = rig.folder / L"notes.txt";
    ASSERT_TRUE(WriteZip(zip, {"a/p.jpg"}));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(text, {1}));
    const std::wstring zipPath(zip);
    struct SCase
    {
        std::wstring uri;
        int accepted;
    };
    const SCase cases[] = {
        {zipPath, 1},
        {L"archive:///" + zipPath, 1},
        {L"archive:///" + zipPath + L"?a", 1},
        {L"ARCHIVE:///" + zipPath + L"?a/b", 1},
        {std::wstring(rig.folder / L"missing.zip"), 0},
        {L"archive:///" + std::wstring(rig.folder / L"missing.zip") + L"?a", 0},
        {L"archive://host/" + zipPath, 0},
        {std::wstring(text), 0},
        {std::wstring(rig.folder.Path()), 0},
        {L"", 0},
    };
    for (const SCase& item : cases)
        EXPECT_EQ(item.accepted, explorer->Accepts(item.uri.c_str())) << Narrow(item.uri);
    EXPECT_EQ(0, explorer->Accepts(nullptr));
}

TEST(OnSiteExplorerServiceArchive, AnswersWithoutASiteAndRefusesANullOne)
{
    CArchivePaneRig rig;
    CKnownPtr<archive::COnSiteExplorerArchive> explorer(
        new archive::COnSiteExplorerArchive(nullptr, &rig.Objects()));
    IOnSiteExplorerService* created = nullptr;
    ASSERT_EQ(1, explorer->CreateService(&created));
    CKnownPtr<archive::COnSiteExplorerServiceArchive> pane(
        static_cast<archive::COnSiteExplorerServiceArchive*>(created));
    EXPECT_EQ(explorer.Get(), pane->GetExplorer());
    void* part = nullptr;
    EXPECT_EQ(1, pane->QueryInterface(IID_IOnSiteExplorerService, &part));
    EXPECT_EQ(0, pane->QueryInterface(IID_IExplorer, &part));
    const RECT rect = {0, 0, 100, 100};
    EXPECT_EQ(0, pane->Create(nullptr, 5, &rect));
    EXPECT_EQ(nullptr, pane->GetWindow());
    MSG message = {};
    message.message = WM_KEYDOWN;
    EXPECT_EQ(0, pane->PreTranslateMessage(&message));
    EXPECT_EQ(0, pane->PreTranslateMessage(nullptr));
    EXPECT_EQ(0, pane->HasSelection());
    EXPECT_EQ(0, pane->OpenSelection());
    EXPECT_EQ(0, pane->SetFocus());
    CKnownPtr<CStringImpl> uri(new CStringImpl());
    EXPECT_EQ(0, pane->GetSelectedUri(uri.Get()));
    EXPECT_EQ(0, pane->GetSelectedUri(nullptr));
    EXPECT_EQ(0, pane->SelectUri(nullptr));
    EXPECT_EQ(1, pane->SetColors(RGB(1, 2, 3)));
    EXPECT_EQ(1, pane->SetOption(kOnSiteOptionSingleExpand, 1));
    EXPECT_EQ(1, pane->Destroy());
    EXPECT_FALSE(pane->IsSiteReady());
    EXPECT_FALSE(pane->OnOpenLocation(L"C:\\x.zip"));
    EXPECT_FALSE(pane->OnTranslateAccelerator(&message));
    EXPECT_FALSE(pane->OnDropData(L"C:\\", nullptr, DROPEFFECT_COPY));
    EXPECT_FALSE(pane->OnPaste(L"C:\\"));
    int level = 7;
    EXPECT_FALSE(pane->CanCreateAt(L"C:\\", &level));
    EXPECT_EQ(7, level);
}

TEST(OnSiteExplorerServiceArchive, ExpandingTheRootFindsTheArchivesOfTheSearchFolders)
{
    CArchivePaneRig rig;
    ASSERT_TRUE(CreateDirectoryW(rig.folder / L"deeper", nullptr));
    const CString first = rig.folder / L"first.zip";
    const CString second = rig.folder / L"deeper\\second.CBZ";
    ASSERT_TRUE(WriteZip(first, {"a/p.jpg"}));
    ASSERT_TRUE(WriteZip(second, {"b/p.jpg"}));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(rig.folder / L"other.txt", {1}));
    ASSERT_TRUE(rig.OpenPane());
    HTREEITEM root = rig.Tree().GetRootTreeItem();
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"Archive", rig.Tree().GetItemText(root));
    // The first scan that finds archives opens the root.
    ASSERT_TRUE(PumpUntil([&] { return rig.Archive(first) != nullptr && rig.Archive(second) != nullptr; }));
    EXPECT_TRUE((rig.Tree().GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED) != 0);
    EXPECT_EQ(2u, rig.ChildTexts(root).size());
    EXPECT_STREQ(L"first.zip", rig.Tree().GetItemText(rig.Archive(first)));
    EXPECT_STREQ(L"second.CBZ", rig.Tree().GetItemText(rig.Archive(second)));
    EXPECT_TRUE(rig.Space().IsRootExpandedAfterScan());
    // Archives show a button until listed; their images follow their kind.
    int image = -1;
    int selected = -1;
    ASSERT_TRUE(rig.Tree().GetItemImage(rig.Archive(first), image, selected));
    EXPECT_EQ(archive::CArchiveTreeCtrl::kImageArchive, image);
    EXPECT_EQ(image, selected);
    EXPECT_EQ(1, rig.Tree().ItemHasChildren(rig.Archive(first)));
    ASSERT_TRUE(rig.Tree().GetItemImage(root, image, selected));
    EXPECT_EQ(archive::CArchiveTreeCtrl::kImageRoot, image);
}

TEST(OnSiteExplorerServiceArchive, ExpandingAnArchiveListsItsFoldersBehindAPlaceholder)
{
    CArchivePaneRig rig;
    const CString zip = rig.folder / L"book.zip";
    ASSERT_TRUE(WriteZip(zip, {"b/p.jpg", "A/x/p.jpg", "c/p.jpg", "top.jpg"}));
    ASSERT_TRUE(rig.OpenPane());
    ASSERT_TRUE(PumpUntil([&] { return rig.Archive(zip) != nullptr; }));
    HTREEITEM item = rig.Archive(zip);
    rig.Tree().Expand(item, TVE_EXPAND);
    // Until the worker is done the archive shows one item without a node.
    const std::vector<std::wstring> loading = rig.ChildTexts(item);
    if (rig.Tree().HasPendingTasks()) {
        ASSERT_EQ(1u, loading.size());
        EXPECT_EQ(L"Loading...", loading[0]);
        EXPECT_EQ(nullptr, rig.Tree().GetItemNode(rig.Tree().GetChildItem(item)));
    }
    ASSERT_TRUE(PumpUntil([&] { return rig.Child(item, L"b") != nullptr; }));
    // Sorted by name whatever order the archive lists them in.
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"b", L"c"}), rig.ChildTexts(item));
    HTREEITEM folder = rig.Child(item, L"A");
    int image = -1;
    int selected = -1;
    ASSERT_TRUE(rig.Tree().GetItemImage(folder, image, selected));
    EXPECT_EQ(archive::CArchiveTreeCtrl::kImageFolder, image);
    EXPECT_EQ(1, rig.Tree().ItemHasChildren(folder));
    EXPECT_EQ(0, rig.Tree().ItemHasChildren(rig.Child(item, L"b")));
    rig.Tree().Expand(folder, TVE_EXPAND);
    EXPECT_EQ((std::vector<std::wstring>{L"x"}), rig.ChildTexts(folder));
    EXPECT_TRUE(rig.site.opened.empty());
}

TEST(OnSiteExplorerServiceArchive, SelectingAFolderOpensItsLocationAndMakesTheArchiveRecent)
{
    CArchivePaneRig rig;
    const CString zip = rig.folder / L"book.zip";
    ASSERT_TRUE(WriteZip(zip, {"a/b/p.jpg"}));
    ASSERT_TRUE(rig.OpenPane());
    ASSERT_TRUE(PumpUntil([&] { return rig.Archive(zip) != nullptr; }));
    HTREEITEM archiveItem = rig.Archive(zip);
    ASSERT_TRUE(rig.ExpandAndWait(archiveItem));
    HTREEITEM a = rig.Child(archiveItem, L"a");
    ASSERT_NE(nullptr, a);
    rig.Tree().Expand(a, TVE_EXPAND);
    HTREEITEM b = rig.Child(a, L"b");
    ASSERT_NE(nullptr, b);

    // A host that is busy refuses the change.
    rig.site.ready = 0;
    rig.Tree().CTreeCtrl::SelectItem(b);
    EXPECT_NE(b, rig.Tree().GetSelectedItem());
    EXPECT_TRUE(rig.site.opened.empty());

    rig.site.ready = 1;
    rig.Tree().CTreeCtrl::SelectItem(b);
    EXPECT_EQ(b, rig.Tree().GetSelectedItem());
    const std::wstring location = L"archive:///" + std::wstring(zip) + L"?a/b";
    ASSERT_EQ(1u, rig.site.opened.size());
    EXPECT_EQ(location, rig.site.opened[0]);
    ASSERT_GE(rig.Space().GetRecentArchives().GetSize(), 1);
    EXPECT_STREQ(zip, rig.Space().GetRecentArchives()[0]);
    CKnownPtr<CStringImpl> uri(new CStringImpl());
    EXPECT_EQ(1, rig.Pane().GetSelectedUri(uri.Get()));
    EXPECT_EQ(location, std::wstring(uri->GetString()));
    EXPECT_EQ(1, rig.Pane().HasSelection());

    // The archive itself opens as its plain path; the root opens nothing.
    rig.Tree().CTreeCtrl::SelectItem(archiveItem);
    ASSERT_EQ(2u, rig.site.opened.size());
    EXPECT_EQ(std::wstring(zip), rig.site.opened[1]);
    rig.Tree().CTreeCtrl::SelectItem(rig.Tree().GetRootTreeItem());
    EXPECT_EQ(2u, rig.site.opened.size());
}

TEST(OnSiteExplorerServiceArchive, SelectUriRevealsWithoutCallingTheHost)
{
    CArchivePaneRig rig;
    const CString zip = rig.folder / L"book.zip";
    ASSERT_TRUE(WriteZip(zip, {"a/b/c/p.jpg", "a/z/p.jpg"}));
    ASSERT_TRUE(rig.OpenPane());
    ASSERT_TRUE(PumpUntil([&] { return rig.Archive(zip) != nullptr; }));
    HTREEITEM archiveItem = rig.Archive(zip);
    ASSERT_TRUE(rig.ExpandAndWait(archiveItem));
    // Even a host that would refuse any change: it asked for this one.
    rig.site.ready = 0;
    const std::wstring location = L"archive:///" + std::wstring(zip) + L"?a/z";
    EXPECT_EQ(0, rig.Pane().SelectUri(location.c_str()));
    HTREEITEM z = rig.Child(rig.Child(archiveItem, L"a"), L"z");
    ASSERT_NE(nullptr, z);
    EXPECT_EQ(z, rig.Tree().GetSelectedItem());
    EXPECT_TRUE(rig.site.opened.empty());
    EXPECT_FALSE(rig.Pane().IsSelecting());

    // What is no archive location leaves the selection alone.
    EXPECT_EQ(0, rig.Pane().SelectUri(std::wstring(rig.folder / L"missing.zip").c_str()));
    EXPECT_EQ(0, rig.Pane().SelectUri(L"C:\\"));
    EXPECT_EQ(z, rig.Tree().GetSelectedItem());
}

TEST(OnSiteExplorerServiceArchive, RevealOfADeepLocationListsTheArchiveFirst)
{
    CArchivePaneRig rig;
    // Outside the search folder: the reveal adds the archive itself.
    test::CTempFolder elsewhere;
    const CString zip = elsewhere / L"deep.zip";
    ASSERT_TRUE(WriteZip(zip, {"x/y/z/p.jpg", "x/w/p.jpg"}));
    ASSERT_TRUE(rig.OpenPane());
    EXPECT_EQ(nullptr, rig.Archive(zip));
    const std::wstring location = L"archive:///" + std::wstring(zip) + L"?x/y/z";
    EXPECT_EQ(0, rig.Pane().SelectUri(location.c_str()));
    HTREEITEM archiveItem = rig.Archive(zip);
    ASSERT_NE(nullptr, archiveItem);
    EXPECT_STREQ(zip, rig.Space().GetRecentArchives()[0]);
    // The walk ends when the listing does.
    ASSERT_TRUE(PumpUntil([&] {
        archive::CArchiveFolder* node = rig.Tree().GetItemNode(rig.Tree().GetSelectedItem());
        return node != nullptr && node->IsNamed(L"z");
    }));
    CString selected;
    ASSERT_TRUE(rig.Tree().GetSelectedUri(selected));
    EXPECT_EQ(location, std::wstring(selected));
    EXPECT_TRUE(rig.site.opened.empty());
    EXPECT_TRUE((rig.Tree().GetItemState(archiveItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0);

    // A path partly missing ends at the deepest folder found.
    const std::wstring partly = L"archive:///" + std::wstring(zip) + L"?x/gone/z";
    rig.Pane().SelectUri(partly.c_str());
    EXPECT_EQ(rig.Child(archiveItem, L"x"), rig.Tree().GetSelectedItem());
    EXPECT_TRUE(rig.site.opened.empty());
}

TEST(OnSiteExplorerServiceArchive, OptionZeroTurnsHotTrackingOffAndOn)
{
    CArchivePaneRig rig;
    ASSERT_TRUE(rig.OpenPane());
    HWND tree = rig.Tree().GetHandle();
    auto tracking = [&] { return (GetWindowLongW(tree, GWL_STYLE) & TVS_TRACKSELECT) != 0; };
    EXPECT_TRUE(tracking());
    EXPECT_EQ(archive::CArchiveTreeCtrl::kAddedStyles,
              static_cast<DWORD>(GetWindowLongW(tree, GWL_STYLE)) & archive::CArchiveTreeCtrl::kAddedStyles);
    EXPECT_TRUE((GetWindowLongW(tree, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
    EXPECT_EQ(1, rig.Pane().SetOption(kOnSiteOptionClientEdge, 1));
    EXPECT_FALSE(tracking());
    EXPECT_EQ(1, rig.Pane().SetOption(kOnSiteOptionSingleExpand, 0));
    EXPECT_FALSE(tracking());
    EXPECT_EQ(1, rig.Pane().SetOption(kOnSiteOptionClientEdge, 0));
    EXPECT_TRUE(tracking());
    EXPECT_EQ(1, rig.Pane().SetOption(kOnSiteOptionSingleExpand, 1));
    EXPECT_TRUE(tracking());
}

TEST(OnSiteExplorerServiceArchive, ColoursTakeTheLowBitsAndTheirContrast)
{
    CArchivePaneRig rig;
    ASSERT_TRUE(rig.OpenPane());
    HWND tree = rig.Tree().GetHandle();
    struct SCase
    {
        COLORREF given;
        COLORREF background;
    };
    const SCase cases[] = {
        {RGB(0, 0, 0), RGB(0, 0, 0)},
        {0xFF000000u | RGB(255, 255, 255), RGB(255, 255, 255)},
        {RGB(40, 90, 200), RGB(40, 90, 200)},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.given);
        EXPECT_EQ(1, rig.Pane().SetColors(item.given));
        EXPECT_EQ(item.background, static_cast<COLORREF>(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)));
        const COLORREF text = static_cast<COLORREF>(SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0));
        EXPECT_EQ(CContrastColor(item.given).GetContrastColor() & 0x00FFFFFFu, text);
        EXPECT_NE(item.background, text);
    }
}

TEST(OnSiteExplorerServiceArchive, EditingCommandsAnswerZeroAndChangeNothing)
{
    CArchivePaneRig rig;
    const CString zip = rig.folder / L"book.zip";
    ASSERT_TRUE(WriteZip(zip, {"a/p.jpg"}));
    ASSERT_TRUE(rig.OpenPane());
    ASSERT_TRUE(PumpUntil([&] { return rig.Archive(zip) != nullptr; }));
    rig.Tree().CTreeCtrl::SelectItem(rig.Archive(zip));
    const std::vector<std::wstring> before = rig.ChildTexts(rig.Tree().GetRootTreeItem());
    archive::COnSiteExplorerServiceArchive& pane = rig.Pane();
    using Operation = int (archive::COnSiteExplorerServiceArchive::*)();
    const Operation operations[] = {
        &archive::COnSiteExplorerServiceArchive::CanCut,    &archive::COnSiteExplorerServiceArchive::Cut,
        &archive::COnSiteExplorerServiceArchive::CanCopy,   &archive::COnSiteExplorerServiceArchive::Copy,
        &archive::COnSiteExplorerServiceArchive::CanPaste,  &archive::COnSiteExplorerServiceArchive::Paste,
        &archive::COnSiteExplorerServiceArchive::CanDelete, &archive::COnSiteExplorerServiceArchive::Delete,
        &archive::COnSiteExplorerServiceArchive::CanRename, &archive::COnSiteExplorerServiceArchive::Rename,
    };
    for (Operation operation : operations)
        EXPECT_EQ(0, (pane.*operation)());
    EXPECT_EQ(before, rig.ChildTexts(rig.Tree().GetRootTreeItem()));
    EXPECT_TRUE(test::CTempFolder::ReadBytes(zip).size() > 0);
    // Label edits are refused before they begin.
    EXPECT_EQ(nullptr, rig.Tree().EditLabel(rig.Archive(zip)));
    EXPECT_STREQ(L"book.zip", rig.Tree().GetItemText(rig.Archive(zip)));
}

TEST(OnSiteExplorerServiceArchive, KeysAndFocusGoToTheHostFirst)
{
    CArchivePaneRig rig;
    ASSERT_TRUE(rig.OpenPane());
    rig.site.takeAccelerators = 1;
    MSG key = {};
    key.hwnd = rig.Tree().GetHandle();
    key.message = WM_KEYDOWN;
    key.wParam = 'A';
    EXPECT_EQ(1, rig.Pane().PreTranslateMessage(&key));
    ASSERT_EQ(1u, rig.site.accelerators.size());
    // Tab, and messages of other windows, stay with the host.
    MSG tab = key;
    tab.wParam = VK_TAB;
    EXPECT_EQ(0, rig.Pane().PreTranslateMessage(&tab));
    MSG container = key;
    container.hwnd = rig.Pane().GetWindow();
    EXPECT_EQ(0, rig.Pane().PreTranslateMessage(&container));
    EXPECT_EQ(1u, rig.site.accelerators.size());
    // A key the host does not take is handled by the tree itself.
    rig.site.takeAccelerators = 0;
    EXPECT_EQ(1, rig.Pane().PreTranslateMessage(&key));
    EXPECT_EQ(2u, rig.site.accelerators.size());

    // The tree's focus notification reaches the host's pane (the focus
    // itself is the desktop's, shared with other tests, and stays alone).
    const int before = rig.site.activations;
    NMHDR focus = {rig.Tree().GetHandle(), archive::CArchiveTreeCtrl::kControlId,
                   static_cast<UINT>(NM_SETFOCUS)};
    SendMessageW(rig.Pane().GetWindow(), WM_NOTIFY, focus.idFrom, reinterpret_cast<LPARAM>(&focus));
    EXPECT_EQ(before + 1, rig.site.activations);
}

} // namespace
