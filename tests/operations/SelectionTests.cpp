#include "base/core/Platform.h"

#include "operations/options/MoveOption.h"
#include "operations/selection/ItemSelection.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

std::vector<int> PositionsOf(const CItemSelection& selection)
{
    std::vector<int> positions;
    for (int i = 0; i < selection.GetPositions().GetSize(); ++i)
        positions.push_back(selection.GetPositions().GetAt(i));
    return positions;
}

TEST(IndexRangeTest, HoldsExactlyTheNumbersFromFirstToLast)
{
    struct Case
    {
        CIndexRange range;
        int index;
        bool contained;
    };
    const Case cases[] = {
        // A new range is (0, -1): nothing lies inside.
        {CIndexRange(), 0, false},       {CIndexRange(), -1, false},    {CIndexRange(), INT_MIN, false},
        {CIndexRange(), INT_MAX, false}, {CIndexRange(1, 3), 0, false}, {CIndexRange(1, 3), 1, true},
        {CIndexRange(1, 3), 3, true},    {CIndexRange(1, 3), 4, false}, {CIndexRange(-1, -1), -1, true},
        {CIndexRange(5, 2), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.GetFirst() << ".." << c.range.GetLast() << " " << c.index);
        EXPECT_EQ(c.range.Contains(c.index), c.contained);
    }
    EXPECT_EQ(CIndexRange().GetFirst(), 0);
    EXPECT_EQ(CIndexRange().GetLast(), -1);
}

TEST(ItemSelectionTest, SetFlagAnswersTheNewWordWhenSettingAndTheOldOneWhenClearing)
{
    CItemSelection selection;
    EXPECT_EQ(selection.GetFlags(), 0);
    EXPECT_EQ(selection.SetFlag(CItemSelection::kFlagNoSelection, true), 1);
    EXPECT_EQ(selection.SetFlag(CItemSelection::kFlagNoRange, true), 3);
    EXPECT_TRUE(selection.HasFlag(CItemSelection::kFlagNoRange));
    EXPECT_TRUE(selection.HasFlag(CItemSelection::kFlagNoSelection | 4));
    EXPECT_EQ(selection.SetFlag(CItemSelection::kFlagNoSelection, false), 3);
    EXPECT_EQ(selection.GetFlags(), 2);
    EXPECT_FALSE(selection.HasFlag(CItemSelection::kFlagNoSelection));
    EXPECT_FALSE(selection.HasFlag(0));
    // Clearing bits that are not set still answers the word as it was.
    EXPECT_EQ(selection.SetFlag(8, false), 2);
}

TEST(ItemSelectionTest, CopiesAreDeepAndAssigningToItselfChangesNothing)
{
    CItemSelection selection;
    selection.SetKind(CItemSelection::kKindSelected);
    selection.SetAllowedRange(CIndexRange(1, 9));
    selection.SetRange(CIndexRange(2, 4));
    selection.SetFlags(2);
    selection.GetPositions().Add(4);
    selection.GetPositions().Add(1);

    CItemSelection& same = selection;
    selection = same;
    EXPECT_EQ(selection.GetKind(), CItemSelection::kKindSelected);
    EXPECT_EQ(selection.GetRange().GetFirst(), 2);
    EXPECT_EQ(selection.GetRange().GetLast(), 4);
    EXPECT_EQ(PositionsOf(selection), (std::vector<int>{4, 1}));

    CItemSelection copy(selection);
    copy.GetPositions().Add(7);
    selection.GetPositions().SetAt(0, 0);
    EXPECT_EQ(PositionsOf(copy), (std::vector<int>{4, 1, 7}));
    EXPECT_EQ(PositionsOf(selection), (std::vector<int>{0, 1}));
    EXPECT_EQ(copy.GetAllowedRange().GetLast(), 9);
    EXPECT_EQ(copy.GetFlags(), 2);
}

TEST(MoveOptionTest, ANewOptionMovesAndAsksAndACopyOwnsItsPositions)
{
    CMoveOption option;
    EXPECT_FALSE(option.IsCopy());
    EXPECT_EQ(option.GetConflictAction(), kConflictActionAsk);
    EXPECT_TRUE(option.GetTargetFolder().IsEmpty());
    EXPECT_EQ(option.GetSelection().GetKind(), CItemSelection::kKindAll);
    EXPECT_EQ(option.GetSelection().GetPositions().GetSize(), 0);

    CItemSelection selection;
    selection.SetKind(CItemSelection::kKindSelected);
    selection.GetPositions().Add(3);
    option.SetSelection(selection);
    option.SetTargetFolder(L"C:\\target");
    option.SetCopy(true);
    option.SetConflictAction(kConflictActionFreeName);

    CMoveOption copy(option);
    copy.GetSelection().GetPositions().Add(5);
    EXPECT_EQ(PositionsOf(option.GetSelection()), std::vector<int>{3});
    EXPECT_EQ(PositionsOf(copy.GetSelection()), (std::vector<int>{3, 5}));
    EXPECT_TRUE(copy.IsCopy());
    EXPECT_EQ(copy.GetConflictAction(), kConflictActionFreeName);
    EXPECT_EQ(copy.GetTargetFolder(), option.GetTargetFolder());

    CMoveOption assigned;
    assigned = copy;
    CMoveOption& same = assigned;
    assigned = same;
    EXPECT_EQ(PositionsOf(assigned.GetSelection()), (std::vector<int>{3, 5}));
    EXPECT_EQ(assigned.GetTargetFolder(), CString(L"C:\\target"));
}

TEST(FillItemSelectionTest, MoreThanOneSelectedItemMakesTheSelectedScope)
{
    struct Case
    {
        const char* name;
        bool shown;
        std::vector<int> selected;
        int kind;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"nothing selected", true, {}, CItemSelection::kKindAll, {}},
        {"one selected", true, {2}, CItemSelection::kKindAll, {2}},
        {"several, sorted, out of range dropped", true, {4, 1, 9, -1}, CItemSelection::kKindSelected, {1, 4}},
        {"thumbnails hidden", false, {4, 1}, CItemSelection::kKindAll, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItemSelection selection;
        selection.GetPositions().Add(8);
        FillItemSelection(selection, 5, c.shown, c.selected.data(), c.selected.size());
        EXPECT_EQ(selection.GetKind(), c.kind);
        EXPECT_EQ(PositionsOf(selection), c.positions);
        EXPECT_EQ(selection.GetAllowedRange().GetFirst(), 1);
        EXPECT_EQ(selection.GetAllowedRange().GetLast(), 5);
        EXPECT_EQ(selection.GetRange().GetLast(), 5);
    }
}

} // namespace
