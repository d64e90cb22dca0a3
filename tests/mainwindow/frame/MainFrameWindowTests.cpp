// The main frame as the program makes it, over the real bars and a real
// controller browsing generated folders, with the settings in a store under
// the test root and everything above the main window played by a recording
// host: creation and its failure, when the layout runs, closing with work
// still going on, hiding to the notification area, the end of the session,
// what the window's end saves, the stored placement, and the window
// controller and menu parts that sessions and menus use.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/graphics/GdiOwners.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/open/OpenRequest.h"
#include "mainwindow/folderview/FolderView.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "services/manager/ProviderObjectMgr.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "window/drawing/IconConversions.h"
#include "window/images/MenuImageMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CRecordingHost : public CMainFrameHost
{
public:
    bool operations = false;
    int dataObjects = 0;
    bool clipboardOwner = false;
    bool confirmAnswer = true;
    bool sliderRunning = false;
    bool exitUnsaved = false;
    std::vector<std::wstring> confirms;
    int sliderStops = 0;
    std::vector<WPARAM> hotKeys;

    bool HasRunningOperations() override { return operations; }
    int GetDataObjectCount() override { return dataObjects; }
    bool IsClipboardOwner() override { return clipboardOwner; }
    bool Confirm(HWND, const wchar_t* valueName, const wchar_t*) override
    {
        confirms.push_back(valueName);
        return confirmAnswer;
    }
    bool IsWallpaperSliderRunning() override { return sliderRunning; }
    void StopWallpaperSlider() override
    {
        ++sliderStops;
        sliderRunning = false;
    }
    void OnHotKey(WPARAM id, LPARAM) override { hotKeys.push_back(id); }
    bool IsExitUnsaved() override { return exitUnsaved; }
};

// The notification area of a desktop without a task bar: every call is
// accepted and kept.
class CRecordingTray : public ITrayHost
{
public:
    std::vector<DWORD> calls;
    BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW*) override
    {
        calls.push_back(message);
        return TRUE;
    }
};

// Counts the layouts, and fails the splitter on request.
class CTestFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    ~CTestFrame() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

    int layouts = 0;
    bool failSplitter = false;

    void RecalcLayout() override
    {
        ++layouts;
        CMainFrame::RecalcLayout();
    }

protected:
    bool CreateMainSplitter() override { return !failSplitter && CMainFrame::CreateMainSplitter(); }
};

// The texts of the boxes that would have opened; each answers OK.
std::vector<std::wstring> g_boxes;
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_boxes.push_back(text != nullptr ? text : L"");
    return IDOK;
}

// Removes a WM_QUIT the frame posted; true when there was one.
bool TakeQuit()
{
    MSG message;
    bool found = false;
    while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        found = true;
    return found;
}

class MainFrame : public ::testing::Test
{
protected:
    MainFrame() : m_store(L"MainFrame") {}

    void SetUp() override
    {
        g_boxes.clear();
        MessageBoxSystem system;
        system.messageBox = &RecordBox;
        m_previousBoxes = SetMessageBoxSystem(system);
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_folder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
    }
    void TearDown() override
    {
        if (m_frame && m_frame->GetHandle() != nullptr)
            m_frame->DestroyWindow();
        m_frame.reset();
        m_controller.Close();
        m_controller.Uninitialize();
        TakeQuit();
        SetMessageBoxSystem(m_previousBoxes);
    }

    CTestFrame& Make(bool withManager = false)
    {
        if (withManager)
            m_environment.serviceManager = m_world.manager.get();
        m_frame = std::make_unique<CTestFrame>(&m_controller, m_environment);
        return *m_frame;
    }
    CTestFrame& Created(bool withManager = false)
    {
        CTestFrame& frame = Make(withManager);
        EXPECT_EQ(frame.Create(), 1);
        return frame;
    }
    // Opens the folder and waits until its search has ended.
    void Browse(const test::CPhotoFolder& folder)
    {
        test::CControllerLog log;
        m_controller.Subscribe(&log);
        ASSERT_EQ(m_controller.Open(COpenRequest(folder.Path()), nullptr), 0);
        EXPECT_TRUE(test::PumpWhileNot([&] { return log.searchesFinished > 0; }));
        m_controller.Unsubscribe(&log);
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_folder;
    CRecordingHost m_host;
    CRecordingTray m_tray;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CTestFrame> m_frame;
    MessageBoxSystem m_previousBoxes;
};

TEST_F(MainFrame, CreationMakesTheBarsRegistersTheOpenHandlerAndShowsTheWindow)
{
    CTestFrame& frame = Created(true);
    ASSERT_NE(frame.GetHandle(), nullptr);
    EXPECT_TRUE(frame.IsCreated());
    CString caption;
    CWindow::GetWindowTextOf(frame.GetHandle(), caption);
    EXPECT_STREQ(caption, L"Pixavon");
    EXPECT_NE(::GetDlgItem(frame.GetHandle(), CMainFrame::kStatusBarId), nullptr);
    EXPECT_NE(::GetDlgItem(frame.GetHandle(), CMainFrame::kMainBarId), nullptr);
    EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
    EXPECT_TRUE(frame.IsMainWindowVisible());
    EXPECT_EQ(m_world.manager->GetOpenHandler(), static_cast<CServiceOpenHandler*>(&frame));
    EXPECT_EQ(frame.GetMainWindow(), frame.GetHandle());
    EXPECT_EQ(frame.GetDpi(), 96);
    // The icon waits hidden with the frame's title as its tip.
    EXPECT_STREQ(frame.GetTrayIcon().GetRecord().szTip, L"Pixavon");
    EXPECT_TRUE(m_tray.calls.empty());

    frame.DestroyWindow();
    EXPECT_EQ(m_world.manager->GetOpenHandler(), nullptr);
    EXPECT_TRUE(TakeQuit());
}

TEST_F(MainFrame, AFailedSplitterFailsTheCreationWithoutEndingTheLoopOrLeavingTheHandler)
{
    CTestFrame& frame = Make(true);
    frame.failSplitter = true;
    EXPECT_EQ(frame.Create(), 0);
    EXPECT_EQ(frame.GetHandle(), nullptr);
    EXPECT_FALSE(frame.IsCreated());
    EXPECT_EQ(m_world.manager->GetOpenHandler(), nullptr);
    EXPECT_FALSE(TakeQuit());
    // Nothing of the window was saved.
    EXPECT_FALSE(m_store.Has(L"PlacementShowCmd"));
}

TEST_F(MainFrame, LayoutRunsOnceTheWindowIsMadeAndNotWhileMinimized)
{
    CTestFrame& frame = Created();
    // Every size change during creation came before the frame counted as
    // made: the one layout is Create's own.
    EXPECT_EQ(frame.layouts, 1);

    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
        int layouts;
    };
    const Case cases[] = {
        {"minimized", WM_SIZE, SIZE_MINIMIZED, 0},
        {"restored", WM_SIZE, SIZE_RESTORED, 1},
        {"maximized", WM_SIZE, SIZE_MAXIMIZED, 1},
        {"non-client metrics", WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 1},
        {"wallpaper", WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0},
        {"no parameter", WM_SETTINGCHANGE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.layouts = 0;
        ::SendMessageW(frame.GetHandle(), c.message, c.wParam, MAKELPARAM(640, 480));
        EXPECT_EQ(frame.layouts, c.layouts);
    }
}

TEST_F(MainFrame, ClosingAsksAboutWorkStillGoingOnAndKeepsEverythingWhenRefused)
{
    CString operationsText;
    LoadMessageText(1756, operationsText);
    ASSERT_FALSE(operationsText.IsEmpty());
    struct Case
    {
        const char* name;
        bool operations;
        int dataObjects;
        bool clipboardOwner;
        bool confirmAnswer;
        bool closes;
        bool operationsBox;
        std::vector<std::wstring> questions;
    };
    const Case cases[] = {
        {"nothing running", false, 0, false, true, true, false, {}},
        {"operations running", true, 1, true, true, false, true, {}},
        {"data objects, declined", false, 2, false, false, false, false, {L"AsyncBreakConfirm"}},
        {"data objects, agreed", false, 2, false, true, true, false, {L"AsyncBreakConfirm"}},
        {"clipboard, declined", false, 0, true, false, false, false, {L"ClipboardClearConfirm"}},
        {"both, agreed", false, 1, true, true, true, false, {L"AsyncBreakConfirm", L"ClipboardClearConfirm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_boxes.clear();
        m_host = CRecordingHost();
        m_host.operations = c.operations;
        m_host.dataObjects = c.dataObjects;
        m_host.clipboardOwner = c.clipboardOwner;
        m_host.confirmAnswer = c.confirmAnswer;
        CTestFrame& frame = Created();
        ::SendMessageW(frame.GetHandle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(frame.GetHandle() == nullptr, c.closes);
        EXPECT_EQ(TakeQuit(), c.closes);
        EXPECT_EQ(m_host.confirms, c.questions);
        EXPECT_EQ(g_boxes == std::vector<std::wstring>{operationsText.GetText()}, c.operationsBox);
        if (!c.closes) {
            EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
        }
        m_frame.reset();
        TakeQuit();
    }
}

TEST_F(MainFrame, ABrowseThatRefusesToCloseKeepsTheWindowAndItsItems)
{
    test::CPhotoFolder folder(3);
    CTestFrame& frame = Created();
    Browse(folder);
    ASSERT_TRUE(frame.HasItems());

    test::CControllerLog refusing;
    refusing.queryCloseAnswer = -1;
    m_controller.Subscribe(&refusing);
    ::SendMessageW(frame.GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_NE(frame.GetHandle(), nullptr);
    EXPECT_TRUE(frame.IsLocationOpen());
    EXPECT_EQ(m_controller.GetItemCount(), 3);
    EXPECT_FALSE(TakeQuit());

    refusing.queryCloseAnswer = 0;
    ::SendMessageW(frame.GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(frame.GetHandle(), nullptr);
    EXPECT_FALSE(frame.IsLocationOpen());
    m_controller.Unsubscribe(&refusing);
}

TEST_F(MainFrame, ClosingWhileTheSliderRunsHidesToTheTrayAndShowingBringsItBack)
{
    test::CPhotoFolder folder(2);
    m_host.sliderRunning = true;
    CTestFrame& frame = Created();
    Browse(folder);
    ::SendMessageW(frame.GetHandle(), WM_CLOSE, 0, 0);
    ASSERT_NE(frame.GetHandle(), nullptr);
    EXPECT_FALSE(::IsWindowVisible(frame.GetHandle()));
    EXPECT_FALSE(frame.IsMainWindowVisible());
    // The browse ended; the placement was written before hiding.
    EXPECT_FALSE(frame.IsLocationOpen());
    EXPECT_TRUE(m_store.Has(L"PlacementShowCmd"));
    EXPECT_FALSE(TakeQuit());

    ::SendMessageW(frame.GetHandle(), WM_COMMAND, ID_TRAY_MAIN_WINDOW, 0);
    EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
    EXPECT_TRUE(frame.IsMainWindowVisible());

    // The icon's Exit ends the program, asking what a close asks.
    m_host.operations = true;
    ::SendMessageW(frame.GetHandle(), WM_COMMAND, ID_TRAY_EXIT, 0);
    EXPECT_NE(frame.GetHandle(), nullptr);
    m_host.operations = false;
    ::SendMessageW(frame.GetHandle(), WM_COMMAND, ID_TRAY_EXIT, 0);
    EXPECT_EQ(frame.GetHandle(), nullptr);
    EXPECT_TRUE(TakeQuit());
}

TEST_F(MainFrame, TheSessionEndStopsTheSliderAndSavesWhateverItsParameterSays)
{
    for (WPARAM ending : {WPARAM{FALSE}, WPARAM{TRUE}}) {
        SCOPED_TRACE(static_cast<int>(ending));
        m_host = CRecordingHost();
        m_host.sliderRunning = true;
        test::CSettingsStore store(L"MainFrameSession");
        m_environment.settings = &store.Settings();
        CTestFrame& frame = Created();
        EXPECT_EQ(::SendMessageW(frame.GetHandle(), WM_QUERYENDSESSION, 0, 0), 1);
        EXPECT_TRUE(frame.IsSessionEnding());
        EXPECT_EQ(::SendMessageW(frame.GetHandle(), WM_ENDSESSION, ending, 0), 0);
        EXPECT_EQ(m_host.sliderStops, 1);
        EXPECT_TRUE(store.Has(L"PlacementShowCmd"));
        EXPECT_NE(frame.GetHandle(), nullptr);
        EXPECT_FALSE(TakeQuit());
        m_frame.reset();
        TakeQuit();
        m_environment.settings = &m_store.Settings();
    }
}

TEST_F(MainFrame, TheWindowsEndSavesThePlacementUnlessTheExitIsUnsaved)
{
    for (bool unsaved : {false, true}) {
        SCOPED_TRACE(unsaved);
        test::CSettingsStore store(L"MainFrameEnd");
        m_environment.settings = &store.Settings();
        m_host.exitUnsaved = unsaved;
        CTestFrame& frame = Created();
        frame.DestroyWindow();
        EXPECT_TRUE(TakeQuit());
        EXPECT_EQ(store.Has(L"PlacementShowCmd"), !unsaved);
        m_frame.reset();
        m_environment.settings = &m_store.Settings();
    }
}

TEST_F(MainFrame, TheStoredPlacementComesBackAndAMinimizedOneComesBackShown)
{
    struct Case
    {
        const char* name;
        DWORD showCmd;
        bool iconic;
    };
    const Case cases[] = {
        {"normal", SW_SHOWNORMAL, false},
        {"minimized", SW_SHOWMINIMIZED, false},
        {"hidden", SW_HIDE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"MainFramePlacement");
        store.SetInt(L"PlacementFlags", 0);
        store.SetInt(L"PlacementShowCmd", c.showCmd);
        store.SetInt(L"Left", 40);
        store.SetInt(L"Top", 30);
        store.SetInt(L"Right", 640);
        store.SetInt(L"Bottom", 430);
        m_environment.settings = &store.Settings();
        CTestFrame& frame = Created();
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        ASSERT_TRUE(::GetWindowPlacement(frame.GetHandle(), &placement));
        EXPECT_EQ(placement.rcNormalPosition.left, 40);
        EXPECT_EQ(placement.rcNormalPosition.top, 30);
        EXPECT_EQ(placement.rcNormalPosition.right, 640);
        EXPECT_EQ(placement.rcNormalPosition.bottom, 430);
        EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
        EXPECT_EQ(::IsIconic(frame.GetHandle()) != 0, c.iconic);
        m_frame.reset();
        TakeQuit();
        m_environment.settings = &m_store.Settings();
    }
}

TEST_F(MainFrame, SessionsGetTheViewerOrTheEditorPartAndReleaseNothing)
{
    CTestFrame& frame = Created();
    IOffSiteViewerServiceController* viewerPart = &frame;
    IEditorServiceController* editorPart = &frame;
    struct Case
    {
        const char* name;
        GUID iid;
        void* part;
    };
    const Case cases[] = {
        {"known", IID_IKnown, viewerPart},
        {"controller", IID_IController, viewerPart},
        {"window controller", IID_IWindowController, viewerPart},
        {"viewer controller", IID_IOffSiteViewerServiceController, viewerPart},
        {"editor controller", IID_IEditorServiceController, editorPart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* out = nullptr;
        EXPECT_EQ(viewerPart->QueryInterface(c.iid, &out), 1);
        EXPECT_EQ(out, c.part);
        out = nullptr;
        EXPECT_EQ(editorPart->QueryInterface(c.iid, &out), 1);
        EXPECT_EQ(out, c.part);
    }
    void* out = &frame;
    EXPECT_EQ(viewerPart->QueryInterface(IID_IExplorerSite, &out), 0);
    EXPECT_EQ(out, &frame);
    viewerPart->Release();
    editorPart->Release();
    EXPECT_NE(frame.GetHandle(), nullptr);

    // A session hides the main window and gives it back at its placement.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    EXPECT_EQ(viewerPart->GetPlacement(nullptr), 0);
    ASSERT_EQ(viewerPart->GetPlacement(&placement), 1);
    EXPECT_EQ(viewerPart->HideMainWindow(), 1);
    EXPECT_FALSE(::IsWindowVisible(frame.GetHandle()));
    EXPECT_FALSE(frame.IsMainWindowVisible());
    placement.rcNormalPosition = RECT{20, 20, 520, 420};
    placement.showCmd = SW_SHOWNORMAL;
    EXPECT_EQ(editorPart->ShowMainWindow(&placement), 1);
    EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
    EXPECT_TRUE(frame.IsMainWindowVisible());
    RECT window{};
    ::GetWindowRect(frame.GetHandle(), &window);
    EXPECT_EQ(window.right - window.left, 500);
}

TEST_F(MainFrame, OpenWithItemsAreMeasuredByTheOpenWithListEvenWhereTheMenuHoldsImages)
{
    CTestFrame& frame = Created();
    CImageMenuHandler* images = frame.GetMenuHandler();
    images->SetOsVersion(1);
    CMenuImageMgr* dynamic = images->GetDynamicImageMgr();
    ASSERT_TRUE(dynamic->IsCreated());
    HICON icon = LoadIconImage(nullptr, 32512, 16, 16);
    const UINT openWithIds[] = {COpenWithList::kChooseProgramCommand, COpenWithList::kFirstCommand,
                                COpenWithList::kLastCommand};
    for (UINT id : openWithIds) {
        dynamic->AddIcon(CToolBarImageMgr::Normal, id, icon);
        frame.GetOpenWithList().SetProgramIcon(id, CopyIconHandle(icon).Detach());
    }
    const UINT imageId = CMainFrame::kFirstOffSiteViewerCommand;
    dynamic->AddIcon(CToolBarImageMgr::Normal, imageId, icon);
    const int imageSize = dynamic->GetImageSize().cx;

    for (UINT id : openWithIds) {
        SCOPED_TRACE(id);
        MEASUREITEMSTRUCT measure{ODT_MENU, 0, id, 0, 0, 0};
        EXPECT_EQ(::SendMessageW(frame.GetHandle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)),
                  1);
        EXPECT_EQ(measure.itemWidth, static_cast<UINT>(COpenWithList::kIconSize));
    }
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, imageId, 0, 0, 0};
    EXPECT_EQ(::SendMessageW(frame.GetHandle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), 1);
    EXPECT_EQ(measure.itemWidth, static_cast<UINT>(imageSize + 2));
}

TEST_F(MainFrame, TheMenuHandlerTakesEveryProviderIconOnceNormalAndDisabled)
{
    CTestFrame& frame = Created(true);
    const CProviderObjectMgr* objects = m_world.manager->GetProviderObjectMgr();
    const CProviderPtrArray* onSite = objects->GetExplorerList(kExplorerListOnSite);
    ASSERT_NE(onSite, nullptr);
    ASSERT_GT(onSite->GetCount(), 0);

    CMenuImageMgr* dynamic = frame.GetMenuHandler()->GetDynamicImageMgr();
    const int count = ImageList_GetImageCount(dynamic->GetImageList(CToolBarImageMgr::Normal));
    for (int i = 0; i < onSite->GetCount(); ++i) {
        const UINT id = CMainFrame::kFirstOnSiteExplorerCommand + static_cast<UINT>(i);
        CIcon icon(onSite->GetExplorerAt(i)->GetIcon(0, 16));
        if (!icon)
            continue;
        EXPECT_GE(dynamic->GetImageIndex(CToolBarImageMgr::Normal, id), 0);
        EXPECT_GE(dynamic->GetImageIndex(CToolBarImageMgr::Disabled, id), 0);
    }
    EXPECT_GT(count, 0);
    frame.GetMenuHandler();
    EXPECT_EQ(ImageList_GetImageCount(dynamic->GetImageList(CToolBarImageMgr::Normal)), count);
}

TEST_F(MainFrame, HotKeysGoToTheSlider)
{
    CTestFrame& frame = Created();
    EXPECT_EQ(::SendMessageW(frame.GetHandle(), WM_HOTKEY, 7, 0), 0);
    EXPECT_EQ(m_host.hotKeys, std::vector<WPARAM>{7});
}

} // namespace

namespace {

RECT WindowRectIn(HWND parent, HWND child)
{
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

TEST_F(MainFrame, TheSplitterFillsWhatTheBarsLeaveInEachFrameStyle)
{
    struct Case
    {
        const char* name;
        int frameStyle;
        bool statusShown;
    };
    const Case cases[] = {
        {"modern: no classic bars", 1, false},
        {"classic: band bar above, status bar below", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"MainFrameStyle");
        store.SetInt(L"FrameStyle", static_cast<DWORD>(c.frameStyle));
        m_environment.settings = &store.Settings();
        CTestFrame& frame = Created();
        ::SetWindowPos(frame.GetHandle(), nullptr, 0, 0, 900, 640, SWP_NOZORDER | SWP_NOMOVE);
        RECT client{};
        ::GetClientRect(frame.GetHandle(), &client);
        HWND splitter = frame.GetMainSplitter()->GetHandle();
        ASSERT_NE(splitter, nullptr);
        const RECT placed = WindowRectIn(frame.GetHandle(), splitter);
        EXPECT_EQ(placed.left, 0);
        EXPECT_EQ(placed.right, client.right);
        HWND status = frame.GetStatusBar().GetHandle();
        EXPECT_EQ(::IsWindowVisible(status) != 0, c.statusShown);
        if (c.statusShown) {
            const RECT bar = WindowRectIn(frame.GetHandle(), status);
            EXPECT_EQ(placed.bottom, bar.top);
            const RECT band = WindowRectIn(frame.GetHandle(), frame.GetMainBar().GetHandle());
            EXPECT_EQ(placed.top, band.bottom - band.top);
            EXPECT_GT(placed.top, 0);
        } else {
            // The modern window's screen tool window takes the bottom strip.
            HWND tools = ::FindWindowExW(frame.GetHandle(), nullptr, nullptr, nullptr);
            RECT below = client;
            for (; tools != nullptr; tools = ::FindWindowExW(frame.GetHandle(), tools, nullptr, nullptr)) {
                const RECT child = WindowRectIn(frame.GetHandle(), tools);
                if (::IsWindowVisible(tools) && child.bottom == client.bottom && child.top > placed.top)
                    below = child;
            }
            EXPECT_EQ(placed.bottom, below.top);
            EXPECT_LT(placed.bottom, client.bottom);
        }
        m_frame.reset();
        TakeQuit();
        m_environment.settings = &m_store.Settings();
    }
}

TEST_F(MainFrame, TheStoredLayoutPlacesThePanesAndTheEndWritesTheirSizes)
{
    // A modern window whose layout keys say: image window shown in the
    // folder pane at the bottom, thumbnails 230 pixels high.
    m_store.SetInt(L"ModernShowImageView", 1);
    m_store.SetInt(L"ModernImageViewAttach", 0);
    m_store.SetInt(L"ModernImageViewAlign", 3);
    m_store.SetInt(L"ModernThumbnailViewPos", 230);
    CTestFrame& frame = Created();
    CMainSplitter* splitter = frame.GetMainSplitter();
    EXPECT_EQ(splitter->GetImageWindowHost(), CMainSplitter::kHostFolderPane);
    EXPECT_EQ(splitter->GetImagePaneSide(), 3);
    EXPECT_TRUE(splitter->IsImageWindowVisible());
    EXPECT_TRUE(splitter->IsThumbnailViewVisible());
    ASSERT_NE(frame.GetThumbnailView(), nullptr);
    bool collapsed = true;
    EXPECT_EQ(splitter->GetThumbnailPaneSize(collapsed), 230);
    EXPECT_FALSE(collapsed);

    splitter->SetThumbnailPaneSize(180, false);
    splitter->SetFolderPaneSize(260, true);
    frame.DestroyWindow();
    EXPECT_TRUE(TakeQuit());
    int value = 0;
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"Modern", L"ThumbnailViewPos", &value), 1);
    EXPECT_EQ(value, 180);
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"Modern", L"FolderViewPos", &value), 1);
    EXPECT_EQ(value, 260);
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"Modern", L"FolderViewShrinked", &value), 1);
    EXPECT_EQ(value, 1);
}

TEST_F(MainFrame, ADroppedImageWindowTurnsTheThumbnailsOnForTheFolderPaneAndIsStored)
{
    m_store.SetInt(L"ModernShowThumbnail", 0);
    m_store.SetInt(L"ModernShowImageView", 1);
    CTestFrame& frame = Created();
    CMainSplitter* splitter = frame.GetMainSplitter();
    ASSERT_FALSE(splitter->IsThumbnailViewVisible());
    frame.SetImageViewPlacement(CMainSplitter::kHostFolderPane, 2);
    EXPECT_TRUE(splitter->IsThumbnailViewVisible());
    EXPECT_EQ(splitter->GetImageWindowHost(), CMainSplitter::kHostFolderPane);
    EXPECT_EQ(splitter->GetImagePaneSide(), 2);
    int value = -1;
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"Modern", L"ShowThumbnail", &value), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"Modern", L"ImageViewAttach", &value), 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(m_store.Settings().ReadLayoutInt(L"Modern", L"ImageViewAlign", &value), 1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(frame.GetContext()->GetImageViewAttach(), 0);
}

TEST_F(MainFrame, ABrowsedFolderGetsAThumbnailForEveryItem)
{
    test::CPhotoFolder folder(5);
    CTestFrame& frame = Created();
    ::SetWindowPos(frame.GetHandle(), nullptr, 0, 0, 900, 640, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_NE(frame.GetThumbnailView(), nullptr);
    ASSERT_EQ(m_controller.Open(COpenRequest(folder.Path()), nullptr), 0);
    EXPECT_TRUE(test::PumpWhileNot([&] { return frame.AnswerProbe(CMainFrame::kProbeThumbnailCount) == 5; }))
        << frame.AnswerProbe(CMainFrame::kProbeThumbnailCount);
    EXPECT_EQ(frame.AnswerProbe(CMainFrame::kProbeItemCount), 5);
    EXPECT_EQ(frame.AnswerProbe(CMainFrame::kProbeLocationOpen), 1);
    // Through the window, as another program asks.
    EXPECT_EQ(
        ::SendMessageW(frame.GetHandle(), CMainFrame::GetProbeMessage(), CMainFrame::kProbeItemCount, 0), 5);
}

TEST_F(MainFrame, TheFolderPaneShowsTheFolderViewOverTheServicesOnSiteExplorers)
{
    CTestFrame& frame = Created(true);
    ASSERT_TRUE(frame.IsFolderViewShown());
    CFolderView* view = frame.GetFolderView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(::IsWindowVisible(view->GetHandle()));
    CFolderViewHost* host = frame.GetFolderHost();
    EXPECT_EQ(host->GetOnSiteExplorers(), m_world.manager->GetProviderObjectMgr()->GetOnSiteExplorers());
    EXPECT_EQ(host->GetMainWindow(), frame.GetHandle());
    EXPECT_TRUE(host->IsWindowScreenMode());
    // The modern style's panels go without their edge.
    EXPECT_TRUE(host->WantsEdgelessPanel());
    EXPECT_EQ(host->GetSettings(), &m_store.Settings());
}
