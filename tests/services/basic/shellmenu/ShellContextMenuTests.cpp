#include "base/core/Platform.h"

#include "services/basic/shellmenu/ShellContextMenu.h"
#include "services/basic/shellmenu/FakeContextMenu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::CFakeContextMenu;
using test::CFakeMenuFolder;

// One scripted item under a fake parent folder, with a menu bound to it.
struct SFakeItem
{
    explicit SFakeItem(int level = 3) : menuObject(level), folder(&menuObject) {}

    bool Bind(CShellContextMenu& menu)
    {
        CIdList child = test::MakeFakeChildId(L"Pictures");
        return menu.Init(&folder, child.Get());
    }

    CFakeContextMenu menuObject;
    CFakeMenuFolder folder;
};

struct SVerbCase
{
    const wchar_t* verb;
    bool runs;
    UINT offset;
};

TEST(ShellContextMenuVerbs, EachVerbRunsItsOwnCommandWithoutRegardToCase)
{
    // Offsets in the fake's menu: open 0, cut 1, copy 2, paste 3, delete 4;
    // separators and the submenu in between are skipped.
    const SVerbCase cases[] = {
        {L"copy", true, 2},  {L"cut", true, 1},    {L"paste", true, 3},
        {L"PASTE", true, 3}, {L"Delete", true, 4}, {L"rename", false, 0},
    };
    for (const SVerbCase& item : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(item.verb).c_str());
        SFakeItem fake;
        {
            CShellContextMenu menu;
            ASSERT_TRUE(fake.Bind(menu));
            EXPECT_EQ(item.runs, menu.InvokeVerb(item.verb));
        }
        if (item.runs) {
            ASSERT_EQ(1u, fake.menuObject.m_invoked.size());
            EXPECT_EQ(item.offset, fake.menuObject.m_invoked[0]);
            const CMINVOKECOMMANDINFO& info = fake.menuObject.m_invokeInfos[0];
            EXPECT_EQ(56u, info.cbSize);
            EXPECT_EQ(0u, info.fMask);
            EXPECT_EQ(nullptr, info.hwnd);
            EXPECT_EQ(SW_SHOWNORMAL, info.nShow);
        } else {
            EXPECT_TRUE(fake.menuObject.m_invoked.empty());
        }
        ASSERT_EQ(1u, fake.menuObject.m_queryFlags.size());
        EXPECT_EQ(static_cast<UINT>(CMF_EXPLORE), fake.menuObject.m_queryFlags[0]);
        // The menu object is released in every case, the folder with the
        // object.
        EXPECT_EQ(1u, fake.menuObject.m_references);
        EXPECT_EQ(1u, fake.folder.m_references);
    }
}

TEST(ShellContextMenuVerbs, FailuresAnswerFalseAndKeepNoReference)
{
    struct SCase
    {
        const char* name;
        HRESULT query;
        HRESULT invoke;
        bool noMenuObject;
    };
    const SCase cases[] = {
        {"the menu cannot be filled", E_FAIL, S_OK, false},
        {"the command fails", S_OK, E_FAIL, false},
        {"the folder has no menu object", S_OK, S_OK, true},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.name);
        SFakeItem fake;
        fake.menuObject.m_queryResult = item.query;
        fake.menuObject.m_invokeResult = item.invoke;
        if (item.noMenuObject)
            fake.folder.m_menu = nullptr;
        {
            CShellContextMenu menu;
            ASSERT_TRUE(fake.Bind(menu));
            EXPECT_FALSE(menu.InvokeVerb(L"copy"));
        }
        EXPECT_EQ(1u, fake.menuObject.m_references);
        EXPECT_EQ(1u, fake.folder.m_references);
    }
}

TEST(ShellContextMenuVerbs, CommandOffsetPastTheRangeIsNotRun)
{
    // A menu extension that ignores the last id it was given: its command
    // offset 32767 lies past the ids handed out, so it is not ours to run.
    SFakeItem fake;
    fake.menuObject.m_entries = {{L"copy", L"&Copy", false, 32767}, {L"cut", L"Cu&t", false, 32766}};
    CShellContextMenu menu;
    ASSERT_TRUE(fake.Bind(menu));
    EXPECT_FALSE(menu.InvokeVerb(L"copy"));
    EXPECT_TRUE(fake.menuObject.m_invoked.empty());
    // The last offset handed out still runs.
    EXPECT_TRUE(menu.InvokeVerb(L"cut"));
    ASSERT_EQ(1u, fake.menuObject.m_invoked.size());
    EXPECT_EQ(32766u, fake.menuObject.m_invoked[0]);
}

TEST(ShellContextMenuVerbs, RunningTwiceFillsTheMenuAfresh)
{
    // The second run asks a new menu object; items of the first fill must
    // not stay in the popup menu and be matched again.
    SFakeItem fake;
    CShellContextMenu menu;
    ASSERT_TRUE(fake.Bind(menu));
    EXPECT_TRUE(menu.InvokeVerb(L"copy"));
    fake.menuObject.m_entries = {{L"copy", L"&Copy", false, 7}};
    EXPECT_TRUE(menu.InvokeVerb(L"copy"));
    ASSERT_EQ(2u, fake.menuObject.m_invoked.size());
    EXPECT_EQ(2u, fake.menuObject.m_invoked[0]);
    EXPECT_EQ(7u, fake.menuObject.m_invoked[1]);
}

TEST(ShellContextMenuRename, RenamesThroughTheParentFolderOnlyWhenAllowed)
{
    struct SCase
    {
        const char* name;
        SFGAOF attributes;
        HRESULT attributesResult;
        HRESULT renameResult;
        bool asked;
        bool renamed;
    };
    const SCase cases[] = {
        {"renamable", SFGAO_CANRENAME, S_OK, S_OK, true, true},
        {"the shell refuses the name", SFGAO_CANRENAME, S_OK, E_FAIL, true, false},
        {"not renamable", SFGAO_CANCOPY, S_OK, S_OK, false, false},
        {"attributes unknown", SFGAO_CANRENAME, E_FAIL, S_OK, false, false},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.name);
        SFakeItem fake;
        fake.folder.m_attributes = item.attributes;
        fake.folder.m_attributesResult = item.attributesResult;
        fake.folder.m_renameResult = item.renameResult;
        {
            CShellContextMenu menu;
            ASSERT_TRUE(fake.Bind(menu));
            EXPECT_EQ(item.renamed, menu.Rename(CString(L"Holiday 2026")));
        }
        ASSERT_EQ(item.asked ? 1u : 0u, fake.folder.m_renames.size());
        if (item.asked) {
            EXPECT_EQ(L"Holiday 2026", fake.folder.m_renames[0]);
            EXPECT_EQ(static_cast<SHGDNF>(SHGDN_NORMAL), fake.folder.m_renameFlags[0]);
            EXPECT_EQ(nullptr, fake.folder.m_renameOwners[0]);
        }
        EXPECT_EQ(1u, fake.folder.m_references);
    }
}

TEST(ShellContextMenuInit, BindsTheDesktopForTheEmptyListAndRefusesNothing)
{
    CoInitialize(nullptr);
    {
        CShellContextMenu menu;
        EXPECT_FALSE(menu.Init(nullptr));
        EXPECT_FALSE(menu.InvokeVerb(L"copy"));
        EXPECT_FALSE(menu.Rename(CString(L"x")));

        CIdList empty(AllocIdList(2));
        ASSERT_TRUE(empty);
        EXPECT_TRUE(menu.Init(empty.Get()));
        // Wine's Desktop offers no "bogus" verb; asking must not crash.
        EXPECT_FALSE(menu.InvokeVerb(L"no-such-verb"));

        CIdList drives;
        ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, drives.Out()));
        EXPECT_TRUE(menu.Init(drives.Get()));
    }
    CoUninitialize();
}

TEST(ShellContextMenuInit, ALaterInitReleasesWhatTheEarlierKept)
{
    SFakeItem first;
    SFakeItem second;
    CShellContextMenu menu;
    ASSERT_TRUE(first.Bind(menu));
    EXPECT_EQ(2u, first.folder.m_references);
    ASSERT_TRUE(second.Bind(menu));
    EXPECT_EQ(1u, first.folder.m_references);
    EXPECT_EQ(2u, second.folder.m_references);
    EXPECT_FALSE(menu.Init(nullptr, nullptr));
    EXPECT_EQ(1u, second.folder.m_references);
}

} // namespace
