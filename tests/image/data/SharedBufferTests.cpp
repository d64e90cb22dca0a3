#include "base/core/Platform.h"

#include "image/data/SharedBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SharedBufferTest, CreateGivesExactSizeAndRefusesZero)
{
    EXPECT_EQ(CSharedBuffer::Create(0), nullptr);

    CSharedBuffer* buffer = CSharedBuffer::Create(1000);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetSize(), 1000u);
    ASSERT_NE(buffer->GetData(), nullptr);
    std::memset(buffer->GetData(), 0xAB, 1000); // the whole size is writable
    buffer->Release();
}

TEST(SharedBufferTest, EnsureSizeGrowsOnlyWhenNeeded)
{
    CSharedBufferHolder holder;
    EXPECT_EQ(holder.GetData(), nullptr);
    EXPECT_EQ(holder.GetSize(), 0u);

    ASSERT_NE(holder.EnsureSize(0), nullptr);
    EXPECT_EQ(holder.GetSize(), 1u);

    uint8_t* data = holder.EnsureSize(100);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(holder.GetSize(), 100u);
    EXPECT_EQ(holder.EnsureSize(50), data);
    EXPECT_EQ(holder.EnsureSize(100), data);
    EXPECT_EQ(holder.GetSize(), 100u);
    ASSERT_NE(holder.EnsureSize(101), nullptr);
    EXPECT_EQ(holder.GetSize(), 101u);

    holder.Reset();
    EXPECT_EQ(holder.Get(), nullptr);
}

TEST(SharedBufferTest, TakeIfLargerAndGiveBack)
{
    struct Case
    {
        const char* name;
        uint32_t mine; // 0: holds nothing
        uint32_t other;
        uint32_t mineAfterTake;
        uint32_t otherAfterTake;
    } takeCases[] = {
        {"other larger", 4096, 8192, 8192, 0}, {"other smaller", 8192, 4096, 8192, 4096},
        {"same size", 4096, 4096, 4096, 4096}, {"mine empty", 0, 4096, 4096, 0},
        {"other empty", 4096, 0, 4096, 0},
    };
    for (const Case& c : takeCases) {
        SCOPED_TRACE(c.name);
        CSharedBufferHolder mine;
        CSharedBufferHolder other;
        if (c.mine != 0)
            mine.EnsureSize(c.mine);
        if (c.other != 0)
            other.EnsureSize(c.other);
        EXPECT_TRUE(mine.TakeIfLarger(&other));
        EXPECT_EQ(mine.GetSize(), c.mineAfterTake);
        EXPECT_EQ(other.GetSize(), c.otherAfterTake);

        // GiveBack is the mirror image: the owner ends with the larger one.
        CSharedBufferHolder borrower;
        CSharedBufferHolder owner;
        if (c.other != 0)
            borrower.EnsureSize(c.other);
        if (c.mine != 0)
            owner.EnsureSize(c.mine);
        EXPECT_TRUE(borrower.GiveBack(&owner));
        EXPECT_EQ(owner.GetSize(), c.mineAfterTake);
        EXPECT_EQ(borrower.GetSize(), c.otherAfterTake);
    }
}

TEST(SharedBufferTest, BorrowingKeepsTheLargestBufferInTheOwner)
{
    CSharedBufferHolder owner;
    uint8_t* first = nullptr;
    for (uint32_t need : {100u, 300u, 200u, 300u}) {
        CSharedBufferHolder scratch;
        scratch.TakeIfLarger(&owner);
        uint8_t* data = scratch.EnsureSize(need);
        ASSERT_NE(data, nullptr);
        if (first == nullptr && need == 300u) {
            first = data;
        } else if (first != nullptr) {
            EXPECT_EQ(data, first); // the 300-byte buffer is reused, not reallocated
        }
        scratch.GiveBack(&owner);
        EXPECT_EQ(scratch.Get(), nullptr);
    }
    EXPECT_EQ(owner.GetSize(), 300u);
}

TEST(SharedBufferTest, MovesBetweenAHolderAndItselfKeepTheBuffer)
{
    CSharedBufferHolder holder;
    uint8_t* data = holder.EnsureSize(32);
    holder.MoveFrom(&holder);
    EXPECT_EQ(holder.GetData(), data);
    holder.TakeIfLarger(&holder);
    EXPECT_EQ(holder.GetData(), data);
    holder.GiveBack(&holder);
    EXPECT_EQ(holder.GetData(), data);
    std::memset(holder.GetData(), 0, 32);

    CSharedBufferHolder other;
    other.MoveFrom(&holder);
    EXPECT_EQ(other.GetData(), data);
    EXPECT_EQ(holder.Get(), nullptr);

    other.GiveBack(nullptr); // no owner: the buffer is simply released
    EXPECT_EQ(other.Get(), nullptr);
}

} // namespace
