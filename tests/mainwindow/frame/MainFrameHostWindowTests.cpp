// The main frame as host of viewer and editor sessions, as the updater's
// observer (through the frame's update offer), placing its window and keeping
// its two colours: the frame over the real bars and a controller, with the
// settings in a store under the test root, a scripted update offer, the
// colour dialog answered by the test and the shell's execute recorded.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/startup/StartupOption.h"
#include "base/graphics/GdiOwners.h"
#include "base/system/CommandLine.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/open/OpenRequest.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "mainwindow/frame/FrameUpdates.h"
#include "mainwindow/frame/LaunchRecorder.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/frame/SoftwareUpdateGuard.h"
#include "mainwindow/tray/TrayHost.h"
#include "controls/visual/VisualManager.h"
#include "support/ProgramModule.h"
#include "support/PumpMessages.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageWindow.h"
#include "window/colors/ColorBox.h"
#include "window/core/Monitor.h"
#include "window/drawing/MemDC.h"
#include "window/tools/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Nothing running, nothing to ask.
class CQuietHost : public CMainFrameHost
{};

class CAcceptingTray : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

// Counts the layouts and stands in for the keyboard and the active window.
class CHostFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    ~CHostFrame() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

    int layouts = 0;
    bool shift = false;
    // Null: the frame is the active window.
    HWND otherActive = nullptr;

    void RecalcLayout() override
    {
        ++layouts;
        CMainFrame::RecalcLayout();
    }

protected:
    bool IsHostShiftDown() const override { return shift; }
    HWND GetActiveProgramWindow() const override { return otherActive != nullptr ? otherActive : m_window; }
};

std::vector<std::wstring> g_boxes;
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_boxes.push_back(text != nullptr ? text : L"");
    return IDOK;
}

void TakeQuit()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// An update whose every step answers as the test scripts it and records
// what the frame asked.
class CScriptedDownload : public IDownloadedUpdate
{
public:
    bool verified = true;
    bool starts = true;
    int startCalls = 0;
    bool IsVerified() override { return verified; }
    bool StartUpdater(HWND) override
    {
        ++startCalls;
        return starts;
    }
};

class CScriptedOffer : public IFrameUpdateOffer
{
public:
    bool components = true;
    int dialogAnswer = 1;
    int kept = 1;
    int downloadResult = 0;
    CScriptedDownload download;
    std::vector<std::string> steps;
    HWND dialogOwner = nullptr;
    // Runs inside the dialog: a second update arriving meanwhile.
    std::function<void()> whileDialog;

    bool CollectComponents() override
    {
        steps.push_back("collect");
        return components;
    }
    void MarkShown() override { steps.push_back("shown"); }
    int RunDialog(HWND owner) override
    {
        steps.push_back("dialog");
        dialogOwner = owner;
        if (whileDialog)
            whileDialog();
        return dialogAnswer;
    }
    int GetKeptCount() override { return kept; }
    int Download(HWND, IDownloadedUpdate** update) override
    {
        steps.push_back("download");
        *update = downloadResult == 0 ? &download : nullptr;
        return downloadResult;
    }
    void MarkUpdated() override { steps.push_back("updated"); }
};

class CScriptedUpdates : public IFrameUpdates
{
public:
    int answer = 0;
    CString refusal;
    CScriptedOffer* made = nullptr;
    CString GetLastRefusal() const override { return refusal; }
    int FetchUpdate(std::unique_ptr<IFrameUpdateOffer>& offer) override
    {
        if (answer < 0)
            return answer;
        auto scripted = std::make_unique<CScriptedOffer>();
        scripted->components = false;
        made = scripted.get();
        offer = std::move(scripted);
        return 0;
    }
};

// The system colour dialog's place: answers as scripted and keeps what it
// was given.
class CAnsweringColorDialog
{
public:
    CAnsweringColorDialog() : m_previous(CColorBox::SetChooseColorFunction(&Choose)) { s_current = this; }
    ~CAnsweringColorDialog()
    {
        CColorBox::SetChooseColorFunction(m_previous);
        s_current = nullptr;
    }
    CAnsweringColorDialog(const CAnsweringColorDialog&) = delete;
    CAnsweringColorDialog& operator=(const CAnsweringColorDialog&) = delete;

    bool ok = true;
    COLORREF answer = 0;
    int calls = 0;
    COLORREF initial = 0;
    DWORD flags = 0;
    HWND owner = nullptr;
    COLORREF* custom = nullptr;

private:
    static BOOL WINAPI Choose(CHOOSECOLORW* choice)
    {
        CAnsweringColorDialog* self = s_current;
        ++self->calls;
        self->initial = choice->rgbResult;
        self->flags = choice->Flags;
        self->owner = choice->hwndOwner;
        self->custom = choice->lpCustColors;
        if (!self->ok)
            return FALSE;
        choice->rgbResult = self->answer;
        return TRUE;
    }

    static inline CAnsweringColorDialog* s_current = nullptr;
    CColorBox::ChooseColorFunction m_previous;
};

// A picture of one colour, owned by the returned object.
CKnownPtr<IImage> MakePicture(int width, int height, COLORREF color)
{
    auto raster = std::make_unique<CImage>(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
    for (int row = 0; row < height; ++row) {
        BYTE* line = raster->GetRow(row);
        for (int x = 0; x < width; ++x) {
            line[3 * x] = GetBValue(color);
            line[3 * x + 1] = GetGValue(color);
            line[3 * x + 2] = GetRValue(color);
        }
    }
    CKnownPtr<CImageImpl> picture(new CImageImpl);
    picture->SetImage(raster.release());
    return CKnownPtr<IImage>(picture.Detach());
}

class FrameHost : public ::testing::Test
{
protected:
    FrameHost() : m_store(L"FrameHost") {}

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
        Drop();
        m_controller.Close();
        m_controller.Uninitialize();
        SetMessageBoxSystem(m_previousBoxes);
    }

    void Drop()
    {
        if (m_frame && m_frame->GetHandle() != nullptr)
            m_frame->DestroyWindow();
        m_frame.reset();
        TakeQuit();
    }
    // switches: the program's command line after its name (null: none).
    CHostFrame& Created(const wchar_t* switches = nullptr)
    {
        Drop();
        m_switches = std::make_unique<CCommandLine>();
        if (switches != nullptr) {
            std::wstring line = L"Pixavon.exe ";
            line += switches;
            m_switches->ParseCommandLine(line.c_str());
            m_environment.switches = m_switches.get();
        } else {
            m_environment.switches = nullptr;
        }
        m_frame = std::make_unique<CHostFrame>(&m_controller, m_environment);
        EXPECT_EQ(m_frame->Create(), 1);
        return *m_frame;
    }
    void StorePlacement(test::CSettingsStore& store, DWORD showCmd, const RECT& rect)
    {
        store.SetInt(L"PlacementFlags", 0);
        store.SetInt(L"PlacementShowCmd", showCmd);
        store.SetInt(L"Left", static_cast<DWORD>(rect.left));
        store.SetInt(L"Top", static_cast<DWORD>(rect.top));
        store.SetInt(L"Right", static_cast<DWORD>(rect.right));
        store.SetInt(L"Bottom", static_cast<DWORD>(rect.bottom));
    }
    static WINDOWPLACEMENT PlacementOf(HWND window)
    {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        ::GetWindowPlacement(window, &placement);
        return placement;
    }

    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_folder;
    CQuietHost m_host;
    CAcceptingTray m_tray;
    CImageController m_controller;
    std::unique_ptr<CCommandLine> m_switches;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CHostFrame> m_frame;
    MessageBoxSystem m_previousBoxes;
};

// --- placement ---

TEST_F(FrameHost, StoredPlacementsComeBackShownInTheirStateAndOnTheScreen)
{
    struct Case
    {
        const char* name;
        DWORD showCmd;
        RECT rect;
        bool zoomed;
        // The normal rectangle is the stored one.
        bool keepsRect;
    };
    const Case cases[] = {
        {"normal", SW_SHOWNORMAL, {40, 30, 640, 430}, false, true},
        {"maximised", SW_SHOWMAXIMIZED, {50, 40, 650, 440}, true, true},
        {"minimised", SW_SHOWMINIMIZED, {60, 50, 660, 450}, false, true},
        {"empty, stored maximised", SW_MAXIMIZE, {0, 0, 0, 0}, true, false},
        {"empty, stored normal", SW_SHOWNORMAL, {100, 100, 100, 300}, false, false},
        {"off the screen", SW_SHOWNORMAL, {-9000, -9000, -8400, -8600}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"FrameHostPlacement");
        StorePlacement(store, c.showCmd, c.rect);
        m_environment.settings = &store.Settings();
        CHostFrame& frame = Created();
        const WINDOWPLACEMENT placement = PlacementOf(frame.GetHandle());
        EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
        EXPECT_FALSE(::IsIconic(frame.GetHandle()));
        EXPECT_EQ(::IsZoomed(frame.GetHandle()) != 0, c.zoomed);
        if (c.keepsRect) {
            EXPECT_EQ(placement.rcNormalPosition.left, c.rect.left);
            EXPECT_EQ(placement.rcNormalPosition.top, c.rect.top);
            EXPECT_EQ(placement.rcNormalPosition.right, c.rect.right);
            EXPECT_EQ(placement.rcNormalPosition.bottom, c.rect.bottom);
        }
        // Whatever was stored, some of the window is on a screen.
        RECT window{};
        ::GetWindowRect(frame.GetHandle(), &window);
        EXPECT_NE(::MonitorFromRect(&window, MONITOR_DEFAULTTONULL), nullptr);
        Drop();
        m_environment.settings = &m_store.Settings();
    }
}

TEST_F(FrameHost, StartSwitchesMinimiseOrKeepThePlacementForTheScreenMode)
{
    struct Case
    {
        const char* name;
        const wchar_t* switches;
        bool visible;
        bool iconic;
        // The stored placement waits in the saved one.
        bool saved;
        // ... and is still to be applied at the next show.
        bool pending;
        bool shown;
    };
    const Case cases[] = {
        {"minimised start", L"/z", true, true, false, false, true},
        {"wallpaper only", L"-w", false, false, true, true, false},
        // Full screen shows the window at once; the stored placement is the
        // one it leaves to.
        {"full screen", L"/f", true, false, true, false, true},
    };
    const RECT stored{70, 60, 670, 460};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"FrameHostSwitches");
        StorePlacement(store, SW_SHOWNORMAL, stored);
        m_environment.settings = &store.Settings();
        CHostFrame& frame = Created(c.switches);
        EXPECT_EQ(::IsWindowVisible(frame.GetHandle()) != 0, c.visible);
        EXPECT_EQ(::IsIconic(frame.GetHandle()) != 0, c.iconic);
        EXPECT_EQ(frame.IsPlacementKept(), c.pending);
        EXPECT_EQ(frame.IsMainWindowVisible(), c.shown);
        if (c.saved) {
            EXPECT_EQ(frame.GetSavedPlacement().rcNormalPosition.left, stored.left);
            EXPECT_EQ(frame.GetSavedPlacement().rcNormalPosition.bottom, stored.bottom);
            EXPECT_EQ(frame.GetSavedPlacement().showCmd, static_cast<UINT>(SW_SHOWNORMAL));
        }
        if (c.pending) {
            frame.RestoreSavedPlacement();
            ::ShowWindow(frame.GetHandle(), SW_SHOW);
            EXPECT_EQ(PlacementOf(frame.GetHandle()).rcNormalPosition.right, stored.right);
        }
        Drop();
        m_environment.settings = &m_store.Settings();
    }
}

TEST_F(FrameHost, AnImagePackageSizesItsWindowByItsOwnSizeMode)
{
    struct Case
    {
        const char* name;
        int mode;
        int width;
        int height;
        bool zoomed;
        // The window's size, when not maximised (0: only shown normally).
        int expectedWidth;
        int expectedHeight;
    };
    const Case cases[] = {
        {"given size", CStartupStyle::kSpecifiedSize, 500, 300, false, 500, 300},
        {"given size without a height", CStartupStyle::kSpecifiedSize, 500, 0, true, 0, 0},
        {"fitted to the image", CStartupStyle::kSizeFromImages, 320, 200, false, 0, 0},
        {"fitted without a size", CStartupStyle::kSizeFromImages, 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStartupOption option;
        option.SetRunMode(CStartupOption::kImagePackage);
        option.GetStyle().SetWindowSizeMode(c.mode);
        option.GetStyle().SetWindowSize(c.width, c.height);
        m_environment.startup = &option;
        CHostFrame& frame = Created();
        EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
        EXPECT_EQ(::IsZoomed(frame.GetHandle()) != 0, c.zoomed);
        RECT window{};
        ::GetWindowRect(frame.GetHandle(), &window);
        if (c.expectedWidth > 0) {
            EXPECT_EQ(window.right - window.left, c.expectedWidth);
            EXPECT_EQ(window.bottom - window.top, c.expectedHeight);
        }
        if (c.mode == CStartupStyle::kSizeFromImages && !c.zoomed) {
            // The window is the one fitted for the image.
            RECT fitted{};
            ASSERT_TRUE(frame.FitWindowToImage(SIZE{c.width, c.height}, fitted));
            EXPECT_EQ(window.right - window.left, fitted.right - fitted.left);
            EXPECT_EQ(window.bottom - window.top, fitted.bottom - fitted.top);
        }
        Drop();
        m_environment.startup = nullptr;
    }
}

TEST_F(FrameHost, PlacementsHandedBackAreAppliedUnlessMinimisedOrInFullScreen)
{
    CHostFrame& frame = Created();
    WINDOWPLACEMENT placement = PlacementOf(frame.GetHandle());
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = RECT{20, 20, 420, 320};
    frame.SetPlacement(placement);
    EXPECT_EQ(PlacementOf(frame.GetHandle()).rcNormalPosition.right, 420);

    // A minimised hand-back only shows the window where it was.
    placement.showCmd = SW_SHOWMINIMIZED;
    placement.rcNormalPosition = RECT{0, 0, 100, 100};
    ::ShowWindow(frame.GetHandle(), SW_HIDE);
    frame.SetPlacement(placement);
    EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
    EXPECT_FALSE(::IsIconic(frame.GetHandle()));
    EXPECT_EQ(PlacementOf(frame.GetHandle()).rcNormalPosition.right, 420);

    // Nothing saved: leaving full screen restores the window.
    ::ShowWindow(frame.GetHandle(), SW_MINIMIZE);
    frame.RestoreSavedPlacement();
    EXPECT_FALSE(::IsIconic(frame.GetHandle()));
}

TEST_F(FrameHost, TheSavedPlacementIsWrittenOnlyOutsideFullScreenAndWhileShown)
{
    CHostFrame& frame = Created();
    WINDOWPLACEMENT placement = PlacementOf(frame.GetHandle());
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = RECT{11, 12, 511, 412};
    ::SetWindowPlacement(frame.GetHandle(), &placement);
    frame.GetContext()->SetScreenMode(2);
    frame.SavePlacement();
    EXPECT_FALSE(m_store.Has(L"PlacementShowCmd"));
    frame.GetContext()->SetScreenMode(0);
    frame.HideMainWindow();
    frame.SavePlacement();
    EXPECT_FALSE(m_store.Has(L"PlacementShowCmd"));
    frame.ShowMainWindow();
    frame.SavePlacement();
    CWindowPlacement stored;
    ASSERT_TRUE(m_store.Settings().ReadWindowPlacement(nullptr, stored));
    EXPECT_EQ(stored.GetRect()->left, 11);
    EXPECT_EQ(stored.GetRect()->bottom, 412);
}

TEST_F(FrameHost, AnImageIsFittedIntoTheWorkAreaWithTheFramesOverhead)
{
    CHostFrame& frame = Created();
    RECT area{};
    ASSERT_TRUE(CMonitor(frame.GetHandle()).GetWorkAreaRect(&area));
    RECT empty{};
    EXPECT_FALSE(frame.FitWindowToImage(SIZE{0, 100}, empty));

    RECT small{};
    RECT larger{};
    ASSERT_TRUE(frame.FitWindowToImage(SIZE{200, 150}, small));
    ASSERT_TRUE(frame.FitWindowToImage(SIZE{260, 190}, larger));
    // The overhead stays; the image's own size adds to it.
    EXPECT_EQ((larger.right - larger.left) - (small.right - small.left), 60);
    EXPECT_EQ((larger.bottom - larger.top) - (small.bottom - small.top), 40);
    // Centred in the work area.
    EXPECT_LE(std::abs((small.left - area.left) - (area.right - small.right)), 1);
    EXPECT_LE(std::abs((small.top - area.top) - (area.bottom - small.bottom)), 1);

    // Too large: scaled down, proportions kept, inside the work area.
    RECT huge{};
    ASSERT_TRUE(frame.FitWindowToImage(SIZE{40000, 20000}, huge));
    EXPECT_GE(huge.left, area.left);
    EXPECT_GE(huge.top, area.top);
    EXPECT_LE(huge.right, area.right);
    EXPECT_LE(huge.bottom, area.bottom);
    const LONG overheadX = (small.right - small.left) - 200;
    const LONG overheadY = (small.bottom - small.top) - 150;
    const double shownX = (huge.right - huge.left) - overheadX;
    const double shownY = (huge.bottom - huge.top) - overheadY;
    EXPECT_NEAR(shownX / shownY, 2.0, 0.02);
}

// --- the window controller of sessions ---

TEST_F(FrameHost, ASessionAskingForAnInterfaceTheFrameDoesNotHaveGetsNothing)
{
    CHostFrame& frame = Created();
    IOffSiteViewerServiceController* viewerPart = &frame;
    IEditorServiceController* editorPart = &frame;
    const GUID unknown[] = {
        IID_IImage,
        IID_IExplorerSite,
        GUID{},
        MakeGuid("{B89C80B5-619F-4890-A20D-63DCB988844F}"),
    };
    for (const GUID& iid : unknown) {
        void* out = &frame;
        EXPECT_EQ(viewerPart->QueryInterface(iid, &out), 0);
        EXPECT_EQ(out, &frame);
        EXPECT_EQ(editorPart->QueryInterface(iid, &out), 0);
        EXPECT_EQ(out, &frame);
        // A session that passes no out pointer only learns the answer.
        EXPECT_EQ(viewerPart->QueryInterface(iid, nullptr), 0);
    }
    EXPECT_EQ(viewerPart->QueryInterface(IID_IWindowController, nullptr), 1);
    EXPECT_EQ(editorPart->Reserved7(), 1);
    EXPECT_EQ(viewerPart->IsCancelled(), 0);
}

TEST_F(FrameHost, ASessionRestoringTheWindowInFullScreenChangesOnlyThePlacementUsedAfterwards)
{
    CHostFrame& frame = Created();
    RECT before{};
    ::GetWindowRect(frame.GetHandle(), &before);
    frame.GetContext()->SetScreenMode(2);
    IWindowController* controller = static_cast<IOffSiteViewerServiceController*>(&frame);
    EXPECT_EQ(controller->HideMainWindow(), 1);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = RECT{5, 6, 305, 206};
    EXPECT_EQ(controller->ShowMainWindow(&placement), 1);
    EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
    EXPECT_TRUE(frame.IsMainWindowVisible());
    RECT after{};
    ::GetWindowRect(frame.GetHandle(), &after);
    EXPECT_TRUE(::EqualRect(&before, &after));
    EXPECT_TRUE(frame.IsPlacementKept());
    WINDOWPLACEMENT asked{};
    ASSERT_EQ(controller->GetPlacement(&asked), 1);
    EXPECT_EQ(asked.rcNormalPosition.right, 305);
    EXPECT_EQ(asked.rcNormalPosition.bottom, 206);

    // Without a placement the window only shows.
    frame.GetContext()->SetScreenMode(0);
    controller->HideMainWindow();
    EXPECT_EQ(controller->ShowMainWindow(nullptr), 1);
    EXPECT_TRUE(::IsWindowVisible(frame.GetHandle()));
    ::GetWindowRect(frame.GetHandle(), &after);
    EXPECT_TRUE(::EqualRect(&before, &after));
}

// --- the updater ---

TEST_F(FrameHost, AnUpdateOfferRunsItsStepsAndAnswersAsEachEnds)
{
    struct Case
    {
        const char* name;
        bool components;
        bool otherActive;
        int dialogAnswer;
        int kept;
        int downloadResult;
        bool verified;
        bool starts;
        int result;
        std::vector<std::string> steps;
        // The box shown (0: none).
        UINT message;
        bool closed;
    };
    const Case cases[] = {
        {"nothing new", false, false, 1, 1, 0, true, true, -4, {"collect", "updated"}, 0, false},
        {"another window active", true, true, 1, 1, 0, true, true, -4, {"collect", "updated"}, 0, false},
        {"later", true, false, 2, 1, 0, true, true, -3, {"collect", "shown", "dialog"}, 0, false},
        {"nothing kept", true, false, 1, 0, 0, true, true, -3, {"collect", "shown", "dialog"}, 0, false},
        {"download cancelled",
         true,
         false,
         1,
         1,
         -3,
         true,
         true,
         -3,
         {"collect", "shown", "dialog", "download"},
         0,
         false},
        {"download failed",
         true,
         false,
         1,
         1,
         -1,
         true,
         true,
         -1,
         {"collect", "shown", "dialog", "download"},
         kUpdateDownloadFailedText,
         false},
        {"package does not check out",
         true,
         false,
         1,
         1,
         0,
         false,
         true,
         -1,
         {"collect", "shown", "dialog", "download"},
         kUpdateDownloadFailedText,
         false},
        {"updater does not start",
         true,
         false,
         1,
         1,
         0,
         true,
         false,
         -1,
         {"collect", "shown", "dialog", "download"},
         kUpdaterStartFailedText,
         false},
        {"installed",
         true,
         false,
         1,
         1,
         0,
         true,
         true,
         0,
         {"collect", "shown", "dialog", "download", "updated"},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_boxes.clear();
        CHostFrame& frame = Created();
        HWND other = nullptr;
        if (c.otherActive)
            other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
        frame.otherActive = other;
        const HWND owner = frame.GetHandle();
        CScriptedOffer offer;
        offer.components = c.components;
        offer.dialogAnswer = c.dialogAnswer;
        offer.kept = c.kept;
        offer.downloadResult = c.downloadResult;
        offer.download.verified = c.verified;
        offer.download.starts = c.starts;
        EXPECT_EQ(frame.OnUpdateAvailable(&offer), c.result);
        EXPECT_EQ(offer.steps, c.steps);
        EXPECT_EQ(frame.GetStateFlags() & CMainFrame::kUpdateDialogRunning, 0u);
        if (c.steps.size() > 2) {
            EXPECT_EQ(offer.dialogOwner, owner);
        }
        // Nothing that failed a check is started.
        const bool downloaded = c.steps.size() >= 4 && c.downloadResult == 0;
        EXPECT_EQ(offer.download.startCalls, downloaded && c.verified ? 1 : 0);
        if (c.message != 0) {
            CString text;
            ASSERT_TRUE(LoadMessageText(c.message, text));
            ASSERT_EQ(g_boxes.size(), 1u);
            EXPECT_EQ(g_boxes[0], std::wstring(text.GetText()));
        } else {
            EXPECT_TRUE(g_boxes.empty());
        }
        EXPECT_EQ(frame.GetHandle() == nullptr, c.closed);
        if (other != nullptr)
            ::DestroyWindow(other);
        Drop();
    }
}

TEST_F(FrameHost, ASecondUpdateWhileTheDialogRunsIsAnsweredLater)
{
    CHostFrame& frame = Created();
    CScriptedOffer second;
    CScriptedOffer first;
    first.dialogAnswer = 2;
    int secondResult = 0;
    first.whileDialog = [&] { secondResult = frame.OnUpdateAvailable(&second); };
    EXPECT_EQ(frame.OnUpdateAvailable(&first), -3);
    EXPECT_EQ(secondResult, -4);
    EXPECT_TRUE(second.steps.empty());
    // The guard is gone once the first ends.
    second.components = false;
    EXPECT_EQ(frame.OnUpdateAvailable(&second), -4);
    EXPECT_EQ(second.steps, (std::vector<std::string>{"collect", "updated"}));
}

TEST_F(FrameHost, CheckingForUpdatesAsksTheUpdaterAndRunsWhatItOffers)
{
    CScriptedUpdates updates;
    {
        CHostFrame& frame = Created();
        EXPECT_EQ(frame.CheckForUpdates(), -1);
    }
    m_environment.updates = &updates;
    CHostFrame& frame = Created();
    updates.answer = -12;
    EXPECT_EQ(frame.CheckForUpdates(), -12);
    EXPECT_EQ(updates.made, nullptr);
    updates.answer = 0;
    EXPECT_EQ(frame.CheckForUpdates(), -4);
    ASSERT_NE(updates.made, nullptr);
    m_environment.updates = nullptr;
}

// The texts of the message boxes the frame shows, none of them modal.
std::vector<std::wstring> g_hostFrameBoxTexts;

int WINAPI RecordHostFrameBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_hostFrameBoxTexts.push_back(text != nullptr ? text : L"");
    return IDOK;
}

TEST_F(FrameHost, ARefusedUpdateListIsNamedToTheUserInsteadOfAPlainFailure)
{
    CScriptedUpdates updates;
    m_environment.updates = &updates;
    CHostFrame& frame = Created();
    MessageBoxSystem recording;
    recording.messageBox = &RecordHostFrameBox;
    const MessageBoxSystem previous = SetMessageBoxSystem(recording);
    g_hostFrameBoxTexts.clear();

    updates.answer = -1;
    updates.refusal = L"The update list was refused: it has expired.";
    frame.CheckUpdatesCommand();
    updates.refusal = CString();
    frame.CheckUpdatesCommand();

    SetMessageBoxSystem(previous);
    m_environment.updates = nullptr;
    ASSERT_EQ(g_hostFrameBoxTexts.size(), 2u);
    EXPECT_EQ(g_hostFrameBoxTexts[0], L"The update list was refused: it has expired.");
    // Without a refusal the failure keeps its own message.
    EXPECT_NE(g_hostFrameBoxTexts[1], g_hostFrameBoxTexts[0]);
}

TEST_F(FrameHost, UpdateMessagesShowOverTheImageWindowsEmptyBackground)
{
    {
        CHostFrame unmade(&m_controller, m_environment);
        EXPECT_EQ(unmade.ShowUpdateMessage(L"text"), -4);
    }
    CHostFrame& frame = Created();
    EXPECT_EQ(frame.ShowUpdateMessage(nullptr), -1);
    EXPECT_EQ(frame.ShowUpdateMessage(L"A new version is out"), 0);
    EXPECT_STREQ(frame.GetImageView()->GetMessage(), L"A new version is out");
}

TEST_F(FrameHost, TheUpdatersNewsGoesToTheImageWindowsTicker)
{
    CNewsFeed feed;
    feed.identity = L"feed 1";
    feed.showSeconds = 60;
    feed.messages.push_back({L"Version 9 is out", L"https://pixavon.example/", {30000, 1, 0, 1, 0, 0, 0, 0}});
    feed.messages.push_back({L"Tips", L"", {30000, 1, 0, 1, 0, 0, 0, 0}});
    {
        CHostFrame unmade(&m_controller, m_environment);
        EXPECT_EQ(unmade.ShowNews(&feed), -4);
    }
    CHostFrame& frame = Created();
    EXPECT_EQ(frame.ShowNews(nullptr), -1);
    EXPECT_EQ(frame.ShowNews(&feed), 0);
    CImageWindow* window = frame.GetImageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->GetNews().identity.GetText(), L"feed 1");
    CScrollTextWindow& ticker = window->GetTicker();
    ASSERT_EQ(ticker.GetItemCount(), 2);
    EXPECT_STREQ(ticker.GetItem(0)->GetText().GetText(), L"Version 9 is out");
    EXPECT_STREQ(ticker.GetItem(0)->GetLink().GetText(), L"https://pixavon.example/");
    EXPECT_FALSE(ticker.GetItem(1)->HasLink());
}

// --- the updater's picture ---

TEST_F(FrameHost, ThePictureFitsTheImageAreaAndItsLinkAreaScalesWithIt)
{
    CHostFrame& frame = Created();
    HWND area = frame.GetImageView()->GetHandle();
    if (frame.GetMainSplitter()->GetImageWindowHost() != CMainSplitter::kHostImageArea ||
        !frame.GetMainSplitter()->IsImageWindowVisible())
        area = frame.GetThumbnailView()->GetHandle();
    ASSERT_NE(area, nullptr);
    RECT client{};
    ::GetClientRect(area, &client);
    ASSERT_GT(client.right, 40);
    ASSERT_GT(client.bottom, 40);
    RECT rect{};
    EXPECT_FALSE(frame.GetBackgroundPictureRect(area, rect));
    EXPECT_FALSE(frame.IsPointInVisibleRect(area, POINT{client.right / 2, client.bottom / 2}));

    // Smaller than the pane: its own size, centred.
    frame.SetBackgroundPicture(MakePicture(20, 10, RGB(255, 0, 0)).Detach(), L"https://pixavon.example/",
                               RECT{0, 0, 10, 10});
    ASSERT_TRUE(frame.GetBackgroundPictureRect(area, rect));
    EXPECT_EQ(rect.right - rect.left, 20);
    EXPECT_EQ(rect.bottom - rect.top, 10);
    EXPECT_EQ(rect.left, (client.right - 20) / 2);
    // Another window is not the image area.
    EXPECT_FALSE(frame.GetBackgroundPictureRect(frame.GetHandle(), rect));
    ASSERT_TRUE(frame.GetBackgroundPictureRect(area, rect));
    EXPECT_TRUE(frame.IsPointInVisibleRect(area, POINT{rect.left + 2, rect.top + 2}));
    EXPECT_FALSE(frame.IsPointInVisibleRect(area, POINT{rect.left + 15, rect.top + 2}));

    // Drawn at its own size over the pane's colour.
    CMemDC canvas;
    ASSERT_EQ(canvas.Create(client.right, client.bottom), 1);
    ::PatBlt(canvas.GetDC(), 0, 0, client.right, client.bottom, WHITENESS);
    frame.DrawBackgroundPicture(area, canvas.GetDC(), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(canvas.GetDC(), rect.left + 1, rect.top + 1), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(canvas.GetDC(), rect.left - 1, rect.top + 1), RGB(255, 255, 255));

    // Larger than the pane: shrunk into it, proportions kept, the link area
    // scaled by the same factor.
    const int width = client.right * 4;
    const int height = client.bottom * 2;
    frame.SetBackgroundPicture(MakePicture(width, height, RGB(0, 128, 0)).Detach(),
                               L"https://pixavon.example/", RECT{0, 0, width / 2, height / 2});
    ASSERT_TRUE(frame.GetBackgroundPictureRect(area, rect));
    EXPECT_LE(rect.right - rect.left, client.right);
    EXPECT_LE(rect.bottom - rect.top, client.bottom);
    EXPECT_NEAR(static_cast<double>(rect.right - rect.left) / (rect.bottom - rect.top),
                static_cast<double>(width) / height, 0.1);
    const int scaledLink = (rect.right - rect.left) / 2;
    EXPECT_TRUE(frame.IsPointInVisibleRect(area, POINT{rect.left + scaledLink - 2, rect.top + 1}));
    EXPECT_FALSE(frame.IsPointInVisibleRect(area, POINT{rect.left + scaledLink + 2, rect.top + 1}));
    ::PatBlt(canvas.GetDC(), 0, 0, client.right, client.bottom, WHITENESS);
    frame.DrawBackgroundPicture(area, canvas.GetDC(), RGB(0, 0, 255));
    frame.DrawBackgroundPicture(area, canvas.GetDC(), RGB(0, 0, 255));
    const COLORREF middle =
        ::GetPixel(canvas.GetDC(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    EXPECT_EQ(GetGValue(middle), 128);
    EXPECT_EQ(GetRValue(middle), 0);

    // Dropped: nothing left to draw or click.
    frame.SetBackgroundPicture(nullptr, nullptr, RECT{});
    EXPECT_EQ(frame.GetBackgroundPicture(), nullptr);
    EXPECT_FALSE(frame.GetBackgroundPictureRect(area, rect));
}

TEST_F(FrameHost, TheEmptyImageViewShowsThePictureWithAHandOverItsLinkThatAClickOpens)
{
    CHostFrame& frame = Created();
    CMainSplitter& splitter = *frame.GetMainSplitter();
    if (splitter.GetImageWindowHost() != CMainSplitter::kHostImageArea)
        splitter.PlaceImageWindow(CMainSplitter::kHostImageArea, 1);
    splitter.ShowImageWindow();
    frame.UpdateLayout();
    HWND view = frame.GetImageView()->GetHandle();
    RECT client{};
    ::GetClientRect(view, &client);
    ASSERT_GT(client.right, 40);
    ASSERT_GT(client.bottom, 40);
    frame.SetBackgroundPicture(MakePicture(40, 20, RGB(255, 0, 0)).Detach(), L"https://pixavon.example/offer",
                               RECT{0, 0, 20, 20});
    RECT picture{};
    ASSERT_TRUE(frame.GetBackgroundPictureRect(view, picture));

    // Painted over the view's background.
    ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    {
        CClientDC dc(view);
        EXPECT_EQ(::GetPixel(dc, picture.left + 30, picture.top + 10), RGB(255, 0, 0));
    }

    // The hand over the link, the arrow beside it.
    POINT link{picture.left + 5, picture.top + 5};
    POINT outside{picture.left + 30, picture.top + 5};
    ::ClientToScreen(view, &link);
    ::ClientToScreen(view, &outside);
    ASSERT_TRUE(test::PlacePointer(link));
    EXPECT_EQ(::SendMessageW(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
    // Beside it the view sets the arrow itself, as it chooses every cursor
    // over its client area.
    ASSERT_TRUE(test::PlacePointer(outside));
    EXPECT_EQ(::SendMessageW(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));

    test::CLaunchRecorder recorder;
    ::SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(picture.left + 30, picture.top + 5));
    EXPECT_TRUE(recorder.launches.empty());
    ::SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(picture.left + 5, picture.top + 5));
    ASSERT_EQ(recorder.launches.size(), 1u);
    EXPECT_EQ(recorder.launches[0].file, std::wstring(L"https://pixavon.example/offer"));

    // Without the picture the view is plain again.
    frame.SetBackgroundPicture(nullptr, nullptr, RECT{});
    ::SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(picture.left + 5, picture.top + 5));
    EXPECT_EQ(recorder.launches.size(), 1u);
}

TEST_F(FrameHost, OnlyAWebLinkOfThePictureIsOpened)
{
    CHostFrame& frame = Created();
    const struct
    {
        const wchar_t* link;
        bool opened;
    } cases[] = {
        {L"https://pixavon.example/offer", true},
        {L"file:///C:/Windows/System32/calc.exe", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"ms-settings:", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        test::CLaunchRecorder recorder;
        frame.SetBackgroundPicture(MakePicture(4, 4, 0).Detach(), c.link, RECT{0, 0, 4, 4});
        frame.OpenBackgroundLink();
        EXPECT_EQ(recorder.launches.size(), c.opened ? 1u : 0u);
    }
}

// --- colours ---

TEST_F(FrameHost, ColourChoicesAreStoredWithTheirMarkAndAutomaticKeepsTheLastRgb)
{
    struct Case
    {
        const char* name;
        bool fullScreen;
        COLORREF stored;
        COLORREF request;
        bool dialogOk;
        COLORREF dialogAnswer;
        int result;
        COLORREF expected;
        int dialogCalls;
    };
    const COLORREF mark = CMainFrameContext::kUserColor;
    const Case cases[] = {
        {"automatic", false, mark | 0x123456, CMainFrame::kAutomaticColor, true, 0, 1, 0x123456, 0},
        {"a palette colour", false, 0x123456, 0x00FF00, true, 0, 1, mark | 0x00FF00, 0},
        {"other colours", false, 0x123456, CMainFrame::kAskForColor, true, 0x0000FF, 1, mark | 0x0000FF, 1},
        {"other colours cancelled", false, 0x123456, CMainFrame::kAskForColor, false, 0, 0, 0x123456, 1},
        {"full-screen automatic", true, mark | 0x654321, CMainFrame::kAutomaticColor, true, 0, 1, 0x654321,
         0},
        {"full-screen other colours", true, mark | 0x654321, CMainFrame::kAskForColor, true, 0x0A0B0C, 1,
         mark | 0x0A0B0C, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"FrameHostColors");
        m_environment.settings = &store.Settings();
        CHostFrame& frame = Created();
        CMainFrameContext& context = *frame.GetContext();
        const COLORREF other = mark | 0x111111;
        if (c.fullScreen) {
            context.SetFullScreenColor(c.stored);
            context.SetBackground(other);
        } else {
            context.SetBackground(c.stored);
            context.SetFullScreenColor(other);
        }
        CAnsweringColorDialog dialog;
        dialog.ok = c.dialogOk;
        dialog.answer = c.dialogAnswer;
        EXPECT_EQ(frame.ChooseColor(c.fullScreen, c.request), c.result);
        EXPECT_EQ(c.fullScreen ? context.GetFullScreenColor() : context.GetBackground(), c.expected);
        // The other colour is left alone.
        EXPECT_EQ(c.fullScreen ? context.GetBackground() : context.GetFullScreenColor(), other);
        EXPECT_EQ(dialog.calls, c.dialogCalls);
        if (c.dialogCalls > 0) {
            EXPECT_EQ(dialog.initial, c.stored & 0x00FFFFFF);
            EXPECT_EQ(dialog.owner, frame.GetHandle());
            EXPECT_EQ(dialog.flags,
                      static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR));
            EXPECT_EQ(dialog.custom, CColorBox::GetCustomColors());
        }
        EXPECT_EQ(frame.GetColor(c.fullScreen),
                  (c.expected & mark) != 0 ? (c.expected & 0x00FFFFFF) : CMainFrame::kAutomaticColor);
        // Written at once when it changed, and only the colour chosen.
        const bool changed = c.expected != c.stored;
        EXPECT_EQ(store.Has(c.fullScreen ? L"FullScreenColor" : L"Background"), changed);
        EXPECT_FALSE(store.Has(c.fullScreen ? L"Background" : L"FullScreenColor"));
        int written = 0;
        if (changed &&
            store.Settings().ReadInt(nullptr, c.fullScreen ? L"FullScreenColor" : L"Background", &written)) {
            EXPECT_EQ(static_cast<COLORREF>(written), c.expected);
        }
        Drop();
        m_environment.settings = &m_store.Settings();
    }
}

TEST_F(FrameHost, AutomaticThenOtherColoursStartsFromTheLastChosenRgb)
{
    CHostFrame& frame = Created();
    CAnsweringColorDialog dialog;
    dialog.answer = 0x204060;
    ASSERT_EQ(frame.ChooseColor(false, 0x0080FF), 1);
    ASSERT_EQ(frame.ChooseColor(false, CMainFrame::kAutomaticColor), 1);
    EXPECT_EQ(frame.GetColor(false), CMainFrame::kAutomaticColor);
    ASSERT_EQ(frame.ChooseColor(false, CMainFrame::kAskForColor), 1);
    EXPECT_EQ(dialog.initial, static_cast<COLORREF>(0x0080FF));
    EXPECT_EQ(frame.GetColor(false), static_cast<COLORREF>(0x204060));
}

TEST_F(FrameHost, ThePickersChoiceIsTakenAndItsPreviewsAndCancelAreNot)
{
    CHostFrame& frame = Created();
    frame.GetContext()->SetBackground(0x010203);
    frame.GetContext()->SetFullScreenColor(0x040506);
    ::SendMessageW(frame.GetHandle(), CMainFrame::kColorChosenMessage, CColorPickerWindow::kNotifyPreview,
                   0x00FF00);
    ::SendMessageW(frame.GetHandle(), CMainFrame::kColorChosenMessage, CColorPickerWindow::kNotifyCancel,
                   0x00FF00);
    EXPECT_EQ(frame.GetContext()->GetBackground(), static_cast<COLORREF>(0x010203));
    ::SendMessageW(frame.GetHandle(), CMainFrame::kColorChosenMessage, CColorPickerWindow::kNotifyChoice,
                   0x00FF00);
    EXPECT_EQ(frame.GetColor(false), static_cast<COLORREF>(0x00FF00));
    // With Shift held the full-screen colour is the one chosen.
    frame.shift = true;
    ::SendMessageW(frame.GetHandle(), CMainFrame::kColorChosenMessage, CColorPickerWindow::kNotifyChoice,
                   CMainFrame::kAutomaticColor);
    EXPECT_EQ(frame.GetContext()->GetFullScreenColor(), static_cast<COLORREF>(0x040506));
    EXPECT_EQ(frame.GetColor(true), CMainFrame::kAutomaticColor);
    EXPECT_EQ(frame.GetColor(false), static_cast<COLORREF>(0x00FF00));
}

TEST_F(FrameHost, TheColourDropDownOpensOwnedByTheFrameWithTheCurrentColour)
{
    CHostFrame& frame = Created();
    frame.GetContext()->SetBackground(CMainFrameContext::kUserColor | 0x00AA00);
    frame.ShowColorDropDown();
    HWND popup = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (::GetWindow(window, GW_OWNER) != nullptr && ::IsWindowVisible(window) &&
                ::GetCapture() == window) {
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&popup));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(::GetWindow(popup, GW_OWNER), frame.GetHandle());
    // Escape closes it without a choice; the popup deletes itself.
    ::SendMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    test::PumpWhileNot([&] { return !::IsWindow(popup); });
    EXPECT_FALSE(::IsWindow(popup));
    MSG message;
    while (::PeekMessageW(&message, frame.GetHandle(), 0, 0, PM_REMOVE))
        ::DispatchMessageW(&message);
    EXPECT_EQ(frame.GetColor(false), static_cast<COLORREF>(0x00AA00));
}

TEST_F(FrameHost, TheCheckerboardIsWrittenAndReachesTheImageView)
{
    CHostFrame& frame = Created();
    frame.SetShowCheckBoard(1);
    EXPECT_EQ(frame.GetContext()->GetShowCheckBoard(), 1);
    EXPECT_TRUE(frame.GetImageView()->IsCheckBoardShown());
    int stored = 0;
    ASSERT_TRUE(m_store.Settings().ReadInt(nullptr, L"ShowCheckBoard", &stored));
    EXPECT_EQ(stored, 1);
    frame.SetShowCheckBoard(0);
    EXPECT_FALSE(frame.GetImageView()->IsCheckBoardShown());
}

// --- the image window's current image ---

TEST_F(FrameHost, TheCurrentImageIsCopiedAtItsOwnSize)
{
    CHostFrame& frame = Created();
    CImage image;
    EXPECT_FALSE(frame.GetCurrentImage(image));
    EXPECT_FALSE(image.IsValid());

    test::CPhotoFolder photos(2, 96, 64);
    test::CControllerLog log;
    m_controller.Subscribe(&log);
    ASSERT_EQ(m_controller.Open(COpenRequest(photos.Path()), nullptr), 0);
    EXPECT_TRUE(test::PumpWhileNot([&] { return log.searchesFinished > 0; }));
    m_controller.Unsubscribe(&log);
    ASSERT_GT(m_controller.GetCount(), 0);
    frame.GetImageWindow()->SetCurrentIndex(0);
    m_controller.LoadImageIfNeeded(0);
    EXPECT_TRUE(test::PumpWhileNot([&] { return m_controller.GetImage(0) != nullptr; }));
    ASSERT_TRUE(frame.GetCurrentImage(image));
    EXPECT_EQ(image.GetWidth(), 96);
    EXPECT_EQ(image.GetHeight(), 64);
}

// --- system settings and the end of the window ---

TEST_F(FrameHost, OnlyANonClientMetricsChangeRelaysTheFrameOut)
{
    CHostFrame& frame = Created();
    const struct
    {
        WPARAM what;
        bool relaid;
    } cases[] = {
        {SPI_SETNONCLIENTMETRICS, true},
        {SPI_SETWORKAREA, false},
        {0, false},
        {SPI_SETDESKWALLPAPER, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.what));
        frame.layouts = 0;
        EXPECT_EQ(::SendMessageW(frame.GetHandle(), WM_SETTINGCHANGE, c.what, 0), 0);
        EXPECT_EQ(frame.layouts > 0, c.relaid);
    }
}

class CCountingThemeObserver : public CVisualThemeObserver
{
public:
    int changes = 0;
    void OnThemeChanged(int) override { ++changes; }
};

TEST_F(FrameHost, TheWindowsEndLeavesTheVisualManagerWithoutObservers)
{
    CVisualManager manager(&m_store.Settings(), nullptr);
    CVisualManager* previous = GetVisualManager();
    SetVisualManager(&manager);
    {
        CHostFrame& frame = Created();
        CCountingThemeObserver observer;
        ASSERT_TRUE(manager.AddThemeObserver(&observer, nullptr, 0));
        frame.DestroyWindow();
        EXPECT_EQ(manager.GetCount(), 0);
        manager.SetMode(1, 1);
        EXPECT_EQ(observer.changes, 0);
    }
    Drop();
    SetVisualManager(previous);
}

} // namespace
