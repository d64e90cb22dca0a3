// The customizable tool bar on its own: the answers it gives the Customize
// Toolbar dialog (sent here directly), the reset list with its hidden
// buttons and group separators, separator widths by style, the bounded text
// copy, the change state, and the buttons its chevron shows.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/bars/CustomizableToolBar.h"
#include "mainwindow/bars/ToolBarLine.h"
#include "support/TestWindows.h"
#include "window/bars/ReBarCtrl.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/bars/ToolBarPopup.h"
#include "window/images/ToolBarImageMgr.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CTipTarget : public CToolBarCmdTarget
{
public:
    std::vector<UINT> updated;
    HWND GetTargetWindow() override { return nullptr; }
    void OnUpdateCmdUI(CCmdUI* record) override
    {
        updated.push_back(record->m_id);
        record->Enable(true);
    }
    bool GetToolTipText(UINT id, CString& text) override
    {
        text = (L"Command " + std::to_wstring(id)).c_str();
        return true;
    }
};

class CTestToolBar : public CCustomizableToolBar
{
public:
    std::vector<int> popupIds;
    int popups = 0;
    ~CTestToolBar() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

protected:
    void ShowChevronPopup(CToolBarExPopupHelper& helper, const RECT& chevron) override
    {
        std::vector<std::string> log;
        CScriptedDispatcher dispatcher(&log);
        dispatcher.m_steps.push_back([this] {
            HWND bar = CToolBarPopup::GetOpenPopup()->GetToolBar();
            const int count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                TBBUTTON button{};
                SendMessageW(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
                popupIds.push_back(button.idCommand);
            }
            CToolBarPopup::KeyboardProc(HC_ACTION, VK_ESCAPE, 1);
        });
        if (helper.ShowPopup(dispatcher, chevron))
            ++popups;
    }
};

const WORD kIds[] = {101, 102, 0, 103, 104, 0, 105};
const WORD kFlags[] = {1, 0, 0, 1, 1, 1, 0};

class CustomizableToolBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 200, nullptr, nullptr, nullptr));
        ShowWindow(m_frame, SW_SHOWNA);
        ASSERT_TRUE(m_images.Create(CSize(16, 16), ILC_COLOR32 | ILC_MASK));
        CClientDC screen(nullptr);
        CGdiObject<HBITMAP> strip(CreateCompatibleBitmap(screen, 80, 16));
        const UINT_PTR ids[] = {101, 102, 103, 104, 105};
        m_images.AddBitmap(CToolBarImageMgr::Normal, ids, 5, strip.Get(), RGB(255, 0, 255));
    }
    void Make(DWORD style = TBSTYLE_FLAT)
    {
        ASSERT_TRUE(m_bar.Create(&m_frame, 103, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | style));
        m_bar.SetCmdTarget(&m_target);
        m_bar.SetButtonMargin(SIZE{10, 10});
        ASSERT_TRUE(m_bar.SetButtons(kIds, 7, &m_images, 16, 16));
        m_bar.SetResetList(kIds, kFlags, 7);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        DrainThreadQueue();
    }
    LRESULT Notify(NMHDR& header)
    {
        header.hwndFrom = m_bar;
        header.idFrom = 103;
        LRESULT result = -99;
        EXPECT_TRUE(m_bar.OnChildNotify(WM_NOTIFY, 103, reinterpret_cast<LPARAM>(&header), &result));
        return result;
    }
    LRESULT Notify(UINT code)
    {
        NMHDR header{};
        header.code = code;
        return Notify(header);
    }
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        const int count = static_cast<int>(SendMessageW(m_bar, TB_BUTTONCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TBBUTTON button{};
            SendMessageW(m_bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
            ids.push_back(button.idCommand);
        }
        return ids;
    }

    CTestWindow m_frame;
    CTestToolBar m_bar;
    CTipTarget m_target;
    CToolBarImageMgr m_images;
};

TEST_F(CustomizableToolBar, KeepsTheFullListForResetAndShowsOnlyTheShownButtons)
{
    Make();
    EXPECT_EQ(Ids(), (std::vector<int>{101, 0, 103, 104, 0}));
    ASSERT_EQ(m_bar.GetResetCount(), 7);
    const int shown[] = {1, 0, 1, 1, 1, 1, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(m_bar.GetResetRecord(i)->button.idCommand, kIds[i]);
        EXPECT_EQ(m_bar.GetResetRecord(i)->shown, shown[i]) << i;
    }
    EXPECT_EQ(m_bar.GetResetRecord(7), nullptr);
    EXPECT_EQ(m_bar.GetResetRecord(-1), nullptr);
    // Each button shows its command's picture.
    TBBUTTON button{};
    SendMessageW(m_bar, TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.iBitmap, m_images.GetImageIndex(CToolBarImageMgr::Normal, 103));
    EXPECT_EQ(m_bar.GetButtonSize().cx, 26);
}

TEST_F(CustomizableToolBar, SeparatorsAreSixPixelsOnAFlatBarAndEightOtherwise)
{
    for (const auto& c : {std::pair<DWORD, int>{TBSTYLE_FLAT, 6}, std::pair<DWORD, int>{0, 8}}) {
        Make(c.first);
        TBBUTTON separator{};
        SendMessageW(m_bar, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&separator));
        EXPECT_NE(separator.fsStyle & BTNS_SEP, 0);
        EXPECT_EQ(separator.iBitmap, c.second);
        m_bar.DestroyWindow();
    }
}

TEST_F(CustomizableToolBar, AnswersTheDialogsQuestions)
{
    Make();
    EXPECT_EQ(Notify(TBN_INITCUSTOMIZE), TBNRF_HIDEHELP);
    EXPECT_EQ(Notify(TBN_QUERYINSERT), 1);
    const struct
    {
        int id;
        BYTE state;
        LRESULT answer;
    } deletes[] = {
        {101, TBSTATE_ENABLED, 1}, {101, TBSTATE_ENABLED | TBSTATE_HIDDEN, 0}, {0, TBSTATE_HIDDEN, 1}};
    for (const auto& d : deletes) {
        NMTOOLBARW query{};
        query.hdr.code = TBN_QUERYDELETE;
        query.tbButton.idCommand = d.id;
        query.tbButton.fsState = d.state;
        EXPECT_EQ(Notify(query.hdr), d.answer) << d.id << " " << int(d.state);
    }
}

TEST_F(CustomizableToolBar, GivesButtonInfoFromTheResetListWithTheTextBoundedByTheBuffer)
{
    Make();
    wchar_t buffer[8];
    const struct
    {
        int item;
        int room;
        LRESULT answer;
        int id;
        const wchar_t* text;
    } cases[] = {
        {0, 8, 1, 101, L"Command"}, {1, 8, 1, 102, L"Command"}, {6, 4, 1, 105, L"Com"},
        {2, 8, 1, 0, L"untouch"},   {7, 8, 0, 0, L"untouch"},   {-1, 8, 0, 0, L"untouch"},
    };
    for (const auto& c : cases) {
        wcscpy(buffer, L"untouch");
        NMTOOLBARW info{};
        info.hdr.code = TBN_GETBUTTONINFOW;
        info.iItem = c.item;
        info.pszText = buffer;
        info.cchText = c.room;
        EXPECT_EQ(Notify(info.hdr), c.answer) << c.item;
        EXPECT_STREQ(buffer, c.text) << c.item;
        if (c.answer != 0) {
            EXPECT_EQ(info.tbButton.idCommand, c.id);
        }
    }
}

TEST_F(CustomizableToolBar, ResetBringsBackTheDefaultBarWithEverySeparator)
{
    Make();
    SendMessageW(m_bar, TB_DELETEBUTTON, 0, 0);
    SendMessageW(m_bar, TB_DELETEBUTTON, 0, 0);
    m_bar.SetCustomizeDialog([](CCustomizableToolBar&) {});
    m_bar.BeginCustomize();
    EXPECT_EQ(Notify(TBN_RESET), 1);
    EXPECT_EQ(m_bar.GetChangeState(), CCustomizableToolBar::kReset);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 0, 103, 104, 0}));
    EXPECT_FALSE(m_target.updated.empty());
    EXPECT_EQ(Notify(TBN_TOOLBARCHANGE), 1);
    EXPECT_EQ(m_bar.GetChangeState(), CCustomizableToolBar::kEdited);
}

TEST_F(CustomizableToolBar, BeginCustomizeStartsUnchangedAndRunsTheDialog)
{
    Make();
    EXPECT_EQ(Notify(TBN_TOOLBARCHANGE), 1);
    int runs = 0;
    m_bar.SetCustomizeDialog([&](CCustomizableToolBar& bar) {
        ++runs;
        EXPECT_EQ(bar.GetChangeState(), CCustomizableToolBar::kUnchanged);
    });
    m_bar.BeginCustomize();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m_bar.GetChangeState(), CCustomizableToolBar::kUnchanged);
}

TEST_F(CustomizableToolBar, TheChevronShowsTheButtonsFromTheFirstOneThatDoesNotFit)
{
    CReBarCtrl reBar;
    ASSERT_TRUE(reBar.Create(WS_CHILD | WS_VISIBLE | RBS_VARHEIGHT, RECT{0, 0, 600, 40}, &m_frame, 50));
    ASSERT_TRUE(m_bar.Create(&reBar, 103, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT));
    m_bar.SetButtonMargin(SIZE{10, 10});
    ASSERT_TRUE(m_bar.SetButtons(kIds, 7, &m_images, 16, 16));
    RECT second{};
    m_bar.GetItemRect(1, &second);
    // The first two buttons fit, the third reaches the edge.
    m_bar.MoveWindow(0, 0, second.right + 2, second.bottom);
    m_bar.OnChevronPushed(RECT{300, 0, 312, 20}, 0);
    EXPECT_EQ(m_bar.popups, 1);
    EXPECT_EQ(m_bar.popupIds, (std::vector<int>{103, 104, 105}));
    m_bar.DestroyWindow();
    reBar.DestroyWindow();
}

TEST(ToolBarLine, FindsRecordsAndTheFirstShownOne)
{
    CToolBarLine line;
    EXPECT_EQ(line.GetFirstShown(), nullptr);
    line.Add({103, 1, 0});
    line.Add({106, -1, 1});
    line.Add({107, 2, 1});
    EXPECT_EQ(line.GetCount(), 3);
    EXPECT_EQ(line.GetFirstShown()->bandId, 106);
    EXPECT_EQ(line.Find(107)->bandIndex, 2);
    EXPECT_EQ(line.Find(105), nullptr);
    EXPECT_EQ(line.GetAt(3), nullptr);
    EXPECT_EQ(line.GetAt(-1), nullptr);
    line.Find(106)->shown = 0;
    EXPECT_EQ(line.GetFirstShown()->bandId, 107);
    line.RemoveAll();
    EXPECT_EQ(line.GetCount(), 0);
}

} // namespace
