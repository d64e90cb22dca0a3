#include "base/core/Platform.h"

#include "plugins/Paint/canvas/KeyState.h"

#include <gtest/gtest.h>

namespace key_state_tests {

using paint::CKeyStateOverride;
using paint::IsControlKeyDown;
using paint::IsShiftKeyDown;

// The thread's keyboard state as the seam reads it without an override;
// the test sets it and puts the old state back.
class CHeldKeyboardState
{
public:
    CHeldKeyboardState(bool control, bool shift)
    {
        m_saved = GetKeyboardState(m_previous) != FALSE;
        BYTE keys[256] = {};
        if (m_saved)
            CopyMemory(keys, m_previous, sizeof(keys));
        keys[VK_CONTROL] = control ? 0x80 : 0;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        m_set = SetKeyboardState(keys) != FALSE;
    }
    ~CHeldKeyboardState()
    {
        if (m_saved)
            SetKeyboardState(m_previous);
    }
    CHeldKeyboardState(const CHeldKeyboardState&) = delete;
    CHeldKeyboardState& operator=(const CHeldKeyboardState&) = delete;

    bool IsSet() const { return m_set; }

private:
    BYTE m_previous[256] = {};
    bool m_saved = false;
    bool m_set = false;
};

struct SKeyCase
{
    bool control;
    bool shift;
};

constexpr SKeyCase kKeyCases[] = {{false, false}, {true, false}, {false, true}, {true, true}};

TEST(PaintKeyState, WithoutAnOverrideTheThreadKeyStateAnswers)
{
    for (const SKeyCase& keys : kKeyCases) {
        SCOPED_TRACE(testing::Message() << "control " << keys.control << " shift " << keys.shift);
        CHeldKeyboardState held(keys.control, keys.shift);
        ASSERT_TRUE(held.IsSet());
        EXPECT_EQ(keys.control, IsControlKeyDown());
        EXPECT_EQ(keys.shift, IsShiftKeyDown());
    }
}

TEST(PaintKeyState, AnOverrideAnswersInsteadOfTheKeyboard)
{
    CHeldKeyboardState held(true, true);
    ASSERT_TRUE(held.IsSet());
    for (const SKeyCase& keys : kKeyCases) {
        SCOPED_TRACE(testing::Message() << "control " << keys.control << " shift " << keys.shift);
        CKeyStateOverride hold(keys.control, keys.shift);
        EXPECT_EQ(keys.control, IsControlKeyDown());
        EXPECT_EQ(keys.shift, IsShiftKeyDown());
    }
    // Gone with its scope: the keyboard answers again.
    EXPECT_TRUE(IsControlKeyDown());
    EXPECT_TRUE(IsShiftKeyDown());
}

TEST(PaintKeyState, NestedOverridesAnswerNewestFirstAndUnwindInOrder)
{
    CHeldKeyboardState held(false, false);
    ASSERT_TRUE(held.IsSet());
    {
        CKeyStateOverride outer(true, false);
        {
            CKeyStateOverride inner(false, true);
            EXPECT_FALSE(IsControlKeyDown());
            EXPECT_TRUE(IsShiftKeyDown());
        }
        EXPECT_TRUE(IsControlKeyDown());
        EXPECT_FALSE(IsShiftKeyDown());
    }
    EXPECT_FALSE(IsControlKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
}

TEST(PaintKeyState, SetChangesTheHeldKeysOfALiveOverride)
{
    CKeyStateOverride hold(false, false);
    hold.Set(true, true);
    EXPECT_TRUE(IsControlKeyDown());
    EXPECT_TRUE(IsShiftKeyDown());
    EXPECT_TRUE(hold.IsControlDown());
    EXPECT_TRUE(hold.IsShiftDown());
    hold.Set(false, true);
    EXPECT_FALSE(IsControlKeyDown());
    EXPECT_TRUE(IsShiftKeyDown());
}

TEST(PaintKeyState, SetOnAnOuterOverrideDoesNotReachPastTheInnerOne)
{
    CKeyStateOverride outer(false, false);
    CKeyStateOverride inner(false, false);
    outer.Set(true, true);
    EXPECT_FALSE(IsControlKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
}

} // namespace key_state_tests
