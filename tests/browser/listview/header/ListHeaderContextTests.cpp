// The stored column layout's record: entries found, updated, appended and
// removed by id, and copies that own their entries.
#include "base/core/Platform.h"

#include "browser/context/ListHeaderContext.h"

#include <gtest/gtest.h>

namespace {

TEST(ListHeaderContext, SetColumnUpdatesTheEntryOfItsIdOrAppendsOne)
{
    CListHeaderContext context;
    ASSERT_TRUE(context.SetColumn(4, 1, 2, 90));
    ASSERT_TRUE(context.SetColumn(9, 0, -1, 70));
    ASSERT_TRUE(context.SetColumn(4, 0, 5, 60));
    ASSERT_EQ(context.GetCount(), 2);
    const CListHeaderColumnContext* four = context.FindById(4);
    ASSERT_EQ(four, context.GetAt(0));
    EXPECT_EQ(four->GetVisible(), 0);
    EXPECT_EQ(four->GetOrder(), 5);
    EXPECT_EQ(four->GetWidth(), 60);
    EXPECT_EQ(context.FindById(5), nullptr);
    EXPECT_EQ(context.GetAt(2), nullptr);
    EXPECT_EQ(context.GetAt(-1), nullptr);
}

TEST(ListHeaderContext, RemoveAnswersTheFormerIndexAndNullIsRefused)
{
    CListHeaderContext context;
    for (int id = 0; id < 3; ++id)
        ASSERT_TRUE(context.SetColumn(id, 1, id, 10));
    CListHeaderColumnContext* middle = context.FindById(1);
    EXPECT_EQ(context.Remove(middle), 1);
    EXPECT_EQ(context.GetCount(), 2);
    EXPECT_EQ(context.FindById(1), nullptr);
    CListHeaderColumnContext stranger;
    EXPECT_EQ(context.Remove(&stranger), -1);
    EXPECT_EQ(context.Remove(nullptr), -1);
    EXPECT_FALSE(context.Add(nullptr));
    context.DeleteAll();
    EXPECT_EQ(context.GetCount(), 0);
}

TEST(ListHeaderContext, ACopyOwnsEntriesOfItsOwn)
{
    CListHeaderContext context;
    ASSERT_TRUE(context.SetColumn(7, 1, 0, 33));
    CListHeaderContext copy(context);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_NE(copy.GetAt(0), context.GetAt(0));
    copy.GetAt(0)->SetWidth(44);
    EXPECT_EQ(context.GetAt(0)->GetWidth(), 33);
    CListHeaderContext assigned;
    ASSERT_TRUE(assigned.SetColumn(1, 1, 1, 1));
    assigned = copy;
    ASSERT_EQ(assigned.GetCount(), 1);
    EXPECT_EQ(assigned.GetAt(0)->GetWidth(), 44);
    assigned = assigned;
    EXPECT_EQ(assigned.GetCount(), 1);
}

} // namespace
