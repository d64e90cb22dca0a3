// The list view's settings record: its limits, its selection and how the
// selection follows inserted and removed items.
#include "base/core/Platform.h"

#include "browser/context/ImageListViewContext.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

std::vector<int> Positions(const CPositionSet& set)
{
    std::vector<int> out;
    for (int i = 0; i < set.GetSize(); ++i)
        out.push_back(set.GetAt(i));
    return out;
}

CPositionSet MakeSet(const std::vector<int>& values)
{
    CPositionSet set;
    for (int v : values)
        set.Add(v);
    return set;
}

// A record with the selection added in the given order and the current index
// set without touching it.
CImageListViewContext WithSelection(const std::vector<int>& selection, int current, int count)
{
    CImageListViewContext context;
    context.SetItemCount(count);
    for (int v : selection)
        context.AddToSelection(v, false);
    if (current >= 0)
        context.AddToSelection(current, true);
    return context;
}

TEST(ImageListViewContextTest, ClampingSettersStoreTheDefaultOutsideTheirRange)
{
    const struct
    {
        void (CImageListViewContext::*set)(int);
        int (CImageListViewContext::*get)() const;
        int value;
        int stored;
    } cases[] = {
        {&CImageListViewContext::SetThumbnailSize, &CImageListViewContext::GetThumbnailSize, 47, 196},
        {&CImageListViewContext::SetThumbnailSize, &CImageListViewContext::GetThumbnailSize, 48, 48},
        {&CImageListViewContext::SetThumbnailSize, &CImageListViewContext::GetThumbnailSize, 480, 480},
        {&CImageListViewContext::SetThumbnailSize, &CImageListViewContext::GetThumbnailSize, 481, 196},
        {&CImageListViewContext::SetThumbnailSize, &CImageListViewContext::GetThumbnailSize, -200, 196},
        {&CImageListViewContext::SetCaptionSize, &CImageListViewContext::GetCaptionSize, 63, 240},
        {&CImageListViewContext::SetCaptionSize, &CImageListViewContext::GetCaptionSize, 64, 64},
        {&CImageListViewContext::SetCaptionSize, &CImageListViewContext::GetCaptionSize, 512, 512},
        {&CImageListViewContext::SetCaptionSize, &CImageListViewContext::GetCaptionSize, 513, 240},
        {&CImageListViewContext::SetThumbnailStyle, &CImageListViewContext::GetThumbnailStyle, 5, 0},
        {&CImageListViewContext::SetThumbnailStyle, &CImageListViewContext::GetThumbnailStyle, -1, 0},
        {&CImageListViewContext::SetThumbnailStyle, &CImageListViewContext::GetThumbnailStyle, 4, 4},
        {&CImageListViewContext::SetThumbnailStyle, &CImageListViewContext::GetThumbnailStyle, 3, 3},
        // The plain setters keep whatever they are given.
        {&CImageListViewContext::SetScrollMode, &CImageListViewContext::GetScrollMode, 7, 7},
        {&CImageListViewContext::SetShowUri, &CImageListViewContext::GetShowUri, -3, -3},
        {&CImageListViewContext::SetBorder, &CImageListViewContext::GetBorder, 0, 0},
    };
    for (const auto& c : cases) {
        CImageListViewContext context;
        context.SetThumbnailStyle(2);
        context.SetThumbnailSize(100);
        context.SetCaptionSize(100);
        (context.*c.set)(c.value);
        EXPECT_EQ((context.*c.get)(), c.stored) << c.value;
    }
}

TEST(ImageListViewContextTest, ANegativeScaleIsStoredAsZero)
{
    CImageListViewContext context;
    EXPECT_EQ(context.GetScale(), 1.0f);
    context.SetScale(-0.5f);
    EXPECT_EQ(context.GetScale(), 0.0f);
    context.SetScale(2.5f);
    EXPECT_EQ(context.GetScale(), 2.5f);
}

TEST(ImageListViewContextTest, ANewRecordHasTheDefaults)
{
    const CImageListViewContext context;
    EXPECT_EQ(context.GetAttached(), 0);
    EXPECT_EQ(context.GetItemCount(), 0);
    EXPECT_EQ(context.GetAnchorIndex(), -1);
    EXPECT_EQ(context.GetHorizontalPosition(), -1);
    EXPECT_EQ(context.GetVerticalPosition(), -1);
    EXPECT_EQ(context.GetScrollMode(), 1);
    EXPECT_EQ(context.GetCurrentIndex(), -1);
    EXPECT_EQ(context.GetRangeAnchor(), -1);
    EXPECT_EQ(context.GetThumbnailStyle(), 0);
    EXPECT_EQ(context.GetThumbnailSize(), 196);
    EXPECT_EQ(context.GetCaptionSize(), 240);
    EXPECT_EQ(context.GetBorder(), 1);
    EXPECT_EQ(context.GetScrollBars(), 1);
    EXPECT_EQ(context.GetSelectedCount(), 0);
    EXPECT_EQ(context.GetPrimaryIndex(), -1);
}

TEST(ImageListViewContextTest, TheScrollPositionFollowsTheScrollAxis)
{
    const struct
    {
        int mode;
        int style;
        bool vertical;
    } cases[] = {
        {1, 0, true}, {0, 0, false}, {0, 3, true}, {1, 3, true}, {0, 4, false}, {2, 1, false},
    };
    for (const auto& c : cases) {
        CImageListViewContext context;
        context.SetScrollMode(c.mode);
        context.SetThumbnailStyle(c.style);
        context.SetScrollPosition(10);
        context.SetCrossPosition(20);
        EXPECT_EQ(context.GetScrollPosition(), 10);
        EXPECT_EQ(context.GetVerticalPosition(), c.vertical ? 10 : 20) << c.mode << " " << c.style;
        EXPECT_EQ(context.GetHorizontalPosition(), c.vertical ? 20 : 10) << c.mode << " " << c.style;
    }
}

TEST(ImageListViewContextTest, SettingTheCurrentIndexLeavesOnlyItSelected)
{
    CImageListViewContext context = WithSelection({1, 2, 3}, 2, 10);
    context.SetCurrentIndex(5);
    EXPECT_EQ(Positions(context.GetSelection()), std::vector<int>({5}));
    EXPECT_EQ(context.GetCurrentIndex(), 5);
    context.SetCurrentIndex(-1);
    EXPECT_EQ(context.GetSelectedCount(), 0);
    EXPECT_EQ(context.GetCurrentIndex(), -1);
}

TEST(ImageListViewContextTest, AddingWithoutMakingCurrentKeepsDuplicatesAndMakingCurrentDoesNot)
{
    CImageListViewContext context;
    context.AddToSelection(4, false);
    context.AddToSelection(4, false);
    EXPECT_EQ(Positions(context.GetSelection()), std::vector<int>({4, 4}));
    EXPECT_EQ(context.GetCurrentIndex(), -1);
    context.AddToSelection(4, true);
    context.AddToSelection(2, true);
    EXPECT_EQ(Positions(context.GetSelection()), std::vector<int>({4, 4, 2}));
    EXPECT_EQ(context.GetCurrentIndex(), 2);
}

TEST(ImageListViewContextTest, RemovingFromTheSelectionTakesTheFirstOccurrenceAndClearsTheCurrentIndex)
{
    CImageListViewContext context = WithSelection({3, 5, 3}, 5, 10);
    EXPECT_FALSE(context.RemoveFromSelection(9));
    EXPECT_EQ(context.GetCurrentIndex(), 5);
    EXPECT_TRUE(context.RemoveFromSelection(3));
    EXPECT_EQ(Positions(context.GetSelection()), std::vector<int>({5, 3}));
    EXPECT_EQ(context.GetCurrentIndex(), 5);
    EXPECT_TRUE(context.RemoveFromSelection(5));
    EXPECT_EQ(context.GetCurrentIndex(), -1);
    EXPECT_TRUE(context.IsSelected(3));
    EXPECT_FALSE(context.IsSelected(5));
}

TEST(ImageListViewContextTest, ThePrimaryActiveAndRangeStartIndexes)
{
    const struct
    {
        std::vector<int> selection;
        int current;
        int rangeAnchor;
        int primary, active, rangeStart;
    } cases[] = {
        {{}, -1, -1, -1, -1, -1}, {{}, -1, 4, -1, 4, 4},   {{6, 0}, 0, -1, 0, 0, 0},
        {{6, 2}, -1, 1, 6, 1, 1}, {{6, 2}, 2, 5, 2, 2, 5},
    };
    for (const auto& c : cases) {
        CImageListViewContext context = WithSelection(c.selection, c.current, 10);
        context.SetRangeAnchor(c.rangeAnchor);
        EXPECT_EQ(context.GetPrimaryIndex(), c.primary);
        EXPECT_EQ(context.GetActiveIndex(), c.active);
        EXPECT_EQ(context.GetRangeStart(), c.rangeStart);
    }
}

TEST(ImageListViewContextTest, TheSortedSelectionIsSortedInPlace)
{
    CImageListViewContext context = WithSelection({7, 1, 3}, -1, 10);
    EXPECT_EQ(Positions(context.GetSelection()), std::vector<int>({7, 1, 3}));
    EXPECT_EQ(Positions(context.GetSortedSelection()), std::vector<int>({1, 3, 7}));
    EXPECT_EQ(Positions(context.GetSelection()), std::vector<int>({1, 3, 7}));
}

TEST(ImageListViewContextTest, InsertingMovesTheIndexesAtOrAboveUp)
{
    const struct
    {
        std::vector<int> selection;
        int current;
        int inserted;
        std::vector<int> wantSelection;
        int wantCurrent;
    } cases[] = {
        {{1, 3, 7}, 7, 3, {1, 4, 8}, 8},
        {{1, 3, 7}, 1, 0, {2, 4, 8}, 2},
        {{1, 3, 7}, 3, 8, {1, 3, 7}, 3},
        {{1, 3, 7}, 3, 3, {1, 4, 8}, 4},
        {{}, -1, 0, {}, -1},
    };
    for (const auto& c : cases) {
        CImageListViewContext context = WithSelection(c.selection, c.current, 10);
        context.ShiftForInsert(c.inserted);
        EXPECT_EQ(Positions(context.GetSelection()), c.wantSelection) << c.inserted;
        EXPECT_EQ(context.GetCurrentIndex(), c.wantCurrent) << c.inserted;
    }
}

TEST(ImageListViewContextTest, RemovingMovesTheIndexesAboveDownAndSelectsTheItemThatTookTheCurrentPlace)
{
    const struct
    {
        std::vector<int> selection;
        int current;
        int countAfter;
        int removed;
        std::vector<int> wantSelection;
        int wantCurrent;
    } cases[] = {
        {{1, 3, 7}, 3, 9, 3, {1, 6, 3}, 3},
        {{1, 3, 7}, 7, 9, 3, {1, 6}, 6},
        {{1, 3, 7}, 1, 9, 0, {0, 2, 6}, 0},
        {{1, 3, 7}, 1, 9, 8, {1, 3, 7}, 1},
        {{1, 3, 7}, -1, 9, 7, {1, 3}, -1},
        // The item that moved into the current place was already selected:
        // it stays selected once.
        {{3, 4}, 3, 9, 3, {3}, 3},
        // The current item was the last one: the new last item takes over.
        {{2, 5}, 5, 5, 5, {2, 4}, 4},
        // Nothing remains.
        {{0}, 0, 0, 0, {}, -1},
    };
    for (const auto& c : cases) {
        CImageListViewContext context = WithSelection(c.selection, c.current, c.countAfter);
        context.ShiftForRemove(c.removed);
        EXPECT_EQ(Positions(context.GetSelection()), c.wantSelection) << c.removed;
        EXPECT_EQ(context.GetCurrentIndex(), c.wantCurrent) << c.removed;
    }
}

TEST(ImageListViewContextTest, ApplyingSeveralRemovalsGoesFromTheLastToTheFirst)
{
    const struct
    {
        std::vector<int> selection;
        int current;
        int countAfter;
        std::vector<int> removed;
        std::vector<int> wantSelection;
        int wantCurrent;
    } cases[] = {
        {{0, 2, 4, 6}, 6, 4, {1, 3, 5}, {0, 1, 2, 3}, 3},
        {{2, 3}, 3, 8, {3, 5}, {2, 3}, 3},
        // Five items, the current last one and another removed: the current
        // index lands on the new last item, not past it.
        {{4}, 4, 3, {1, 4}, {2}, 2},
        {{3, 4}, 4, 3, {3, 4}, {2}, 2},
        {{0, 1, 2}, 1, 0, {0, 1, 2}, {}, -1},
    };
    for (const auto& c : cases) {
        CImageListViewContext context = WithSelection(c.selection, c.current, c.countAfter);
        context.ApplyRemovals(MakeSet(c.removed));
        EXPECT_EQ(Positions(context.GetSelection()), c.wantSelection);
        EXPECT_EQ(context.GetCurrentIndex(), c.wantCurrent);
    }
}

TEST(ImageListViewContextTest, ACopyCarriesEveryFieldAndItsOwnSelection)
{
    CImageListViewContext context = WithSelection({4, 2}, 2, 30);
    context.SetAttached(1);
    context.SetScale(0.5f);
    context.SetAnchorIndex(9);
    context.SetHorizontalPosition(11);
    context.SetVerticalPosition(12);
    context.SetScrollMode(0);
    context.SetShowUri(0);
    context.SetShowExif(0);
    context.SetShowEncrypt(0);
    context.SetShowExtension(0);
    context.SetHideKnownExtension(0);
    context.SetRangeAnchor(4);
    context.SetThumbnailStyle(4);
    context.SetThumbnailSize(120);
    context.SetBorder(0);
    context.SetScrollBars(0);
    context.SetCaptionSize(300);

    CImageListViewContext copy(context);
    CImageListViewContext assigned;
    assigned = context;
    context.SetCurrentIndex(-1);
    for (const CImageListViewContext* c : {&copy, &assigned}) {
        EXPECT_EQ(c->GetAttached(), 1);
        EXPECT_EQ(c->GetItemCount(), 30);
        EXPECT_EQ(c->GetScale(), 0.5f);
        EXPECT_EQ(c->GetAnchorIndex(), 9);
        EXPECT_EQ(c->GetHorizontalPosition(), 11);
        EXPECT_EQ(c->GetVerticalPosition(), 12);
        EXPECT_EQ(c->GetScrollMode(), 0);
        EXPECT_EQ(c->GetCurrentIndex(), 2);
        EXPECT_EQ(c->GetShowUri() + c->GetShowExif() + c->GetShowEncrypt() + c->GetShowExtension() +
                      c->GetHideKnownExtension(),
                  0);
        EXPECT_EQ(Positions(c->GetSelection()), std::vector<int>({4, 2}));
        EXPECT_EQ(c->GetRangeAnchor(), 4);
        EXPECT_EQ(c->GetThumbnailStyle(), 4);
        EXPECT_EQ(c->GetThumbnailSize(), 120);
        EXPECT_EQ(c->GetBorder(), 0);
        EXPECT_EQ(c->GetScrollBars(), 0);
        EXPECT_EQ(c->GetCaptionSize(), 300);
    }
}

} // namespace
