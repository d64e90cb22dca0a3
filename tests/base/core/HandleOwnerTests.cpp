#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

bool IsOpenHandle(HANDLE handle)
{
    DWORD flags = 0;
    return ::GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent()
{
    return ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

TEST(HandleOwnerTest, ClosesTheHandleWhenTheScopeEnds)
{
    HANDLE raw = nullptr;
    {
        const CKernelHandle event(NewEvent());
        raw = event;
        ASSERT_TRUE(event);
        EXPECT_TRUE(IsOpenHandle(raw));
    }
    EXPECT_FALSE(IsOpenHandle(raw));
}

TEST(HandleOwnerTest, DetachHandsOwnershipOutAndMovesCarryIt)
{
    CKernelHandle first(NewEvent());
    const HANDLE raw = first.Get();
    CKernelHandle second(std::move(first));
    EXPECT_FALSE(first); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(second.Get(), raw);

    HANDLE detached = second.Detach();
    EXPECT_FALSE(second);
    second.Close(); // nothing held: closes nothing
    EXPECT_TRUE(IsOpenHandle(detached));

    // Attaching the handle already held keeps it open.
    CKernelHandle again(detached);
    again.Attach(detached);
    EXPECT_TRUE(IsOpenHandle(detached));
    again.Close();
    EXPECT_FALSE(IsOpenHandle(detached));
}

TEST(HandleOwnerTest, EachFamilyKnowsItsOwnEmptyValue)
{
    // Both failure values of the kernel calls count as "none".
    EXPECT_FALSE(CKernelHandle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(CKernelHandle(nullptr));
    // A search starts out as INVALID_HANDLE_VALUE, which is never closed.
    CFindHandle search;
    EXPECT_EQ(search.Get(), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(search);

    WIN32_FIND_DATAW data;
    search.Attach(::FindFirstFileW(L"C:\\windows\\*", &data));
    EXPECT_TRUE(search);
    search.Close();
    EXPECT_EQ(search.Get(), INVALID_HANDLE_VALUE);
}

} // namespace
