// The list view in real windows at fixed sizes, over a controller the test
// fills itself (no searcher, no loader): layout and bars, the anchor placed
// mid-window, scrolling by bar requests, the wheel and touch panning, the top
// item kept on resize, the thumbnail requests it makes through a recording
// loading seam, its reactions to every controller notification and the idle
// state.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListView.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "support/FakeImageItems.h"
#include "support/PumpMessages.h"
#include "support/TestWindows.h"
#include "support/QuietController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using test::MakeItem;
using test::SourceSpec;

namespace {

using test::CQuietController;

// A controller that opens without a searcher, so the test decides which
// items there are and which notifications the view gets.

// Records every loading request of the view.
class CRecordingLoading : public IImageListLoading
{
public:
    struct Anchor
    {
        int anchor;
        int first;
        int last;
        bool force;
    };

    std::vector<Anchor> anchors;
    std::vector<std::string> log;
    int thumbnailSize = 0;
    std::vector<int> needed;

    void SetThumbnailSize(int size) override { thumbnailSize = size; }
    int SetThumbnailAnchor(int anchor, int first, int last, bool force) override
    {
        anchors.push_back(Anchor{anchor, first, last, force});
        return 0;
    }
    int CancelThumbnailLoading() override { return Log("cancel", -1), 0; }
    void ClearThumbnailAnchor() override { Log("clear", -1); }
    void ShiftThumbnailAnchor(int position) override { Log("shift", position); }
    int LoadThumbnail(int index) override { return Log("load", index), 0; }
    int LoadThumbnailIfNeeded(int index) override { return Log("ifneeded", index), 0; }
    bool NeedsThumbnail(int index) override
    {
        return std::find(needed.begin(), needed.end(), index) != needed.end();
    }

    const Anchor& Last() const { return anchors.back(); }
    bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    void Clear()
    {
        anchors.clear();
        log.clear();
    }

private:
    void Log(const char* what, int index)
    {
        log.push_back(index >= 0 ? std::string(what) + " " + std::to_string(index) : std::string(what));
    }
};

class CTestListView : public CImageListView
{
public:
    using CImageListView::CImageListView;

    int startIndex = -1;
    std::vector<int> repainted;
    std::vector<int> pictures;
    int idlePaints = 0;

    int GetCurrentIndex(int count) override
    {
        if (startIndex >= 0 && startIndex < count)
            return startIndex;
        return CImageListView::GetCurrentIndex(count);
    }
    void RepaintItem(int index) override
    {
        repainted.push_back(index);
        CImageListView::RepaintItem(index);
    }
    void RepaintPicture(int index) override { pictures.push_back(index); }
    void DrawIdleBackground(HDC dc) override { ++idlePaints; }
    void SetLineHeight(int height) { m_lineHeight = height; }
    bool WasRepainted(int index) const
    {
        return std::find(repainted.begin(), repainted.end(), index) != repainted.end();
    }
    void ClearRecords()
    {
        repainted.clear();
        pictures.clear();
    }
};

class CRecordingSubscriber : public CImageListViewObserver
{
public:
    std::vector<int> counts;
    void OnSelectionCountChanged(int count) override { counts.push_back(count); }
};

class ListViewWindowTest : public ::testing::Test
{
protected:
    test::CFakeSourceManager m_manager;
    CQuietController m_controller;
    CTestWindow m_parent;
    CRecordingLoading m_loading;
    std::unique_ptr<CTestListView> m_view;

    void SetUp() override
    {
        CScrollView::SetWheelScrollLines(3);
        m_manager.provider.resolvedText = L"C:\\Resolved";
        m_controller.SetServiceManager(&m_manager);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 0, 0, 1200, 1000, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_view.reset();
        CScrollView::SetWheelScrollLines(-2);
    }

    void OpenBrowse(int count, int flags = CImageItem::kFlagImage)
    {
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0);
        AddItems(count, flags);
    }
    // The controller's own notifications of these changes are kept from
    // the view; each test sends the view the one it checks.
    void AddItems(int count, int flags = CImageItem::kFlagImage)
    {
        SourceSpec spec;
        spec.flags = flags;
        Unhooked([&] {
            for (int i = 0; i < count; ++i)
                m_controller.AddItem(MakeItem(spec));
        });
    }
    void RemoveItems(const std::vector<int>& positions)
    {
        Unhooked([&] {
            for (auto it = positions.rbegin(); it != positions.rend(); ++it)
                ASSERT_EQ(m_controller.RemoveItem(*it), 0);
        });
    }
    template <class TChange> void Unhooked(TChange change)
    {
        const bool hooked = m_view != nullptr && m_controller.Unsubscribe(m_view.get()) == 0;
        change();
        if (hooked)
            m_controller.Subscribe(m_view.get());
    }
    // A thumbnails view without captions (214 x 216 cells) whose window
    // rectangle is width x height.
    void MakeView(int width = 1000, int height = 800, int startIndex = -1, bool recordLoading = true)
    {
        m_view = std::make_unique<CTestListView>(&m_controller);
        m_view->startIndex = startIndex;
        if (recordLoading)
            m_view->SetLoading(&m_loading);
        m_view->GetContext().SetShowUri(0);
        ASSERT_TRUE(m_view->Create(m_parent));
        // Fixed sizes instead of the shell's icons and the system font.
        m_view->SetIconSizes(SIZE{32, 32}, SIZE{16, 16}, SIZE{48, 48});
        m_view->SetLineHeight(20);
        Resize(width, height);
    }
    void Resize(int width, int height)
    {
        ::MoveWindow(*m_view, 0, 0, width, height, FALSE);
        m_view->Relayout();
    }
    bool HasBar(DWORD bar) const { return (GetWindowLongW(*m_view, GWL_STYLE) & bar) != 0; }
    int Position() const { return m_view->GetContext().GetScrollPosition(); }
    const CImageListLayout& Layout() const { return m_view->GetLayout(); }
};

TEST_F(ListViewWindowTest, AThousandPixelWindowLaysOutFourThumbnailsPerRow)
{
    OpenBrowse(1000);
    MakeView(1000, 800);
    EXPECT_EQ(m_view->GetCellSize(), CSize(214, 216));
    EXPECT_EQ(Layout().GetItemsPerLine(), 4);
    EXPECT_EQ(Layout().GetLinesToDraw(), 5);
    EXPECT_TRUE(HasBar(WS_VSCROLL));
    EXPECT_FALSE(HasBar(WS_HSCROLL));
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(*m_view, SB_VERT, &info));
    EXPECT_EQ(info.nMax, 3600 - 1);
    EXPECT_EQ(info.nPage, 53u);
}

TEST_F(ListViewWindowTest, AnEmptyListShowsNoBarsAndNoCurrentItem)
{
    OpenBrowse(0);
    MakeView();
    EXPECT_TRUE(m_view->GetContext().GetAttached());
    EXPECT_FALSE(HasBar(WS_VSCROLL));
    EXPECT_FALSE(HasBar(WS_HSCROLL));
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), -1);
    EXPECT_EQ(m_view->GetFirstVisibleIndex(), -1);
    int first = 0;
    int last = 0;
    EXPECT_FALSE(m_view->GetVisibleRange(first, last));
    EXPECT_EQ(m_view->ScrollByUnits(0, 5), 0);
}

TEST_F(ListViewWindowTest, OpeningOnItem500PutsItsRowInTheMiddle)
{
    OpenBrowse(1000);
    MakeView(1000, 800, 500);
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 500);
    EXPECT_EQ(m_view->GetFirstVisibleIndex(), 496);
    RECT cell{};
    ASSERT_TRUE(m_view->GetItemCellRect(500, cell));
    RECT client{};
    GetClientRect(*m_view, &client);
    EXPECT_LE(cell.top, client.bottom / 2);
    EXPECT_GT(cell.bottom, client.bottom / 2);
    // Thumbnails are asked for around the anchor, for exactly what shows.
    ASSERT_FALSE(m_loading.anchors.empty());
    EXPECT_EQ(m_loading.Last().anchor, 500);
    EXPECT_EQ(m_loading.Last().first, 496);
    EXPECT_EQ(m_loading.Last().last, 496 + 4 * 5);
}

TEST_F(ListViewWindowTest, BarRequestsScrollByLinesPagesAndToTheEnds)
{
    OpenBrowse(1000);
    MakeView();
    const int line = Layout().GetScrollLine(1, 3);
    SendMessageW(*m_view, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(Position(), line);
    SendMessageW(*m_view, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(Position(), line + 53);
    SendMessageW(*m_view, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(Position(), 3600 - 53);
    EXPECT_EQ(GetScrollPos(*m_view, SB_VERT), 3600 - 53);
    SendMessageW(*m_view, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(Position(), 3600 - 53) << "clamped at the highest position";
    SendMessageW(*m_view, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(Position(), 0);
    SendMessageW(*m_view, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(Position(), 0);
}

// Relayouts leave an unchanged bar alone; each step's bar must still be the
// layout's, including one shown again with the values it had when hidden.
TEST_F(ListViewWindowTest, TheVerticalBarFollowsEveryRelayout)
{
    OpenBrowse(40);
    MakeView(1000, 800);
    struct Step
    {
        int height;
        bool toBottom;
        bool bar;
    };
    const Step steps[] = {
        {800, false, true}, {800, false, true},  {1200, false, true},  {800, true, true},
        {800, false, true}, {1200, false, true}, {2400, false, false}, {800, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.height);
        Resize(1000, step.height);
        if (step.toBottom)
            SendMessageW(*m_view, WM_VSCROLL, SB_BOTTOM, 0);
        ASSERT_EQ(HasBar(WS_VSCROLL), step.bar);
        if (!step.bar)
            continue;
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(*m_view, SB_VERT, &info));
        EXPECT_EQ(info.nMax, Layout().GetScrollRange().cy - 1);
        EXPECT_EQ(info.nPage, static_cast<UINT>(Layout().GetPage().cy));
        EXPECT_EQ(info.nPos, Position());
    }
}

TEST_F(ListViewWindowTest, WithoutASeamTheControllerItselfGetsTheAnchorAndTheSize)
{
    OpenBrowse(1000);
    MakeView(1000, 800, 500, false);
    EXPECT_EQ(m_controller.GetAnchor(), 500);
    ASSERT_EQ(m_view->ScrollByUnits(0, -1786), 1);
    EXPECT_EQ(m_controller.GetAnchor(), m_view->GetContext().GetAnchorIndex());
    m_view->Hide();
    m_view->Show();
    m_view->Hide();
    EXPECT_EQ(m_controller.GetAnchor(), -1) << "hiding cancels thumbnail loading";
}

TEST_F(ListViewWindowTest, EachScrollAsksForTheThumbnailsAroundTheMiddleVisibleItem)
{
    OpenBrowse(1000);
    MakeView();
    m_loading.Clear();
    ASSERT_EQ(m_view->ScrollByUnits(0, 1786), 1);
    // Rows 124 to 128 are drawn: items 496 to 515.
    ASSERT_FALSE(m_loading.anchors.empty());
    EXPECT_EQ(m_loading.Last().first, 496);
    EXPECT_EQ(m_loading.Last().last, 516);
    EXPECT_EQ(m_loading.Last().anchor, 496 + (516 - 496 + 1) / 2);
    EXPECT_FALSE(m_loading.Last().force);
    EXPECT_EQ(m_view->GetContext().GetAnchorIndex(), m_loading.Last().anchor);
    EXPECT_EQ(m_view->ScrollByUnits(0, 0), 0);
}

TEST_F(ListViewWindowTest, TheWheelScrollsThreeLinesANotchAndAtMostAPage)
{
    OpenBrowse(1000);
    MakeView();
    const int line = Layout().GetScrollLine(1, 3);
    SendMessageW(*m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(Position(), 3 * line);
    SendMessageW(*m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA * 30)), 0);
    EXPECT_EQ(Position(), 3 * line + 53);
    // With Ctrl the wheel changes the size instead; nothing scrolls here.
    SendMessageW(*m_view, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(Position(), 3 * line + 53);
}

TEST_F(ListViewWindowTest, TheWheelDoesNothingWithoutABar)
{
    OpenBrowse(5);
    MakeView();
    SendMessageW(*m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(Position(), 0);
}

TEST_F(ListViewWindowTest, AHorizontalLayoutScrollsColumnsWithTheWheel)
{
    OpenBrowse(1000);
    MakeView();
    ASSERT_EQ(m_view->ApplyScrollMode(0), 1);
    EXPECT_EQ(m_view->ApplyScrollMode(0), 0) << "already horizontal";
    EXPECT_TRUE(HasBar(WS_HSCROLL));
    EXPECT_FALSE(HasBar(WS_VSCROLL));
    SendMessageW(*m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_GT(m_view->GetContext().GetHorizontalPosition(), 0);
    EXPECT_EQ(m_view->GetContext().GetVerticalPosition(), 0);
}

TEST_F(ListViewWindowTest, ResizingKeepsTheTopItemInTheTopLine)
{
    OpenBrowse(1000);
    MakeView();
    ASSERT_EQ(m_view->ScrollByUnits(0, 1786), 1);
    ASSERT_EQ(m_view->GetFirstVisibleIndex(), 496);
    // Three per row now: item 496 is in row 165.
    ::MoveWindow(*m_view, 0, 0, 800, 800, FALSE);
    EXPECT_EQ(Layout().GetItemsPerLine(), 3);
    EXPECT_EQ(m_view->GetFirstVisibleIndex(), 495);
    EXPECT_EQ(Position(), Layout().GetPositionOfLine(165, 6));
}

TEST_F(ListViewWindowTest, ShrinkingTheListAfterScrollingToTheEndClampsThePosition)
{
    OpenBrowse(1000);
    MakeView();
    SendMessageW(*m_view, WM_VSCROLL, SB_BOTTOM, 0);
    ASSERT_EQ(Position(), 3600 - 53);
    // No current item, so nothing scrolls back to one.
    m_view->GetContext().SetCurrentIndex(-1);
    std::vector<int> removed;
    for (int i = 40; i < 1000; ++i)
        removed.push_back(i);
    RemoveItems(removed);
    m_view->OnItemsRemoved(removed);
    EXPECT_EQ(Position(), 144 - 53);
}

TEST_F(ListViewWindowTest, TouchPanningKeepsWhatIsLeftOfAUnit)
{
    OpenBrowse(1000);
    MakeView();
    const int unit = Layout().GetScrollUnit().cy;
    ASSERT_EQ(unit, 15);
    m_view->OnPanBegin(POINT{0, 0});
    m_view->OnPanBy(SIZE{0, 20}, 1);
    EXPECT_EQ(Position(), 1);
    EXPECT_EQ(m_view->GetPanRemainder().cy, 5);
    m_view->OnPanBy(SIZE{0, 20}, 1);
    EXPECT_EQ(Position(), 2);
    EXPECT_EQ(m_view->GetPanRemainder().cy, 10);
    m_view->OnPanBy(SIZE{0, -4}, 1);
    EXPECT_EQ(Position(), 2) << "less than a unit";
    EXPECT_EQ(m_view->GetPanRemainder().cy, 6);
    m_view->OnPanBegin(POINT{0, 0});
    EXPECT_EQ(m_view->GetPanRemainder(), CSize(0, 0));
}

TEST_F(ListViewWindowTest, DetailsDropTheHorizontalPanAndScrollRowsBelowTheHeader)
{
    OpenBrowse(1000);
    MakeView();
    ASSERT_EQ(m_view->ApplyStyle(kListStyleDetails, 240), 1);
    m_view->Show();
    EXPECT_NE(GetWindowLongW(m_view->GetHeader(), GWL_STYLE) & WS_VISIBLE, 0);
    EXPECT_EQ(Layout().GetItemsPerLine(), 1);
    EXPECT_GT(m_view->GetHeaderHeight(), 0);
    EXPECT_EQ(Layout().GetScrollUnit().cx, 1);
    EXPECT_EQ(Layout().GetScrollUnit().cy, Layout().GetCellSize().cy);
    m_view->OnPanBegin(POINT{0, 0});
    m_view->OnPanBy(SIZE{50, 0}, 1);
    EXPECT_EQ(m_view->GetPanRemainder(), CSize(0, 0));
    RECT cell{};
    ASSERT_TRUE(m_view->GetItemCellRect(m_view->GetFirstVisibleIndex(), cell));
    EXPECT_EQ(cell.top, m_view->GetHeaderHeight());
    SendMessageW(*m_view, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_view->GetContext().GetVerticalPosition(), 1) << "one row";
    EXPECT_EQ(m_view->GetFirstVisibleIndex(), 1);
    // Rows are as wide as the header's columns; the name column bounds the
    // icon part even after it was dragged away from the left.
    CImageListViewHeaderCtrl& header = m_view->GetHeader();
    ASSERT_GE(header.FindHeaderItem(0), 0);
    EXPECT_EQ(m_view->GetCellSize().cx, m_view->GetHeaderWidth() + 8);
    RECT name{};
    SendMessageW(header, HDM_GETITEMRECT, header.FindHeaderItem(0), reinterpret_cast<LPARAM>(&name));
    EXPECT_EQ(m_view->GetCellMetrics().firstColumnWidth, name.right - name.left);
    ASSERT_EQ(header.ShowColumn(0, false), 1);
    m_view->Relayout();
    EXPECT_EQ(m_view->GetCellMetrics().firstColumnWidth, 0);
}

TEST_F(ListViewWindowTest, AHundredThousandItemsScrollToTheLastOne)
{
    OpenBrowse(100000);
    MakeView();
    EXPECT_EQ(Layout().GetLineCounts().cy, 25000);
    SendMessageW(*m_view, WM_VSCROLL, SB_BOTTOM, 0);
    RECT cell{};
    ASSERT_TRUE(m_view->GetItemCellRect(99999, cell));
    RECT client{};
    GetClientRect(*m_view, &client);
    EXPECT_LE(cell.bottom, client.bottom + 1);
    EXPECT_GT(cell.top, 0);
    m_view->ScrollByUnits(0, -Position() + Layout().GetAnchorPosition(50000));
    EXPECT_LE(m_view->GetFirstVisibleIndex(), 50000);
    EXPECT_GT(m_view->GetFirstVisibleIndex() + 4 * Layout().GetWholeLinesVisible(), 50000);
}

TEST_F(ListViewWindowTest, BadWindowSizesAndStylesGiveTheDefinedAnswers)
{
    OpenBrowse(50);
    MakeView();
    for (SIZE size : {SIZE{0, 0}, SIZE{1, 1}, SIZE{-20, -30}, SIZE{5, 3000}}) {
        Resize(size.cx, size.cy);
        EXPECT_GE(Layout().GetItemsPerLine(), 1);
        EXPECT_GE(Position(), 0);
        m_view->ScrollByUnits(3, 3);
        UpdateWindow(*m_view);
    }
    Resize(1000, 800);
    EXPECT_EQ(m_view->ApplyStyle(9, 300), 1);
    EXPECT_EQ(m_view->GetContext().GetThumbnailStyle(), kListStyleThumbnails);
    EXPECT_EQ(m_view->GetContext().GetThumbnailSize(), 300);
    EXPECT_EQ(m_view->ApplyStyle(kListStyleThumbnails, 4000), 1);
    EXPECT_EQ(m_view->GetContext().GetThumbnailSize(), 196);
    EXPECT_EQ(m_loading.thumbnailSize, 196);
    EXPECT_EQ(m_view->ApplyStyle(kListStyleThumbnails, 196), 0) << "nothing changed";
    EXPECT_EQ(m_view->ApplyStyle(kListStyleLargeIcons, -5), 1);
    EXPECT_EQ(m_view->GetContext().GetCaptionSize(), 240);
    EXPECT_EQ(m_view->ApplyStyleKeepSize(-3), 1);
    EXPECT_EQ(m_view->GetContext().GetThumbnailStyle(), kListStyleThumbnails);
    // A scale of 0 makes cells smaller than the frame around the picture.
    m_view->GetContext().SetScale(0.0f);
    m_view->Relayout();
    EXPECT_GE(Layout().GetItemsPerLine(), 1);
    UpdateWindow(*m_view);
}

TEST_F(ListViewWindowTest, RefreshingIconsMakesEveryItemLookItsIconUpAgain)
{
    OpenBrowse(3);
    MakeView();
    for (int i = 0; i < 3; ++i)
        m_controller.GetItem(i)->SetIconIndex(7 + i);
    m_view->RefreshIcons();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_controller.GetItem(i)->GetIconIndex(), -1) << i;
}

TEST_F(ListViewWindowTest, ActivationRepaintsTheVisibleSelectedItems)
{
    OpenBrowse(1000);
    MakeView();
    m_view->GetContext().SetCurrentIndex(2);
    m_view->GetContext().AddToSelection(900, false);
    m_view->ClearRecords();
    m_view->OnActivateView(true, m_view.get(), nullptr);
    EXPECT_EQ(m_view->repainted, std::vector<int>{2});
    m_view->ClearRecords();
    m_view->OnActivateView(true, m_view.get(), m_view.get());
    EXPECT_TRUE(m_view->repainted.empty()) << "the active view did not change";
}

TEST_F(ListViewWindowTest, TilesWithoutExtraLargeIconsFallBackToThumbnails)
{
    OpenBrowse(3);
    MakeView();
    m_view->GetContext().SetThumbnailStyle(kListStyleTiles);
    m_view->ApplyStyleSetting();
    EXPECT_EQ(m_view->GetContext().GetThumbnailStyle(), kListStyleTiles);
    m_view->SetIconSizes(SIZE{32, 32}, SIZE{16, 16}, SIZE{0, 0});
    m_view->ApplyStyleSetting();
    EXPECT_EQ(m_view->GetContext().GetThumbnailStyle(), kListStyleThumbnails);
}

TEST_F(ListViewWindowTest, GrowingThumbnailsReloadsThemAfterAPause)
{
    OpenBrowse(30);
    MakeView();
    m_loading.Clear();
    ASSERT_EQ(m_view->ApplyStyle(kListStyleThumbnails, 256), 1);
    EXPECT_TRUE(m_loading.anchors.empty() || !m_loading.Last().force);
    ASSERT_TRUE(
        test::PumpMessagesUntil([&] { return !m_loading.anchors.empty() && m_loading.Last().force; }, 100));
}

// --- controller notifications ---

TEST_F(ListViewWindowTest, TheFirstItemTakesTheViewToTheTopAndBecomesCurrent)
{
    OpenBrowse(0);
    MakeView();
    CRecordingSubscriber subscriber;
    m_view->Subscribe(&subscriber);
    AddItems(1);
    m_view->GetContext().SetVerticalPosition(7);
    m_view->OnItemAdded(0);
    EXPECT_EQ(m_view->GetContext().GetItemCount(), 1);
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 0);
    EXPECT_TRUE(m_view->GetContext().IsSelected(0));
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(m_loading.Last().anchor, 0);
    EXPECT_TRUE(subscriber.counts.empty()) << "made current without telling subscribers";
    m_view->Unsubscribe(&subscriber);
}

TEST_F(ListViewWindowTest, LaterImagesBecomeCurrentAndFoldersOnlyLoad)
{
    OpenBrowse(1);
    MakeView();
    AddItems(1, 0);
    m_view->OnItemAdded(1);
    EXPECT_TRUE(m_loading.Has("ifneeded 1"));
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 0) << "not an image";
    // Its cell is painted with the relayout it asks for, which repaints the
    // whole window, not at once as well.
    EXPECT_FALSE(m_view->WasRepainted(1));
    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, *m_view, WM_USER, 0xFFFF, PM_NOREMOVE)) << "no relayout on its way";
    AddItems(1);
    m_view->OnItemAdded(2);
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 2);
    EXPECT_EQ(m_view->GetContext().GetItemCount(), 3);
}

// A merge adds items one after another inside one message: the layout
// counts each at once, the bars and the repaint follow once, when the merge
// has returned.
TEST_F(ListViewWindowTest, AMergeOfManyItemsIsLaidOutAtOnceAndItsBarsFollowOnce)
{
    OpenBrowse(1);
    MakeView(1000, 800);
    ASSERT_FALSE(HasBar(WS_VSCROLL));
    AddItems(199);
    for (int i = 1; i < 200; ++i)
        m_view->OnItemAdded(i);
    EXPECT_EQ(m_view->GetContext().GetItemCount(), 200);
    const int rangeAtOnce = Layout().GetScrollRange().cy;
    EXPECT_GT(rangeAtOnce, Layout().GetPage().cy);
    EXPECT_FALSE(HasBar(WS_VSCROLL)) << "the bars waited for the merge to return";

    MSG message;
    while (PeekMessageW(&message, *m_view, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    ASSERT_TRUE(HasBar(WS_VSCROLL));
    EXPECT_EQ(Layout().GetScrollRange().cy, rangeAtOnce);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(*m_view, SB_VERT, &info));
    EXPECT_EQ(info.nMax, rangeAtOnce - 1);
}

TEST_F(ListViewWindowTest, AnInsertedItemShiftsTheSelectionAndForcesARequest)
{
    OpenBrowse(10);
    MakeView();
    CRecordingSubscriber subscriber;
    m_view->Subscribe(&subscriber);
    CImageListViewContext& context = m_view->GetContext();
    context.SetCurrentIndex(7);
    context.AddToSelection(1, false);
    context.AddToSelection(3, false);
    context.SetRangeAnchor(5);
    AddItems(1);
    m_loading.Clear();
    m_view->OnItemInserted(3);
    EXPECT_EQ(context.GetCurrentIndex(), 8);
    EXPECT_TRUE(context.IsSelected(1));
    EXPECT_TRUE(context.IsSelected(4));
    EXPECT_TRUE(context.IsSelected(8));
    EXPECT_FALSE(context.IsSelected(3));
    EXPECT_EQ(context.GetRangeAnchor(), 6);
    EXPECT_EQ(context.GetItemCount(), 11);
    EXPECT_TRUE(m_loading.Has("shift 3"));
    ASSERT_FALSE(subscriber.counts.empty());
    EXPECT_EQ(subscriber.counts.back(), 3);
    ASSERT_FALSE(m_loading.anchors.empty());
    EXPECT_EQ(m_loading.anchors.front().anchor, 8);
    EXPECT_TRUE(m_loading.anchors.front().force);
    m_view->Unsubscribe(&subscriber);
}

TEST_F(ListViewWindowTest, RemovingTheCurrentLastItemMovesTheCurrentIndexToTheNewLast)
{
    OpenBrowse(10);
    MakeView();
    CImageListViewContext& context = m_view->GetContext();
    context.SetCurrentIndex(9);
    RemoveItems({9});
    m_view->OnItemsRemoved({9});
    EXPECT_EQ(context.GetItemCount(), 9);
    EXPECT_EQ(context.GetCurrentIndex(), 8);
    EXPECT_TRUE(context.IsSelected(8));
    EXPECT_EQ(context.GetSelectedCount(), 1);
    EXPECT_TRUE(m_loading.Has("clear"));
    // Removing the last two with the current one among them.
    RemoveItems({7, 8});
    m_view->OnItemsRemoved({7, 8});
    EXPECT_EQ(context.GetCurrentIndex(), 6);
    EXPECT_TRUE(context.IsSelected(6));
}

TEST_F(ListViewWindowTest, RemovingEveryItemLeavesNoCurrentIndex)
{
    OpenBrowse(3);
    MakeView();
    CImageListViewContext& context = m_view->GetContext();
    context.SetCurrentIndex(2);
    context.AddToSelection(0, false);
    RemoveItems({0, 1, 2});
    m_view->OnItemsRemoved({0, 1, 2});
    EXPECT_EQ(context.GetItemCount(), 0);
    EXPECT_EQ(context.GetCurrentIndex(), -1);
    EXPECT_EQ(context.GetSelectedCount(), 0);
    EXPECT_FALSE(HasBar(WS_VSCROLL));
}

TEST_F(ListViewWindowTest, RemovingAnItemInTheMiddleSelectsTheOneTakingItsPlace)
{
    OpenBrowse(10);
    MakeView();
    CImageListViewContext& context = m_view->GetContext();
    context.SetCurrentIndex(3);
    context.AddToSelection(7, false);
    RemoveItems({3});
    m_view->OnItemsRemoved({3});
    EXPECT_EQ(context.GetCurrentIndex(), 3);
    EXPECT_TRUE(context.IsSelected(3));
    EXPECT_TRUE(context.IsSelected(6));
}

TEST_F(ListViewWindowTest, RemovingTheCurrentItemBelowTheWindowScrollsItIntoView)
{
    OpenBrowse(1000);
    MakeView();
    m_view->GetContext().SetCurrentIndex(900);
    RemoveItems({10});
    m_view->OnItemsRemoved({10});
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 899);
    EXPECT_TRUE(m_view->IsItemVisible(899));
}

TEST_F(ListViewWindowTest, SortingStartsAtTheTopWithTheFirstItemCurrent)
{
    OpenBrowse(1000);
    MakeView(1000, 800, 500);
    ASSERT_GT(Position(), 0);
    m_loading.Clear();
    m_view->OnSorted();
    EXPECT_TRUE(m_loading.Has("clear"));
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 0);
    EXPECT_EQ(m_view->GetContext().GetRangeAnchor(), -1);
    EXPECT_EQ(m_view->GetContext().GetSelectedCount(), 1);
}

TEST_F(ListViewWindowTest, ThumbnailNotificationsRepaintOrReloadByVisibility)
{
    OpenBrowse(1000);
    MakeView();
    m_view->ClearRecords();
    m_loading.Clear();
    m_view->OnThumbnailLoaded(3);
    m_view->OnThumbnailLoaded(900);
    EXPECT_EQ(m_view->pictures, std::vector<int>{3});

    m_view->OnThumbnailUnloaded(5);
    ASSERT_FALSE(m_loading.anchors.empty());
    EXPECT_EQ(m_loading.Last().anchor, 5);
    EXPECT_TRUE(m_view->WasRepainted(5));
    m_view->OnThumbnailUnloaded(900);
    EXPECT_TRUE(m_loading.Has("ifneeded 900"));

    m_loading.Clear();
    m_view->OnTaskCompleted(2, 1, 0);
    m_view->OnTaskCompleted(900, 1, 0);
    EXPECT_TRUE(m_loading.Has("load 2"));
    EXPECT_TRUE(m_loading.Has("ifneeded 900"));
    m_view->OnTaskCompleted(4, 2, -3);
    m_view->OnTaskCompleted(901, 2, -3);
    m_loading.needed.push_back(902);
    m_view->OnTaskCompleted(902, 2, -3);
    EXPECT_TRUE(m_loading.Has("load 4"));
    EXPECT_FALSE(m_loading.Has("load 901"));
    EXPECT_TRUE(m_loading.Has("load 902"));

    m_view->ClearRecords();
    m_controller.GetItem(6)->SetThumbnailState(1);
    m_view->OnTaskCompleted(6, 2, 0);
    m_view->OnTaskCompleted(7, 2, 0);
    EXPECT_TRUE(m_view->WasRepainted(6)) << "a failed thumbnail shows the icon";
    EXPECT_FALSE(m_view->WasRepainted(7));
}

TEST_F(ListViewWindowTest, OtherStylesIgnoreThumbnailTasks)
{
    OpenBrowse(100);
    MakeView();
    m_view->ApplyStyleKeepSize(kListStyleLargeIcons);
    m_loading.Clear();
    m_view->OnTaskCompleted(2, 1, 0);
    m_view->OnThumbnailUnloaded(2);
    EXPECT_TRUE(m_loading.log.empty());
}

TEST_F(ListViewWindowTest, ImageNotificationsRepaintPicturesThatNeedIt)
{
    OpenBrowse(1000);
    MakeView();
    m_view->ClearRecords();
    m_view->OnImageLoaded(2);
    EXPECT_EQ(m_view->pictures, std::vector<int>{2}) << "no thumbnail: the full image shows";
    m_view->OnImageLoaded(950);
    m_view->OnImageModified(4);
    m_view->OnImageModified(950);
    EXPECT_EQ(m_view->pictures, (std::vector<int>{2, 4}));
}

TEST_F(ListViewWindowTest, UpdatedItemsRepaintWhenTheirCaptionOrSizeShows)
{
    OpenBrowse(100);
    MakeView();
    struct Case
    {
        const char* name;
        int style;
        int showUri;
        uint32_t mask;
        bool repaint;
    } cases[] = {
        {"name change without captions", kListStyleThumbnails, 0, 0x1, false},
        {"name change with captions", kListStyleThumbnails, 1, 0x1, true},
        {"extension change in large icons", kListStyleLargeIcons, 0, 0x400, true},
        {"size change in thumbnails", kListStyleThumbnails, 1, 0x8, false},
        {"size change in details", kListStyleDetails, 0, 0x8, true},
        {"size change in tiles", kListStyleTiles, 0, 0x8, true},
        {"a time change", kListStyleDetails, 1, 0x20, false},
    };
    for (const Case& c : cases) {
        m_view->ApplyStyleKeepSize(c.style);
        m_view->GetContext().SetShowUri(c.showUri);
        m_view->Relayout();
        m_view->ClearRecords();
        m_view->OnItemUpdated(1, c.mask);
        EXPECT_EQ(m_view->WasRepainted(1), c.repaint) << c.name;
        m_view->ClearRecords();
        m_view->OnItemUpdated(99, c.mask);
        EXPECT_FALSE(m_view->WasRepainted(99)) << c.name << " (not visible)";
    }
}

TEST_F(ListViewWindowTest, TheSearchFinishingAsksAroundTheActiveItem)
{
    OpenBrowse(100);
    MakeView();
    m_view->GetContext().SetCurrentIndex(-1);
    m_view->GetContext().SetRangeAnchor(12);
    m_loading.Clear();
    m_view->OnSearchFinished();
    ASSERT_EQ(m_loading.anchors.size(), 1u);
    EXPECT_EQ(m_loading.Last().anchor, 12);
    m_view->GetContext().SetRangeAnchor(-1);
    m_view->OnSearchFinished();
    EXPECT_EQ(m_loading.anchors.size(), 1u) << "no active item, no request";
}

TEST_F(ListViewWindowTest, ClosingTheBrowseMakesTheViewIdle)
{
    OpenBrowse(1000);
    MakeView();
    CRecordingSubscriber subscriber;
    m_view->Subscribe(&subscriber);
    m_controller.Close();
    EXPECT_FALSE(m_view->GetContext().GetAttached());
    EXPECT_EQ(m_view->GetContext().GetItemCount(), 0);
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), -1);
    EXPECT_FALSE(HasBar(WS_VSCROLL));
    ASSERT_FALSE(subscriber.counts.empty());
    EXPECT_EQ(subscriber.counts.back(), 0);
    EXPECT_EQ(m_view->ScrollByUnits(0, 3), 0);
    // Idle, painting leaves everything to the idle background.
    ShowWindow(m_parent, SW_SHOWNA);
    RedrawWindow(*m_view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(m_view->idlePaints, 0);
    m_view->Unsubscribe(&subscriber);
}

TEST_F(ListViewWindowTest, OpeningAgainAttachesAndRelaysOut)
{
    MakeView();
    EXPECT_FALSE(m_view->GetContext().GetAttached());
    OpenBrowse(0);
    EXPECT_TRUE(m_view->GetContext().GetAttached()) << "the view heard OnOpened";
    AddItems(20);
    m_view->OnItemAdded(0);
    EXPECT_EQ(m_view->GetContext().GetCurrentIndex(), 0);
}

TEST_F(ListViewWindowTest, ShowAndHideAttachAndDetachOnce)
{
    OpenBrowse(10);
    MakeView();
    EXPECT_EQ(m_view->Show(), 1);
    EXPECT_EQ(m_view->Show(), 0);
    m_loading.Clear();
    EXPECT_EQ(m_view->Hide(), 1);
    EXPECT_TRUE(m_loading.Has("cancel"));
    EXPECT_EQ(m_view->Hide(), 0);
    // Detached, the controller's notifications no longer reach the view.
    const int before = m_view->GetContext().GetItemCount();
    m_controller.Close();
    EXPECT_EQ(m_view->GetContext().GetItemCount(), before);
}

TEST_F(ListViewWindowTest, AttachedPaintingFillsCellsWithTheBackground)
{
    OpenBrowse(6);
    MakeView(1000, 800);
    m_view->SetBackgroundColor(RGB(10, 20, 30));
    CClientDC screen(nullptr);
    CMemoryDC memory(CreateCompatibleDC(screen));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, 1000, 800));
    CSelectedObject selected(memory.Get(), bitmap.Get());
    RECT all{0, 0, 1000, 800};
    FillRect(memory.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    m_view->DrawItems(memory.Get());
    // Inside the first cell's image area, away from the icon at its centre.
    EXPECT_EQ(GetPixel(memory.Get(), 20, 20), RGB(10, 20, 30));
    // The cells of the lines drawn beyond the last item are filled too.
    EXPECT_EQ(GetPixel(memory.Get(), 2 * 214 + 20, 216 + 20), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(memory.Get(), 4 * 214 + 10, 100), RGB(255, 255, 255)) << "right of the last cell";
}

} // namespace
