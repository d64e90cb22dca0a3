// Type-to-find: which item each typed character finds, and the forget timer
// that makes the typed text start over.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "browser/listview/SearchOnTypingContext.h"
#include "support/FakeImageItems.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SearchOnTypingTest : public ::testing::Test
{
protected:
    static constexpr UINT_PTR kTimer = 2;

    void SetUp() override
    {
        for (const wchar_t* name : {L"apple.jpg", L"Beach.jpg", L"bed.png", L"Berry.gif", L"cat.jpg", L"bee.jpg"}) {
            test::SourceSpec spec;
            spec.name = name;
            spec.uri = name;
            m_controller.AddItem(test::MakeItem(spec));
        }
        ASSERT_TRUE(m_window.CreateHidden());
        m_context.Bind(m_window.GetHandle(), kTimer);
    }

    // Whether the context's timer is running; asking kills it, so a test
    // asks last.
    bool TimerRuns() { return ::KillTimer(m_window.GetHandle(), kTimer) != FALSE; }

    CImageController m_controller;
    CTestWindow m_window;
    CSearchOnTypingContext m_context;
};

TEST_F(SearchOnTypingTest, KeysFindTheItemsAStepAtATime)
{
    struct Step
    {
        wchar_t typed;
        int active;
        int found;
        const wchar_t* text;
        bool mixed;
    };
    struct Script
    {
        const char* name;
        Step steps[4];
        int count;
    };
    const Script scripts[] = {
        // A repeated letter cycles through the names that begin with it,
        // around the end of the list back to the first.
        {"b b b b", {{L'b', 0, 1, L"b", false},
                     {L'b', 1, 2, L"bb", false},
                     {L'b', 2, 3, L"bbb", false},
                     {L'b', 5, 1, L"bbbb", false}},
         4},
        // A different letter looks for the whole prefix from the active item
        // itself, so the active item is kept when it still matches.
        {"b e", {{L'b', 0, 1, L"b", false}, {L'e', 1, 1, L"be", true}}, 2},
        {"b e d", {{L'b', 0, 1, L"b", false}, {L'e', 1, 1, L"be", true}, {L'd', 1, 2, L"bed", true}}, 3},
        // Once mixed, a repeated letter is part of the prefix too.
        {"b e e", {{L'b', 0, 1, L"b", false}, {L'e', 1, 1, L"be", true}, {L'e', 1, 5, L"bee", true}}, 3},
        // The letter's case does not make it a different one.
        {"b B", {{L'b', 0, 1, L"b", false}, {L'B', 1, 2, L"bB", false}}, 2},
        {"nothing", {{L'z', 0, -1, L"z", false}, {L'q', 0, -1, L"zq", true}}, 2},
        // Without an active item the search starts at the first.
        {"no active", {{L'a', -1, 0, L"a", false}}, 1},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        m_context.Reset();
        for (int i = 0; i < script.count; ++i) {
            const Step& step = script.steps[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(m_context.Find(&m_controller, step.active, step.typed), step.found);
            EXPECT_STREQ(m_context.GetText().GetText(), step.text);
            EXPECT_EQ(m_context.IsMixed(), step.mixed);
        }
    }
}

TEST_F(SearchOnTypingTest, ControlCharactersAreNotTypedText)
{
    m_context.Find(&m_controller, 0, L'b');
    for (wchar_t control : {L'\r', L'\x1B', L'\b', L'\t', L'\x7F'}) {
        SCOPED_TRACE(static_cast<int>(control));
        EXPECT_EQ(m_context.Find(&m_controller, 1, control), -1);
        EXPECT_STREQ(m_context.GetText().GetText(), L"b");
        EXPECT_FALSE(m_context.IsMixed());
    }
}

TEST_F(SearchOnTypingTest, TheTimerForgetsTheTextAndOnlyItsOwnIdCounts)
{
    EXPECT_EQ(m_context.Find(&m_controller, 0, L'b'), 1);
    EXPECT_EQ(m_context.Find(&m_controller, 1, L'e'), 1);
    ASSERT_TRUE(m_context.IsMixed());

    EXPECT_FALSE(m_context.OnTimer(kTimer + 1));
    EXPECT_STREQ(m_context.GetText().GetText(), L"be");

    // The timer forgets the text: the next letter starts a new one instead
    // of looking for "bec".
    EXPECT_TRUE(m_context.OnTimer(kTimer));
    EXPECT_STREQ(m_context.GetText().GetText(), L"");
    EXPECT_FALSE(m_context.IsMixed());
    EXPECT_FALSE(TimerRuns());

    EXPECT_EQ(m_context.Find(&m_controller, 1, L'c'), 4);
    EXPECT_FALSE(m_context.IsMixed());
    EXPECT_TRUE(TimerRuns());
}

TEST_F(SearchOnTypingTest, ResetKillsTheTimer)
{
    m_context.Find(&m_controller, 0, L'a');
    m_context.Reset();
    EXPECT_FALSE(TimerRuns());
}

TEST(SearchOnTypingUnboundTest, AnUnboundContextStillFindsAndIgnoresTimers)
{
    CImageController controller;
    test::SourceSpec spec;
    spec.name = L"x.jpg";
    controller.AddItem(test::MakeItem(spec));
    CSearchOnTypingContext context;
    EXPECT_EQ(context.Find(&controller, -1, L'x'), 0);
    EXPECT_EQ(context.Find(nullptr, -1, L'x'), -1);
    EXPECT_FALSE(context.OnTimer(0));
}

} // namespace
