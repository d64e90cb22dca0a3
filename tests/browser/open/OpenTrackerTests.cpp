#include "base/core/Platform.h"

#include "browser/open/OpenTracker.h"

#include <gtest/gtest.h>

namespace {

COpenTrackerEntry Entry(const wchar_t* location, const wchar_t* item = L"")
{
    COpenTrackerEntry entry;
    entry.location = location;
    entry.item = item;
    return entry;
}

TEST(OpenTrackerTest, EmptyStacksAnswerFalseAndLeaveTheEntryAlone)
{
    COpenTracker tracker;
    EXPECT_FALSE(tracker.CanGoBack());
    EXPECT_FALSE(tracker.CanGoForward());
    COpenTrackerEntry entry = Entry(L"kept", L"item");
    EXPECT_FALSE(tracker.PeekBack(entry));
    EXPECT_FALSE(tracker.PopBack(entry));
    EXPECT_FALSE(tracker.PeekForward(entry));
    EXPECT_FALSE(tracker.PopForward(entry));
    EXPECT_STREQ(entry.location, L"kept");
    EXPECT_STREQ(entry.item, L"item");
}

TEST(OpenTrackerTest, AVisitWithoutLocationChangesNothing)
{
    COpenTracker tracker;
    tracker.PushForward(Entry(L"F"));
    EXPECT_EQ(tracker.Push(Entry(L"", L"item")), 0);
    EXPECT_FALSE(tracker.CanGoBack());
    EXPECT_TRUE(tracker.CanGoForward());
}

// The three push kinds as the frame uses them: an ordinary opening, a back
// step (records with PushForward) and a forward step (records with PushBack).
TEST(OpenTrackerTest, BackAndForwardStepsMoveEntriesBetweenTheStacks)
{
    COpenTracker tracker;
    EXPECT_EQ(tracker.Push(Entry(L"A", L"a.jpg")), 1);
    EXPECT_EQ(tracker.Push(Entry(L"B", L"b.jpg")), 1);
    // Now at C; Back pops B and records C on the forward stack.
    COpenTrackerEntry entry;
    ASSERT_TRUE(tracker.PeekBack(entry));
    EXPECT_STREQ(entry.location, L"B");
    ASSERT_TRUE(tracker.PopBack(entry));
    EXPECT_STREQ(entry.location, L"B");
    EXPECT_STREQ(entry.item, L"b.jpg");
    EXPECT_EQ(tracker.PushForward(Entry(L"C", L"c.jpg")), 1);
    EXPECT_EQ(tracker.GetBackCount(), 1);
    EXPECT_TRUE(tracker.CanGoForward());

    // Forward from B pops C and records B on the back stack, keeping the
    // forward history.
    ASSERT_TRUE(tracker.PopForward(entry));
    EXPECT_STREQ(entry.location, L"C");
    EXPECT_EQ(tracker.PushBack(Entry(L"B")), 1);
    EXPECT_EQ(tracker.GetBackCount(), 2);
    EXPECT_FALSE(tracker.CanGoForward());

    // Back again, then an ordinary opening forgets the forward history.
    ASSERT_TRUE(tracker.PopBack(entry));
    tracker.PushForward(Entry(L"C"));
    ASSERT_TRUE(tracker.CanGoForward());
    EXPECT_EQ(tracker.Push(Entry(L"B")), 1);
    EXPECT_FALSE(tracker.CanGoForward());
    EXPECT_EQ(tracker.GetBackCount(), 2);
}

TEST(OpenTrackerTest, TheStacksHaveNoLimitAndPopNewestFirst)
{
    COpenTracker tracker;
    for (int i = 0; i < 1000; ++i)
        tracker.PushForward(Entry(CString(i)));
    EXPECT_EQ(tracker.GetForwardCount(), 1000);
    COpenTrackerEntry entry;
    for (int i = 999; i >= 0; --i) {
        ASSERT_TRUE(tracker.PopForward(entry));
        EXPECT_STREQ(entry.location, CString(i));
    }
    EXPECT_FALSE(tracker.CanGoForward());
}

} // namespace
