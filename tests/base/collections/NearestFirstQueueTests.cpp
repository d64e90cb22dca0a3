// The order in which a view's waiting thumbnail jobs are taken: inside the
// visible range nearest the anchor, then nearest the range, forward on a
// tie, older on an equal place; a focus that moves between takes re-orders
// what is still waiting, and places that shift (an insertion above) keep
// their entries in order.
#include "base/core/Platform.h"

#include "base/collections/NearestFirstQueue.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>
#include <vector>

namespace {

struct CFocus
{
    int anchor;
    int first;
    int last;
};

// Entries made from places, in that order of submission; the queue only
// borrows them.
class CQueued
{
public:
    explicit CQueued(const std::vector<int>& places)
    {
        for (int place : places)
            Add(place);
    }

    CNearestFirstQueue::CEntry* Add(int place)
    {
        m_entries.push_back(CNearestFirstQueue::CEntry{place, m_next++});
        EXPECT_TRUE(queue.Insert(&m_entries.back()));
        return &m_entries.back();
    }

    // Takes count entries (all when -1) and answers their places.
    std::vector<int> Take(int count = -1)
    {
        std::vector<int> places;
        while (count-- != 0) {
            CNearestFirstQueue::CEntry* entry = queue.TakeNearest();
            if (entry == nullptr)
                break;
            places.push_back(entry->place);
        }
        return places;
    }

    CNearestFirstQueue queue;

private:
    // A deque: entries never move once the queue holds their address.
    std::deque<CNearestFirstQueue::CEntry> m_entries;
    uint32_t m_next = 0;
};

struct COrderCase
{
    const char* name;
    std::vector<int> places;
    CFocus focus;
    std::vector<int> expected;
};

TEST(NearestFirstQueueTest, TakesTheVisibleRangeNearestTheAnchorFirstThenNearestTheRange)
{
    const COrderCase cases[] = {
        {"a page at the top, anchor on its first item",
         {0, 1, 2, 3, 4, 5, 6, 7},
         {0, 0, 3},
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"submission order does not matter", {7, 3, 5, 0, 6, 1, 4, 2}, {0, 0, 3}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"anchor in the middle of the page",
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {4, 2, 6},
         {4, 5, 3, 6, 2, 7, 1, 8, 0}},
        {"a page further down: the page first, then outward from its edges",
         {0, 1, 2, 10, 11, 12, 13, 16, 21},
         {10, 10, 13},
         {10, 11, 12, 13, 16, 21, 2, 1, 0}},
        {"outside the page, distance to its nearer edge counts, not to the anchor",
         {5, 19, 30},
         {10, 10, 15},
         {19, 5, 30}},
        {"ties outside the page go forward", {5, 15}, {10, 10, 10}, {15, 5}},
        {"no range: the anchor alone", {0, 5, 9, 10, 11, 20}, {10, 0, -1}, {10, 11, 9, 5, 20, 0}},
        {"an anchor past the page counts from the page's nearest item",
         {0, 4, 5, 6, 9},
         {40, 4, 6},
         {6, 5, 4, 9, 0}},
        {"nothing near: the nearest far one", {1000, 2000, -5}, {0, 0, 10}, {-5, 1000, 2000}},
        {"places at the ends of int", {INT_MIN, INT_MAX, 0}, {0, 0, 0}, {0, INT_MAX, INT_MIN}},
    };
    for (const COrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQueued queued(c.places);
        queued.queue.SetFocus(c.focus.anchor, c.focus.first, c.focus.last);
        EXPECT_EQ(queued.Take(), c.expected);
        EXPECT_TRUE(queued.queue.IsEmpty());
    }
}

TEST(NearestFirstQueueTest, EntriesAtOnePlaceComeOutOldestFirstOnEitherSideOfTheAnchor)
{
    CQueued queued({8, 2, 8, 2, 8});
    queued.queue.SetFocus(5, 5, 5);
    std::vector<uint32_t> orders;
    while (CNearestFirstQueue::CEntry* entry = queued.queue.TakeNearest())
        orders.push_back(entry->order);
    // Both places are 3 away: forward (8) first, each place oldest first.
    EXPECT_EQ(orders, (std::vector<uint32_t>{0, 2, 4, 1, 3}));
}

// Each step moves the focus, then takes some; what was taken stays taken
// and the rest follows the new focus.
struct CMove
{
    CFocus focus;
    int take;
    std::vector<int> expected;
};

struct CMoveCase
{
    const char* name;
    std::vector<int> places;
    std::vector<CMove> moves;
};

TEST(NearestFirstQueueTest, AFocusThatMovesReordersWhatIsStillWaiting)
{
    const CMoveCase cases[] = {
        {"a page scrolled down while its first items load",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {{{0, 0, 3}, 2, {0, 1}}, {{4, 4, 7}, 3, {4, 5, 6}}, {{8, 8, 11}, 10, {8, 9, 10, 11, 7, 3, 2}}}},
        {"a jump to the end and back",
         {0, 1, 2, 50, 51, 52, 98, 99},
         {{{0, 0, 2}, 1, {0}}, {{97, 97, 99}, 3, {98, 99, 52}}, {{0, 0, 2}, 4, {1, 2, 50, 51}}}},
        {"the anchor moves inside one page",
         {0, 1, 2, 3, 4, 5},
         {{{0, 0, 5}, 1, {0}}, {{5, 0, 5}, 5, {5, 4, 3, 2, 1}}}},
        {"a focus that lands where everything was taken",
         {0, 1},
         {{{0, 0, 1}, 2, {0, 1}}, {{10, 10, 12}, 5, {}}}},
    };
    for (const CMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQueued queued(c.places);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            SCOPED_TRACE("move " + std::to_string(i));
            const CMove& move = c.moves[i];
            queued.queue.SetFocus(move.focus.anchor, move.focus.first, move.focus.last);
            EXPECT_EQ(queued.Take(move.take), move.expected);
        }
    }
}

TEST(NearestFirstQueueTest, MovedEntriesAreTakenAtTheirNewPlaces)
{
    CQueued queued({0, 1, 2});
    CNearestFirstQueue::CEntry* moved = queued.Add(3);
    // An item inserted above it moves it one further on.
    queued.queue.SetFocus(0, 0, 1);
    queued.queue.Move(moved, 4);
    EXPECT_EQ(moved->place, 4);
    EXPECT_EQ(queued.Take(), (std::vector<int>{0, 1, 2, 4}));

    // Moving an entry no longer queued only changes its place.
    queued.queue.Move(moved, 7);
    EXPECT_EQ(moved->place, 7);
    EXPECT_TRUE(queued.queue.IsEmpty());

    // One moved past the others is taken where it now is.
    CQueued again({0, 1, 2});
    CNearestFirstQueue::CEntry* distant = again.Add(3);
    again.queue.Move(distant, -10);
    again.queue.SetFocus(0, 0, 0);
    EXPECT_EQ(again.Take(), (std::vector<int>{0, 1, 2, -10}));
}

TEST(NearestFirstQueueTest, RemovedEntriesAreNotTakenAndNullEntriesAreRefused)
{
    CQueued queued({0, 1, 2});
    CNearestFirstQueue::CEntry* middle = queued.Add(5);
    EXPECT_TRUE(queued.queue.Contains(middle));
    EXPECT_FALSE(queued.queue.Insert(middle));
    EXPECT_TRUE(queued.queue.Remove(middle));
    EXPECT_FALSE(queued.queue.Remove(middle));
    EXPECT_FALSE(queued.queue.Contains(middle));
    EXPECT_FALSE(queued.queue.Insert(nullptr));
    EXPECT_FALSE(queued.queue.Remove(nullptr));
    queued.queue.Move(nullptr, 3);
    queued.queue.SetFocus(5, 5, 5);
    EXPECT_EQ(queued.queue.PeekNearest()->place, 2);
    EXPECT_EQ(queued.queue.GetCount(), 3u);
    EXPECT_EQ(queued.Take(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(queued.queue.TakeNearest(), nullptr);
    EXPECT_EQ(queued.queue.PeekNearest(), nullptr);
}

} // namespace
