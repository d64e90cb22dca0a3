// What the screen windows share beyond placement: the context menu (the
// main menu's "Show" pop-up with each window's tail per frame style and
// screen mode) from a right click on the window or on one of its tool bars,
// the hover held while a menu runs, the stored show state, the interaction
// mode that keeps a concealed window concealed, and dropped files handed to
// the frame. Menus are read where they would be tracked, so no menu loop
// runs. Placement from the settings under the test root, on a second
// monitor injected into the monitor table, and after a display change.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "mainwindow/bars/MainBarOwner.h"
#include "mainwindow/floating/ScreenWindow.h"
#include "mainwindow/screenbars/OperationToolBar.h"
#include "support/SettingsStore.h"
#include "support/TestWindows.h"
#include "window/core/MonitorFunctions.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using CMenuOwnerForTest = CMenuOwner;

// The frame's states as a test sets them.
class CScriptedFrameState : public CScreenFrameState
{
public:
    bool modern = false;
    bool fullScreen = false;
    int interaction = 0;

    bool IsImageMode() override { return true; }
    bool IsModernStyle() override { return modern; }
    bool IsFullScreen() override { return fullScreen; }
    bool AreToolButtonsHidden() override { return false; }
    int GetInteractionMode() override { return interaction; }
};

// A second monitor right of the primary one; a display change resizes it.
RECT g_placementMonitor{1920, 0, 3200, 1024};
HMONITOR const kPlacementMonitor = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x5151));

HMONITOR WINAPI PlacementFromWindow(HWND, DWORD)
{
    return kPlacementMonitor;
}
HMONITOR WINAPI PlacementFromRect(LPCRECT, DWORD)
{
    return kPlacementMonitor;
}
HMONITOR WINAPI PlacementFromPoint(POINT, DWORD)
{
    return kPlacementMonitor;
}
BOOL WINAPI PlacementEnum(HDC dc, LPCRECT, MONITORENUMPROC callback, LPARAM data)
{
    RECT rect = g_placementMonitor;
    callback(kPlacementMonitor, dc, &rect, data);
    return TRUE;
}
BOOL WINAPI PlacementInfo(HMONITOR monitor, LPMONITORINFO info)
{
    if (monitor != kPlacementMonitor || info == nullptr)
        return FALSE;
    info->rcMonitor = g_placementMonitor;
    info->rcWork = g_placementMonitor;
    info->dwFlags = 0;
    return TRUE;
}
const MonitorFunctions kPlacementMonitors{&::GetSystemMetrics, &PlacementFromWindow, &PlacementFromRect,
                                          &PlacementFromPoint, &PlacementEnum,       &PlacementInfo};

std::vector<UINT> ScreenMenuIds(HMENU menu)
{
    std::vector<UINT> ids;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        ids.push_back(::GetMenuItemID(menu, i));
    return ids;
}

// A screen window of the status bar's commands whose menus are read
// instead of tracked.
class CMenuScreenWindow : public CScreenWindow
{
public:
    explicit CMenuScreenWindow(const wchar_t* section = L"MenuTestScreenBar") : m_section(section) {}
    ~CMenuScreenWindow() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

    SIZE GetPreferredSize() override { return SIZE{300, 40}; }
    const wchar_t* GetSectionName() const override { return m_section; }
    UINT GetLockCommand() const override { return 30458; }
    UINT GetAutoHideCommand() const override { return 30459; }
    // The pointer is never where the test runs.
    void CheckPointer() override {}

    int shown = 0;
    bool trackedWhileHovered = false;
    POINT at{};
    std::vector<UINT> items;
    UINT answer = 0;

protected:
    UINT TrackContextMenu(HMENU menu, POINT point) override
    {
        ++shown;
        trackedWhileHovered = IsMenuTracking() && HitTest() != 0;
        at = point;
        items = ScreenMenuIds(menu);
        return answer;
    }

private:
    const wchar_t* m_section;
};

// A tool bar whose drop-down menus are read instead of tracked, noting
// whether its window counted as hovered meanwhile.
class CReadMenuToolBar : public COperationToolBar
{
public:
    CReadMenuToolBar(const CScreenBarEnvironment& environment, CScreenWindow& window)
        : COperationToolBar(environment), m_screen(window)
    {}
    bool heldOpen = false;

protected:
    UINT TrackMenu(HMENU menu, UINT flags, POINT point) override
    {
        heldOpen = m_screen.IsMenuTracking();
        return 0;
    }

private:
    CScreenWindow& m_screen;
};

class CRecordingOpener : public CMainBarOwner
{
public:
    std::vector<std::wstring> dropped;
    int OpenAddress(const wchar_t* address) override { return 0; }
    bool OpenDroppedFiles(HDROP drop) override
    {
        const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            wchar_t path[MAX_PATH] = {};
            ::DragQueryFileW(drop, i, path, MAX_PATH);
            dropped.emplace_back(path);
        }
        return true;
    }
};

// A CF_HDROP block of one wide path, as the shell hands it over; the
// receiver finishes it.
HDROP MakeScreenWindowDrop(const wchar_t* path)
{
    const size_t chars = wcslen(path) + 2;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* files = static_cast<DROPFILES*>(::GlobalLock(block));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(reinterpret_cast<BYTE*>(files) + sizeof(DROPFILES), path, (chars - 2) * sizeof(wchar_t));
    ::GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

void RightClickScreenWindow(HWND window, int x, int y)
{
    ::SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    ::SendMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
}

class ScreenWindowMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Create(L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 700, 300, nullptr, nullptr, nullptr));
        ::ShowWindow(m_owner, SW_SHOWNA);
        m_environment.owner = m_owner.GetHandle();
        m_environment.resources = ::GetModuleHandleW(nullptr);
        m_environment.frame = &m_frame;
        m_window.SetMenuEnvironment(m_environment);
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        m_owner.DestroyWindow();
        DrainThreadQueue();
    }

    CTestWindow m_owner;
    CScriptedFrameState m_frame;
    CScreenBarEnvironment m_environment;
    CMenuScreenWindow m_window;
};

} // namespace

TEST_F(ScreenWindowMenu, ARightClickShowsTheShowPopupWithTheTailOfTheStyleAndMode)
{
    ASSERT_EQ(m_window.CreateScreenWindow(m_owner, WS_CHILD | WS_VISIBLE, 300, 40), 1);
    struct Case
    {
        bool modern;
        bool fullScreen;
        std::vector<UINT> tail;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {0, 30481, 30482}},
        // One separator before the lock item, none between it and auto-hide.
        {false, true, {0, 30481, 30482, 0, 30458, 30459}},
        {true, true, {0, 30481, 30482, 0, 30458, 30459}},
    };
    CMenuOwnerForTest program(::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(109)));
    HMENU showPopup = CScreenWindow::FindPopupStartingWith(program.Get(), 30160);
    ASSERT_NE(showPopup, nullptr);
    const std::vector<UINT> head = ScreenMenuIds(showPopup);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "modern " << c.modern << " full screen " << c.fullScreen);
        m_frame.modern = c.modern;
        m_frame.fullScreen = c.fullScreen;
        const int before = m_window.shown;
        RightClickScreenWindow(m_window, 5, 6);
        ASSERT_EQ(m_window.shown, before + 1) << "one menu for one click";
        std::vector<UINT> expected = head;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(m_window.items, expected);
        ASSERT_FALSE(m_window.items.empty());
        EXPECT_EQ(m_window.items.front(), 30160u);
        EXPECT_TRUE(m_window.trackedWhileHovered);
        EXPECT_FALSE(m_window.IsMenuTracking());
        POINT screen{5, 6};
        ::ClientToScreen(m_window, &screen);
        EXPECT_EQ(m_window.at.x, screen.x);
        EXPECT_EQ(m_window.at.y, screen.y);
    }
}

TEST_F(ScreenWindowMenu, ToolBarsAskTheirWindowForItsMenuAndHoldItOpenAroundTheirOwn)
{
    ASSERT_EQ(m_window.CreateScreenWindow(m_owner, WS_CHILD | WS_VISIBLE, 300, 40), 1);
    CScreenBarEnvironment barEnvironment;
    barEnvironment.owner = m_owner.GetHandle();
    CReadMenuToolBar bar(barEnvironment, m_window);
    bar.SetEventHandler(&m_window);
    ASSERT_TRUE(bar.Create(&m_window, RECT{0, 0, 200, 30}));
    ::ShowWindow(bar.GetHandle(), SW_SHOWNA);
    m_frame.modern = true;

    RightClickScreenWindow(bar.GetHandle(), 4, 4);
    EXPECT_EQ(m_window.shown, 1);
    ASSERT_FALSE(m_window.items.empty());
    EXPECT_EQ(m_window.items.front(), 30160u);
    EXPECT_EQ(m_window.items.back(), 30482u);
    POINT screen{4, 4};
    ::ClientToScreen(bar.GetHandle(), &screen);
    EXPECT_EQ(m_window.at.x, screen.x);
    EXPECT_EQ(m_window.at.y, screen.y);

    // The bar's own drop-down menu keeps the window revealed while it runs.
    ASSERT_GT(bar.GetButtonCount(), 0);
    CMenuOwnerForTest menu(::CreatePopupMenu());
    ::AppendMenuW(menu.Get(), MF_STRING, 30160, L"item");
    bar.ShowDropDownMenu(0, menu.Get());
    EXPECT_TRUE(bar.heldOpen);
    EXPECT_FALSE(m_window.IsMenuTracking());
    bar.DestroyWindow();
}

TEST_F(ScreenWindowMenu, WithoutTheShowPopupNoMenuRuns)
{
    ASSERT_EQ(m_window.CreateScreenWindow(m_owner, WS_CHILD | WS_VISIBLE, 300, 40), 1);
    CScreenBarEnvironment missing = m_environment;
    missing.menuId = 4321;
    m_window.SetMenuEnvironment(missing);
    EXPECT_EQ(m_window.ShowContextMenu(POINT{1, 1}), 0u);
    EXPECT_EQ(m_window.shown, 0);
    EXPECT_FALSE(m_window.IsMenuTracking());

    CMenuOwnerForTest plain(::CreateMenu());
    CMenuOwnerForTest popup(::CreatePopupMenu());
    ::AppendMenuW(popup.Get(), MF_STRING, 1, L"one");
    ::AppendMenuW(plain.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), L"menu");
    EXPECT_EQ(CScreenWindow::FindPopupStartingWith(plain.Get(), 30160), nullptr);
    EXPECT_EQ(CScreenWindow::FindPopupStartingWith(nullptr, 30160), nullptr);
}

TEST_F(ScreenWindowMenu, InteractionModeKeepsAConcealedWindowConcealedUnderThePointer)
{
    ASSERT_EQ(m_window.CreateScreenWindow(m_owner, WS_POPUP, 300, 40), 1);
    m_window.SetAutoHide(true);
    m_window.Show();
    m_window.SetShowState(CFloatingWindow::kShowHidden);
    m_frame.interaction = 1;
    EXPECT_EQ(m_window.CanAutoShow(), 0);
    m_window.PointerEntered();
    EXPECT_EQ(m_window.GetShowState(), CFloatingWindow::kShowHidden);
    m_frame.interaction = 0;
    EXPECT_EQ(m_window.CanAutoShow(), 1);
    m_window.PointerEntered();
    EXPECT_EQ(m_window.GetShowState(), CFloatingWindow::kShowShown);
    m_window.Hide();
}

TEST_F(ScreenWindowMenu, DroppedFilesGoToTheOpenerAndNoneAreTakenWithoutOne)
{
    ASSERT_EQ(m_window.CreateScreenWindow(m_owner, WS_CHILD | WS_VISIBLE, 300, 40), 1);
    EXPECT_EQ(::GetWindowLongW(m_window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    CRecordingOpener opener;
    m_window.SetFileOpener(&opener);
    EXPECT_NE(::GetWindowLongW(m_window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    ::SendMessageW(m_window, WM_DROPFILES,
                   reinterpret_cast<WPARAM>(MakeScreenWindowDrop(L"C:\\photos\\a.jpg")), 0);
    EXPECT_EQ(opener.dropped, (std::vector<std::wstring>{L"C:\\photos\\a.jpg"}));

    // Without an opener the drop is finished and goes nowhere.
    m_window.SetFileOpener(nullptr);
    EXPECT_EQ(::GetWindowLongW(m_window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    ::SendMessageW(m_window, WM_DROPFILES,
                   reinterpret_cast<WPARAM>(MakeScreenWindowDrop(L"C:\\photos\\b.jpg")), 0);
    EXPECT_EQ(opener.dropped.size(), 1u);
}

TEST(ScreenWindowState, TheShowStateAndHeldOpenFlagAreReadAtCreationAndWrittenAtDestruction)
{
    const wchar_t* const section = L"StateTestScreenBar";
    const wchar_t* const showState = L"StateTestScreenBarShowState";
    const wchar_t* const slideOut = L"StateTestScreenBarSlideOut";
    struct Case
    {
        const char* name;
        bool autoHide;
        int storedState; // -99: absent
        int storedHeld;  // -99: absent
        int state;
        bool held;
    };
    const Case cases[] = {
        {"nothing stored, auto-hide off: shown", false, -99, -99, CFloatingWindow::kShowShown, false},
        {"nothing stored, auto-hide on: as it is", true, -99, -99, CFloatingWindow::kShowInitial, false},
        {"stored concealed and held", false, CFloatingWindow::kShowHidden, 1, CFloatingWindow::kShowHidden,
         true},
        {"a stored state out of range is ignored", false, 7, 0, CFloatingWindow::kShowShown, false},
        {"a negative one too", true, -3, -99, CFloatingWindow::kShowInitial, false},
    };
    CTestWindow owner;
    ASSERT_TRUE(owner.Create(L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr, nullptr, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"ScreenWindowState");
        CAppContext& settings = store.Settings();
        if (c.storedState != -99) {
            ASSERT_TRUE(store.SetInt(showState, static_cast<DWORD>(c.storedState)));
        }
        if (c.storedHeld != -99) {
            ASSERT_TRUE(store.SetInt(slideOut, static_cast<DWORD>(c.storedHeld)));
        }
        CScreenBarEnvironment environment;
        environment.settings = &settings;
        {
            CMenuScreenWindow window(section);
            window.SetMenuEnvironment(environment);
            window.SetAutoHide(c.autoHide);
            ASSERT_EQ(window.CreateScreenWindow(owner, WS_CHILD, 300, 40), 1);
            EXPECT_EQ(window.GetShowState(), c.state);
            EXPECT_EQ(window.IsPinned(), c.held);
            // What the window holds at its end is what is stored.
            window.SetShowState(CFloatingWindow::kShowHidden);
            window.SetPinned(!c.held);
        }
        int stored = -1;
        int held = -1;
        EXPECT_NE(settings.ReadInt(nullptr, showState, &stored), 0);
        EXPECT_EQ(stored, CFloatingWindow::kShowHidden);
        EXPECT_NE(settings.ReadInt(nullptr, slideOut, &held), 0);
        EXPECT_EQ(held != 0, !c.held);
    }
    owner.DestroyWindow();
}

TEST(ScreenWindowPlacement, StoredSidesPositionsAndOpacitiesPlaceTheFloatingWindowOnItsOwnersMonitor)
{
    g_placementMonitor = RECT{1920, 0, 3200, 1024};
    OverrideMonitorFunctions(&kPlacementMonitors);
    CTestWindow owner;
    ASSERT_TRUE(owner.Create(L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr, nullptr, nullptr));
    struct Case
    {
        const char* name;
        int attach; // -99: absent
        int pos;    // -99: absent
        int minimum;
        int maximum;
        POINT at;
        int hiddenOpacity;
        int shownOpacity;
    };
    // The window is 300 x 40; attached windows are placed for the monitor,
    // a free one keeps one pixel on it.
    const Case cases[] = {
        {"nothing stored: the top, centred", -99, -99, -99, -99, {1920 + (1280 - 300) / 2, 0}, 1, 80},
        {"the left side", 3, -99, 0, 0, {1920, (1024 - 40) / 2}, 1, 100},
        {"the bottom side", 2, -99, 150, 101, {1920 + (1280 - 300) / 2, 1024 - 40}, 100, 100},
        {"a free position", 0, (100 << 16) | 200, 30, 60, {2020, 200}, 30, 60},
        {"a free position far off", 0, (5000 << 16) | 5000, 5, 90, {3199, 1023}, 5, 90},
        {"free without a position: the top", 0, -99, -4, -4, {1920 + (1280 - 300) / 2, 0}, 100, 100},
        {"an unknown side: the origin", 9, -99, -99, -99, {0, 0}, 1, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"ScreenWindowPlacement");
        const std::pair<const wchar_t*, int> stored[] = {{L"PlacementTestBarAttach", c.attach},
                                                         {L"PlacementTestBarPos", c.pos},
                                                         {L"ScreenBar.MinTransparency", c.minimum},
                                                         {L"ScreenBar.MaxTransparency", c.maximum}};
        for (const auto& [name, value] : stored) {
            if (value != -99) {
                ASSERT_TRUE(store.SetInt(name, static_cast<DWORD>(value)));
            }
        }
        CScreenBarEnvironment environment;
        environment.settings = &store.Settings();
        CMenuScreenWindow window(L"PlacementTestBar");
        window.SetMenuEnvironment(environment);
        window.SetAutoHide(false);
        ASSERT_EQ(window.CreateScreenWindow(owner, WS_POPUP, 300, 40), 1);
        window.Reposition(false);
        RECT rect{};
        ::GetWindowRect(window, &rect);
        EXPECT_EQ(rect.left, c.at.x);
        EXPECT_EQ(rect.top, c.at.y);
        EXPECT_EQ(window.GetHiddenOpacity(), c.hiddenOpacity);
        EXPECT_EQ(window.GetShownOpacity(), c.shownOpacity);
        window.DestroyWindow();
    }
    OverrideMonitorFunctions(nullptr);
    owner.DestroyWindow();
}

TEST(ScreenWindowPlacement, ADragStoresTheSideOrFreePositionAndADisplayChangePlacesAgain)
{
    g_placementMonitor = RECT{1920, 0, 3200, 1024};
    OverrideMonitorFunctions(&kPlacementMonitors);
    CTestWindow owner;
    ASSERT_TRUE(owner.Create(L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr, nullptr, nullptr));
    test::CSettingsStore store(L"ScreenWindowDrag");
    CAppContext& settings = store.Settings();
    CScreenBarEnvironment environment;
    environment.settings = &settings;
    CMenuScreenWindow window(L"DragTestBar");
    window.SetMenuEnvironment(environment);
    window.SetAutoHide(false);
    ASSERT_EQ(window.CreateScreenWindow(owner, WS_POPUP, 300, 40), 1);
    auto dropAt = [&](int x, int y) {
        ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        window.OnEndMove();
    };

    // At the default edge with nothing stored: nothing is written.
    window.Show();
    dropAt(2000, 2);
    EXPECT_FALSE(store.Has(L"DragTestBarAttach"));
    // Another edge: the side, and no position.
    ASSERT_TRUE(store.SetInt(L"DragTestBarPos", 7));
    dropAt(2000, 1024 - 40);
    int value = -1;
    EXPECT_NE(settings.ReadInt(nullptr, L"DragTestBarAttach", &value), 0);
    EXPECT_EQ(value, CScreenWindow::kAttachBottom);
    EXPECT_FALSE(store.Has(L"DragTestBarPos"));
    // Back at the default edge once a side is stored: written again.
    dropAt(2100, 1);
    EXPECT_NE(settings.ReadInt(nullptr, L"DragTestBarAttach", &value), 0);
    EXPECT_EQ(value, CScreenWindow::kAttachTop);
    // Away from every edge: free, with the offsets from the monitor's corner.
    dropAt(2020, 300);
    EXPECT_NE(settings.ReadInt(nullptr, L"DragTestBarAttach", &value), 0);
    EXPECT_EQ(value, CScreenWindow::kAttachFree);
    EXPECT_NE(settings.ReadInt(nullptr, L"DragTestBarPos", &value), 0);
    EXPECT_EQ(value, (100 << 16) | 300);

    // A display change that resizes the monitor places the window again.
    ASSERT_TRUE(store.SetInt(L"DragTestBarAttach", CScreenWindow::kAttachBottom));
    g_placementMonitor = RECT{1920, 0, 3520, 1200};
    ::SendMessageW(window, WM_DISPLAYCHANGE, 32, MAKELPARAM(1600, 1200));
    RECT rect{};
    ::GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 1920 + (1600 - 300) / 2);
    EXPECT_EQ(rect.top, 1200 - 40);
    // The same size again: the window stays where it is put.
    dropAt(2500, 500);
    ::SendMessageW(window, WM_DISPLAYCHANGE, 32, MAKELPARAM(1600, 1200));
    ::GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 2500);
    EXPECT_EQ(rect.top, 500);

    window.Hide();
    window.DestroyWindow();
    g_placementMonitor = RECT{1920, 0, 3200, 1024};
    OverrideMonitorFunctions(nullptr);
    owner.DestroyWindow();
}
