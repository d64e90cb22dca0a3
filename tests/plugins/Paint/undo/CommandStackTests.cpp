#include "base/core/Platform.h"

#include "plugins/Paint/undo/CommandStack.h"

#include "plugins/Paint/commands/Command.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace paint_command_stack_tests {

// Notes its number in the log when deleted.
class CNumberedCommand : public paint::CCommand
{
public:
    CNumberedCommand(std::vector<int>& log, int number) : m_log(log), m_number(number) {}
    ~CNumberedCommand() override { m_log.push_back(m_number); }

    int Number() const { return m_number; }

private:
    std::vector<int>& m_log;
    int m_number;
};

void Fill(paint::CCommandStack& stack, std::vector<int>& log, int count)
{
    for (int number = 1; number <= count; ++number)
        ASSERT_TRUE(stack.Push(std::make_unique<CNumberedCommand>(log, number)));
}

int TopNumber(const paint::CCommandStack& stack)
{
    const auto* top = static_cast<const CNumberedCommand*>(stack.GetTop());
    return top != nullptr ? top->Number() : 0;
}

TEST(PaintCommandStack, PushAndPopWorkOnTheTop)
{
    std::vector<int> log;
    paint::CCommandStack stack;
    EXPECT_FALSE(stack.Push(nullptr));
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.GetTop(), nullptr);
    Fill(stack, log, 3);
    EXPECT_EQ(stack.GetCount(), 3);
    EXPECT_EQ(TopNumber(stack), 3);
    std::unique_ptr<paint::CCommand> top = stack.Pop();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(static_cast<CNumberedCommand*>(top.get())->Number(), 3);
    EXPECT_TRUE(log.empty()) << "a popped command belongs to the caller";
    EXPECT_EQ(stack.GetCount(), 2);
    EXPECT_EQ(TopNumber(stack), 2);
}

TEST(PaintCommandStack, ClearAndTheDestructorDeleteTopFirst)
{
    std::vector<int> log;
    {
        paint::CCommandStack stack;
        Fill(stack, log, 3);
        stack.Clear();
        EXPECT_TRUE(stack.IsEmpty());
        EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
        log.clear();
        Fill(stack, log, 2);
    }
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

struct TrimCase
{
    int count;
    std::vector<int> deleted;
    int left;
};

const TrimCase kTrimCases[] = {
    {5, {}, 4}, {4, {}, 4}, {2, {1, 2}, 2}, {0, {1, 2, 3, 4}, 0}, {-1, {1, 2, 3, 4}, 0},
};

TEST(PaintCommandStack, TrimToDeletesFromTheBottom)
{
    for (const TrimCase& c : kTrimCases) {
        SCOPED_TRACE(c.count);
        std::vector<int> log;
        paint::CCommandStack stack;
        Fill(stack, log, 4);
        stack.TrimTo(c.count);
        EXPECT_EQ(log, c.deleted);
        EXPECT_EQ(stack.GetCount(), c.left);
        if (c.left > 0) {
            EXPECT_EQ(TopNumber(stack), 4);
        }
        log.clear();
    }
}

} // namespace paint_command_stack_tests
