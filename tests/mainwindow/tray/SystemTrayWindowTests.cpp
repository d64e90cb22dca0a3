// The notification-area icon through a recording tray host (Wine's tray may
// do nothing on a desktop without a task bar): registration, hiding and
// showing, the tip, and the callback messages delivered to a real owner
// window, whose context menu is inspected while it is open and closed with
// WM_CANCELMODE from the test.
#include "base/core/Platform.h"

#include "base/system/Module.h"
#include "mainwindow/tray/SystemTray.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "support/ProgramModule.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

static_assert(CSystemTray::kRecordSize == 168, "the shell's first record layout");

class CFakeTrayHost final : public ITrayHost
{
public:
    struct Call
    {
        DWORD message;
        NOTIFYICONDATAW record;
    };

    BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data) override
    {
        m_calls.push_back(Call{message, *data});
        if (message == NIM_ADD)
            return m_acceptAdd ? TRUE : FALSE;
        return TRUE;
    }

    std::vector<Call> m_calls;
    bool m_acceptAdd = true;
};

class CFakeSlider final : public ITraySliderState
{
public:
    bool IsSliderRunning() override { return m_running; }
    bool IsSliderPaused() override { return m_paused; }
    bool IsLaunchAtStartup() override { return m_startup; }

    bool m_running = true;
    bool m_paused = false;
    bool m_startup = false;
};

constexpr UINT kCallback = WM_USER + 100;
constexpr UINT kIconId = IDR_TRAY_MENU;

std::wstring TipOf(const NOTIFYICONDATAW& record)
{
    return std::wstring(record.szTip);
}

class SystemTrayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateHidden());
        m_tray.SetResourceModule(&test::ProgramModule());
    }

    CTestWindow m_owner;
    CFakeTrayHost m_host;
    CSystemTray m_tray{&m_host};
};

TEST_F(SystemTrayTest, AnIconAddedAtOnceIsUsableOnlyWhenTheShellAcceptsIt)
{
    EXPECT_EQ(m_tray.Create(nullptr, kCallback, L"Pixavon", nullptr, kIconId, true), 0) << "no owner";
    EXPECT_TRUE(m_host.m_calls.empty());

    ASSERT_EQ(m_tray.Create(m_owner, kCallback, L"Pixavon", nullptr, kIconId, true), 1);
    ASSERT_EQ(m_host.m_calls.size(), 1u);
    const NOTIFYICONDATAW& added = m_host.m_calls[0].record;
    EXPECT_EQ(m_host.m_calls[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(added.cbSize, 168u);
    EXPECT_EQ(added.hWnd, m_owner.GetHandle());
    EXPECT_EQ(added.uID, kIconId);
    EXPECT_EQ(added.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(added.uCallbackMessage, kCallback);
    EXPECT_EQ(TipOf(added), L"Pixavon");
    EXPECT_TRUE(m_tray.IsUsable());
    EXPECT_FALSE(m_tray.IsHidden());

    CFakeTrayHost refusing;
    refusing.m_acceptAdd = false;
    {
        CSystemTray tray(&refusing);
        EXPECT_EQ(tray.Create(m_owner, kCallback, L"Pixavon", nullptr, kIconId, true), 0);
        EXPECT_FALSE(tray.IsUsable());
        EXPECT_EQ(tray.Show(), 0);
        EXPECT_EQ(tray.Hide(), 0);
        EXPECT_EQ(tray.SetTip(L"other"), 0);
    }
    EXPECT_EQ(refusing.m_calls.size(), 1u)
        << "an unusable icon never reaches the shell again, not even at the end";
}

TEST_F(SystemTrayTest, HidingTwiceRemovesOnceAndShowingAgainRegistersTheCurrentTip)
{
    ASSERT_EQ(m_tray.Create(m_owner, kCallback, L"first", nullptr, kIconId, false), 1);
    EXPECT_TRUE(m_tray.IsUsable());
    EXPECT_TRUE(m_tray.IsHidden());
    EXPECT_TRUE(m_host.m_calls.empty()) << "prepared, not added";

    EXPECT_EQ(m_tray.Show(), 1);
    ASSERT_EQ(m_host.m_calls.size(), 1u);
    EXPECT_EQ(m_host.m_calls[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(m_tray.Show(), 0) << "already shown";

    m_tray.Hide();
    m_tray.Hide();
    ASSERT_EQ(m_host.m_calls.size(), 2u);
    EXPECT_EQ(m_host.m_calls[1].message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(m_host.m_calls[1].record.uID, kIconId);

    EXPECT_EQ(m_tray.SetTip(L"second"), 1);
    m_tray.Show();
    ASSERT_EQ(m_host.m_calls.size(), 3u);
    EXPECT_EQ(m_host.m_calls[2].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(TipOf(m_host.m_calls[2].record), L"second");
    EXPECT_EQ(m_host.m_calls[2].record.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));

    EXPECT_EQ(m_tray.SetTip(L"third"), 1);
    ASSERT_EQ(m_host.m_calls.size(), 4u);
    EXPECT_EQ(m_host.m_calls[3].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(m_host.m_calls[3].record.uFlags, static_cast<UINT>(NIF_TIP));
    EXPECT_EQ(TipOf(m_host.m_calls[3].record), L"third");
}

TEST_F(SystemTrayTest, TipsAreCutTo63CharactersAndTheIconGoesWithTheObject)
{
    const std::wstring longTip(300, L'x');
    {
        CSystemTray tray(&m_host);
        ASSERT_EQ(tray.Create(m_owner, kCallback, longTip.c_str(), nullptr, kIconId, true), 1);
        EXPECT_EQ(TipOf(tray.GetRecord()), std::wstring(63, L'x'));
        const std::wstring other(64, L'y');
        tray.SetTip(other.c_str());
        EXPECT_EQ(TipOf(m_host.m_calls.back().record), std::wstring(63, L'y'));
        tray.SetTip(nullptr);
        EXPECT_EQ(TipOf(m_host.m_calls.back().record), L"");
    }
    EXPECT_EQ(m_host.m_calls.back().message, static_cast<DWORD>(NIM_DELETE)) << "removed at destruction";
}

TEST_F(SystemTrayTest, ADoubleClickRestoresAMinimisedOwnerAndSendsTheDefaultCommand)
{
    std::vector<UINT> commands;
    bool iconicAtCommand = true;
    m_owner.m_handler = [&](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message != WM_COMMAND)
            return false;
        commands.push_back(LOWORD(wParam));
        iconicAtCommand = IsIconic(m_owner) != FALSE;
        result = 0;
        return true;
    };
    ASSERT_EQ(m_tray.Create(m_owner, kCallback, L"Pixavon", nullptr, kIconId, false), 1);
    EXPECT_EQ(m_tray.SetDefaultItem(ID_TRAY_MAIN_WINDOW, false), 1);

    EXPECT_EQ(m_tray.OnNotify(kIconId + 1, WM_LBUTTONDBLCLK), 0) << "another icon";
    EXPECT_TRUE(commands.empty());

    // Hidden owner: the command alone.
    EXPECT_EQ(m_tray.OnNotify(kIconId, WM_LBUTTONDBLCLK), 1);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], static_cast<UINT>(ID_TRAY_MAIN_WINDOW));

    ShowWindow(m_owner, SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(IsIconic(m_owner));
    EXPECT_EQ(m_tray.OnNotify(kIconId, WM_LBUTTONDBLCLK), 1);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1], static_cast<UINT>(ID_TRAY_MAIN_WINDOW));
    EXPECT_FALSE(iconicAtCommand) << "restored before the command";

    // By position: the first entry of the menu is "Main Window...".
    m_tray.SetDefaultItem(0, true);
    EXPECT_TRUE(m_tray.IsDefaultByPosition());
    EXPECT_EQ(m_tray.OnNotify(kIconId, WM_LBUTTONDBLCLK), 1);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[2], static_cast<UINT>(ID_TRAY_MAIN_WINDOW));

    // Other mouse messages do nothing.
    EXPECT_EQ(m_tray.OnNotify(kIconId, WM_MOUSEMOVE), 1);
    EXPECT_EQ(m_tray.OnNotify(kIconId, WM_LBUTTONUP), 1);
    EXPECT_EQ(commands.size(), 3u);
}

struct MenuSeen
{
    bool opened = false;
    UINT defaultItem = static_cast<UINT>(-1);
    UINT defaultState = 0;
    std::wstring defaultText;
    UINT pauseState = 0;
    UINT resumeState = 0;
    UINT stopState = 0;
    UINT startupState = 0;
};

UINT StateOf(HMENU menu, UINT command)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    GetMenuItemInfoW(menu, command, FALSE, &info);
    return info.fState;
}

// Opens the context menu with a right click delivered to the owner window;
// the owner records the menu when it opens and closes it at once.
MenuSeen OpenContextMenu(CTestWindow& owner, CSystemTray& tray)
{
    MenuSeen seen;
    HMENU popup = nullptr;
    owner.m_handler = [&](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message == kCallback) {
            result = tray.OnNotify(static_cast<UINT>(wParam), WM_RBUTTONUP);
            return true;
        }
        if (message == WM_INITMENUPOPUP && !seen.opened) {
            popup = reinterpret_cast<HMENU>(wParam);
            seen.opened = true;
            seen.defaultItem = GetMenuDefaultItem(popup, FALSE, 0);
            seen.defaultState = StateOf(popup, ID_TRAY_MAIN_WINDOW);
            wchar_t text[64] = {};
            GetMenuStringW(popup, ID_TRAY_MAIN_WINDOW, text, 64, MF_BYCOMMAND);
            seen.defaultText = text;
            seen.pauseState = StateOf(popup, ID_TRAY_PAUSE);
            seen.resumeState = StateOf(popup, ID_TRAY_RESUME);
            seen.stopState = StateOf(popup, ID_TRAY_STOP_SLIDER);
            seen.startupState = StateOf(popup, ID_TRAY_LAUNCH_AT_STARTUP);
            PostMessageW(owner, WM_CANCELMODE, 0, 0);
        }
        if (message == WM_ENTERIDLE)
            PostMessageW(owner, WM_CANCELMODE, 0, 0);
        return false;
    };
    // A menu loop that missed the cancel still ends: this timer's message is
    // dispatched inside the loop.
    SetTimer(owner, 77, 5000, [](HWND window, UINT, UINT_PTR, DWORD) {
        KillTimer(window, 77);
        EndMenu();
    });
    SendMessageW(owner, kCallback, kIconId, WM_RBUTTONUP);
    KillTimer(owner, 77);
    owner.m_handler = nullptr;
    return seen;
}

TEST_F(SystemTrayTest, ARightClickShowsTheMenuWithTheDefaultEntryBold)
{
    ShowWindow(m_owner, SW_SHOWNA);
    ASSERT_EQ(m_tray.Create(m_owner, kCallback, L"Pixavon", nullptr, kIconId, false), 1);
    m_tray.SetDefaultItem(ID_TRAY_MAIN_WINDOW, false);
    const MenuSeen seen = OpenContextMenu(m_owner, m_tray);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.defaultItem, static_cast<UINT>(ID_TRAY_MAIN_WINDOW));
    EXPECT_NE(seen.defaultState & MFS_DEFAULT, 0u) << "drawn bold";
    EXPECT_EQ(seen.defaultText, L"Main Window...");

    // A default given by position marks the same entry.
    m_tray.SetDefaultItem(0, true);
    const MenuSeen byPosition = OpenContextMenu(m_owner, m_tray);
    ASSERT_TRUE(byPosition.opened);
    EXPECT_EQ(byPosition.defaultItem, static_cast<UINT>(ID_TRAY_MAIN_WINDOW));

    EXPECT_EQ(m_tray.OnNotify(kIconId + 5, WM_RBUTTONUP), 0);
}

TEST_F(SystemTrayTest, TheSliderEntriesFollowTheSlidersState)
{
    ShowWindow(m_owner, SW_SHOWNA);
    CFakeSlider slider;
    m_tray.SetSliderState(&slider);
    ASSERT_EQ(m_tray.Create(m_owner, kCallback, L"Pixavon", nullptr, kIconId, false), 1);

    struct Case
    {
        bool running;
        bool paused;
        bool startup;
        bool pause;
        bool resume;
        bool stop;
    };
    const Case cases[] = {
        {true, false, true, true, false, true},
        {true, true, false, false, true, true},
        {false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        slider.m_running = c.running;
        slider.m_paused = c.paused;
        slider.m_startup = c.startup;
        const MenuSeen seen = OpenContextMenu(m_owner, m_tray);
        ASSERT_TRUE(seen.opened);
        EXPECT_EQ((seen.pauseState & MFS_GRAYED) == 0, c.pause) << c.running << c.paused;
        EXPECT_EQ((seen.resumeState & MFS_GRAYED) == 0, c.resume) << c.running << c.paused;
        EXPECT_EQ((seen.stopState & MFS_GRAYED) == 0, c.stop) << c.running << c.paused;
        EXPECT_EQ((seen.startupState & MFS_CHECKED) != 0, c.startup) << c.startup;
    }
}

} // namespace
