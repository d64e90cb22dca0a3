// The panorama window on a real desktop: opened in the main window's place
// through a recording controller and a cloaking seam of the test's own, its
// bars and show flags, full screen on the monitor and back, and every way of
// closing it, each of which must hand the main window a placement and then
// tell the host.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "image/raster/Image.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Panorama/frame/PanoramaViewFrame.h"
#include "support/FakeSettings.h"
#include "support/MenuKeys.h"
#include "support/PumpMessages.h"
#include "support/RecordingControllers.h"
#include "window/core/CmdUI.h"
#include "window/core/Monitor.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/WindowCloaking.h"
#include "window/platform/DwmAPI.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace panorama_frame_window_tests {

using panorama::CPanoramaViewFrame;

// Every cloak change the frame asks the window manager for.
std::vector<BOOL> g_cloaks;

HRESULT WINAPI RecordCloak(HWND, DWORD attribute, const void* value, DWORD size)
{
    if (attribute == 13 && size == sizeof(BOOL))
        g_cloaks.push_back(*static_cast<const BOOL*>(value));
    return S_OK;
}

class CFrameGone : public panorama::CPanoramaFrameObserver
{
public:
    int destroyed = 0;
    void OnPanoramaFrameDestroyed() override { ++destroyed; }
};

// Ctrl held for the thread while it lives, as the accelerators read it.
class CControlHeld
{
public:
    CControlHeld()
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        std::copy(std::begin(m_saved), std::end(m_saved), keys);
        keys[VK_CONTROL] = 0x80;
        keys[VK_LCONTROL] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~CControlHeld() { ::SetKeyboardState(m_saved); }
    CControlHeld(const CControlHeld&) = delete;
    CControlHeld& operator=(const CControlHeld&) = delete;

private:
    BYTE m_saved[256]{};
};

// A panorama four times as wide as high, a different colour in every column.
void MakeWidePicture(CImage& picture)
{
    ASSERT_TRUE(picture.CreateZeroed(400, 100, 24));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            picture.SetPixelColor(
                x, y, 0xFF000000u | static_cast<uint32_t>(x & 0xFF) << 16 | (x >> 8) << 8 | 0x40, false);
}

RECT MonitorOf(HWND window)
{
    RECT monitor{};
    if (!CMonitor(window).GetMonitorRect(&monitor))
        ::SetRect(&monitor, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return monitor;
}

std::string RectText(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom);
}

// Where the user leaves the viewer before closing it.
constexpr RECT kMovedPlace{100, 90, 600, 450};

// One viewer session: its frame, controller and settings, with the plug-in's
// settings lent to the fake store while it lives.
class CViewerSession
{
public:
    CViewerSession()
    {
        g_cloaks.clear();
        kit::CPluginSettings* plugin = kit::CPluginSettings::GetInstance();
        m_previousStore = plugin->GetStore();
        plugin->SetStore(&settings);
        frame.SetController(controller.Viewer());
        frame.SetObserver(&gone);
        frame.SetCloaking(&m_cloaking);
    }
    ~CViewerSession()
    {
        if (frame.IsWindowAlive())
            frame.DestroyWindow();
        Pump();
        kit::CPluginSettings::GetInstance()->SetStore(m_previousStore);
    }
    CViewerSession(const CViewerSession&) = delete;
    CViewerSession& operator=(const CViewerSession&) = delete;

    bool Open(int fullScreen = 0)
    {
        CImage picture;
        MakeWidePicture(picture);
        frame.SetFullScreenFlag(fullScreen);
        if (frame.Create(nullptr, L"C:\\pictures\\wide.png", picture) != 1)
            return false;
        Pump();
        return true;
    }
    // As the viewing service's loop: the frame sees each message first.
    void Pump()
    {
        MSG message;
        for (int guard = 0; guard < 2000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (frame.IsWindowAlive() && frame.PreTranslateMessage(&message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    void Command(UINT id)
    {
        SendMessageW(frame.GetHandle(), WM_COMMAND, id, 0);
        Pump();
    }
    void Key(WPARAM key)
    {
        PostMessageW(frame.GetView().GetHandle(), WM_KEYDOWN, key, 1);
        PostMessageW(frame.GetView().GetHandle(), WM_KEYUP, key, 0xC0000001);
        Pump();
    }
    // Picks an item of the view's context menu with keys, as a user would.
    bool ContextMenu(std::vector<WPARAM> keys)
    {
        HWND view = frame.GetView().GetHandle();
        test::CMenuKeys pressing(view, std::move(keys));
        SendMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
        SendMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
        const bool pressed = pressing.Pressed();
        Pump();
        return pressed;
    }
    // The enabled and checked states the frame gives a menu item.
    std::pair<bool, bool> State(UINT id)
    {
        const CMenuOwner menu(CreatePopupMenu());
        AppendMenuW(menu, MF_STRING, id, L"item");
        CCmdUI record;
        record.m_menu = menu;
        record.m_id = id;
        record.m_index = 0;
        record.m_count = 1;
        record.DoUpdate(static_cast<CPopupMenuHandler*>(&frame));
        const UINT state = GetMenuState(menu, 0, MF_BYPOSITION);
        return {(state & (MF_GRAYED | MF_DISABLED)) == 0, (state & MF_CHECKED) != 0};
    }
    bool BandShown(UINT band)
    {
        HWND bar = frame.GetMainBar().GetHandle();
        const LRESULT index = SendMessageW(bar, RB_IDTOINDEX, band, 0);
        if (index < 0)
            return false;
        REBARBANDINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_STYLE;
        SendMessageW(bar, RB_GETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
        return (info.fStyle & RBBS_HIDDEN) == 0 && IsWindowVisible(bar);
    }
    bool StatusShown() { return IsWindowVisible(frame.GetStatusBar()) != FALSE; }
    RECT WindowRect()
    {
        RECT rect{};
        GetWindowRect(frame.GetHandle(), &rect);
        return rect;
    }
    RECT NormalPlace()
    {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(frame.GetHandle(), &placement);
        return placement.rcNormalPosition;
    }
    void MoveTo(const RECT& place)
    {
        MoveWindow(frame.GetHandle(), place.left, place.top, place.right - place.left,
                   place.bottom - place.top, TRUE);
        Pump();
    }
    LONG_PTR Style() { return GetWindowLongPtrW(frame.GetHandle(), GWL_STYLE); }
    LONG_PTR ExStyle() { return GetWindowLongPtrW(frame.GetHandle(), GWL_EXSTYLE); }
    int Stored(const wchar_t* key)
    {
        const auto& ints = settings.sections[L"Panorama"].ints;
        const auto found = ints.find(key);
        return found != ints.end() ? found->second : -1;
    }

    test::CFakeSettings settings;
    test::CRecordingWindowController controller;
    CFrameGone gone;
    CPanoramaViewFrame frame;

private:
    IPersistentKeyService* m_previousStore = nullptr;
    CDwmAPI m_dwm{CDwmAPI::Table{&RecordCloak}};
    CWindowCloaking m_cloaking{m_dwm, kOsWindows10};
};

const std::vector<std::string> kOpenCalls = {"placement", "hide"};
const std::vector<std::string> kClosedCalls = {"placement", "hide", "show placed", "notice"};

TEST(PanoramaViewFrameWindow, CreateRefusesWithoutAControllerOrAPictureAndKeepsTheRequestsPicture)
{
    CViewerSession session;
    CImage picture;
    MakeWidePicture(picture);
    CPanoramaViewFrame bare;
    EXPECT_EQ(bare.Create(nullptr, L"wide.png", picture), 0);
    EXPECT_EQ(bare.IsWindowAlive(), 0);
    EXPECT_TRUE(picture.IsValid());

    CImage empty;
    EXPECT_EQ(session.frame.Create(nullptr, L"empty.png", empty), 0);
    EXPECT_EQ(session.frame.IsWindowAlive(), 0);
    EXPECT_TRUE(session.controller.calls.empty());
}

TEST(PanoramaViewFrameWindow, OpensCloakedAtTheHostsPlacementAndHidesTheHost)
{
    CViewerSession session;
    CImage picture;
    MakeWidePicture(picture);
    ASSERT_EQ(session.frame.Create(nullptr, L"C:\\pictures\\wide.png", picture), 1);
    session.Pump();
    // The view took the picture over.
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(session.frame.GetView().GetPicture().GetWidth(), 400);

    CString caption;
    session.frame.GetWindowText(caption);
    EXPECT_STREQ(caption, L"Pixavon Panorama View");
    EXPECT_EQ(session.controller.calls, kOpenCalls);
    EXPECT_EQ(RectText(session.NormalPlace()), RectText(session.controller.place));
    EXPECT_TRUE(IsWindowVisible(session.frame.GetHandle()));
    EXPECT_EQ(session.Style() & CPanoramaViewFrame::kFrameEdges, CPanoramaViewFrame::kFrameEdges);
    ASSERT_EQ(g_cloaks.size(), 2u);
    EXPECT_TRUE(g_cloaks[0]);
    EXPECT_FALSE(g_cloaks[1]);
    EXPECT_STREQ(session.frame.GetStatusBar().GetPaneText(0), L"C:\\pictures\\wide.png");
    // The zoom pane: the picture scaled to the view's height.
    EXPECT_FALSE(session.frame.GetStatusBar().GetPaneText(1).IsEmpty());

    // The view fills what the bars leave.
    RECT client{};
    GetClientRect(session.frame.GetHandle(), &client);
    RECT view{};
    GetWindowRect(session.frame.GetView().GetHandle(), &view);
    MapWindowPoints(nullptr, session.frame.GetHandle(), reinterpret_cast<POINT*>(&view), 2);
    RECT bar{};
    GetWindowRect(session.frame.GetMainBar().GetHandle(), &bar);
    RECT status{};
    GetWindowRect(session.frame.GetStatusBar().GetHandle(), &status);
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.right, client.right);
    EXPECT_EQ(view.top, bar.bottom - bar.top);
    EXPECT_EQ(view.bottom, client.bottom - (status.bottom - status.top));
}

TEST(PanoramaViewFrameWindow, WithNothingStoredMenuToolBarAndStatusAreShownAndCheckedAndTheirKeysSwitchThem)
{
    CViewerSession session;
    ASSERT_TRUE(session.Open());
    panorama::CPanoramaViewFrameContext& context = session.frame.GetContext();
    EXPECT_EQ(context.GetShowMenu(), 1);
    EXPECT_EQ(context.GetShowToolBar(), 1);
    EXPECT_EQ(context.GetShowStatus(), 1);
    EXPECT_TRUE(session.BandShown(CSimpleBar::kMenuBandId));
    EXPECT_TRUE(session.BandShown(CSimpleBar::kToolBandId));
    EXPECT_TRUE(session.StatusShown());

    struct SCase
    {
        const char* name;
        UINT command;
        WPARAM key;
    };
    const SCase cases[] = {
        {"menu", ID_PANORAMA_MENU, 'M'},
        {"tool bar", ID_PANORAMA_TOOLBAR, 'T'},
        {"status", ID_PANORAMA_STATUS, 'B'},
    };
    auto shown = [&](UINT command) {
        return command == ID_PANORAMA_MENU      ? session.BandShown(CSimpleBar::kMenuBandId)
               : command == ID_PANORAMA_TOOLBAR ? session.BandShown(CSimpleBar::kToolBandId)
                                                : session.StatusShown();
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(session.State(entry.command), std::make_pair(true, true));
        {
            CControlHeld control;
            session.Key(entry.key);
        }
        EXPECT_FALSE(shown(entry.command));
        EXPECT_EQ(session.State(entry.command), std::make_pair(true, false));
        session.Command(entry.command);
        EXPECT_TRUE(shown(entry.command));
        EXPECT_EQ(session.State(entry.command), std::make_pair(true, true));
    }
}

TEST(PanoramaViewFrameWindow, ShowFlagsAreReadAtStartAndWrittenWhenTheWindowGoes)
{
    CViewerSession session;
    session.settings.sections[L"Panorama"].ints[L"ShowToolBar"] = 0;
    ASSERT_TRUE(session.Open());
    EXPECT_TRUE(session.BandShown(CSimpleBar::kMenuBandId));
    EXPECT_FALSE(session.BandShown(CSimpleBar::kToolBandId));
    EXPECT_TRUE(session.StatusShown());

    session.Command(ID_PANORAMA_STATUS);
    EXPECT_EQ(session.Stored(L"ShowStatus"), -1);
    SendMessageW(session.frame.GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(session.Stored(L"ShowMenu"), 1);
    EXPECT_EQ(session.Stored(L"ShowToolBar"), 0);
    EXPECT_EQ(session.Stored(L"ShowStatus"), 0);
    const std::vector<std::wstring> order = {L"Panorama\\ShowMenu", L"Panorama\\ShowToolBar",
                                             L"Panorama\\ShowStatus"};
    EXPECT_EQ(session.settings.writes, order);
}

TEST(PanoramaViewFrameWindow, FullScreenCoversTheMonitorWithoutCaptionOrBarsAndLeavingItRestoresThePlacement)
{
    CViewerSession session;
    ASSERT_TRUE(session.Open());
    session.MoveTo(kMovedPlace);
    // The user hid the status bar before: full screen must not turn it on
    // again afterwards.
    session.Command(ID_PANORAMA_STATUS);
    EXPECT_EQ(session.State(ID_PANORAMA_FULL_SCREEN), std::make_pair(true, false));

    {
        CControlHeld control;
        session.Key(VK_RETURN);
    }
    ASSERT_TRUE(session.frame.IsFullScreen());
    const RECT monitor = MonitorOf(session.frame.GetHandle());
    EXPECT_EQ(RectText(session.WindowRect()), RectText(monitor));
    EXPECT_EQ(session.Style() & CPanoramaViewFrame::kFrameEdges, 0);
    EXPECT_NE(session.ExStyle() & WS_EX_TOPMOST, 0);
    EXPECT_FALSE(IsWindowVisible(session.frame.GetMainBar().GetHandle()));
    EXPECT_FALSE(session.StatusShown());
    EXPECT_EQ(session.frame.GetView().GetContext().GetFullScreen(), 1);
    // The view fills the whole window.
    RECT view{};
    GetWindowRect(session.frame.GetView().GetHandle(), &view);
    EXPECT_EQ(RectText(view), RectText(monitor));
    EXPECT_EQ(RectText(session.frame.GetSavedPlacement().rcNormalPosition), RectText(kMovedPlace));

    // The bars' commands are off and change nothing; their checks still
    // tell the flags.
    struct SFlag
    {
        UINT command;
        bool checked;
    };
    for (const SFlag flag : {SFlag{ID_PANORAMA_MENU, true}, SFlag{ID_PANORAMA_TOOLBAR, true},
                             SFlag{ID_PANORAMA_STATUS, false}}) {
        SCOPED_TRACE(flag.command);
        EXPECT_EQ(session.State(flag.command), std::make_pair(false, flag.checked));
        session.Command(flag.command);
    }
    {
        CControlHeld control;
        session.Key('M');
    }
    EXPECT_EQ(session.frame.GetContext().GetShowMenu(), 1);
    EXPECT_EQ(session.frame.GetContext().GetShowToolBar(), 1);
    EXPECT_EQ(session.frame.GetContext().GetShowStatus(), 0);
    EXPECT_FALSE(IsWindowVisible(session.frame.GetMainBar().GetHandle()));
    EXPECT_EQ(session.State(ID_PANORAMA_FULL_SCREEN), std::make_pair(false, true));
    EXPECT_EQ(session.State(ID_PANORAMA_NORMAL_WINDOW), std::make_pair(true, false));
    // A second request changes nothing.
    session.Command(ID_PANORAMA_FULL_SCREEN);
    EXPECT_EQ(RectText(session.frame.GetSavedPlacement().rcNormalPosition), RectText(kMovedPlace));

    // "Normal Window" from the view's context menu (its second item).
    ASSERT_TRUE(session.ContextMenu({VK_DOWN, VK_DOWN, VK_RETURN}));
    ASSERT_FALSE(session.frame.IsFullScreen());
    EXPECT_EQ(session.frame.IsWindowAlive(), 1);
    EXPECT_EQ(RectText(session.WindowRect()), RectText(kMovedPlace));
    EXPECT_EQ(session.Style() & CPanoramaViewFrame::kFrameEdges, CPanoramaViewFrame::kFrameEdges);
    EXPECT_EQ(session.ExStyle() & WS_EX_TOPMOST, 0);
    EXPECT_EQ(session.frame.GetView().GetContext().GetFullScreen(), 0);
    EXPECT_TRUE(session.BandShown(CSimpleBar::kMenuBandId));
    EXPECT_TRUE(session.BandShown(CSimpleBar::kToolBandId));
    EXPECT_FALSE(session.StatusShown());
    EXPECT_EQ(session.controller.calls, kOpenCalls);
}

TEST(PanoramaViewFrameWindow, AMaximisedWindowComesBackMaximisedAfterFullScreen)
{
    CViewerSession session;
    ASSERT_TRUE(session.Open());
    ShowWindow(session.frame.GetHandle(), SW_MAXIMIZE);
    session.Pump();
    session.Command(ID_PANORAMA_FULL_SCREEN);
    EXPECT_EQ(RectText(session.WindowRect()), RectText(MonitorOf(session.frame.GetHandle())));
    session.Command(ID_PANORAMA_NORMAL_WINDOW);
    EXPECT_TRUE(IsZoomed(session.frame.GetHandle()));
    EXPECT_EQ(RectText(session.NormalPlace()), RectText(session.controller.place));
}

TEST(PanoramaViewFrameWindow, StartingInFullScreenKeepsTheHostsPlacementToReturnTo)
{
    struct SCase
    {
        const char* name;
        bool leaveFirst;
    };
    for (const SCase entry : {SCase{"closed in full screen", false}, SCase{"left full screen first", true}}) {
        SCOPED_TRACE(entry.name);
        CViewerSession session;
        ASSERT_TRUE(session.Open(1));
        EXPECT_TRUE(session.frame.IsFullScreen());
        EXPECT_EQ(session.controller.calls, kOpenCalls);
        EXPECT_TRUE(IsWindowVisible(session.frame.GetHandle()));
        EXPECT_EQ(RectText(session.WindowRect()), RectText(MonitorOf(session.frame.GetHandle())));
        EXPECT_EQ(session.Style() & CPanoramaViewFrame::kFrameEdges, 0);
        EXPECT_FALSE(IsWindowVisible(session.frame.GetMainBar().GetHandle()));
        EXPECT_FALSE(session.StatusShown());
        EXPECT_EQ(session.frame.GetContext().GetShowMenu(), 1);
        EXPECT_EQ(session.frame.GetView().GetContext().GetFullScreen(), 1);
        if (entry.leaveFirst) {
            session.Command(ID_PANORAMA_NORMAL_WINDOW);
            EXPECT_EQ(RectText(session.WindowRect()), RectText(session.controller.place));
            EXPECT_TRUE(session.StatusShown());
            SendMessageW(session.frame.GetHandle(), WM_CLOSE, 0, 0);
        } else {
            session.Key(VK_ESCAPE);
        }
        EXPECT_EQ(session.frame.IsWindowAlive(), 0);
        EXPECT_EQ(session.controller.calls, kClosedCalls);
        EXPECT_EQ(RectText(session.controller.given.rcNormalPosition), RectText(session.controller.place));
    }
}

// Every way out hands the main window a placement (the viewer's own, or in
// full screen the one before it), then tells the host, once.
TEST(PanoramaViewFrameWindow, EveryWayOfClosingHandsThePlacementBackThenTellsTheHost)
{
    enum EWay
    {
        kCloseBox,
        kExitCommand,
        kEscape,
        kBackFromTheContextMenu,
        kDoubleClick,
        kNormalWindowOutsideFullScreen,
        kDestroyedByItsOwner,
    };
    struct SCase
    {
        const char* name;
        EWay way;
        bool fullScreen;
    };
    const SCase cases[] = {
        {"close box", kCloseBox, false},
        {"close box in full screen", kCloseBox, true},
        {"Exit", kExitCommand, false},
        {"Exit in full screen", kExitCommand, true},
        {"Esc", kEscape, false},
        {"Esc in full screen", kEscape, true},
        {"Back", kBackFromTheContextMenu, false},
        {"Back in full screen", kBackFromTheContextMenu, true},
        {"double click", kDoubleClick, false},
        {"double click in full screen", kDoubleClick, true},
        {"Normal Window outside full screen", kNormalWindowOutsideFullScreen, false},
        {"window destroyed without closing", kDestroyedByItsOwner, false},
        {"window destroyed in full screen", kDestroyedByItsOwner, true},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        CViewerSession session;
        ASSERT_TRUE(session.Open());
        session.MoveTo(kMovedPlace);
        if (entry.fullScreen) {
            session.Command(ID_PANORAMA_FULL_SCREEN);
            ASSERT_TRUE(session.frame.IsFullScreen());
        }
        HWND view = session.frame.GetView().GetHandle();
        switch (entry.way) {
        case kCloseBox:
            SendMessageW(session.frame.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case kExitCommand:
            session.Command(ID_PANORAMA_EXIT);
            break;
        case kEscape:
            session.Key(VK_ESCAPE);
            break;
        case kBackFromTheContextMenu:
            EXPECT_TRUE(session.ContextMenu({VK_DOWN, VK_RETURN}));
            break;
        case kDoubleClick:
            PostMessageW(view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 30));
            session.Pump();
            break;
        case kNormalWindowOutsideFullScreen:
            session.Command(ID_PANORAMA_NORMAL_WINDOW);
            break;
        case kDestroyedByItsOwner:
            session.frame.DestroyWindow();
            break;
        }
        session.Pump();
        EXPECT_EQ(session.frame.IsWindowAlive(), 0);
        EXPECT_EQ(session.gone.destroyed, 1);
        EXPECT_EQ(session.controller.calls, kClosedCalls);
        EXPECT_EQ(RectText(session.controller.given.rcNormalPosition), RectText(kMovedPlace));
        EXPECT_EQ(session.Stored(L"ShowMenu"), 1);
    }
}

TEST(PanoramaViewFrameWindow, TheToolBarHoldsThePlayButtonsWithPicturesAndTips)
{
    CViewerSession session;
    ASSERT_TRUE(session.Open());
    HWND tools = session.frame.GetMainBar().GetToolBar().GetHandle();
    ASSERT_NE(tools, nullptr);
    const int expected[] = {ID_PANORAMA_PLAY_FORWARD, ID_PANORAMA_PLAY_BACKWARD, ID_PANORAMA_STOP, 0,
                            ID_PANORAMA_FULL_SCREEN};
    ASSERT_EQ(SendMessageW(tools, TB_BUTTONCOUNT, 0, 0), static_cast<LRESULT>(std::size(expected)));
    for (int index = 0; index < static_cast<int>(std::size(expected)); ++index) {
        TBBUTTON button{};
        SendMessageW(tools, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ((button.fsStyle & BTNS_SEP) != 0, expected[index] == 0) << index;
        if (expected[index] != 0) {
            EXPECT_EQ(button.idCommand, expected[index]) << index;
        }
    }
    // The four pictures of the strip the library carries.
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(tools, TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(images), 4);

    struct STip
    {
        UINT command;
        const wchar_t* text;
    };
    const STip tips[] = {{ID_PANORAMA_PLAY_FORWARD, L"Play Forward"},
                         {ID_PANORAMA_PLAY_BACKWARD, L"Play Backward"},
                         {ID_PANORAMA_STOP, L"Stop"},
                         {ID_PANORAMA_FULL_SCREEN, L"Full Screen"},
                         {ID_PANORAMA_FASTER, L""}};
    for (const STip& tip : tips) {
        SCOPED_TRACE(tip.command);
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = tools;
        info.hdr.idFrom = tip.command;
        info.hdr.code = TTN_GETDISPINFOW;
        SendMessageW(session.frame.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        const wchar_t* shown = info.lpszText != nullptr ? info.lpszText : info.szText;
        EXPECT_STREQ(shown, tip.text);
    }
}

TEST(PanoramaViewFrameWindow, PlayCommandsAndTheirKeysReachTheView)
{
    CViewerSession session;
    ASSERT_TRUE(session.Open());
    const panorama::CPanoramaViewContext& play = session.frame.GetView().GetContext();
    ASSERT_EQ(play.GetPlaying(), 1);
    EXPECT_EQ(session.State(ID_PANORAMA_STOP), std::make_pair(true, false));
    session.Key(VK_F10);
    EXPECT_EQ(play.GetPlaying(), 0);
    EXPECT_EQ(session.State(ID_PANORAMA_STOP).first, false);
    {
        CControlHeld control;
        session.Key(VK_LEFT);
        EXPECT_EQ(play.GetPlaying(), 1);
        EXPECT_EQ(play.GetDirection(), -1);
        session.Key(VK_UP);
        EXPECT_EQ(play.GetSpeedLevel(), 7);
        session.Key(VK_DOWN);
        session.Key(VK_DOWN);
        EXPECT_EQ(play.GetSpeedLevel(), 5);
        session.Key(VK_RIGHT);
        EXPECT_EQ(play.GetDirection(), 1);
    }
    session.Command(ID_PANORAMA_STOP);
    EXPECT_EQ(play.GetPlaying(), 0);
    session.Command(ID_PANORAMA_PLAY_BACKWARD);
    EXPECT_EQ(play.GetDirection(), -1);
    EXPECT_EQ(play.GetPlaying(), 1);
}

} // namespace panorama_frame_window_tests
