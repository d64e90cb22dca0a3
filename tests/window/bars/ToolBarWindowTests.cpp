// The tool bars over the real control: buttons from ids with separators,
// the inverted state in the style word, texts beside the control, the tip
// limit, the idle update, band sizes, the chevron forwarded by the rebar,
// and the layout saved in the registry.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/bars/BarMessages.h"
#include "window/bars/ReBarCtrl.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/bars/ToolBarEx.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/StateService.h"
#include "window/core/WindowMessages.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class CTestTarget : public CToolBarCmdTarget
{
public:
    std::wstring tip = L"tip";
    std::vector<UINT> asked;
    UINT disable = 0;

    HWND GetTargetWindow() override { return nullptr; }
    void OnUpdateCmdUI(CCmdUI* record) override
    {
        asked.push_back(record->m_id);
        record->Enable(record->m_id != disable);
    }
    bool GetToolTipText(UINT id, CString& text) override
    {
        text = tip.c_str();
        return true;
    }
};

class CTestToolBar : public CToolBarEx
{
public:
    std::vector<RECT> chevrons;
    ~CTestToolBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    void OnChevronPushed(const RECT& chevron, LPARAM) override { chevrons.push_back(chevron); }
};

class CTestReBar : public CReBarCtrl
{
public:
    ~CTestReBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;

class ToolBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 200, nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_reBar.Create(kVisibleChild | RBS_VARHEIGHT, RECT{0, 0, 600, 40}, &m_frame, 50));
        // Hidden windows collect no update regions.
        ShowWindow(m_frame, SW_SHOWNA);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_reBar.DestroyWindow();
        m_frame.DestroyWindow();
        DrainThreadQueue();
    }
    void CreateBar(DWORD style = kVisibleChild | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS)
    {
        m_bar.SetCmdTarget(&m_target);
        ASSERT_TRUE(m_bar.CreateEx(&m_reBar, 103, style));
        const int ids[] = {100, 0, 101, 102};
        ASSERT_TRUE(m_bar.SetButtons(ids, 4));
    }
    void InsertBand()
    {
        REBARBANDINFOW band{};
        band.cbSize = 112;
        band.fMask = RBBIM_CHILD | RBBIM_ID | RBBIM_CHILDSIZE;
        band.hwndChild = m_bar;
        band.wID = 103;
        band.cyMinChild = 22;
        ASSERT_TRUE(
            SendMessageW(m_reBar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)));
    }
    BYTE ControlState(int index)
    {
        TBBUTTON button{};
        SendMessageW(m_bar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
        return button.fsState;
    }

    CTestWindow m_frame;
    CTestReBar m_reBar;
    CTestToolBar m_bar;
    CTestTarget m_target;
};

TEST_F(ToolBar, ButtonsFromIdsNumberTheirImagesAndSizeTheSeparators)
{
    for (DWORD flat : {static_cast<DWORD>(TBSTYLE_FLAT), 0ul}) {
        m_bar.DestroyWindow();
        CreateBar(kVisibleChild | flat);
        ASSERT_EQ(m_bar.GetCount(), 4);
        TBBUTTON button{};
        const struct
        {
            int id;
            BYTE style;
            int image;
        } expected[] = {{100, 0, 0}, {0, BTNS_SEP, flat != 0 ? 6 : 8}, {101, 0, 1}, {102, 0, 2}};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(m_bar.GetButton(i, button));
            EXPECT_EQ(button.idCommand, expected[i].id);
            EXPECT_EQ(button.fsStyle, expected[i].style);
            EXPECT_EQ(button.iBitmap, expected[i].image) << "flat " << flat << " button " << i;
            EXPECT_EQ(button.iString, -1);
        }
        EXPECT_EQ(m_bar.CommandToIndex(101), 2);
        EXPECT_EQ(m_bar.CommandToIndex(999), -1);
    }
}

TEST_F(ToolBar, TheStyleWordCarriesTheStateWithEnabledInverted)
{
    CreateBar();
    EXPECT_EQ(m_bar.GetButtonStyle(0), 0u);
    EXPECT_NE(ControlState(0) & TBSTATE_ENABLED, 0);
    m_bar.SetButtonStyle(0, CToolBarCmdUI::kDisabled);
    EXPECT_EQ(ControlState(0) & TBSTATE_ENABLED, 0);
    EXPECT_EQ(m_bar.GetButtonStyle(0), CToolBarCmdUI::kDisabled);
    m_bar.SetButtonStyle(2, CToolBarCmdUI::kChecked | BTNS_CHECK);
    EXPECT_NE(ControlState(2) & TBSTATE_CHECKED, 0);
}

TEST_F(ToolBar, AnUnchangedStyleWordChangesNothingAndAChangeRepaintsOnlyItsButton)
{
    CreateBar();
    InsertBand();
    m_bar.AutoSize();
    UpdateWindow(m_frame);
    m_bar.SetButtonStyle(2, m_bar.GetButtonStyle(2));
    EXPECT_FALSE(m_bar.IsDelayedLayout());
    EXPECT_FALSE(GetUpdateRect(m_bar, nullptr, FALSE));

    m_bar.SetButtonStyle(2, CToolBarCmdUI::kDisabled);
    EXPECT_TRUE(m_bar.IsDelayedLayout());
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(m_bar, &update, FALSE));
    RECT button{};
    m_bar.GetItemRect(2, &button);
    EXPECT_TRUE(EqualRect(&update, &button));
}

TEST_F(ToolBar, SetButtonInfoReportsWhetherTheButtonChanged)
{
    CreateBar();
    EXPECT_FALSE(m_bar.SetButtonInfo(0, 100, 0, 0));
    EXPECT_TRUE(m_bar.SetButtonInfo(0, 120, 0, 3));
    UINT id = 0;
    DWORD style = 1;
    int image = 0;
    EXPECT_EQ(m_bar.GetButtonInfo(0, id, style, image), 3);
    EXPECT_EQ(id, 120u);
    EXPECT_EQ(style, 0u);
}

TEST_F(ToolBar, ButtonTextsAreKeptBesideTheControl)
{
    CreateBar(kVisibleChild | TBSTYLE_FLAT | TBSTYLE_LIST);
    CString text;
    EXPECT_FALSE(m_bar.GetButtonText(0, text));
    EXPECT_TRUE(m_bar.GetButtonText(0).IsEmpty());
    EXPECT_TRUE(m_bar.SetButtonText(0, L"Open"));
    EXPECT_TRUE(m_bar.SetButtonText(2, L""));
    ASSERT_TRUE(m_bar.GetButtonText(0, text));
    EXPECT_TRUE(text == L"Open");
    ASSERT_TRUE(m_bar.GetButtonText(2, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(m_bar.GetButtonText(3, text));

    const std::wstring longest(259, L'x');
    EXPECT_TRUE(m_bar.SetButtonText(3, longest.c_str()));
    const std::wstring tooLong(260, L'x');
    EXPECT_FALSE(m_bar.SetButtonText(3, tooLong.c_str()));
    EXPECT_FALSE(m_bar.SetButtonText(-1, L"x"));
    EXPECT_FALSE(m_bar.SetButtonText(0, nullptr));
}

TEST_F(ToolBar, TipsOfEightyCharactersOrMoreAreLeftToTheControl)
{
    CreateBar();
    const struct
    {
        size_t length;
        bool handled;
    } cases[] = {{0, true}, {79, true}, {80, false}, {300, false}};
    for (const auto& test : cases) {
        m_target.tip.assign(test.length, L't');
        NMTTDISPINFOW info{};
        info.hdr.idFrom = 101;
        info.hdr.code = TTN_GETDISPINFOW;
        EXPECT_EQ(m_bar.OnToolTipText(&info), test.handled) << test.length;
        if (test.handled) {
            EXPECT_EQ(wcslen(info.szText), test.length);
        }
    }
    m_bar.SetCmdTarget(nullptr);
    NMTTDISPINFOW info{};
    info.hdr.idFrom = 101;
    EXPECT_FALSE(m_bar.OnToolTipText(&info));
}

// The tip as the tool-tip control itself shows it: the control asks with its
// own window as the sender, so the request has to find the bar that owns it.
std::wstring ShownTip(HWND bar, UINT id)
{
    HWND tips = reinterpret_cast<HWND>(SendMessageW(bar, TB_GETTOOLTIPS, 0, 0));
    if (tips == nullptr)
        return L"<no tool-tip control>";
    // Wine copies up to 1024 characters whatever the size in wParam says.
    wchar_t text[1100] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = bar;
    tool.uId = id;
    tool.lpszText = text;
    SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return text;
}

TEST_F(ToolBar, TheToolTipControlShowsTheTipOfTheBarInABand)
{
    m_target.tip = L"Open a picture";
    CreateBar();
    InsertBand();
    EXPECT_EQ(ShownTip(m_bar, 101), L"Open a picture");
}

TEST_F(ToolBar, TheToolTipControlShowsTheTipOfEachBarOfAPlainWindow)
{
    CTestTarget first;
    first.tip = L"first bar";
    CTestTarget second;
    second.tip = L"second bar";
    CTestToolBar bars[2];
    bars[0].SetCmdTarget(&first);
    bars[1].SetCmdTarget(&second);
    const int ids[] = {100, 101};
    for (UINT i = 0; i < 2; ++i) {
        ASSERT_TRUE(bars[i].CreateEx(&m_frame, 110 + i, kVisibleChild | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS));
        ASSERT_TRUE(bars[i].SetButtons(ids, 2));
    }
    EXPECT_EQ(ShownTip(bars[0], 100), L"first bar");
    EXPECT_EQ(ShownTip(bars[1], 100), L"second bar");
    EXPECT_EQ(ShownTip(bars[1], 101), L"second bar");
}

TEST_F(ToolBar, ABarWithoutATargetLeavesItsToolTipEmpty)
{
    CreateBar();
    InsertBand();
    m_bar.SetCmdTarget(nullptr);
    EXPECT_EQ(ShownTip(m_bar, 101), L"");
}

TEST_F(ToolBar, TheIdleUpdateRunsOnlyWhileVisibleWithATarget)
{
    CreateBar();
    InsertBand();
    ShowWindow(m_frame, SW_SHOWNA);
    m_target.disable = 101;
    SendMessageW(m_bar, WM_IDLE_COMMAND_UPDATE, 1, 0);
    EXPECT_EQ(m_target.asked, (std::vector<UINT>{100, 101, 102}));
    EXPECT_EQ(ControlState(2) & TBSTATE_ENABLED, 0);

    m_target.asked.clear();
    ShowWindow(m_bar, SW_HIDE);
    SendMessageW(m_bar, WM_IDLE_COMMAND_UPDATE, 1, 0);
    EXPECT_TRUE(m_target.asked.empty());
    ShowWindow(m_bar, SW_SHOWNA);
    m_bar.SetCmdTarget(nullptr);
    SendMessageW(m_bar, WM_IDLE_COMMAND_UPDATE, 1, 0);
    EXPECT_TRUE(m_target.asked.empty());
}

// The idle pass reaches a bar through its registration, not by walking the
// frame's windows: a bar made in the frame is updated, and once the bar object
// is gone the pass neither visits nor remembers it.
TEST_F(ToolBar, TheIdlePassUpdatesABarInTheFrameUntilTheBarIsDestroyed)
{
    CMessageDispatcher dispatcher;
    dispatcher.SetMainWindow(&m_frame);
    auto bar = std::make_unique<CTestToolBar>();
    CToolBar* const address = bar.get();
    bar->SetCmdTarget(&m_target);
    ASSERT_TRUE(bar->CreateEx(&m_reBar, 104, kVisibleChild | TBSTYLE_FLAT));
    const int ids[] = {200, 201};
    ASSERT_TRUE(bar->SetButtons(ids, 2));
    m_target.disable = 201;
    dispatcher.OnIdle(0);
    EXPECT_EQ(m_target.asked, (std::vector<UINT>{200, 201}));
    EXPECT_EQ(SendMessageW(*bar, TB_GETSTATE, 201, 0) & TBSTATE_ENABLED, 0);

    bar.reset();
    const auto& receivers = GetThreadState()->m_idleReceivers;
    EXPECT_EQ(std::find(receivers.begin(), receivers.end(), address), receivers.end());
    m_target.asked.clear();
    dispatcher.OnIdle(0);
    EXPECT_TRUE(m_target.asked.empty());
    dispatcher.SetMainWindow(nullptr);
}

TEST_F(ToolBar, TheBandGetsTheIdealSize)
{
    CreateBar();
    InsertBand();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(m_bar.GetIdealSize(width, height));
    int expected = 0;
    for (int i = 0; i < 4; ++i) {
        RECT rect{};
        SendMessageW(m_bar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
        expected += rect.right - rect.left;
    }
    EXPECT_EQ(width, expected);
    EXPECT_EQ(m_bar.GetBandIndex(), 0);
    EXPECT_EQ(m_bar.GetParentReBar(), &m_reBar);

    for (bool minimal : {false, true}) {
        m_bar.UpdateBandSize(minimal);
        REBARBANDINFOW band{};
        band.cbSize = 112;
        band.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        SendMessageW(m_reBar, RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band));
        EXPECT_EQ(static_cast<int>(band.cxIdeal), width);
        EXPECT_EQ(static_cast<int>(band.cyMinChild), height);
    }
}

TEST_F(ToolBar, TheReBarHandsTheChevronToTheBandChildInScreenCoordinates)
{
    CreateBar();
    InsertBand();
    NMREBARCHEVRON chevron{};
    chevron.hdr.hwndFrom = m_reBar;
    chevron.hdr.idFrom = 50;
    chevron.hdr.code = RBN_CHEVRONPUSHED;
    chevron.uBand = 0;
    chevron.rc = RECT{10, 2, 24, 20};
    chevron.lParamNM = 7;
    SendMessageW(m_frame, WM_NOTIFY, 50, reinterpret_cast<LPARAM>(&chevron));
    ASSERT_EQ(m_bar.chevrons.size(), 1u);
    POINT origin{0, 0};
    ClientToScreen(m_reBar, &origin);
    const RECT expected{10 + origin.x, 2 + origin.y, 24 + origin.x, 20 + origin.y};
    EXPECT_TRUE(EqualRect(&m_bar.chevrons[0], &expected));
}

TEST_F(ToolBar, SetDropDownMarksTheButton)
{
    CreateBar();
    EXPECT_TRUE(m_bar.SetDropDown(101, false));
    EXPECT_EQ(m_bar.GetButtonStyle(2) & 0xFF, static_cast<DWORD>(BTNS_DROPDOWN));
    EXPECT_TRUE(m_bar.SetDropDown(102, true));
    EXPECT_EQ(m_bar.GetButtonStyle(3) & 0xFF, static_cast<DWORD>(BTNS_DROPDOWN | BTNS_WHOLEDROPDOWN));
    EXPECT_FALSE(m_bar.SetDropDown(999, false));
}

TEST_F(ToolBar, TheLayoutIsSavedUnderItsOwnKeyAndAMissingOneRestoresNothing)
{
    CreateBar();
    const wchar_t* key = L"Software\\PixavonTests\\ToolBarLayout";
    ASSERT_TRUE(m_bar.SaveState(HKEY_CURRENT_USER, key, L"Layout"));
    DWORD size = 0;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, key, L"Layout", RRF_RT_ANY, nullptr, nullptr, &size), 0);
    EXPECT_GT(size, 0u);
    // Restoring the buttons themselves is the control's business (its parent
    // answers TBN_RESTORE); a missing value leaves the bar as it is.
    const int ids[] = {101};
    ASSERT_TRUE(m_bar.SetButtons(ids, 1));
    EXPECT_FALSE(m_bar.RestoreState(HKEY_CURRENT_USER, key, L"Missing"));
    EXPECT_EQ(SendMessageW(m_bar, TB_BUTTONCOUNT, 0, 0), 1);
    // The shared parent stays, for the other test programs creating below it.
    RegDeleteKeyW(HKEY_CURRENT_USER, key);
}

TEST_F(ToolBar, ABarWithoutAWindowAnswersNoAndOnlyStoresSizes)
{
    CToolBar bar;
    EXPECT_FALSE(bar.SetButtons(nullptr, 2));
    EXPECT_EQ(bar.CommandToIndex(1), -1);
    TBBUTTON button{};
    EXPECT_FALSE(bar.GetButton(0, button));
    bar.SetSizes(SIZE{30, 30}, SIZE{24, 24});
    EXPECT_EQ(bar.GetButtonHeight(), 30);
    RECT rect{5, 5, 9, 9};
    bar.GetItemRect(0, &rect);
    EXPECT_EQ(rect.right, 5);
    EXPECT_EQ(rect.bottom, 5);
}

} // namespace

namespace {

TEST_F(ToolBar, ButtonsFromIdsAndOneBitmapGetTheirImagesAndSizes)
{
    m_bar.SetCmdTarget(&m_target);
    ASSERT_TRUE(m_bar.CreateEx(&m_reBar, 103, kVisibleChild | TBSTYLE_FLAT));
    const int ids[] = {100, 0, 101, 102};
    ToolBitmapDesc normal;
    normal.instance = GetModuleHandleW(nullptr);
    normal.resource = MAKEINTRESOURCEW(201);
    ASSERT_TRUE(m_bar.AddBitmapButtons(ids, 4, SIZE{16, 16}, normal));
    EXPECT_EQ(m_bar.GetCount(), 4);
    const auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(m_bar, TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    // The disabled images are the normal ones in grey.
    EXPECT_NE(SendMessageW(m_bar, TB_GETDISABLEDIMAGELIST, 0, 0), 0);
    EXPECT_EQ(SendMessageW(m_bar, TB_GETHOTIMAGELIST, 0, 0), 0);
    EXPECT_EQ(m_bar.GetButtonSize().cx, 16 + 7);
    EXPECT_EQ(m_bar.GetButtonSize().cy, 16 + 6);

    ToolBitmapDesc missing = normal;
    missing.resource = MAKEINTRESOURCEW(299);
    EXPECT_FALSE(m_bar.LoadBitmaps(SIZE{16, 16}, missing));
    EXPECT_FALSE(m_bar.LoadImageLists(normal.instance, -1, -1, -1, SIZE{16, 16}, 0));
}

} // namespace
