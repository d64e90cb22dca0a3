// The red-eye editor window on a real desktop: opened in the main window's
// place through a recording controller, a generated picture with a red patch
// corrected through its commands, the ways of leaving it and their results,
// the keys through the frame's own pre-translation, the show flags kept in a
// fake settings store, the menu and tool-bar states, the tool tips and the
// help window.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/editor/MainFrame.h"
#include "support/FakeSettings.h"
#include "support/KeysHeld.h"
#include "support/RecordingControllers.h"
#include "window/core/CmdUI.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/WindowCloaking.h"
#include "window/platform/DwmAPI.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pupilite_frame_tests {

using pupilite::CMainFrame;
using pupilite::CPupiliteFrame;

// Wine stubs cloaking; the seam answers every request at once.
HRESULT WINAPI AcceptCloak(HWND, DWORD, const void*, DWORD)
{
    return S_OK;
}

class CFrameEnd : public pupilite::CPupiliteFrameObserver
{
public:
    int destroyed = 0;
    void OnPupiliteFrameDestroyed() override { ++destroyed; }
};

using test::CKeysHeld;

// A grey picture with a red patch in the middle, so that Remove Red Eye over
// the patch changes pixels and marks the document modified.
void MakeRedEyePicture(CImage& picture, int width, int height)
{
    ASSERT_TRUE(picture.CreateZeroed(width, height, 24));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool red =
                x >= width / 2 - 8 && x < width / 2 + 8 && y >= height / 2 - 8 && y < height / 2 + 8;
            picture.SetPixelColor(x, y, red ? 0xFFD82020u : 0xFF808080u, false);
        }
}

class PupiliteFrameWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
        ASSERT_NE(settings, nullptr);
        m_previousStore = settings->GetStore();
        settings->SetStore(&m_settings);
        if (kit::CApplication* application = kit::GetApplication()) {
            m_language = application->GetLanguage();
            application->SetLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        }
    }
    void TearDown() override
    {
        for (auto& frame : m_frames)
            if (frame->IsWindowAlive())
                frame->DestroyWindow();
        Pump();
        m_frames.clear();
        kit::CPluginSettings::GetInstance()->SetStore(m_previousStore);
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

    static void Pump()
    {
        MSG message;
        for (int guard = 0; guard < 2000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++guard) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // A frame with the test's controller, observer and cloaking; created
    // and shown with a fresh picture unless told otherwise.
    CMainFrame& Open(const wchar_t* title = L"C:\\pictures\\face.png")
    {
        m_frames.push_back(std::make_unique<CMainFrame>());
        CMainFrame& frame = *m_frames.back();
        frame.SetController(m_controller.Editor());
        frame.SetObserver(&m_end);
        frame.SetCloaking(&m_cloaking);
        EXPECT_EQ(frame.Create(nullptr, title), 1);
        CImage picture;
        MakeRedEyePicture(picture, 80, 60);
        EXPECT_EQ(frame.OpenImage(title, picture), 1);
        EXPECT_FALSE(picture.IsValid());
        Pump();
        return frame;
    }

    static void Command(CMainFrame& frame, UINT id)
    {
        SendMessageW(frame.GetHandle(), WM_COMMAND, id, 0);
        Pump();
    }

    // Marks the red patch and removes its red: the document is modified.
    static void Correct(CMainFrame& frame)
    {
        frame.GetView().ApplyRect(RECT{30, 20, 50, 40});
        Command(frame, ID_PUPILITE_REMOVE_RED_EYE);
        ASSERT_NE(frame.GetDocument().IsModified(), 0);
    }

    // The enabled and checked states the frame gives a menu item.
    static std::pair<bool, bool> MenuState(CMainFrame& frame, UINT id)
    {
        const CMenuOwner owned(CreatePopupMenu());
        HMENU menu = owned.Get();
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

    // Whether the tool-bar button is enabled after one idle update, as the
    // editing service's loop gives it.
    static bool ButtonEnabled(CMainFrame& frame, UINT id)
    {
        CMessageDispatcher loop;
        loop.SetMainWindow(&frame);
        loop.OnIdle(0);
        loop.SetMainWindow(nullptr);
        return SendMessageW(frame.GetBar().GetToolBar(), TB_ISBUTTONENABLED, id, 0) != 0;
    }

    static bool BandShown(CMainFrame& frame, UINT bandId)
    {
        HWND bar = frame.GetBar().GetHandle();
        const LRESULT index = SendMessageW(bar, RB_IDTOINDEX, bandId, 0);
        REBARBANDINFOW band{};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_STYLE;
        SendMessageW(bar, RB_GETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band));
        return index >= 0 && (band.fStyle & RBBS_HIDDEN) == 0;
    }

    // Posts a key to the view with the keys held, and runs the frame's loop
    // until the key was taken or the window went.
    static void PressKey(CMainFrame& frame, WPARAM key, std::initializer_list<int> held)
    {
        CKeysHeld keys(held);
        PostMessageW(frame.GetView().GetHandle(), WM_KEYDOWN, key, 0);
        CMessageDispatcher loop;
        loop.SetMainWindow(&frame);
        MSG waiting;
        for (int round = 0; round < 50 && PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE); ++round)
            if (!loop.PumpMessage())
                break;
        loop.SetMainWindow(nullptr);
    }

    int Stored(const wchar_t* key, int fallback = -1)
    {
        int value = fallback;
        m_settings.ReadInt(L"Pupilite", key, &value);
        return value;
    }

    test::CFakeSettings m_settings;
    IPersistentKeyService* m_previousStore = nullptr;
    LANGID m_language = 0;
    test::CRecordingWindowController m_controller;
    CFrameEnd m_end;
    CDwmAPI m_dwm{CDwmAPI::Table{&AcceptCloak}};
    CWindowCloaking m_cloaking{m_dwm, kOsWindows10};
    std::vector<std::unique_ptr<CMainFrame>> m_frames;
};

TEST_F(PupiliteFrameWindow, CreateRefusesWithoutAController)
{
    CMainFrame frame;
    EXPECT_EQ(frame.Create(nullptr, L"name"), 0);
    EXPECT_EQ(frame.IsWindowAlive(), 0);
    CImage picture;
    MakeRedEyePicture(picture, 8, 8);
    CImage empty;
    EXPECT_EQ(frame.OpenImage(L"name", empty), 0);
    EXPECT_EQ(m_controller.hidden, 0);
    // The bare frame has no document to take a picture.
    CPupiliteFrame bare;
    EXPECT_EQ(bare.OpenImage(L"name", picture), 0);
    EXPECT_TRUE(picture.IsValid());
    EXPECT_EQ(bare.GetWorkingImage(), nullptr);
}

TEST_F(PupiliteFrameWindow, OpensAtTheControllersPlacementAndHidesTheHost)
{
    CMainFrame& frame = Open();
    ASSERT_EQ(frame.IsWindowAlive(), 1);
    CString caption;
    frame.GetWindowText(caption);
    EXPECT_STREQ(caption, L"Pixavon Pupilite");
    const std::vector<std::string> calls{"placement", "hide"};
    EXPECT_EQ(m_controller.calls, calls);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ASSERT_TRUE(GetWindowPlacement(frame.GetHandle(), &placement));
    EXPECT_TRUE(EqualRect(&placement.rcNormalPosition, &m_controller.place));
    EXPECT_TRUE(IsWindowVisible(frame.GetHandle()));
    EXPECT_STREQ(frame.GetStatusBar().GetPaneText(0), L"C:\\pictures\\face.png");
    EXPECT_EQ(frame.GetStatusBar().GetPaneCount(), 4);
    ASSERT_NE(frame.GetWorkingImage(), nullptr);
    EXPECT_EQ(frame.GetWorkingImage()->GetWidth(), 80);
    // The bar on top, the status bar at the bottom, the view between them.
    RECT client{};
    GetClientRect(frame.GetHandle(), &client);
    RECT bar{};
    RECT view{};
    RECT status{};
    GetWindowRect(frame.GetBar().GetHandle(), &bar);
    GetWindowRect(frame.GetView().GetHandle(), &view);
    GetWindowRect(frame.GetStatusBar().GetHandle(), &status);
    EXPECT_EQ(view.top, bar.bottom);
    EXPECT_EQ(view.bottom, status.top);
    EXPECT_EQ(view.right - view.left, client.right);
    // The fixed panes keep their widths at the right; the first takes the
    // rest.
    RECT pane{};
    frame.GetStatusBar().GetItemRect(3, &pane);
    EXPECT_LE(pane.right, client.right);
    frame.GetStatusBar().GetItemRect(1, &pane);
    EXPECT_NEAR(pane.right - pane.left, 300, 8);
}

struct SEndCase
{
    const char* name;
    bool correct;
    // A command, or 0 for the window's close box.
    UINT command;
    int result;
};

TEST_F(PupiliteFrameWindow, EveryWayOutGivesItsResultAndTheFramesOwnPlacementBack)
{
    const SEndCase cases[] = {
        {"Exit", false, ID_PUPILITE_EXIT, CPupiliteFrame::kResultNone},
        {"Exit after a change", true, ID_PUPILITE_EXIT, CPupiliteFrame::kResultNone},
        {"close box", true, 0, CPupiliteFrame::kResultNone},
        {"OK", true, ID_PUPILITE_OK, CPupiliteFrame::kResultOk},
        {"OK & Save", true, ID_PUPILITE_OK_AND_SAVE, CPupiliteFrame::kResultOkAndSave},
    };
    for (const SEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_controller.shown = 0;
        m_controller.given = WINDOWPLACEMENT{};
        m_end.destroyed = 0;
        CMainFrame& frame = Open();
        if (c.correct)
            Correct(frame);
        // The user moved the editor: that place goes back to the host.
        MoveWindow(frame.GetHandle(), 110, 70, 520, 410, TRUE);
        if (c.command != 0)
            Command(frame, c.command);
        else
            SendMessageW(frame.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
        EXPECT_EQ(frame.IsWindowAlive(), 0);
        EXPECT_EQ(frame.GetResult(), c.result);
        EXPECT_EQ(m_end.destroyed, 1);
        EXPECT_EQ(m_controller.shown, 1);
        const RECT expected{110, 70, 630, 480};
        EXPECT_TRUE(EqualRect(&m_controller.given.rcNormalPosition, &expected));
        // The working image stays for the editing service to read.
        EXPECT_NE(frame.GetWorkingImage(), nullptr);
    }
}

TEST_F(PupiliteFrameWindow, OkAndOkAndSaveDoNothingOnAnUnchangedImage)
{
    CMainFrame& frame = Open();
    for (UINT id : {ID_PUPILITE_OK, ID_PUPILITE_OK_AND_SAVE}) {
        Command(frame, id);
        EXPECT_EQ(frame.IsWindowAlive(), 1) << id;
    }
    // The keys go the way the user's would: through the frame's
    // pre-translation in the editing service's loop.
    PressKey(frame, 'S', {VK_CONTROL, VK_LCONTROL});
    EXPECT_EQ(frame.IsWindowAlive(), 1);
    PressKey(frame, 'S', {VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT});
    EXPECT_EQ(frame.IsWindowAlive(), 1);
    EXPECT_EQ(frame.GetResult(), CPupiliteFrame::kResultNone);
    // After Undo All the image is unchanged again.
    Correct(frame);
    Command(frame, ID_PUPILITE_UNDO_ALL);
    EXPECT_EQ(frame.GetDocument().IsModified(), 0);
    PressKey(frame, 'S', {VK_CONTROL, VK_LCONTROL});
    EXPECT_EQ(frame.IsWindowAlive(), 1);
    // With a change the same key accepts.
    Correct(frame);
    PressKey(frame, 'S', {VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT});
    Pump();
    EXPECT_EQ(frame.IsWindowAlive(), 0);
    EXPECT_EQ(frame.GetResult(), CPupiliteFrame::kResultOkAndSave);
}

TEST_F(PupiliteFrameWindow, KeysOfTheTableReachTheViewAndTheFrame)
{
    CMainFrame& frame = Open();
    frame.GetView().ApplyRect(RECT{30, 20, 50, 40});
    PressKey(frame, VK_RIGHT, {});
    RECT rect{};
    frame.GetView().GetHandler().GetRect(rect);
    EXPECT_EQ(rect.left, 31);
    PressKey(frame, 'X', {VK_CONTROL, VK_LCONTROL});
    EXPECT_NE(frame.GetDocument().IsModified(), 0);
    PressKey(frame, 'B', {VK_CONTROL, VK_LCONTROL});
    EXPECT_EQ(frame.GetContext().GetShowStatus(), 0);
    PressKey(frame, VK_ESCAPE, {});
    Pump();
    EXPECT_EQ(frame.IsWindowAlive(), 0);
    EXPECT_EQ(frame.GetResult(), CPupiliteFrame::kResultNone);
}

TEST_F(PupiliteFrameWindow, OkStatesFollowTheModifiedFlagInMenuAndToolBar)
{
    CMainFrame& frame = Open();
    for (UINT id : {ID_PUPILITE_OK, ID_PUPILITE_OK_AND_SAVE}) {
        EXPECT_FALSE(MenuState(frame, id).first) << id;
        EXPECT_FALSE(ButtonEnabled(frame, id)) << id;
    }
    EXPECT_TRUE(MenuState(frame, ID_PUPILITE_EXIT).first);
    EXPECT_TRUE(MenuState(frame, ID_PUPILITE_HELP).first);
    Correct(frame);
    for (UINT id : {ID_PUPILITE_OK, ID_PUPILITE_OK_AND_SAVE}) {
        EXPECT_TRUE(MenuState(frame, id).first) << id;
        EXPECT_TRUE(ButtonEnabled(frame, id)) << id;
    }
    EXPECT_TRUE(MenuState(frame, ID_PUPILITE_UNDO_ALL).first);
    Command(frame, ID_PUPILITE_UNDO_ALL);
    for (UINT id : {ID_PUPILITE_OK, ID_PUPILITE_OK_AND_SAVE}) {
        EXPECT_FALSE(MenuState(frame, id).first) << id;
        EXPECT_FALSE(ButtonEnabled(frame, id)) << id;
    }
}

TEST_F(PupiliteFrameWindow, ShowFlagsStartOnAndAreKeptForTheNextStart)
{
    CMainFrame& first = Open();
    EXPECT_TRUE(BandShown(first, CSimpleBar::kMenuBandId));
    EXPECT_TRUE(BandShown(first, CSimpleBar::kToolBandId));
    EXPECT_TRUE(IsWindowVisible(first.GetStatusBar().GetHandle()));
    EXPECT_EQ(first.GetView().GetShowLabels(), 0);
    for (UINT id : {ID_PUPILITE_MENU, ID_PUPILITE_TOOLBAR, ID_PUPILITE_STATUS})
        EXPECT_EQ(MenuState(first, id), std::make_pair(true, true)) << id;
    // Written once, when the window goes.
    Command(first, ID_PUPILITE_MENU);
    EXPECT_FALSE(BandShown(first, CSimpleBar::kMenuBandId));
    EXPECT_EQ(MenuState(first, ID_PUPILITE_MENU), std::make_pair(true, false));
    EXPECT_EQ(Stored(L"ShowMenu"), -1);
    Command(first, ID_PUPILITE_SHOW_POSITION);
    Command(first, ID_PUPILITE_EXIT);
    EXPECT_EQ(Stored(L"ShowMenu"), 0);
    EXPECT_EQ(Stored(L"ShowToolBar"), 1);
    EXPECT_EQ(Stored(L"ShowStatus"), 1);
    EXPECT_EQ(Stored(L"ShowPosition"), 1);
    const std::vector<std::wstring> order{L"Pupilite\\ShowMenu", L"Pupilite\\ShowToolBar",
                                          L"Pupilite\\ShowStatus", L"Pupilite\\ShowPosition"};
    EXPECT_EQ(m_settings.writes, order);

    CMainFrame& second = Open();
    EXPECT_FALSE(BandShown(second, CSimpleBar::kMenuBandId));
    EXPECT_TRUE(BandShown(second, CSimpleBar::kToolBandId));
    EXPECT_EQ(second.GetView().GetShowLabels(), 1);
    // Status off: the view takes the bottom of the client area.
    Command(second, ID_PUPILITE_STATUS);
    EXPECT_FALSE(IsWindowVisible(second.GetStatusBar().GetHandle()));
    RECT client{};
    GetClientRect(second.GetHandle(), &client);
    RECT view{};
    GetWindowRect(second.GetView().GetHandle(), &view);
    MapWindowPoints(nullptr, second.GetHandle(), reinterpret_cast<POINT*>(&view), 2);
    EXPECT_EQ(view.bottom, client.bottom);
}

TEST_F(PupiliteFrameWindow, ToolBarButtonsAndTheirTips)
{
    CMainFrame& frame = Open();
    CToolBarEx& tools = frame.GetBar().GetToolBar();
    ASSERT_EQ(SendMessageW(tools, TB_BUTTONCOUNT, 0, 0), pupilite::CMainBar::kToolButtonCount);
    for (int index = 0; index < pupilite::CMainBar::kToolButtonCount; ++index) {
        TBBUTTON button{};
        SendMessageW(tools, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(static_cast<UINT>(button.idCommand), pupilite::CMainBar::GetToolButtonIds()[index])
            << index;
    }
    // The strip gave the seven pictures.
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(tools, TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(images), 7);

    const struct
    {
        UINT command;
        const wchar_t* tip;
    } tips[] = {
        {ID_PUPILITE_OK, L"OK"},
        {ID_PUPILITE_OK_AND_SAVE, L"OK & Save"},
        {ID_PUPILITE_REMOVE_RED_EYE, L"Remove Red Eye"},
        {ID_PUPILITE_ZOOM_OUT, L"Zoom Out"},
        {ID_PUPILITE_ZOOM_IN, L"Zoom In"},
        {ID_PUPILITE_FIT_PICTURE, L"Fit Picture"},
        {ID_PUPILITE_ACTUAL_SIZE, L"Actual Size"},
    };
    for (const auto& t : tips) {
        CString text;
        ASSERT_TRUE(frame.GetToolTipText(t.command, text)) << t.command;
        EXPECT_STREQ(text, t.tip);
    }
    CString none(L"kept");
    EXPECT_FALSE(frame.GetToolTipText(ID_PUPILITE_UNDO_ALL, none));
    EXPECT_STREQ(none, L"kept");
    // The tool tip's request to the frame is answered in its own buffer.
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = frame.GetHandle();
    info.hdr.idFrom = ID_PUPILITE_OK_AND_SAVE;
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(frame.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"OK & Save");
}

TEST_F(PupiliteFrameWindow, TheMenuHasTheEditorsCommands)
{
    CMainFrame& frame = Open();
    HMENU menu = frame.GetBar().GetMenuBar().GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    const UINT firsts[] = {ID_PUPILITE_OK, ID_PUPILITE_UNDO_ALL, ID_PUPILITE_MENU, ID_PUPILITE_HELP};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, index), 0), firsts[index]) << index;
    wchar_t text[64] = {};
    GetMenuStringW(GetSubMenu(menu, 0), 1, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"OK && &Save\tCtrl+Shift+S");
}

// What the help window showed while its own loop ran.
struct SHelpSeen
{
    HWND frame = nullptr;
    int ticks = 0;
    bool found = false;
    bool frameHidden = false;
    std::wstring text;
};
SHelpSeen g_helpSeen;

void CALLBACK CloseHelpWhenShown(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A help window that never shows fails the test instead of hanging it.
    HWND help = FindWindowW(nullptr, L"Pupilite Help");
    if (help == nullptr || !IsWindowVisible(help)) {
        if (++g_helpSeen.ticks > 300)
            KillTimer(nullptr, timer);
        return;
    }
    KillTimer(nullptr, timer);
    g_helpSeen.found = true;
    g_helpSeen.frameHidden = !IsWindowVisible(g_helpSeen.frame);
    // The page is the control that has the focus.
    HWND focus = GetFocus();
    HWND text = focus != nullptr && GetAncestor(focus, GA_ROOT) == help ? focus : GetWindow(help, GW_CHILD);
    wchar_t buffer[256] = {};
    if (text != nullptr)
        GetWindowTextW(text, buffer, 256);
    g_helpSeen.text = buffer;
    PostMessageW(help, WM_CLOSE, 0, 0);
}

TEST_F(PupiliteFrameWindow, F1ShowsTheHelpPageInTheEditorsPlace)
{
    CMainFrame& frame = Open();
    g_helpSeen = SHelpSeen{};
    g_helpSeen.frame = frame.GetHandle();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &CloseHelpWhenShown);
    // Returns when the help window is closed.
    Command(frame, ID_PUPILITE_HELP);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(g_helpSeen.found);
    EXPECT_TRUE(g_helpSeen.frameHidden);
    EXPECT_NE(g_helpSeen.text.find(L"Pupilite removes red eyes"), std::wstring::npos) << g_helpSeen.text;
    EXPECT_EQ(FindWindowW(nullptr, L"Pupilite Help"), nullptr);
    EXPECT_TRUE(IsWindowVisible(frame.GetHandle()));
    EXPECT_EQ(frame.IsWindowAlive(), 1);
}

} // namespace pupilite_frame_tests
