// How input reaches the main frame, over the real bars and a real controller
// browsing generated folders: keys and mouse buttons through SendInput and a
// loop that pre-translates as the program's does (Tab through the panes, the
// extra buttons, the accelerators), the keyboard menu of full screen, the
// tool-bar buttons' menus, the thread mouse hook with the cursor that hides
// after its delay (the timer driven by delivering its message), and
// type-to-find.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "browser/items/ImageItem.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "mainwindow/folderview/FolderView.h"
#include "mainwindow/frame/FakeOpenServices.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "services/model/ImageSourceArray.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/core/MessageDispatcher.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class CQuietTray : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

class CQuietHost : public CMainFrameHost
{};

// What a dropped menu looked like: its item ids, where it dropped.
struct DroppedMenu
{
    std::vector<UINT> items;
    POINT at{};
};

// Keeps the frame's commands (the table's handlers are not what these tests
// are about) and the menus it would drop.
class CInputFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    ~CInputFrame() override
    {
        if (m_window != nullptr)
            DestroyQuietly();
    }

    std::vector<UINT> commands;
    std::vector<DroppedMenu> menus;
    IExplorer* contextMenuExplorer = nullptr;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam == 0 && LOWORD(wParam) >= 30104 && LOWORD(wParam) <= 30505) {
            commands.push_back(LOWORD(wParam));
            return 0;
        }
        return CMainFrame::HandleMessage(message, wParam, lParam);
    }

protected:
    IExplorer* GetOpenExplorer(int kind, int index) const override
    {
        return kind == kExplorerListContextMenu && index == 0 ? contextMenuExplorer : nullptr;
    }
    void TrackDropDownMenu(HMENU menu, POINT screen) override
    {
        DroppedMenu dropped;
        dropped.at = screen;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
            dropped.items.push_back(::GetMenuItemID(menu, i));
        menus.push_back(dropped);
    }
};

// The cursor's display count of this thread, read without changing it.
int CursorCount()
{
    const int lowered = ::ShowCursor(FALSE);
    ::ShowCursor(TRUE);
    return lowered + 1;
}

void SendKeys(const std::vector<WORD>& held, WORD key)
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (WORD modifier : held)
        add(modifier, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier)
        add(*modifier, KEYEVENTF_KEYUP);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void SendMouse(POINT screen, DWORD flags = 0, DWORD data = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.mouseData = data;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof(input));
}

POINT CentreOf(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class FrameInput : public ::testing::Test
{
protected:
    FrameInput() : m_store(L"FrameInput") {}

    void SetUp() override
    {
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_programFolder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_environment.serviceManager = m_world.manager.get();
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
        m_frame = std::make_unique<CInputFrame>(&m_controller, m_environment);
        ASSERT_EQ(m_frame->Create(), 1);
        ::SetWindowPos(m_frame->GetHandle(), HWND_TOP, 0, 0, 900, 640, SWP_SHOWWINDOW);
        ShowPanes(true, true);
        ::SetForegroundWindow(m_frame->GetHandle());
        ::UpdateWindow(m_frame->GetHandle());
        Pump([] { return false; }, 2);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyQuietly();
        m_frame.reset();
        m_controller.Close();
        m_controller.Uninitialize();
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    CInputFrame& Frame() { return *m_frame; }
    // Opens the folder and waits until its search has ended.
    void Browse(const test::CPhotoFolder& folder)
    {
        test::CControllerLog log;
        m_controller.Subscribe(&log);
        ASSERT_EQ(Frame().OpenAddress(folder.Path()), 0);
        EXPECT_TRUE(test::PumpWhileNot([&] { return log.searchesFinished > 0; }));
        m_controller.Unsubscribe(&log);
    }
    CMainSplitter& Splitter() { return *m_frame->GetMainSplitter(); }

    void ShowPanes(bool folders, bool thumbnails)
    {
        Splitter().ShowImageWindow();
        if (folders)
            Splitter().ShowFolderView();
        else
            Splitter().HideFolderView();
        if (thumbnails)
            Splitter().ShowThumbnailView();
        else
            Splitter().HideThumbnailView();
    }

    // Pumps as the program's loop does: the windows from the message's
    // target up to the frame pre-translate first. Every message taken is
    // kept, so a test can wait for its own input to have gone through.
    bool Pump(const std::function<bool()>& done, int rounds = 200)
    {
        for (int round = 0; round < rounds; ++round) {
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                m_taken.push_back(message);
                if (!WalkPreTranslateTree(m_frame->GetHandle(), &message)) {
                    ::TranslateMessage(&message);
                    ::DispatchMessageW(&message);
                }
            }
            if (done())
                return true;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return done();
    }
    bool Took(UINT message, WPARAM wParam) const
    {
        for (const MSG& taken : m_taken)
            if (taken.message == message && taken.wParam == wParam)
                return true;
        return false;
    }
    // Sends the key and pumps until its release went through the loop.
    void PressKey(const std::vector<WORD>& held, WORD key)
    {
        m_taken.clear();
        SendKeys(held, key);
        EXPECT_TRUE(Pump([&] { return Took(WM_KEYUP, key) || Took(WM_SYSKEYUP, key); })) << "key " << key;
    }
    // A left click as the user makes it. A control may take the release in
    // a drag-detection loop of its own, so the wait is for the press; the
    // release is in the queue by then and goes through in the rounds after.
    void ClickAt(POINT screen)
    {
        m_taken.clear();
        SendMouse(screen, MOUSEEVENTF_LEFTDOWN);
        SendMouse(screen, MOUSEEVENTF_LEFTUP);
        EXPECT_TRUE(Pump([&] { return Took(WM_LBUTTONDOWN, MK_LBUTTON); }));
        Pump([] { return false; }, 3);
    }
    void Focus(CView* view)
    {
        ::SetForegroundWindow(m_frame->GetHandle());
        Frame().SetActiveView(view);
        ::SetFocus(view->GetHandle());
    }
    std::wstring Location() const
    {
        CString location;
        return m_controller.GetOpenLocation(location) ? std::wstring(location.GetText()) : L"(none)";
    }
    void EnterFullScreenFlags()
    {
        Frame().GetContext()->SetScreenMode(2);
        Frame().GetContext()->SetFullScreenApplied(1);
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_programFolder;
    CQuietHost m_host;
    CQuietTray m_tray;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CInputFrame> m_frame;
    std::vector<MSG> m_taken;
};

// --- panes and Tab ---

TEST_F(FrameInput, TheNextPaneCyclesImageThumbnailsFoldersAndSkipsHiddenPanes)
{
    CView* image = Frame().GetImageView();
    CView* thumbnails = Frame().GetThumbnailView();
    CView* folders = Frame().GetFolderView();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(thumbnails, nullptr);
    ASSERT_NE(folders, nullptr);
    struct Case
    {
        const char* name;
        bool folders;
        bool thumbnails;
        CView* active;
        CView* next;
    };
    const Case cases[] = {
        {"every pane: image to thumbnails", true, true, image, thumbnails},
        {"every pane: thumbnails to folders", true, true, thumbnails, folders},
        {"every pane: folders back to the image", true, true, folders, image},
        {"no folders: thumbnails to the image", false, true, thumbnails, image},
        {"no thumbnails: image to folders", true, false, image, folders},
        {"only the image: it stays", false, false, image, image},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPanes(c.folders, c.thumbnails);
        Frame().SetActiveView(c.active);
        EXPECT_EQ(Frame().GetNextPane(), c.next);
    }
}

TEST_F(FrameInput, TabAndShiftTabMoveTheActivePaneTheSameWayAndNeverReachTheView)
{
    CView* image = Frame().GetImageView();
    CView* thumbnails = Frame().GetThumbnailView();
    CView* folders = Frame().GetFolderView();
    struct Case
    {
        const char* name;
        bool shift;
        bool folders;
        CView* active;
        CView* next;
    };
    const Case cases[] = {
        {"Tab: image to thumbnails", false, true, image, thumbnails},
        {"Shift+Tab: image to thumbnails too", true, true, image, thumbnails},
        {"Tab: thumbnails to folders", false, true, thumbnails, folders},
        {"Shift+Tab: thumbnails without folders to the image", true, false, thumbnails, image},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPanes(c.folders, true);
        Focus(c.active);
        if (c.shift)
            PressKey({VK_SHIFT}, VK_TAB);
        else
            PressKey({}, VK_TAB);
        EXPECT_EQ(Frame().GetActiveView(), c.next);
    }
    // Only the image shown: Tab keeps it and is still consumed.
    ShowPanes(false, false);
    Focus(image);
    PressKey({}, VK_TAB);
    EXPECT_EQ(Frame().GetActiveView(), image);
    EXPECT_TRUE(Frame().commands.empty());
}

// --- the extra mouse buttons ---

TEST_F(FrameInput, ExtraButtonOneGoesForwardAndButtonTwoGoesBack)
{
    test::CPhotoFolder first(1);
    test::CPhotoFolder second(1);
    ASSERT_EQ(Frame().OpenAddress(first.Path()), 0);
    ASSERT_EQ(Frame().OpenAddress(second.Path()), 0);
    ASSERT_EQ(Location(), std::wstring(second.Path().GetText()));
    const POINT over = CentreOf(Frame().GetImageView()->GetHandle());
    SendMouse(over);

    SendMouse(over, MOUSEEVENTF_XDOWN, XBUTTON2);
    SendMouse(over, MOUSEEVENTF_XUP, XBUTTON2);
    EXPECT_TRUE(Pump([&] { return Location() == std::wstring(first.Path().GetText()); })) << "back";

    SendMouse(over, MOUSEEVENTF_XDOWN, XBUTTON1);
    SendMouse(over, MOUSEEVENTF_XUP, XBUTTON1);
    EXPECT_TRUE(Pump([&] { return Location() == std::wstring(second.Path().GetText()); })) << "forward";
}

TEST_F(FrameInput, AnExtraButtonUpIsConsumedOnlyForButtonsOneAndTwo)
{
    MSG message{};
    message.hwnd = Frame().GetImageView()->GetHandle();
    message.message = WM_XBUTTONUP;
    message.wParam = MAKEWPARAM(0, 3);
    EXPECT_FALSE(Frame().PreTranslateMessage(&message));
    // Nothing to go back to: the button is still taken.
    message.wParam = MAKEWPARAM(0, XBUTTON2);
    EXPECT_TRUE(Frame().PreTranslateMessage(&message));
}

// --- accelerators ---

TEST_F(FrameInput, TheAcceleratorTableHoldsEveryKeyOfTheFrame)
{
    HACCEL table = ::LoadAcceleratorsW(test::ProgramModule().GetResourceInstance(), MAKEINTRESOURCEW(109));
    ASSERT_NE(table, nullptr);
    std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTableW(table, nullptr, 0)));
    ::CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
    EXPECT_EQ(entries.size(), 94u);
    auto has = [&](BYTE flags, WORD key, WORD command) {
        for (const ACCEL& entry : entries)
            if ((entry.fVirt & ~FNOINVERT) == flags && entry.key == key && entry.cmd == command)
                return true;
        return false;
    };
    struct Row
    {
        const char* name;
        BYTE flags;
        WORD key;
        WORD command;
    };
    const Row rows[] = {
        {"Ctrl+F1 opens", FVIRTKEY | FCONTROL, VK_F1, 30104},
        {"F12 closes", FVIRTKEY, VK_F12, 30134},
        {"Esc leaves the screen mode", FVIRTKEY, VK_ESCAPE, 30295},
        {"Backspace goes up", FVIRTKEY, VK_BACK, 30377},
        {"Ctrl+Enter full screen", FVIRTKEY | FCONTROL, VK_RETURN, 30119},
        {"Shift+Enter simple screen", FVIRTKEY | FSHIFT, VK_RETURN, 30460},
        {"Alt+Enter the window", FVIRTKEY | FALT, VK_RETURN, 30505},
        {"Ctrl+L information", FVIRTKEY | FCONTROL, 'L', 30443},
        {"Ctrl+Shift+C", FVIRTKEY | FCONTROL | FSHIFT, 'C', 30428},
        {"Ctrl+Home", FVIRTKEY | FCONTROL, VK_HOME, 30447},
        {"typed minus", 0, '-', 30115},
        {"Alt and a typed comma", FALT, ',', 30125},
        {"Shift+Delete", FVIRTKEY | FSHIFT, VK_DELETE, 30172},
    };
    for (const Row& row : rows)
        EXPECT_TRUE(has(row.flags, row.key, row.command)) << row.name;
}

TEST_F(FrameInput, KeysPressedInAPaneReachTheFrameAsItsCommands)
{
    struct Case
    {
        const char* name;
        std::vector<WORD> held;
        WORD key;
        UINT command;
    };
    const Case cases[] = {
        {"Backspace", {}, VK_BACK, 30377},
        {"Ctrl+L", {VK_CONTROL}, 'L', 30443},
        {"Esc", {}, VK_ESCAPE, 30295},
        {"Ctrl+Home", {VK_CONTROL}, VK_HOME, 30447},
        {"Shift+Enter", {VK_SHIFT}, VK_RETURN, 30460},
        {"a typed minus", {}, VK_OEM_MINUS, 30115},
    };
    Focus(Frame().GetImageView());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame().commands.clear();
        PressKey(c.held, c.key);
        EXPECT_EQ(Frame().commands, std::vector<UINT>{c.command});
    }
}

// --- the keyboard menu of full screen ---

TEST_F(FrameInput, AltAloneInFullScreenShowsAndHidesTheInformationAndStoresIt)
{
    EnterFullScreenFlags();
    Frame().GetContext()->SetShowInformationView(0);
    Frame().ApplyInformationView();
    ASSERT_FALSE(Splitter().IsInformationViewVisible());
    const wchar_t* section = CAppContext::GetLayoutSection(Frame().GetContext()->GetFrameStyle(), 2);
    Focus(Frame().GetImageView());

    PressKey({}, VK_MENU);
    EXPECT_TRUE(Pump([&] { return Splitter().IsInformationViewVisible(); }, 40));
    int stored = -1;
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(section, L"ShowInformationView", &stored), 1);
    EXPECT_EQ(stored, 1);

    // The keyboard menu with the low four bits set, as the system may send it.
    ::SendMessageW(Frame().GetHandle(), WM_SYSCOMMAND, SC_KEYMENU | 2, 0);
    EXPECT_FALSE(Splitter().IsInformationViewVisible());
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(section, L"ShowInformationView", &stored), 1);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(Frame().GetContext()->GetShowInformationView(), 0);
}

// --- the tool-bar buttons' menus ---

TEST_F(FrameInput, ToolBarButtonsDropTheirMenusBelowTheButton)
{
    // A stand-in tool bar that places every button at the same spot.
    CTestWindow bar;
    ASSERT_TRUE(bar.CreateHidden(Frame().GetHandle()));
    ::SetWindowPos(bar.GetHandle(), nullptr, 30, 40, 300, 30, SWP_NOZORDER | SWP_SHOWWINDOW);
    bar.m_handler = [](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        if (message != TB_GETRECT)
            return false;
        *reinterpret_cast<RECT*>(lParam) = RECT{10, 2, 34, 26};
        result = TRUE;
        return true;
    };
    POINT corner{10, 26};
    ::ClientToScreen(bar.GetHandle(), &corner);

    struct Case
    {
        UINT button;
        UINT firstItem; // 0: no menu of its own
        int items;      // checked when not 0
    };
    const Case cases[] = {
        {30104, 30104, 0}, {30115, 30273, 5}, {30116, 30280, 5}, {30185, 30185, 3}, {30226, 30247, 0},
        {30259, 30206, 0}, {30260, 30113, 0}, {30293, 30294, 0}, {30390, 30166, 0}, {30391, 30182, 0},
        {30392, 30183, 0}, {30394, 30285, 0}, {30403, 30404, 0}, {30106, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Frame().menus.clear();
        NMTOOLBARW notify{};
        notify.hdr.hwndFrom = bar.GetHandle();
        notify.hdr.idFrom = 1;
        notify.hdr.code = TBN_DROPDOWN;
        notify.iItem = static_cast<int>(c.button);
        const LRESULT result =
            ::SendMessageW(Frame().GetHandle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&notify));
        if (c.firstItem == 0) {
            EXPECT_TRUE(Frame().menus.empty());
            continue;
        }
        EXPECT_EQ(result, TBDDRET_DEFAULT);
        ASSERT_EQ(Frame().menus.size(), 1u);
        const DroppedMenu& menu = Frame().menus[0];
        ASSERT_FALSE(menu.items.empty());
        EXPECT_EQ(menu.items[0], c.firstItem);
        if (c.items != 0) {
            EXPECT_EQ(static_cast<int>(menu.items.size()), c.items);
        }
        EXPECT_EQ(menu.at.x, corner.x);
        EXPECT_EQ(menu.at.y, corner.y);
    }
    // The Edit button drops the whole Edit menu.
    Frame().menus.clear();
    NMTOOLBARW notify{};
    notify.hdr.hwndFrom = bar.GetHandle();
    notify.hdr.code = TBN_DROPDOWN;
    notify.iItem = 30393;
    ::SendMessageW(Frame().GetHandle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&notify));
    ASSERT_EQ(Frame().menus.size(), 1u);
    CMenuOwner main(::LoadMenuW(test::ProgramModule().GetResourceInstance(), MAKEINTRESOURCEW(109)));
    ASSERT_NE(main.Get(), nullptr);
    HMENU edit = ::GetSubMenu(main.Get(), 1);
    EXPECT_EQ(static_cast<int>(Frame().menus[0].items.size()), ::GetMenuItemCount(edit));
    EXPECT_EQ(Frame().menus[0].items[0], ::GetMenuItemID(edit, 0));

    // The colour button drops the colour picker, no menu; it goes with the
    // frame.
    Frame().menus.clear();
    notify.iItem = CMainFrame::kColorDropDownCommand;
    EXPECT_EQ(::SendMessageW(Frame().GetHandle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&notify)),
              TBDDRET_DEFAULT);
    EXPECT_TRUE(Frame().menus.empty());
}

// --- the mouse hook and the cursor of full screen ---

TEST_F(FrameInput, TheCursorHidesAfterItsDelayAndComesBackWithAMoveOrAClick)
{
    ASSERT_TRUE(Frame().IsMouseHookInstalled());
    EnterFullScreenFlags();
    const int shownCount = CursorCount();
    const POINT centre = CentreOf(Frame().GetImageView()->GetHandle());

    SendMouse(centre);
    ASSERT_TRUE(Pump([&] { return Frame().IsCursorTimerRunning(); })) << "the hook saw no move";
    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kCursorTimer, 0);
    EXPECT_TRUE(Frame().IsCursorHidden());
    EXPECT_FALSE(Frame().IsCursorTimerRunning());
    EXPECT_EQ(CursorCount(), shownCount - 1);
    // A second tick changes the count no further.
    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kCursorTimer, 0);
    EXPECT_EQ(CursorCount(), shownCount - 1);

    SendMouse(POINT{centre.x + 15, centre.y + 9});
    ASSERT_TRUE(Pump([&] { return !Frame().IsCursorHidden(); })) << "the hook saw no move";
    EXPECT_EQ(CursorCount(), shownCount);
    EXPECT_TRUE(Frame().IsCursorTimerRunning());

    // A press shows it; the release starts the delay again.
    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kCursorTimer, 0);
    ASSERT_TRUE(Frame().IsCursorHidden());
    SendMouse(POINT{centre.x + 15, centre.y + 9}, MOUSEEVENTF_LEFTDOWN);
    SendMouse(POINT{centre.x + 15, centre.y + 9}, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(Pump([&] { return !Frame().IsCursorHidden() && Frame().IsCursorTimerRunning(); }));
    EXPECT_EQ(CursorCount(), shownCount);
}

TEST_F(FrameInput, EnteringFullScreenStartsTheDelayAndLeavingShowsTheCursor)
{
    const int shownCount = CursorCount();
    Frame().EnterFullScreen(0);
    ASSERT_TRUE(Frame().IsFullScreen());
    EXPECT_TRUE(Frame().IsCursorTimerRunning());
    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kCursorTimer, 0);
    ASSERT_TRUE(Frame().IsCursorHidden());
    EXPECT_EQ(CursorCount(), shownCount - 1);
    Frame().LeaveScreenMode();
    EXPECT_FALSE(Frame().IsFullScreen());
    EXPECT_FALSE(Frame().IsCursorHidden());
    EXPECT_FALSE(Frame().IsCursorTimerRunning());
    EXPECT_EQ(CursorCount(), shownCount);
    // The hook stays for the next time.
    EXPECT_TRUE(Frame().IsMouseHookInstalled());
}

TEST_F(FrameInput, MovesAtTheSamePointOrOutsideFullScreenDoNotStartTheDelay)
{
    const POINT point{300, 200};
    // In the window nothing hides.
    Frame().OnMouseMoved(point);
    EXPECT_FALSE(Frame().IsCursorTimerRunning());

    EnterFullScreenFlags();
    Frame().OnMouseMoved(point);
    EXPECT_TRUE(Frame().IsCursorTimerRunning());
    Frame().StopCursorTimer();
    Frame().OnMouseMoved(point);
    EXPECT_FALSE(Frame().IsCursorTimerRunning());

    // Leaving full screen shows the cursor and later moves start nothing.
    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kCursorTimer, 0);
    Frame().OnMouseMoved(POINT{301, 200});
    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kCursorTimer, 0);
    ASSERT_TRUE(Frame().IsCursorHidden());
    Frame().GetContext()->SetFullScreenApplied(0);
    Frame().GetContext()->SetScreenMode(0);
    Frame().ShowMouseCursor();
    EXPECT_FALSE(Frame().IsCursorHidden());
    Frame().OnMouseMoved(POINT{350, 260});
    EXPECT_FALSE(Frame().IsCursorTimerRunning());
    EXPECT_FALSE(Frame().StartCursorTimer());
}

TEST_F(FrameInput, WithAutoHideCursorOffTheCursorIsLeftAlone)
{
    m_store.Settings().SetAutoHideCursor(0);
    EnterFullScreenFlags();
    const int shownCount = CursorCount();
    const POINT centre = CentreOf(Frame().GetImageView()->GetHandle());
    m_taken.clear();
    SendMouse(centre);
    SendMouse(POINT{centre.x + 20, centre.y + 11});
    SendMouse(POINT{centre.x + 20, centre.y + 11}, MOUSEEVENTF_LEFTDOWN);
    SendMouse(POINT{centre.x + 20, centre.y + 11}, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(Pump([&] {
        for (const MSG& taken : m_taken)
            if (taken.message == WM_LBUTTONUP)
                return true;
        return false;
    }));
    EXPECT_FALSE(Frame().StartCursorTimer());
    EXPECT_FALSE(Frame().IsCursorTimerRunning());
    // Even a tick that arrives anyway hides nothing.
    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kCursorTimer, 0);
    EXPECT_FALSE(Frame().IsCursorHidden());
    EXPECT_EQ(CursorCount(), shownCount);
}

TEST_F(FrameInput, TheWindowsEndRemovesTheHookAndShowsAHiddenCursor)
{
    const int shownCount = CursorCount();
    EnterFullScreenFlags();
    ASSERT_TRUE(Frame().StartCursorTimer());
    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kCursorTimer, 0);
    ASSERT_EQ(CursorCount(), shownCount - 1);
    Frame().DestroyQuietly();
    EXPECT_FALSE(Frame().IsMouseHookInstalled());
    EXPECT_FALSE(Frame().IsCursorHidden());
    EXPECT_EQ(CursorCount(), shownCount);
    // Input after the end reaches no frame.
    SendMouse(POINT{120, 120});
    SendMouse(POINT{140, 130});
    test::PumpWhileNot([] { return false; }, 200);
    EXPECT_FALSE(Frame().IsCursorTimerRunning());
}

// --- the selection of the frame's operations ---

// --- a click moves the focus, and the commands' states follow it ---

namespace {

BOOL CALLBACK FindTree(HWND window, LPARAM parameter)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == WC_TREEVIEWW) {
        *reinterpret_cast<HWND*>(parameter) = window;
        return FALSE;
    }
    return TRUE;
}

// A screen point inside item index's cell, its drawn picture when there is
// one, found through the view's own hit tests; false when the item is not on
// screen.
bool ScreenPointOfItem(CThumbnailView& view, int index, POINT& screen)
{
    RECT client{};
    ::GetClientRect(view.GetHandle(), &client);
    for (int pass = 0; pass < 2; ++pass)
        for (int y = client.top + 2; y < client.bottom; y += 3)
            for (int x = client.left + 2; x < client.right; x += 3) {
                const POINT point{x, y};
                if ((pass == 0 ? view.HitTest(point) : view.HitTestCell(point)) == index) {
                    screen = point;
                    return ::ClientToScreen(view.GetHandle(), &screen) != FALSE;
                }
            }
    return false;
}

} // namespace

TEST_F(FrameInput, AClickOnAThumbnailAfterTheFolderTreeGivesTheThumbnailsTheFocusAndTheirCommands)
{
    Frame().SetFrameStyleCommand(0);
    test::CPhotoFolder folder(3);
    Browse(folder);
    ASSERT_EQ(m_controller.GetItemCount(), 3);
    CThumbnailView* thumbnails = Frame().GetThumbnailView();
    CFolderView* folders = Frame().GetFolderView();
    ASSERT_NE(thumbnails, nullptr);
    ASSERT_NE(folders, nullptr);
    HWND tree = nullptr;
    ::EnumChildWindows(folders->GetHandle(), FindTree, reinterpret_cast<LPARAM>(&tree));
    ASSERT_NE(tree, nullptr) << "the folder view shows no tree";
    ::SetForegroundWindow(Frame().GetHandle());

    // The focus in the tree, as after the user worked there (a click in it
    // would open another folder).
    ::SetFocus(tree);
    Pump([] { return false; }, 2);
    ASSERT_EQ(::GetFocus(), tree);
    ASSERT_EQ(Frame().GetActiveView(), static_cast<CView*>(folders));

    ::UpdateWindow(thumbnails->GetHandle());
    Pump([] { return false; }, 2);
    POINT item{};
    ASSERT_TRUE(ScreenPointOfItem(*thumbnails, 1, item)) << "the second thumbnail is not on screen";
    ClickAt(item);
    Pump([] { return false; }, 2);

    EXPECT_EQ(::GetFocus(), thumbnails->GetHandle());
    EXPECT_EQ(Frame().GetActiveView(), static_cast<CView*>(thumbnails));
    ASSERT_EQ(thumbnails->GetSelection().GetSize(), 1);
    EXPECT_EQ(thumbnails->GetSelection().GetAt(0), 1);

    // The File and Edit commands of a selected thumbnail are offered at once,
    // without a Tab first.
    CMenuOwner menu(::CreatePopupMenu());
    const UINT ids[] = {30214, 30165, 30172, 30346, 30177};
    for (UINT id : ids)
        ::AppendMenuW(menu.Get(), MF_STRING | MF_GRAYED, id, L"item");
    ::SendMessageW(Frame().GetHandle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.Get()),
                   MAKELPARAM(0, 0));
    for (UINT id : ids)
        EXPECT_EQ(::GetMenuState(menu.Get(), id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;

    // Keys go to the thumbnails' side now: the tree keeps its selection.
    HTREEITEM selected = TreeView_GetSelection(tree);
    Frame().commands.clear();
    PressKey({}, VK_RIGHT);
    EXPECT_EQ(TreeView_GetSelection(tree), selected);
    EXPECT_EQ(::GetFocus(), thumbnails->GetHandle());
}

// --- the classic status bar follows the thumbnail the user picks ---

namespace {

std::wstring PaneText(HWND bar, int pane)
{
    const LRESULT length = ::SendMessageW(bar, SB_GETTEXTLENGTHW, pane, 0);
    std::wstring text(static_cast<size_t>(LOWORD(length)) + 1, L'\0');
    ::SendMessageW(bar, SB_GETTEXTW, pane, reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    return text;
}

} // namespace

TEST_F(FrameInput, AThumbnailClickedInTheClassicStyleFillsTheStatusBarsPanes)
{
    Frame().SetFrameStyleCommand(0);
    test::CPhotoFolder folder(3, 160, 120);
    Browse(folder);
    ASSERT_EQ(m_controller.GetItemCount(), 3);
    CThumbnailView* thumbnails = Frame().GetThumbnailView();
    ASSERT_NE(thumbnails, nullptr);
    HWND bar = Frame().GetStatusBar().GetHandle();
    ASSERT_NE(bar, nullptr);
    ::SetForegroundWindow(Frame().GetHandle());

    ::UpdateWindow(thumbnails->GetHandle());
    Pump([] { return false; }, 2);
    POINT item{};
    ASSERT_TRUE(ScreenPointOfItem(*thumbnails, 1, item)) << "the second thumbnail is not on screen";
    ClickAt(item);
    ASSERT_EQ(thumbnails->GetSelection().GetSize(), 1);
    ASSERT_EQ(thumbnails->GetSelection().GetAt(0), 1);

    // The program's own loop: the image window pushes the picture's
    // dimensions once the picture has loaded, the idle passes bring the item
    // count; either may come first.
    CMessageDispatcher loop;
    loop.SetMainWindow(m_frame.get());
    const auto panes = [&] { return PaneText(bar, 2) == L"160 * 120" && PaneText(bar, 5) == L"3"; };
    for (int round = 0; round < 200 && !panes(); ++round) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        loop.PumpWaitingMessages();
    }
    loop.SetMainWindow(nullptr);

    const wchar_t* address = m_controller.GetItem(1)->GetSource()->GetUri();
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(PaneText(bar, 0), std::wstring(address));
    EXPECT_NE(PaneText(bar, 0).find(L"IMG_002.jpg"), std::wstring::npos);
    EXPECT_EQ(PaneText(bar, 1), L"") << "one thumbnail selected";
    EXPECT_EQ(PaneText(bar, 2), L"160 * 120");
    EXPECT_FALSE(PaneText(bar, 3).empty()) << "the file size";
    EXPECT_EQ(PaneText(bar, 4), L"2");
    EXPECT_EQ(PaneText(bar, 5), L"3");
    EXPECT_NE(::SendMessageW(bar, SB_GETICON, 0, 0), 0) << "the file's icon beside its address";

    // Closing the browse empties them again.
    m_controller.Close();
    loop.SetMainWindow(m_frame.get());
    for (int round = 0; round < 200 && !PaneText(bar, 5).empty(); ++round) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        loop.PumpWaitingMessages();
    }
    loop.SetMainWindow(nullptr);
    for (int pane = 0; pane <= 5; ++pane)
        EXPECT_EQ(PaneText(bar, pane), L"") << pane;
}

TEST_F(FrameInput, TheActivePaneDecidesWhichSelectionTheOperationsGet)
{
    test::CPhotoFolder folder(3);
    Browse(folder);
    ASSERT_EQ(m_controller.GetItemCount(), 3);
    CThumbnailView* thumbnails = Frame().GetThumbnailView();
    thumbnails->SelectSingle(1, true);
    Frame().GetImageWindow()->SetCurrentIndex(2, true);
    IImageSource* selected = m_controller.GetItem(1)->GetSource();
    IImageSource* current = m_controller.GetItem(2)->GetSource();
    struct Case
    {
        const char* name;
        bool thumbnailsShown;
        bool imageShown;
        bool thumbnailsActive;
        IImageSource* expected; // null: no selection
    };
    const Case cases[] = {
        {"the thumbnails active: their selection", true, true, true, selected},
        {"the image view active: its current item", true, true, false, current},
        {"the image window hidden: the thumbnails' selection", true, false, false, selected},
        {"no thumbnails, the image window shown: its current item", false, true, false, current},
        {"neither shown: nothing", false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPanes(true, c.thumbnailsShown);
        if (c.imageShown)
            Splitter().ShowImageWindow();
        else
            Splitter().HideImageWindow(0);
        Frame().SetActiveView(c.thumbnailsActive ? static_cast<CView*>(thumbnails) : Frame().GetImageView());
        CImageSourceSelection selection;
        const bool any = Frame().GetSelection(selection);
        EXPECT_EQ(any, c.expected != nullptr);
        if (c.expected != nullptr) {
            ASSERT_EQ(selection.GetCount(), 1);
            EXPECT_EQ(selection.GetAt(0), c.expected);
        } else {
            EXPECT_EQ(selection.GetCount(), 0);
        }
    }
}

TEST_F(FrameInput, AContextMenuExplorerThatUsesTheSelectionIsGivenTheActivePanesOne)
{
    test::CPhotoFolder folder(3);
    Browse(folder);
    test::CFakeContextMenuExplorer explorer;
    Frame().contextMenuExplorer = &explorer;
    Frame().GetThumbnailView()->SelectSingle(2, true);
    Frame().SetActiveView(Frame().GetThumbnailView());
    EXPECT_EQ(Frame().RunContextMenuExplorer(0), 7);
    explorer.usesSelection = 1;
    EXPECT_EQ(Frame().RunContextMenuExplorer(0), 7);
    ASSERT_EQ(explorer.log.selections.size(), 2u);
    EXPECT_TRUE(explorer.log.selections[0].empty());
    EXPECT_EQ(explorer.log.selections[1], std::vector<IImageSource*>{m_controller.GetItem(2)->GetSource()});
}

// --- type-to-find ---

TEST_F(FrameInput, TypedCharactersFindItemsThroughTheFramesOwnContextUntilItsTimerForgetsThem)
{
    test::CPhotoFolder folder(3);
    Browse(folder);

    // The browse's first item is current: a first letter looks past it.
    ASSERT_EQ(Frame().GetImageWindow()->GetCurrentIndex(), 0);
    const int found = Frame().SearchOnTyping(L'i');
    ASSERT_GE(found, 0);
    const std::wstring uri = m_controller.GetItem(found)->GetSource()->GetUri();
    EXPECT_EQ(uri.substr(uri.size() - 11), L"IMG_002.jpg");
    CSearchOnTypingContext& context = Frame().GetTypeToFind();
    EXPECT_EQ(context.GetWindow(), Frame().GetHandle());
    EXPECT_EQ(context.GetTimerId(), CMainFrame::kTypeToFindTimer);
    EXPECT_STREQ(context.GetText(), L"i");
    // The thumbnail view's characters take the same road.
    EXPECT_GE(Frame().GetThumbnailHost()->SearchOnTyping(L'm'), 0);
    EXPECT_STREQ(context.GetText(), L"im");

    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kTypeToFindTimer, 0);
    EXPECT_TRUE(context.GetText().IsEmpty());
}

TEST_F(FrameInput, LettersTypedIntoTheImageViewShowTheItemsTheyFind)
{
    test::CPhotoFolder folder(3);
    Browse(folder);
    // The browse's first item is current as soon as it is added.
    ASSERT_EQ(Frame().GetImageWindow()->GetCurrentIndex(), 0);
    Focus(Frame().GetImageView());
    // A letter looks past the current item; repeated, it moves on to the
    // next item that starts with it, and wraps to the first.
    PressKey({}, 'I');
    EXPECT_EQ(Frame().GetImageWindow()->GetCurrentIndex(), 1);
    PressKey({}, 'I');
    EXPECT_EQ(Frame().GetImageWindow()->GetCurrentIndex(), 2);
    EXPECT_STREQ(Frame().GetTypeToFind().GetText(), L"ii");
    PressKey({}, 'I');
    EXPECT_EQ(Frame().GetImageWindow()->GetCurrentIndex(), 0);
    // A letter no name starts with keeps the item.
    ::SendMessageW(Frame().GetHandle(), WM_TIMER, CMainFrame::kTypeToFindTimer, 0);
    PressKey({}, 'Q');
    EXPECT_EQ(Frame().GetImageWindow()->GetCurrentIndex(), 0);
}

} // namespace
