// The image view's input and commands in a real window over fake items: the
// press classification with timer 2 delivered by hand and ticks from a
// manual clock, double clicks, rubber bands through a scripted tracker, the
// context menu by screen and run mode, the middle button and the pan
// scroller, typing, touch gestures from the gesture table, cursors read back,
// the screen-saver swallowing, every command's enable and check rule, and
// the Find, Go To and Custom Zoom dialogs answered by the auto-closer.
#include "base/core/Platform.h"

#include "appcore/resources/ResourcePictures.h"
#include "appcore/texts/TextHelpers.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeImageItems.h"
#include "support/FakeTouch.h"
#include "support/ProgramModule.h"
#include "support/QuietController.h"
#include "support/TestWindows.h"
#include "support/TransitionDoubles.h"
#include "support/WindowText.h"
#include "viewer/dialogs/DialogCustomZoom.h"
#include "viewer/dialogs/DialogFind.h"
#include "viewer/dialogs/DialogGo.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageViewCommands.h"
#include "window/core/CmdUI.h"
#include "window/drawing/Layout.h"
#include "window/panes/WindowScroller.h"
#include "window/print/StandInPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace view_input_tests {
namespace {

using namespace view_command;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The host as the view sees it, with the main window's answers the test sets
// and a record of every request.
class CInputSite final : public IImageViewSite
{
public:
    explicit CInputSite(CImageController* controller) : m_controller(controller) {}

    int active = 1;
    int current = -1;
    int screenMode = 0;
    int runMode = 0;
    int preview = 0;
    UINT styleBits = 0;
    int interactionMode = 0;
    int operationMode = 0;
    int printAllowed = 1;
    int copyAllowed = 1;
    int edgeBar = 0;
    std::vector<int> opens;
    std::vector<UINT> activity;
    int barToggles = 0;
    int modeToggles = 0;
    int prints = 0;
    std::vector<int> edgesAsked;
    std::vector<std::pair<int, int>> slides;
    std::vector<std::pair<std::wstring, int>> categories;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (iid != IID_IKnown && iid != IID_IImageViewSite)
            return 0;
        *object = static_cast<IImageViewSite*>(this);
        return 1;
    }
    void Release() override {}
    HWND GetOwnerWindow() override { return nullptr; }
    int IsActive() override { return active; }
    int GetCurrentIndex() override { return current; }
    int GetImageCount() override { return m_controller->GetItemCount(); }
    void SetCurrentIndex(int index, int, int) override { current = index; }
    void OnZoomChanged(float) override {}
    void UpdateImageInfo() override {}
    void OnUserActivity(UINT message, WPARAM) override { activity.push_back(message); }
    void OpenCurrentItem(int via) override { opens.push_back(via); }
    void OpenDroppedFiles(HDROP) override {}
    int GetScreenMode() override { return screenMode; }
    int GetRunMode() override { return runMode; }
    int IsScreenSaverPreview() override { return preview; }
    UINT GetStartupStyleBits() override { return styleBits; }
    int GetInteractionMode() override { return interactionMode; }
    int GetOperationMode() override { return operationMode; }
    int IsPrintAllowed() override { return printAllowed; }
    int IsCopyAllowed() override { return copyAllowed; }
    void ToggleScreenBars() override { ++barToggles; }
    void ToggleScreenMode() override { ++modeToggles; }
    int ChooseEdgeBar(int edge) override
    {
        edgesAsked.push_back(edge);
        return edgeBar;
    }
    void SlideScreenBar(int bar, int show) override { slides.emplace_back(bar, show); }
    int MoveCurrentToCategory(const wchar_t* name, int shift) override
    {
        categories.emplace_back(name, shift);
        return 1;
    }
    // The print options dialog, cancelled.
    int RunPrintOptions(HWND, IImage*, const wchar_t*) override
    {
        ++prints;
        return 0;
    }

private:
    CImageController* m_controller;
};

// The view with the pointer, the keyboard's modifiers, the rectangle tracker
// and the menu loop scripted.
class CScriptedView : public CImageView
{
public:
    using CImageView::CImageView;

    bool control = false;
    bool shift = false;
    POINT pointer{0, 0};
    bool trackAnswer = true;
    RECT trackRect{0, 0, 0, 0};
    POINT trackEnd{0, 0};
    int tracks = 0;
    int dragStateWhileTracking = -1;
    bool capturedWhileTracking = false;
    struct MenuEntry
    {
        UINT id;
        std::wstring text;
    };
    std::vector<MenuEntry> menu;
    int menus = 0;

    using CImageView::OnTimer;

protected:
    bool IsControlDown() const override { return control; }
    bool IsShiftDown() const override { return shift; }
    bool GetPointerPos(POINT& point) override
    {
        point = pointer;
        ::ClientToScreen(GetHandle(), &point);
        return true;
    }
    bool TrackRectangle(POINT, RECT& rect, POINT& end) override
    {
        ++tracks;
        dragStateWhileTracking = GetDragState();
        capturedWhileTracking = ::GetCapture() == GetHandle();
        rect = trackRect;
        end = trackEnd;
        return trackAnswer;
    }
    void TrackContextMenu(HMENU popup, POINT) override
    {
        ++menus;
        menu.clear();
        const int count = ::GetMenuItemCount(popup);
        for (int i = 0; i < count; ++i) {
            wchar_t text[128] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
            info.dwTypeData = text;
            info.cch = 127;
            ::GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info);
            menu.push_back(MenuEntry{(info.fType & MFT_SEPARATOR) ? 0u : info.wID, text});
        }
    }
};

class CRecordingCmdUI : public CCmdUI
{
public:
    int enabled = -1;
    int checked = -1;
    void Enable(bool enable) override { enabled = enable ? 1 : 0; }
    void SetCheck(int state) override { checked = state; }
};

// Installs the test program's resources as the program's texts while a test
// runs: the view's menu, its strings and its dialogs come from there.
class CProgramTexts
{
public:
    CProgramTexts() : m_previous(GetAppTextModule()) { SetAppTextModule(&test::ProgramModule()); }
    ~CProgramTexts() { SetAppTextModule(m_previous); }

private:
    const CModule* m_previous;
};

class ImageViewInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_controller.SetServiceManager(&m_manager);
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                    nullptr));
        m_view = std::make_unique<CScriptedView>(&m_controller);
        ASSERT_EQ(m_view->Create(&m_site, m_parent, 7, RECT{0, 0, kWidth, kHeight}), 1);
        m_view->SetBorderless(true);
        m_view->SetTickSource(&m_clock);
    }
    void TearDown() override { m_view.reset(); }

    void Add(int count, int width = 200, int height = 100)
    {
        static const wchar_t* const names[] = {L"apple.jpg", L"banana.jpg", L"cherry.jpg", L"date.jpg",
                                               L"elder.jpg", L"fig.jpg",    L"grape.jpg",  L"hazel.jpg"};
        for (int i = 0; i < count; ++i) {
            const int at = m_controller.GetItemCount();
            test::SourceSpec spec;
            spec.flags = CImageItem::kFlagImage;
            spec.name = names[at % 8];
            // Find looks at the address, type-ahead at the name.
            spec.uri = names[at % 8];
            spec.width = width;
            spec.height = height;
            CImageItem* item = test::MakeItem(spec);
            m_data.push_back(std::make_unique<CImageData>());
            m_data.back()->SetImage(new test::CPaintingImage(width, height, RGB(200, 0, 0), &m_draws));
            item->SetImageData(m_data.back().get());
            item->SetImageState(kLoadStateLoaded);
            m_controller.AddItem(item);
        }
        m_view->OnSorted();
    }
    HWND View() const { return m_view->GetHandle(); }
    void Send(UINT message, WPARAM wParam, int x, int y)
    {
        ::SendMessageW(View(), message, wParam, MAKELPARAM(x, y));
    }
    // A press at (x, y) held for held ms, released dx to the right.
    void Press(int x, int y, DWORD held, int dx = 0, UINT keys = 0)
    {
        m_clock.Set(5000, 0);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, x, y);
        m_clock.Set(5000 + held, 0);
        Send(WM_LBUTTONUP, keys, x + dx, y);
    }
    int Command(UINT id)
    {
        return static_cast<int>(::SendMessageW(View(), WM_COMMAND, MAKEWPARAM(id, 0), 0));
    }
    CRecordingCmdUI State(UINT id)
    {
        CRecordingCmdUI ui;
        ui.m_id = id;
        m_view->OnUpdateCmdUI(&ui);
        return ui;
    }

    test::ManualTickSource m_clock;
    std::vector<RECT> m_draws;
    std::vector<std::unique_ptr<CImageData>> m_data;
    test::CFakeSourceManager m_manager;
    test::CQuietController m_controller;
    CTestWindow m_parent;
    CInputSite m_site{&m_controller};
    std::unique_ptr<CScriptedView> m_view;
};

// --- the left button ---

TEST_F(ImageViewInputTest, InFullScreenAClickWaitsForTimerTwoAndALongPressTogglesTheBarsAtOnce)
{
    Add(3);
    m_view->ShowIndex(0, false);
    m_view->GetContext().SetLeftButtonAction(1);
    struct Case
    {
        const char* name;
        int screenMode;
        DWORD held;
        int dx;
        bool pending;
        int togglesAtOnce;
    };
    const Case cases[] = {
        {"a quick still press is a click", 2, 100, 0, true, 0},
        {"two pixels of movement still click", 2, 599, 2, true, 0},
        {"three pixels are no click", 2, 100, 3, false, 0},
        {"700 ms is neither click nor long press", 2, 700, 0, false, 0},
        {"999 ms is not yet a long press", 2, 999, 0, false, 0},
        {"1000 ms is a long press", 2, 1000, 0, false, 1},
        {"a long press may move", 2, 1500, 40, false, 1},
        {"outside full screen a click starts nothing", 0, 100, 0, false, 0},
        {"outside full screen a long press toggles nothing", 1, 1500, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_site.screenMode = c.screenMode;
        m_site.barToggles = 0;
        Press(100, 100, c.held, c.dx);
        EXPECT_EQ(m_view->IsClickPending(), c.pending);
        EXPECT_EQ(m_site.barToggles, c.togglesAtOnce);
        EXPECT_EQ(m_view->GetDragState(), 0);
        // Timer 2 delivered by hand: only a pending click moves the bars.
        Send(WM_TIMER, CImageView::kClickTimer, 0, 0);
        EXPECT_EQ(m_site.barToggles, c.togglesAtOnce + (c.pending ? 1 : 0));
        EXPECT_FALSE(m_view->IsClickPending());
    }
}

TEST_F(ImageViewInputTest, TheClickTimerLeavesTheBarsWhileTheInteractionModeIsOn)
{
    Add(2);
    m_view->ShowIndex(0, false);
    m_view->GetContext().SetLeftButtonAction(1);
    m_site.screenMode = 2;
    m_site.interactionMode = 1;
    Press(50, 50, 100);
    ASSERT_TRUE(m_view->IsClickPending());
    Send(WM_TIMER, CImageView::kClickTimer, 0, 0);
    EXPECT_EQ(m_site.barToggles, 0);
    EXPECT_FALSE(m_view->IsClickPending());
}

TEST_F(ImageViewInputTest, ADoubleClickInFullScreenStopsThePendingClickAndRunsEnter)
{
    Add(2);
    m_view->ShowIndex(0, false);
    m_view->GetContext().SetLeftButtonAction(1);
    m_site.screenMode = 2;
    Press(50, 50, 100);
    ASSERT_TRUE(m_view->IsClickPending());
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 50);
    EXPECT_FALSE(m_view->IsClickPending());
    Send(WM_TIMER, CImageView::kClickTimer, 0, 0);
    EXPECT_EQ(m_site.barToggles, 0);
    EXPECT_EQ(m_site.opens, std::vector<int>{0});

    // Ignored in the screen saver's preview and while the host is inactive.
    m_site.runMode = 2;
    m_site.preview = 1;
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 50);
    m_site.runMode = 0;
    m_site.active = 0;
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 50);
    EXPECT_EQ(m_site.opens, std::vector<int>{0});
}

TEST_F(ImageViewInputTest, TheLeftButtonActionChoosesBetweenHandDragRubberBandAndTheZoomToggle)
{
    Add(2, 800, 600);
    m_view->ShowIndex(0, false);
    struct Case
    {
        const char* name;
        int action;
        bool zoomed;
        UINT keys;
        int dragState;
        int trackedState;
    };
    // trackedState: the drag state while the rectangle is tracked, -1 none.
    const Case cases[] = {
        {"1 drags by hand even where nothing scrolls", 1, false, 0, 1, -1},
        {"0 drags by hand where the layout scrolls", 0, true, 0, 1, -1},
        {"0 draws a rubber band where it does not", 0, false, 0, 0, 2},
        {"2 always draws a rubber band", 2, true, 0, 0, 2},
        {"Ctrl draws a zoom rectangle", 1, true, MK_CONTROL, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->GetContext().SetLeftButtonAction(c.action);
        if (c.zoomed)
            m_view->SetZoom(1, 1.0f, FitPicture);
        else
            m_view->SetZoom(0, 1.0f, FitPicture);
        m_view->trackAnswer = false;
        m_view->tracks = 0;
        m_view->dragStateWhileTracking = -1;
        Send(WM_LBUTTONDOWN, MK_LBUTTON | c.keys, 100, 100);
        EXPECT_EQ(m_view->GetDragState(), c.dragState);
        EXPECT_EQ(m_view->dragStateWhileTracking, c.trackedState);
        if (c.trackedState >= 0) {
            EXPECT_TRUE(m_view->capturedWhileTracking);
        }
        EXPECT_EQ(::GetCapture() == View(), c.dragState == 1) << "only a hand drag keeps the capture";
        Send(WM_LBUTTONUP, 0, 100, 100);
        EXPECT_EQ(m_view->GetDragState(), 0);
        EXPECT_NE(::GetCapture(), View());
    }
}

TEST_F(ImageViewInputTest, ARubberBandIsKeptAndAZoomRectangleZoomsWhileACancelChangesNothing)
{
    Add(1, 800, 600);
    m_view->ShowIndex(0, false);
    m_view->GetContext().SetLeftButtonAction(2);
    m_view->trackRect = RECT{200, 150, 100, 100};
    m_view->trackEnd = POINT{100, 100};
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 200, 150);
    EXPECT_EQ(m_view->GetRubberBand().left, 100) << "kept normalised";
    EXPECT_EQ(m_view->GetRubberBand().bottom, 150);
    EXPECT_EQ(m_view->GetContext().GetZoomMode(), 0) << "a plain band zooms nothing";

    m_view->trackAnswer = false;
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 100, 100);
    EXPECT_EQ(m_view->GetContext().GetZoomMode(), 0);

    m_view->trackAnswer = true;
    m_view->trackRect = RECT{100, 100, 100, 100};
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 100, 100);
    EXPECT_EQ(m_view->GetContext().GetZoomMode(), 0) << "an empty rectangle zooms nothing";

    m_view->trackRect = RECT{150, 100, 250, 175};
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 150, 100);
    EXPECT_EQ(m_view->GetContext().GetZoomMode(), 1);
    // The window is 4 times the rectangle's width at half the photo's scale.
    EXPECT_FLOAT_EQ(m_view->GetContext().GetScale(), 2.0f);
}

TEST_F(ImageViewInputTest, LeftActionThreeMakesTheImageUnderThePointCurrentAndTogglesActualSizeAndFit)
{
    Add(1, 800, 600);
    m_view->ShowIndex(0, false);
    m_view->GetContext().SetLeftButtonAction(3);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 200, 150);
    Send(WM_LBUTTONUP, 0, 200, 150);
    EXPECT_EQ(m_view->GetContext().GetZoomMode(), 1);
    EXPECT_FLOAT_EQ(m_view->GetContext().GetScale(), 1.0f);
    m_view->GetContext().SetFitMode(FitWidth);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 200, 150);
    Send(WM_LBUTTONUP, 0, 200, 150);
    EXPECT_EQ(m_view->GetContext().GetZoomMode(), 0);
    EXPECT_EQ(m_view->GetContext().GetFitMode(), FitWidth) << "the fit mode it had is applied again";
}

TEST_F(ImageViewInputTest, APressPausesThePlayingSlideShowUntilTheButtonGoesUp)
{
    Add(3);
    m_view->ShowIndex(0, false);
    m_view->GetContext().SetLeftButtonAction(1);
    m_view->Play(true);
    ASSERT_TRUE(m_view->IsPlaying());
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    EXPECT_TRUE(m_view->IsPlaying());
    Send(WM_LBUTTONUP, 0, 10, 10);
    EXPECT_TRUE(m_view->IsPlaying());
    // The slide timer delivered by hand moves on; past the last image
    // without looping the show ends.
    m_view->GetContext().SetLoopPlay(0);
    for (int expected : {1, 2}) {
        Send(WM_TIMER, CImageView::kSlideTimer, 0, 0);
        EXPECT_EQ(m_site.current, expected);
    }
    Send(WM_TIMER, CImageView::kSlideTimer, 0, 0);
    EXPECT_EQ(m_site.current, 2);
    EXPECT_FALSE(m_view->IsPlaying());
}

// --- the context menu ---

TEST_F(ImageViewInputTest, TheContextMenuPutsTheScreenModesByRunModeAndOpenAboveTheViewsEntries)
{
    CProgramTexts texts;
    Add(1);
    m_view->ShowIndex(0, false);
    struct Case
    {
        const char* name;
        int screenMode;
        int runMode;
        UINT style;
        std::vector<UINT> top;
    };
    const Case cases[] = {
        {"full screen, a package that exits on Esc", 2, 1, 1 | 32, {kExit}},
        {"full screen, the program", 2, 0, 0, {kBack, kSimpleScreen}},
        {"full screen, a package", 2, 1, 1, {kBack}},
        {"simple screen, the program", 1, 0, 0, {kBack, kFullScreen}},
        {"simple screen, a package", 1, 1, 0, {kFullScreen}},
        {"a window, the program", 0, 0, 0, {kFullScreen, kSimpleScreen}},
        {"a window, a package", 0, 1, 32, {kFullScreen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_site.screenMode = c.screenMode;
        m_site.runMode = c.runMode;
        m_site.styleBits = c.style;
        Send(WM_RBUTTONDOWN, MK_RBUTTON, 30, 30);
        Send(WM_RBUTTONUP, 0, 30, 30);
        std::vector<UINT> expected = c.top;
        expected.push_back(kOpen);
        expected.push_back(0);
        ASSERT_GT(m_view->menu.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(m_view->menu[i].id, expected[i]) << i;
        EXPECT_EQ(m_view->menu[c.top.size()].text, L"Open");
        // The view's own entries follow.
        EXPECT_EQ(m_view->menu[expected.size()].id, kPrevious);
    }
    EXPECT_EQ(m_view->menu[0].text, L"Full Screen");
    // No menu in the screen saver.
    m_site.runMode = 2;
    const int before = m_view->menus;
    Send(WM_RBUTTONUP, 0, 30, 30);
    EXPECT_EQ(m_view->menus, before);
}

// --- the middle button ---

TEST_F(ImageViewInputTest, TheMiddleButtonTogglesTheScreenModeOrTheZoomOrStartsThePanScroller)
{
    Add(2, 800, 600);
    m_view->ShowIndex(0, false);
    m_view->GetContext().SetForceMButtonFullscreen(1);
    Send(WM_MBUTTONDOWN, MK_MBUTTON, 100, 100);
    EXPECT_EQ(m_site.modeToggles, 1);
    EXPECT_EQ(CWindowScroller::GetRunning(), nullptr);

    m_view->GetContext().SetForceMButtonFullscreen(2);
    Send(WM_MBUTTONDOWN, MK_MBUTTON, 200, 150);
    EXPECT_EQ(m_view->GetContext().GetZoomMode(), 1) << "the actual-size toggle";
    EXPECT_EQ(m_site.modeToggles, 1);

    // Ctrl overrides the setting; the fitted single layout never scrolls.
    m_view->SetZoom(0, 1.0f, FitPicture);
    Send(WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, 100, 100);
    EXPECT_EQ(CWindowScroller::GetRunning(), nullptr);
    EXPECT_EQ(m_view->GetAutoScrollDirections(), 0);

    m_view->SetZoom(1, 1.0f, FitPicture);
    EXPECT_EQ(m_view->GetAutoScrollDirections(), CWindowScrollerHandler::kBoth);
    Send(WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, 100, 100);
    CWindowScroller* scroller = CWindowScroller::GetRunning();
    ASSERT_NE(scroller, nullptr);
    ::DestroyWindow(scroller->GetHandle());
    EXPECT_EQ(CWindowScroller::GetRunning(), nullptr);

    // The handler scrolls the single layout by what the scroller asks.
    m_view->AutoScrollBy(30, 20);
    EXPECT_EQ(m_view->GetScroll().x, 30);
    EXPECT_EQ(m_view->GetScroll().y, 20);
}

// --- typing ---

TEST_F(ImageViewInputTest, SpaceGoesToTheNextImageAndWrapsFromTheLastToTheFirst)
{
    Add(3);
    m_view->ShowIndex(1, false);
    for (int expected : {2, 0, 1}) {
        Send(WM_CHAR, L' ', 0, 0);
        EXPECT_EQ(m_site.current, expected);
    }
    m_site.active = 0;
    Send(WM_CHAR, L' ', 0, 0);
    EXPECT_EQ(m_site.current, 1) << "nothing while the host is inactive";
}

TEST_F(ImageViewInputTest, OrganizeModeMovesToTheTypedCategoryAndSearchModeJumpsToTheTypedName)
{
    Add(4);
    m_view->ShowIndex(0, false);
    m_site.operationMode = 1;
    struct Case
    {
        wchar_t typed;
        bool shift;
        const wchar_t* category;
    };
    const Case cases[] = {{L'a', false, L"A"}, {L'Z', false, L"Z"}, {L'!', true, L"1"},
                          {L')', true, L"0"},  {L'(', true, L"9"},  {L'7', false, L"7"}};
    for (const Case& c : cases) {
        m_view->shift = c.shift;
        Send(WM_CHAR, c.typed, 0, 0);
        ASSERT_FALSE(m_site.categories.empty());
        EXPECT_EQ(m_site.categories.back().first, c.category);
        EXPECT_EQ(m_site.categories.back().second, c.shift ? 1 : 0);
    }
    const size_t moved = m_site.categories.size();
    Send(WM_CHAR, L'\r', 0, 0);
    m_site.runMode = 1;
    Send(WM_CHAR, L'a', 0, 0);
    EXPECT_EQ(m_site.categories.size(), moved) << "control characters and packages move nothing";

    m_site.runMode = 0;
    m_site.operationMode = 0;
    Send(WM_CHAR, L'c', 0, 0);
    EXPECT_EQ(m_site.current, 2) << "cherry.jpg";
    Send(WM_CHAR, L'x', 0, 0);
    EXPECT_EQ(m_site.current, 2) << "no name matches: the view stays";
    EXPECT_EQ(m_site.categories.size(), moved);
}

// --- touch ---

TEST_F(ImageViewInputTest, EdgeZonesAreBandsOf120PixelsWithoutTheCorners)
{
    const SIZE screen{1280, 1024};
    struct Case
    {
        POINT point;
        int zone;
    };
    const Case cases[] = {{{640, 0}, 2},    {{640, 119}, 2},  {{640, 120}, 1}, {{640, 1023}, 3},
                          {{640, 904}, 3},  {{0, 500}, 4},    {{119, 500}, 4}, {{1279, 500}, 5},
                          {{1160, 500}, 5}, {{1159, 500}, 1}, {{0, 0}, 1},     {{1279, 1023}, 1},
                          {{119, 119}, 1},  {{1200, 50}, 1},  {{640, 512}, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CImageView::EdgeZoneAt(c.point, screen), c.zone) << c.point.x << "," << c.point.y;
}

class ImageViewTouchTest : public ImageViewInputTest
{
protected:
    // A one-finger pan from (x, y): moves without inertia, then inertia
    // moves, then the end.
    void Pan(int x, int y, int moveX, int moveY, int inertia, DWORD age = 100)
    {
        HWND view = View();
        auto at = [&](int cx, int cy) {
            POINT point{cx, cy};
            ::ClientToScreen(view, &point);
            return point;
        };
        const DWORD instance = ++m_instance;
        m_clock.Set(1000, 0);
        POINT p = at(x, y);
        m_touch.Send(view, GID_BEGIN, instance, GF_BEGIN, p.x, p.y);
        m_touch.Send(view, GID_PAN, instance, GF_BEGIN, p.x, p.y);
        x += moveX;
        y += moveY;
        p = at(x, y);
        m_touch.Send(view, GID_PAN, instance, 0, p.x, p.y);
        m_clock.Set(1000 + age, 0);
        for (int i = 0; i < inertia; ++i) {
            x += moveX;
            y += moveY;
            p = at(x, y);
            m_touch.Send(view, GID_PAN, instance, GF_INERTIA, p.x, p.y);
        }
        m_touch.Send(view, GID_PAN, instance, GF_END, p.x, p.y);
        m_touch.Send(view, GID_END, instance, GF_END, p.x, p.y);
    }

    CFakeTouch m_touch;
    DWORD m_instance = 0;
};

TEST_F(ImageViewTouchTest, SwipesInTheFittedLayoutMoveBetweenImagesAndPullAtTheEnds)
{
    Add(3);
    m_view->ShowIndex(1, false);
    struct Case
    {
        const char* name;
        int moveX, moveY, inertia;
        DWORD age;
        int current;
    };
    const Case cases[] = {
        {"to the left shows the next", -30, 0, 3, 100, 2},
        {"to the right shows the previous", 30, 5, 3, 100, 1},
        {"up shows the next", 2, -30, 4, 100, 2},
        {"down shows the previous", 0, 30, 3, 100, 1},
        {"two inertia events are no swipe", -30, 0, 2, 100, 1},
        {"a pan older than a second is no swipe", -30, 0, 3, 1001, 1},
        {"exactly a second old still swipes", -30, 0, 3, 1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pan(200, 150, c.moveX, c.moveY, c.inertia, c.age);
        EXPECT_EQ(m_site.current, c.current);
    }
    // At the last image a swipe changes nothing and the system's feedback
    // shows the pull, from its begin to its end.
    m_touch.m_log.clear();
    Pan(200, 150, -30, 0, 3);
    EXPECT_EQ(m_site.current, 2);
    ASSERT_GE(m_touch.m_log.size(), 3u);
    EXPECT_EQ(m_touch.m_log.front(), "feedback begin");
    EXPECT_EQ(m_touch.m_log[1], "feedback -120,0 inertia");
    EXPECT_EQ(m_touch.m_log.back(), "feedback end animated");
}

TEST_F(ImageViewTouchTest, InFullScreenASwipeFromAnEdgeSlidesTheBarDockedThere)
{
    Add(3);
    m_view->ShowIndex(1, false);
    m_site.screenMode = 2;
    m_site.edgeBar = 2;
    struct Case
    {
        const char* name;
        int x, y, moveX, moveY;
        int edge;
        std::vector<std::pair<int, int>> slides;
    };
    const Case cases[] = {
        {"down from the top brings it in", 200, 10, 0, 30, 2, {{2, 1}}},
        {"up at the top puts it away", 200, 100, 0, -30, 2, {{2, 0}}},
        {"along the top does nothing", 200, 10, 30, 0, 2, {}},
        {"up from the bottom brings it in", 200, 290, 0, -30, 3, {{2, 1}}},
        {"left from the right edge brings it in", 390, 150, -30, 0, 5, {{2, 1}}},
        {"left at the left edge puts it away", 10, 150, -30, 0, 4, {{2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_site.slides.clear();
        m_site.edgesAsked.clear();
        Pan(c.x, c.y, c.moveX, c.moveY, 3);
        EXPECT_EQ(m_site.edgesAsked, std::vector<int>{c.edge});
        EXPECT_EQ(m_site.slides, c.slides);
        EXPECT_EQ(m_site.current, 1) << "an edge swipe moves no image";
    }
    // No feedback in full screen.
    EXPECT_TRUE(m_touch.m_log.empty());
    // The interaction mode keeps the bars: no bar is chosen, the swipe moves
    // the image.
    m_site.interactionMode = 1;
    m_site.edgesAsked.clear();
    Pan(200, 10, -30, 0, 3);
    EXPECT_TRUE(m_site.edgesAsked.empty());
    EXPECT_EQ(m_site.current, 2);
    // A refused bar: the swipe is an ordinary one.
    m_site.interactionMode = 0;
    m_site.edgeBar = 0;
    Pan(200, 10, 30, 0, 3);
    EXPECT_EQ(m_site.current, 1);
}

TEST_F(ImageViewTouchTest, ATwoFingerTapTogglesTheBarsWhenItEnds)
{
    Add(1);
    m_view->ShowIndex(0, false);
    m_touch.Send(View(), GID_TWOFINGERTAP, 1, GF_BEGIN, 10, 10);
    EXPECT_EQ(m_site.barToggles, 0);
    m_touch.Send(View(), GID_TWOFINGERTAP, 1, GF_END, 10, 10);
    EXPECT_EQ(m_site.barToggles, 1);
    EXPECT_EQ(m_touch.m_closed, 2) << "each record's handle is given back";
}

TEST_F(ImageViewTouchTest, OutsideTheFittedLayoutTheScrollViewPansTheImage)
{
    Add(1, 800, 600);
    m_view->ShowIndex(0, false);
    m_view->SetBorderless(false);
    m_view->SetZoom(1, 1.0f, FitPicture);
    Pan(200, 150, -20, -10, 0);
    EXPECT_EQ(m_view->GetScroll().x, 20);
    EXPECT_EQ(m_view->GetScroll().y, 10);
    EXPECT_EQ(m_site.current, 0);
}

// --- cursors ---

TEST_F(ImageViewInputTest, TheCursorFollowsTheModeTheButtonActionAndWhatLiesUnderThePointer)
{
    Add(1, 800, 600);
    m_view->ShowIndex(0, false);
    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR hand = LoadHandCursor();
    HCURSOR item = LoadItemCursor();
    ASSERT_NE(item, nullptr);
    struct Case
    {
        const char* name;
        int runMode;
        int preview;
        int active;
        bool control;
        int action;
        bool zoomed;
        POINT pointer;
        HCURSOR cursor;
    };
    const Case cases[] = {
        {"the screen saver hides it", 2, 0, 1, false, 0, true, {200, 150}, nullptr},
        {"its preview keeps the arrow", 2, 1, 1, false, 0, true, {200, 150}, arrow},
        {"Ctrl shows the arrow", 0, 0, 1, true, 0, true, {200, 150}, arrow},
        {"inactive without a picture link: the arrow", 0, 0, 0, false, 0, true, {200, 150}, arrow},
        {"action 2 is the arrow", 0, 0, 1, false, 2, true, {200, 150}, arrow},
        {"action 3 over the image", 0, 0, 1, false, 3, false, {200, 150}, item},
        {"action 3 beside the image", 0, 0, 1, false, 3, false, {2, 2}, arrow},
        {"action 0 where the layout scrolls", 0, 0, 1, false, 0, true, {200, 150}, hand},
        {"action 1 where it does not", 0, 0, 1, false, 1, false, {200, 150}, arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_site.runMode = c.runMode;
        m_site.preview = c.preview;
        m_site.active = c.active;
        m_view->control = c.control;
        m_view->GetContext().SetLeftButtonAction(c.action);
        // Zoomed, the photo is larger than the window; else a quarter of
        // it lies in the middle.
        m_view->SetZoom(1, c.zoomed ? 1.0f : 0.25f, FitPicture);
        m_view->Relayout();
        m_view->pointer = c.pointer;
        ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
        const LRESULT answer = ::SendMessageW(View(), WM_SETCURSOR, reinterpret_cast<WPARAM>(View()),
                                              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(answer, TRUE);
        EXPECT_EQ(::GetCursor(), c.cursor);
    }
}

// --- the screen saver ---

TEST_F(ImageViewInputTest, AsAScreenSaverEveryKeyButtonAndWheelIsSwallowedAndEndsItOutsideThePreview)
{
    Add(3);
    m_view->ShowIndex(1, false);
    m_site.runMode = 2;
    const UINT messages[] = {WM_KEYDOWN,   WM_SYSKEYDOWN,  WM_LBUTTONDOWN, WM_LBUTTONUP,    WM_RBUTTONDOWN,
                             WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MOUSEWHEEL,  WM_LBUTTONDBLCLK};
    for (const UINT message : messages)
        ::SendMessageW(View(), message, message == WM_MOUSEWHEEL ? MAKEWPARAM(0, 120) : VK_RIGHT,
                       MAKELPARAM(10, 10));
    EXPECT_EQ(m_site.activity, std::vector<UINT>(std::begin(messages), std::end(messages)));
    EXPECT_EQ(m_site.current, 1) << "the wheel switched no image";
    EXPECT_TRUE(m_site.opens.empty());
    Send(WM_CHAR, L' ', 0, 0);
    EXPECT_EQ(m_site.current, 1);

    // The mouse: the first move is remembered, then only more than 5 pixels
    // (|dx| + |dy|) away count.
    m_site.activity.clear();
    Send(WM_MOUSEMOVE, 0, 100, 100);
    Send(WM_MOUSEMOVE, 0, 103, 102);
    EXPECT_TRUE(m_site.activity.empty());
    Send(WM_MOUSEMOVE, 0, 103, 103);
    EXPECT_EQ(m_site.activity, std::vector<UINT>{WM_MOUSEMOVE});

    // In the preview nothing ends it, and nothing gets through either.
    m_site.activity.clear();
    m_site.preview = 1;
    Send(WM_KEYDOWN, VK_RIGHT, 0, 0);
    Send(WM_MOUSEMOVE, 0, 300, 300);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 10, 10);
    EXPECT_TRUE(m_site.activity.empty());
    EXPECT_EQ(m_site.current, 1);
    // Every command is disabled.
    for (const UINT id : {kNext, kZoomIn, kFitPictureAll, kSlide, kZoomLock, kFind})
        EXPECT_EQ(State(id).enabled, 0) << id;
}

// --- command states ---

TEST_F(ImageViewInputTest, EachCommandIsEnabledByItsRuleAndUnknownOnesAreDisabled)
{
    Add(3);
    struct Case
    {
        const char* name;
        int active;
        int current;
        UINT id;
        int enabled;
    };
    const Case cases[] = {
        {"Previous at the first image", 1, 0, kPrevious, 0},
        {"Previous further on", 1, 1, kPrevious, 1},
        {"Up, Page Up, First and 30465 at the first", 1, 0, kUp, 0},
        {"Page Up at the first", 1, 0, kPageUp, 0},
        {"First at the first", 1, 0, kFirst, 0},
        {"30465 at the first", 1, 0, kPreviousImage, 0},
        {"First further on", 1, 2, kFirst, 1},
        {"Next at the last", 1, 2, kNext, 0},
        {"Down at the last", 1, 2, kDown, 0},
        {"Page Down at the last", 1, 2, kPageDown, 0},
        {"Last at the last", 1, 2, kLast, 0},
        {"30466 before the last", 1, 1, kNextImage, 1},
        {"Next without a host", 0, 0, kNext, 0},
        {"the scroll notches need only the host", 1, -1, kScrollUp, 1},
        {"Find needs the host", 1, -1, kFind, 1},
        {"Find Next without it", 0, 0, kFindNext, 0},
        {"Go To with the host", 1, 0, kGoTo, 1},
        {"Zoom In needs a current image", 1, -1, kZoomIn, 0},
        {"Zoom In with one", 1, 0, kZoomIn, 1},
        {"a percentage with one", 1, 0, kZoom150, 1},
        {"Custom Zoom without the host", 0, 0, kCustomZoom, 0},
        {"a fit of the current image needs it", 1, -1, kFitWidth, 0},
        {"Open with a current image", 1, 1, kOpen, 1},
        {"Zoom In on all images needs only the host", 1, -1, kZoomInAll, 1},
        {"Zoom Out on all without it", 0, -1, kZoomOutAll, 0},
        {"fits of all images always", 0, -1, kLimitHeightAll, 1},
        {"Actual Size of all always", 0, -1, kActualSizeAll, 1},
        {"F4 always", 0, -1, kCycleZoom, 1},
        {"Zoom Lock always", 0, -1, kZoomLock, 1},
        {"Slide always", 0, -1, kSlide, 1},
        {"Scroll Vertical always", 0, -1, kScrollVertical, 1},
        {"the axis commands always", 0, -1, kHorizontalImageView, 1},
        {"Start Play with items", 1, 0, kStartPlay, 1},
        {"Start Play without the host", 0, 0, kStartPlay, 0},
        {"Stop Play while not playing", 1, 0, kStopPlay, 0},
        {"Refresh an idle item", 1, 0, kRefresh, 1},
        {"Refresh without an item", 1, -1, kRefresh, 0},
        {"Print a decoded image", 1, 0, kPrint, 1},
        {"Copy a decoded image", 1, 0, kCopyView, 1},
        {"an id the view does not know", 1, 0, 30999, 0},
        {"the frame's Back is not the view's", 1, 0, kBack, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_site.active = c.active;
        m_site.current = c.current;
        EXPECT_EQ(State(c.id).enabled, c.enabled);
    }
    EXPECT_EQ(Command(30999), 1) << "an unknown command goes on to the next target";
    EXPECT_EQ(Command(kPrevious), 0) << "a refused command is still the view's";
}

TEST_F(ImageViewInputTest, PlayingBusyItemsAndPackagePermissionsChangeTheOutputAndPlayStates)
{
    Add(2);
    m_view->ShowIndex(0, false);
    m_view->Play(true);
    EXPECT_EQ(State(kStartPlay).enabled, 0);
    EXPECT_EQ(State(kStartPlay).checked, 0) << "Start Play is never checked";
    EXPECT_EQ(State(kStopPlay).enabled, 1);
    Command(kStopPlay);
    EXPECT_FALSE(m_view->IsPlaying());

    m_site.printAllowed = 0;
    EXPECT_EQ(State(kPrint).enabled, 0);
    EXPECT_EQ(State(kCopyView).enabled, 1);
    m_site.printAllowed = 1;
    m_site.copyAllowed = 0;
    EXPECT_EQ(State(kCopyView).enabled, 0);
    EXPECT_EQ(State(kPrint).enabled, 1);
    {
        CStandInPrinter printer;
        Command(kPrint);
        EXPECT_TRUE(printer.m_log.empty()) << "the options were cancelled";
    }
    EXPECT_EQ(m_site.prints, 1);

    // An item without its image prints nothing; a busy one does not refresh.
    m_controller.GetItem(1)->SetImageData(nullptr);
    m_view->ShowIndex(1, false);
    EXPECT_EQ(State(kPrint).enabled, 0);
    m_controller.GetItem(1)->SetTaskFlag(kTaskFullImage, true);
    EXPECT_EQ(State(kRefresh).enabled, 0);
    m_controller.GetItem(1)->SetTaskFlag(kTaskFullImage, false);
    EXPECT_EQ(State(kRefresh).enabled, 1);
}

TEST_F(ImageViewInputTest, ZoomAndLayoutCommandsAreCheckedByTheStateTheyWouldSet)
{
    Add(2, 800, 600);
    m_view->ShowIndex(0, false);
    m_view->SetZoom(0, 1.0f, FitWidth);
    m_view->SetZoomAll(0, 1.0f, FitHeight);
    m_view->SetZoom(0, 1.0f, FitWidth);
    struct Case
    {
        UINT id;
        int checked;
    };
    const Case before[] = {{kFitWidth, 1},   {kFitHeight, 0}, {kFitHeightAll, 1},   {kFitWidthAll, 0},
                           {kActualSize, 0}, {kSlide, 1},     {kScrollVertical, 0}, {kZoomLock, 0}};
    for (const Case& c : before)
        EXPECT_EQ(State(c.id).checked, c.checked) << c.id;
    Command(kActualSize);
    EXPECT_EQ(State(kActualSize).checked, 1);
    EXPECT_EQ(State(kFitWidth).checked, 0);
    Command(kZoomLock);
    EXPECT_EQ(State(kZoomLock).checked, 1);
    Command(kZoomLock);
    Command(kScrollVertical);
    EXPECT_EQ(State(kScrollVertical).checked, 1);
    EXPECT_EQ(State(kSlide).checked, 0);
    EXPECT_EQ(m_view->GetContext().GetFitMode(), LimitWidth) << "FitModeAll is not FitWidth";
    Command(kHorizontalImageView);
    EXPECT_EQ(State(kHorizontalImageView).checked, 1);
    EXPECT_EQ(State(kVerticalImageView).checked, 0);
    Command(kScrollHorizontal);
    EXPECT_EQ(State(kScrollHorizontal).checked, 1);
    EXPECT_EQ(State(kScrollVertical).checked, 0);
    EXPECT_EQ(m_view->GetContext().GetScrollMode(), 0);
    Command(kSlide);
    EXPECT_EQ(State(kSlide).checked, 1);
    EXPECT_EQ(m_site.current, 0) << "the current image stays current";
}

// --- command actions ---

TEST_F(ImageViewInputTest, MovingCommandsStayWithinTheListAndPageByFiveInTheZoomedSingleLayout)
{
    Add(8);
    m_view->ShowIndex(0, false);
    struct Case
    {
        UINT id;
        int current;
    };
    const Case steps[] = {{kPrevious, 0},  {kNext, 1},          {kDown, 2},    {kUp, 1},
                          {kLast, 7},      {kNext, 7},          {kPageUp, 6},  {kFirst, 0},
                          {kNextImage, 1}, {kPreviousImage, 0}, {kPageDown, 1}};
    for (const Case& c : steps) {
        Command(c.id);
        EXPECT_EQ(m_site.current, c.current) << c.id;
    }
    // View mode 1, single layout (zoomed): five images a page.
    m_view->GetContext().SetViewMode(1);
    // All images zoomed: every image the page reaches keeps the layout.
    m_view->SetZoomAll(1, 2.0f, FitPicture);
    ASSERT_EQ(m_view->GetLayoutKind(), kLayoutSingleScrolled);
    m_view->ShowIndex(1, false);
    ASSERT_EQ(m_site.current, 1);
    Command(kPageDown);
    EXPECT_EQ(m_site.current, 6);
    Command(kPageDown);
    EXPECT_EQ(m_site.current, 7) << "not beyond the last";
    Command(kPageUp);
    EXPECT_EQ(m_site.current, 2);
    Command(kPageUp);
    EXPECT_EQ(m_site.current, 0);
}

TEST_F(ImageViewInputTest, ContinuousLayoutsScrollOnTheirAxisInsteadOfMovingImages)
{
    Add(4);
    m_view->ShowIndex(0, false);
    m_view->GetContext().SetViewMode(1);
    m_view->GetContext().SetScrollMode(1);
    m_view->SetZoom(0, 1.0f, FitPicture);
    m_view->OnSorted();
    ASSERT_EQ(m_view->GetLayoutKind(), kLayoutCells);
    CScrollView::SetWheelScrollLines(3);
    Command(kDown);
    const int notch = m_view->GetPosition();
    EXPECT_GT(notch, 0);
    EXPECT_LE(notch, kHeight);
    Command(kUp);
    EXPECT_EQ(m_view->GetPosition(), 0);
    EXPECT_EQ(State(kUp).enabled, 1) << "scrolling on the axis needs only the host";
    Command(kPageDown);
    EXPECT_EQ(m_view->GetPosition(), kHeight);
    Command(kPageDown);
    Command(kPageDown);
    Command(kPageDown);
    EXPECT_EQ(m_view->GetPosition(), 3 * kHeight) << "not beyond the end";
    Command(kPageUp);
    EXPECT_EQ(m_view->GetPosition(), 2 * kHeight);
    CScrollView::SetWheelScrollLines(-2);
}

TEST_F(ImageViewInputTest, ZoomCommandsApplyToTheCurrentImageOrWithCtrlShiftToAllImages)
{
    Add(2, 800, 600);
    m_view->ShowIndex(0, false);
    Command(kZoom200);
    EXPECT_EQ(m_view->GetContext().GetZoomMode(), 1);
    EXPECT_FLOAT_EQ(m_view->GetContext().GetScale(), 2.0f);
    EXPECT_EQ(m_view->GetZoomModeAll(), 0) << "all images keep their zoom";

    // Ctrl+Shift with Fit Width changes the all-images fit mode.
    m_view->control = true;
    m_view->shift = true;
    Command(kFitWidth);
    m_view->control = false;
    m_view->shift = false;
    EXPECT_EQ(m_view->GetZoomModeAll(), 0);
    EXPECT_EQ(m_view->GetFitModeAll(), FitWidth);
    EXPECT_EQ(m_view->GetContext().GetFitMode(), FitWidth);

    // F4 walks the all-images cycle.
    struct Case
    {
        int zoomModeAll;
        int fitModeAll;
        float scaleAll;
    };
    const Case cycle[] = {{0, FitHeight, 1.0f},
                          {0, FitView, 1.0f},
                          {0, FitPicture, 1.0f},
                          {1, FitPicture, 1.0f},
                          {0, FitWidth, 1.0f}};
    for (const Case& c : cycle) {
        Command(kCycleZoom);
        EXPECT_EQ(m_view->GetZoomModeAll(), c.zoomModeAll);
        EXPECT_EQ(m_view->GetFitModeAll(), c.fitModeAll);
        // The fit modes keep the remembered scale; Actual Size is 1.0.
        if (c.zoomModeAll == 1) {
            EXPECT_FLOAT_EQ(m_view->GetScaleAll(), c.scaleAll);
        }
    }
    // Another state (200 % of all) goes to Fit Picture.
    m_view->SetZoomAll(1, 2.0f, FitPicture);
    Command(kCycleZoom);
    EXPECT_EQ(m_view->GetZoomModeAll(), 0);
    EXPECT_EQ(m_view->GetFitModeAll(), FitPicture);

    Command(kActualSizeAll);
    EXPECT_EQ(m_view->GetZoomModeAll(), 1);
    EXPECT_FLOAT_EQ(m_view->GetScaleAll(), 1.0f);
    Command(kZoomOutAll);
    EXPECT_LT(m_view->GetScaleAll(), 1.0f);
}

TEST_F(ImageViewInputTest, EnterOpensTheItemUnlessAFullScreenPackageMovesOnWithWrapAround)
{
    Add(3);
    m_view->ShowIndex(2, false);
    Command(kEnter);
    Command(kOpen);
    EXPECT_EQ(m_site.opens, (std::vector<int>{0, 1}));
    m_site.styleBits = 1 | 32;
    Command(kEnter);
    EXPECT_EQ(m_site.current, 0);
    Command(kOpen);
    EXPECT_EQ(m_site.opens.size(), 2u);
    m_view->Play(true);
    Command(kEnter);
    EXPECT_EQ(m_site.current, 0) << "not while a slide show plays";
    m_view->Play(false);
}

// --- dialogs ---

class ImageViewDialogTest : public ImageViewInputTest
{
protected:
    // Runs the command with the dialog answered: the value typed, then OK
    // (or Cancel). Notes whether the controller was locked while it showed
    // and the texts of every dialog seen.
    void Answer(UINT id, const wchar_t* value, int button = IDOK)
    {
        m_locked.clear();
        m_seen.clear();
        CDialogAutoCloser closer(
            [&](HWND dialog) {
                m_locked.push_back(m_controller.IsLocked());
                HWND edit = ::FindWindowExW(dialog, nullptr, L"Edit", nullptr);
                if (edit == nullptr) {
                    // The message box of a search without a match.
                    m_seen.push_back(L"message");
                    ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                    return;
                }
                m_seen.push_back(test::WindowText(edit));
                ::SetWindowTextW(edit, value);
                // A value the dialog refuses leaves OK disabled: Cancel.
                const bool offered = ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;
                CDialogAutoCloser::Press(dialog, offered ? button : IDCANCEL);
            },
            true);
        Command(id);
    }

    CProgramTexts m_texts;
    std::vector<bool> m_locked;
    std::vector<std::wstring> m_seen;
};

TEST_F(ImageViewDialogTest, GoToShowsTheCurrentPositionAndMovesOnlyWithinTheList)
{
    Add(5);
    m_view->ShowIndex(1, false);
    struct Case
    {
        const wchar_t* typed;
        int button;
        int current;
    };
    const Case cases[] = {{L"4", IDOK, 3}, {L"9", IDOK, 3},           {L"0", IDOK, 3}, {L"1", IDCANCEL, 3},
                          {L"5", IDOK, 4}, {L"99999999999", IDOK, 4}, {L"1", IDOK, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed);
        const std::wstring preset = std::to_wstring(m_site.current + 1);
        Answer(kGoTo, c.typed, c.button);
        ASSERT_FALSE(m_seen.empty());
        EXPECT_EQ(m_seen.front(), preset);
        EXPECT_EQ(m_site.current, c.current);
        EXPECT_EQ(m_locked, std::vector<bool>{true});
        EXPECT_FALSE(m_controller.IsLocked()) << "the lock ends with the dialog";
    }
}

TEST_F(ImageViewDialogTest, FindSearchesNamesFromTheCurrentItemAndSaysWhenNothingMatches)
{
    Add(6);
    m_view->ShowIndex(1, false);
    m_view->Play(true);
    Answer(kFind, L"elder");
    EXPECT_EQ(m_site.current, 4);
    EXPECT_FALSE(m_view->IsPlaying()) << "a found image stops the show";
    EXPECT_STREQ(m_view->GetContext().GetFindText().GetText(), L"elder");
    EXPECT_EQ(m_seen, std::vector<std::wstring>{L""});

    // Find Next starts after the current item: nothing more, a message.
    m_seen.clear();
    {
        CDialogAutoCloser closer(
            [&](HWND dialog) {
                m_seen.push_back(test::WindowText(::GetDlgItem(dialog, 0xFFFF)));
                ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            },
            true);
        Command(kFindNext);
    }
    EXPECT_EQ(m_site.current, 4);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen.front(), L"There are no pictures found in the search direction.");

    // The dialog opens with the kept text; a search from the current item
    // includes it.
    Answer(kFind, L"ELDER");
    EXPECT_EQ(m_seen.front(), L"elder");
    EXPECT_EQ(m_site.current, 4);
    Answer(kFind, L"fig");
    EXPECT_EQ(m_site.current, 5);
    // A search that finds nothing from the current item on says so.
    Answer(kFind, L"apple");
    EXPECT_EQ(m_seen, (std::vector<std::wstring>{L"fig", L"message"}));
    EXPECT_EQ(m_site.current, 5);
}

TEST_F(ImageViewDialogTest, CustomZoomAppliesOnlyPercentagesFromOneToTenThousand)
{
    Add(1, 800, 600);
    m_view->ShowIndex(0, false);
    struct Case
    {
        const wchar_t* typed;
        float scale;
    };
    const Case cases[] = {{L"250", 2.5f}, {L"0", 2.5f}, {L"10001", 2.5f}, {L"10000", 100.0f}, {L"1", 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed);
        Answer(kCustomZoom, c.typed);
        EXPECT_FLOAT_EQ(m_view->GetContext().GetScale(), c.scale);
        EXPECT_EQ(m_locked.size(), 1u);
    }
}

TEST(ImageViewDialogsTest, OkIsOfferedOnlyForAnAcceptableValue)
{
    CProgramTexts texts;
    struct Case
    {
        const char* name;
        int kind;
        const wchar_t* typed;
        bool ok;
    };
    const Case cases[] = {
        {"a number in Go To", 0, L"12", true},
        {"empty Go To", 0, L"", false},
        {"letters pasted into Go To", 0, L"a1", false},
        {"digits before letters read as a number", 0, L"1a", true},
        {"ten digits are a number", 0, L"1234567890", true},
        {"zero in Go To", 0, L"0", false},
        {"any text in Find", 1, L"x y", true},
        {"empty Find", 1, L"", false},
        {"a number in Custom Zoom", 2, L"300", true},
        {"a sign in Custom Zoom", 2, L"-5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDialogValueEntry> dialog;
        if (c.kind == 0)
            dialog = std::make_unique<CDialogGo>(nullptr);
        else if (c.kind == 1)
            dialog = std::make_unique<CDialogFind>(nullptr);
        else
            dialog = std::make_unique<CDialogCustomZoom>(nullptr);
        bool offered = false;
        CDialogAutoCloser closer([&](HWND window) {
            ::SetDlgItemTextW(window, dialog->GetEditId(), c.typed);
            offered = ::IsWindowEnabled(::GetDlgItem(window, IDOK)) != FALSE;
            // Enter on a refused value does not close it.
            ::SendMessageW(window, WM_COMMAND, IDOK, 0);
            if (::IsWindowVisible(window))
                CDialogAutoCloser::Press(window, IDCANCEL);
        });
        const int result = dialog->DoModal();
        EXPECT_EQ(offered, c.ok);
        EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL);
    }
    CDialogGo go(nullptr);
    go.SetPosition(7);
    EXPECT_EQ(go.GetPosition(), 7);
    CDialogCustomZoom zoom(nullptr);
    zoom.SetRatio(150);
    EXPECT_EQ(zoom.GetRatio(), 150);
}

TEST(ImageViewDialogsTest, WithoutTemplatesTheDialogsAnswerMinusOne)
{
    const CModule* previous = GetAppTextModule();
    SetAppTextModule(nullptr);
    CDialogGo go(nullptr, nullptr);
    EXPECT_EQ(go.DoModal(), -1);
    SetAppTextModule(previous);
}

} // namespace
} // namespace view_input_tests
