#include "base/core/Platform.h"

#include "services/basic/shellmenu/ShellContextMenu.h"
#include "services/basic/shellmenu/FakeContextMenu.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::CFakeContextMenu;
using test::CFakeMenuFolder;

constexpr UINT_PTR kWatchdogTimer = 77;

// The menu's modal loop reads keys from the thread's queue whatever window
// they are posted to, so the tests steer it with posted key-downs instead of
// the real input.
void PostKeys(HWND window, std::initializer_list<WPARAM> keys)
{
    for (WPARAM key : keys)
        PostMessageW(window, WM_KEYDOWN, key, 0);
}

bool Contains(const std::vector<UINT>& messages, UINT message)
{
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

class ShellContextMenuTracking : public testing::Test
{
protected:
    void SetUp() override
    {
        m_owner.m_handler = [this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
            if (message == WM_INITMENUPOPUP) {
                ++m_ownerInitPopups;
                if (m_onOwnerInitPopup)
                    m_onOwnerInitPopup(reinterpret_cast<HMENU>(wParam));
                result = 0;
                return true;
            }
            if (message == WM_TIMER && wParam == kWatchdogTimer) {
                // A menu that the posted keys did not reach would hold the
                // test forever.
                KillTimer(m_owner, kWatchdogTimer);
                m_watchdogFired = true;
                EndMenu();
                return true;
            }
            return false;
        };
        ASSERT_TRUE(m_owner.CreateHidden());
        ShowWindow(m_owner, SW_SHOWNOACTIVATE);
        SetTimer(m_owner, kWatchdogTimer, 10000, nullptr);
        m_ownerProc = GetWindowLongPtrW(m_owner, GWLP_WNDPROC);
    }
    void TearDown() override { KillTimer(m_owner, kWatchdogTimer); }

    bool Track(CFakeContextMenu& menuObject, UINT* command, CString* verb)
    {
        CFakeMenuFolder folder(&menuObject);
        CIdList child = test::MakeFakeChildId(L"Pictures");
        bool ran = false;
        {
            CShellContextMenu menu;
            if (!menu.Init(&folder, child.Get()))
                return false;
            menu.SetOwner(m_owner);
            POINT point = {20, 20};
            ClientToScreen(m_owner, &point);
            ran = menu.TrackAndInvoke(point, command, verb);
        }
        EXPECT_EQ(1u, folder.m_references);
        return ran;
    }

    CTestWindow m_owner;
    LONG_PTR m_ownerProc = 0;
    int m_ownerInitPopups = 0;
    bool m_watchdogFired = false;
    std::function<void(HMENU)> m_onOwnerInitPopup;
};

TEST_F(ShellContextMenuTracking, ThePickedCommandRunsAndItsVerbComesBack)
{
    CFakeContextMenu menuObject(3);
    bool subclassedWhileOpen = false;
    menuObject.m_onInitPopup = [&](HMENU) {
        subclassedWhileOpen = GetWindowLongPtrW(m_owner, GWLP_WNDPROC) != m_ownerProc;
        // open, (separator), cut, copy: three steps down from the start.
        PostKeys(m_owner, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    };
    UINT command = 99;
    CString verb(L"stale");
    EXPECT_TRUE(Track(menuObject, &command, &verb));
    EXPECT_FALSE(m_watchdogFired);
    EXPECT_EQ(3u, command);
    EXPECT_STREQ(L"copy", verb);
    ASSERT_EQ(1u, menuObject.m_invoked.size());
    EXPECT_EQ(2u, menuObject.m_invoked[0]);
    EXPECT_TRUE(subclassedWhileOpen);
    // The menu messages went to the shell's object, not to the owner, and
    // the owner's procedure is back afterwards.
    EXPECT_EQ(0, m_ownerInitPopups);
    EXPECT_EQ(m_ownerProc, GetWindowLongPtrW(m_owner, GWLP_WNDPROC));
    EXPECT_FALSE(CShellContextMenu::IsTracking());
    EXPECT_EQ(1u, menuObject.m_references);
}

TEST_F(ShellContextMenuTracking, OwnerDrawnSubmenuIsFilledAndDrawnByTheShellObject)
{
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        CFakeContextMenu menuObject(level);
        menuObject.m_onInitPopup = [&](HMENU popup) {
            if (GetMenuItemCount(popup) == 1)
                PostKeys(m_owner, {VK_RETURN});
            else
                // open, cut, copy, paste, then the submenu, opened to the
                // right.
                PostKeys(m_owner, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT});
        };
        UINT command = 0;
        CString verb;
        EXPECT_TRUE(Track(menuObject, &command, &verb));
        EXPECT_FALSE(m_watchdogFired);
        EXPECT_EQ(1, menuObject.m_submenuFills);
        EXPECT_TRUE(Contains(menuObject.m_menuMessages, WM_MEASUREITEM));
        EXPECT_EQ(menuObject.SendToOffset() + 1, command);
        EXPECT_STREQ(L"sendto", verb);
        EXPECT_EQ(m_ownerProc, GetWindowLongPtrW(m_owner, GWLP_WNDPROC));
    }
}

TEST_F(ShellContextMenuTracking, PlainMenuObjectLeavesTheOwnerAloneAndItsSubmenuEmpty)
{
    CFakeContextMenu menuObject(1);
    bool subclassedWhileOpen = true;
    int submenuItems = -1;
    m_onOwnerInitPopup = [&](HMENU popup) {
        subclassedWhileOpen = GetWindowLongPtrW(m_owner, GWLP_WNDPROC) != m_ownerProc;
        if (GetMenuItemCount(popup) == 0) {
            submenuItems = 0;
            PostKeys(m_owner, {VK_ESCAPE, VK_ESCAPE});
        } else {
            PostKeys(m_owner, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT});
        }
    };
    UINT command = 99;
    CString verb(L"stale");
    EXPECT_FALSE(Track(menuObject, &command, &verb));
    EXPECT_FALSE(m_watchdogFired);
    EXPECT_FALSE(subclassedWhileOpen);
    EXPECT_GE(m_ownerInitPopups, 1);
    EXPECT_EQ(0, menuObject.m_submenuFills);
    EXPECT_TRUE(menuObject.m_menuMessages.empty());
    EXPECT_EQ(0u, command);
    EXPECT_TRUE(verb.IsEmpty());
}

TEST_F(ShellContextMenuTracking, DismissingRunsNothingAndStoresZero)
{
    CFakeContextMenu menuObject(3);
    menuObject.m_onInitPopup = [&](HMENU) { PostKeys(m_owner, {VK_ESCAPE}); };
    UINT command = 99;
    CString verb(L"stale");
    EXPECT_FALSE(Track(menuObject, &command, &verb));
    EXPECT_FALSE(m_watchdogFired);
    EXPECT_EQ(0u, command);
    EXPECT_TRUE(verb.IsEmpty());
    EXPECT_TRUE(menuObject.m_invoked.empty());
    EXPECT_EQ(m_ownerProc, GetWindowLongPtrW(m_owner, GWLP_WNDPROC));
    EXPECT_EQ(1u, menuObject.m_references);
}

} // namespace
