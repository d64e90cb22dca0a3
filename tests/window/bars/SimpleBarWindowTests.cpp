// The simple bar over the real rebar and tool-bar controls: its two bands,
// button sizes from the small-icon size, the tool bar made from ids and a
// bitmap, Recalc filling the parent's top and hiding an empty bar, the
// parent's WM_SIZE after a height change, no context menu, and the
// background brush.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/bars/SimpleBar.h"
#include "window/bars/ToolBarCmdTarget.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kStripBitmap = 201; // three 16-pixel cells
constexpr UINT kMissingBitmap = 299;

class CTestTarget : public CToolBarCmdTarget
{
public:
    HWND GetTargetWindow() override { return nullptr; }
};

const WORD kToolIds[] = {200, 0, 201, 202};

// A bar as a frame's subclass makes it: a two-item menu band and a tool bar
// from ids and the test strip. A margin of -1 is the system's.
class CTestSimpleBar : public CSimpleBar
{
public:
    int m_margin = -1;
    bool m_loadTools = true;
    bool m_toolsLoaded = false;

    ~CTestSimpleBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    int GetButtonMargin() const override { return m_margin >= 0 ? m_margin : CSimpleBar::GetButtonMargin(); }
    bool LoadMenu() override
    {
        const int ids[] = {1, 2};
        if (!GetMenuBar().SetButtons(ids, 2))
            return false;
        GetMenuBar().SetButtonText(0, L"File");
        GetMenuBar().SetButtonText(1, L"Edit");
        return true;
    }
    bool LoadToolBar() override
    {
        if (!m_loadTools)
            return true;
        m_toolsLoaded =
            LoadToolBarFromIds(GetToolBar(), kToolIds, 4, kStripBitmap, GetModuleHandleW(nullptr));
        GetToolBar().UpdateBandSize(false);
        return m_toolsLoaded;
    }
};

constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | RBS_VARHEIGHT | CCS_NODIVIDER;

class SimpleBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame.m_handler = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (message == WM_SIZE) {
                m_sizes.push_back({wParam, lParam});
                if (m_layout && m_bar.GetHandle() != nullptr)
                    m_bar.Recalc();
            } else if (message == WM_CONTEXTMENU) {
                ++m_contextMenus;
                result = 0;
                return true;
            }
            return false;
        };
        ASSERT_TRUE(m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 300, nullptr, nullptr, nullptr));
        ShowWindow(m_frame, SW_SHOWNA);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        DrainThreadQueue();
    }
    void CreateBar()
    {
        m_bar.SetCmdTarget(&m_target);
        ASSERT_TRUE(m_bar.Create(kBarStyle, RECT{0, 0, 600, 0}, &m_frame, 50));
        Pump();
        m_sizes.clear();
    }
    REBARBANDINFOW Band(int index)
    {
        REBARBANDINFOW band{};
        band.cbSize = 112;
        band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID;
        SendMessageW(m_bar, RB_GETBANDINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&band));
        return band;
    }
    // Dispatches what is queued, the posted WM_SIZE among it; paints too, as
    // a visible window's WM_PAINT stays queued until it is painted.
    void Pump()
    {
        MSG message;
        for (int guard = 0; guard < 1000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++guard)
            DispatchMessageW(&message);
    }
    LPARAM FrameClientSize()
    {
        RECT client{};
        GetClientRect(m_frame, &client);
        return MAKELPARAM(client.right, client.bottom);
    }

    struct Size
    {
        WPARAM wParam;
        LPARAM lParam;
    };
    CTestWindow m_frame;
    CTestSimpleBar m_bar;
    CTestTarget m_target;
    std::vector<Size> m_sizes;
    bool m_layout = false;
    int m_contextMenus = 0;
};

TEST_F(SimpleBar, CreationMakesTheMenuBandAndTheToolBandOnItsOwnRow)
{
    CreateBar();
    ASSERT_EQ(SendMessageW(m_bar, RB_GETBANDCOUNT, 0, 0), 2);
    const struct
    {
        UINT id;
        UINT style;
        CToolBar* bar;
        DWORD barStyle;
        UINT barId;
    } expected[] = {
        {102, RBBS_NOGRIPPER | RBBS_FIXEDBMP, &m_bar.GetMenuBar(),
         CSimpleBar::kMenuBarStyle | WS_CHILD | WS_VISIBLE, 102},
        {103, RBBS_BREAK | RBBS_NOGRIPPER | RBBS_FIXEDBMP, &m_bar.GetToolBar(), CSimpleBar::kToolBarStyle,
         103},
    };
    for (int index = 0; index < 2; ++index) {
        const auto& e = expected[index];
        const REBARBANDINFOW band = Band(index);
        ASSERT_NE(e.bar->GetHandle(), nullptr) << index;
        EXPECT_EQ(band.wID, e.id) << index;
        EXPECT_EQ(band.fStyle & (RBBS_BREAK | RBBS_NOGRIPPER | RBBS_FIXEDBMP), e.style) << index;
        EXPECT_EQ(band.hwndChild, e.bar->GetHandle()) << index;
        EXPECT_EQ(static_cast<int>(band.cyMinChild), e.bar->GetButtonHeight()) << index;
        EXPECT_EQ(GetParent(*e.bar), m_bar.GetHandle()) << index;
        EXPECT_EQ(static_cast<UINT>(GetDlgCtrlID(*e.bar)), e.barId) << index;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(*e.bar, GWL_STYLE)) & e.barStyle, e.barStyle) << index;
        EXPECT_EQ(e.bar->GetCmdTarget(), &m_target) << index;
    }
    EXPECT_EQ(SendMessageW(m_bar.GetMenuBar(), TB_BUTTONCOUNT, 0, 0), 2);
    EXPECT_TRUE(m_bar.m_toolsLoaded);
}

TEST_F(SimpleBar, ToolButtonsAreTheImageAndAMarginFromTheSmallIconSize)
{
    const struct
    {
        int smallIcon;
        int button;
    } cases[] = {{16, 34}, {23, 34}, {24, 40}, {32, 40}};
    for (const auto& c : cases) {
        m_bar.DestroyWindow();
        m_bar.m_margin = CSimpleBar::GetButtonMarginFor(c.smallIcon);
        CreateBar();
        CToolBarEx& tools = m_bar.GetToolBar();
        EXPECT_EQ(tools.GetButtonSize().cx, c.button) << c.smallIcon;
        EXPECT_EQ(tools.GetButtonSize().cy, c.button) << c.smallIcon;
        const LRESULT size = SendMessageW(tools, TB_GETBUTTONSIZE, 0, 0);
        EXPECT_EQ(LOWORD(size), c.button) << c.smallIcon;
        EXPECT_EQ(HIWORD(size), c.button) << c.smallIcon;
        // The band grows to the buttons.
        EXPECT_EQ(static_cast<int>(Band(1).cyMinChild), c.button) << c.smallIcon;
    }
    // The system's own small-icon size chooses one of the two.
    m_bar.DestroyWindow();
    m_bar.m_margin = -1;
    CreateBar();
    const int button = m_bar.GetToolBar().GetButtonSize().cx;
    EXPECT_TRUE(button == 34 || button == 40) << button;
}

TEST_F(SimpleBar, TheToolBarFromIdsHasSeparatorsImagesAndOnlyDropDownArrows)
{
    CreateBar();
    CToolBarEx& tools = m_bar.GetToolBar();
    ASSERT_EQ(tools.GetCount(), 4);
    const struct
    {
        int id;
        BYTE style;
        int image;
    } expected[] = {{200, 0, 0}, {0, BTNS_SEP, 6}, {201, 0, 1}, {202, 0, 2}};
    for (int index = 0; index < 4; ++index) {
        TBBUTTON button{};
        ASSERT_TRUE(tools.GetButton(index, button));
        EXPECT_EQ(button.idCommand, expected[index].id) << index;
        EXPECT_EQ(button.fsStyle, expected[index].style) << index;
        EXPECT_EQ(button.iBitmap, expected[index].image) << index;
    }
    EXPECT_EQ(SendMessageW(tools, TB_GETEXTENDEDSTYLE, 0, 0), TBSTYLE_EX_DRAWDDARROWS);
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(tools, TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(images, nullptr);
    int width = 0, height = 0;
    ImageList_GetIconSize(images, &width, &height);
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 24);
    EXPECT_EQ(ImageList_GetImageCount(images), 3);
}

TEST_F(SimpleBar, ABadToolBarLoadAnswersFalseAndKeepsTheExtendedStyle)
{
    m_bar.m_loadTools = false;
    CreateBar();
    CToolBarEx& tools = m_bar.GetToolBar();
    const LRESULT created = SendMessageW(tools, TB_GETEXTENDEDSTYLE, 0, 0);
    ASSERT_EQ(created, TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_HIDECLIPPEDBUTTONS);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const struct
    {
        const char* name;
        const WORD* ids;
        int count;
        UINT bitmap;
    } cases[] = {
        {"no ids", nullptr, 3, kStripBitmap},
        {"negative count", kToolIds, -1, kStripBitmap},
        {"missing bitmap", kToolIds, 4, kMissingBitmap},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(m_bar.LoadToolBarFromIds(tools, c.ids, c.count, c.bitmap, instance)) << c.name;
        EXPECT_EQ(SendMessageW(tools, TB_GETEXTENDEDSTYLE, 0, 0), created) << c.name;
    }
    // A tool bar without a window takes nothing.
    CToolBarEx unmade;
    EXPECT_FALSE(m_bar.LoadToolBarFromIds(unmade, kToolIds, 4, kStripBitmap, instance));
    EXPECT_FALSE(m_bar.LoadToolBarImages(tools, kMissingBitmap, instance));
    EXPECT_TRUE(m_bar.LoadToolBarImages(tools, kStripBitmap, instance));
}

TEST_F(SimpleBar, RecalcFillsTheParentsTopAndHidesTheBarWithNoBandShown)
{
    CSimpleBar unmade;
    EXPECT_FALSE(unmade.Recalc());
    EXPECT_FALSE(unmade.ShowBand(CSimpleBar::kToolBandId, false));

    CreateBar();
    m_bar.Recalc();
    RECT client{}, placed{};
    GetClientRect(m_frame, &client);
    GetWindowRect(m_bar, &placed);
    MapWindowPoints(nullptr, m_frame, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right, client.right);
    const int height = static_cast<int>(SendMessageW(m_bar, RB_GETBARHEIGHT, 0, 0));
    EXPECT_GT(height, 0);
    EXPECT_LT(height, client.bottom);
    EXPECT_EQ(placed.bottom - placed.top, height);
    EXPECT_TRUE(IsWindowVisible(m_bar));

    const struct
    {
        const char* name;
        bool menu, tools, visible;
    } cases[] = {
        {"menu only", true, false, true},
        {"neither", false, false, false},
        {"tools only", false, true, true},
        {"both", true, true, true},
    };
    for (const auto& c : cases) {
        m_bar.ShowMenuBand(c.menu);
        m_bar.ShowToolBand(c.tools);
        m_bar.Recalc();
        EXPECT_EQ(IsWindowVisible(m_bar) != FALSE, c.visible) << c.name;
    }
    EXPECT_EQ(static_cast<int>(SendMessageW(m_bar, RB_GETBARHEIGHT, 0, 0)), height);
    EXPECT_FALSE(m_bar.ShowBand(999, true));
}

TEST_F(SimpleBar, AHeightChangePostsTheParentItsClientSize)
{
    CreateBar();
    m_bar.Recalc();
    Pump();
    m_sizes.clear();
    m_bar.ShowToolBand(false);
    // Posted, not sent: nothing has reached the parent yet.
    EXPECT_TRUE(m_sizes.empty());
    Pump();
    ASSERT_EQ(m_sizes.size(), 1u);
    EXPECT_EQ(m_sizes[0].wParam, 0u);
    EXPECT_EQ(m_sizes[0].lParam, FrameClientSize());

    // Other rebar notifications post nothing.
    m_sizes.clear();
    NMHDR header{m_bar.GetHandle(), 50, static_cast<UINT>(RBN_LAYOUTCHANGED)};
    SendMessageW(m_frame, WM_NOTIFY, 50, reinterpret_cast<LPARAM>(&header));
    Pump();
    EXPECT_TRUE(m_sizes.empty());
}

TEST_F(SimpleBar, AParentThatLaysOutOnEachWmSizeSettles)
{
    CreateBar();
    m_layout = true;
    m_bar.Recalc();
    Pump();
    for (bool show : {false, true}) {
        m_sizes.clear();
        m_bar.ShowToolBand(show);
        Pump();
        // One posted WM_SIZE, whose Recalc changes no height again.
        EXPECT_EQ(m_sizes.size(), 1u) << show;
        MSG message;
        EXPECT_FALSE(PeekMessageW(&message, m_frame, WM_SIZE, WM_SIZE, PM_NOREMOVE)) << show;
    }
}

TEST_F(SimpleBar, NoContextMenuRequestLeavesTheBar)
{
    CreateBar();
    // A plain rebar hands the request on to the frame, so the frame would see it.
    CReBarCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD, RECT{0, 100, 200, 140}, &m_frame, 51));
    SendMessageW(plain, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(plain.GetHandle()), MAKELPARAM(20, 120));
    EXPECT_EQ(m_contextMenus, 1);
    plain.DestroyWindow();

    m_contextMenus = 0;
    for (HWND window : {m_bar.GetHandle(), m_bar.GetToolBar().GetHandle(), m_bar.GetMenuBar().GetHandle()})
        SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(20, 20));
    EXPECT_EQ(m_contextMenus, 0);
}

COLORREF BrushColor(HBRUSH brush)
{
    LOGBRUSH log{};
    GetObjectW(brush, sizeof(log), &log);
    return log.lbColor;
}

TEST_F(SimpleBar, TheBackgroundBrushIsTheRebarsColourMadeOnce)
{
    CSimpleBar unmade;
    EXPECT_EQ(unmade.GetBackgroundBrush(), nullptr);

    CreateBar();
    // No colour set: the rebar paints the button face.
    HBRUSH brush = m_bar.GetBackgroundBrush();
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(BrushColor(brush), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(m_bar.GetBackgroundBrush(), brush);

    m_bar.DestroyWindow();
    CTestSimpleBar coloured;
    ASSERT_TRUE(coloured.Create(kBarStyle, RECT{0, 0, 600, 0}, &m_frame, 52));
    SendMessageW(coloured, RB_SETBKCOLOR, 0, RGB(10, 20, 30));
    EXPECT_EQ(BrushColor(coloured.GetBackgroundBrush()), RGB(10, 20, 30));
}

} // namespace
