#include "base/core/Platform.h"

#include "base/core/Buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

TEST(BufferTests, AllocatedBlockHasItsSizeAndZeroedOneIsClear)
{
    CBuffer buffer;
    ASSERT_TRUE(buffer.AllocateZeroed(37));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer.GetSize(), 37u);
    for (size_t i = 0; i < buffer.GetSize(); ++i)
        ASSERT_EQ(buffer.Get()[i], 0) << i;
}

TEST(BufferTests, AnEmptyRequestStillGivesABlock)
{
    // Callers treat a null block as a failed allocation, so size 0 must not
    // come back as null the way malloc(0) may.
    CBuffer buffer;
    ASSERT_TRUE(buffer.Allocate(0));
    EXPECT_NE(buffer.Get(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);
}

TEST(BufferTests, RefusedAllocationAnswersFalseAndLeavesTheBufferEmpty)
{
    CBuffer buffer;
    ASSERT_TRUE(buffer.Allocate(16));
    EXPECT_FALSE(buffer.Allocate(SIZE_MAX));
    EXPECT_FALSE(buffer);
    EXPECT_EQ(buffer.Get(), nullptr);
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_FALSE(buffer.AllocateZeroed(SIZE_MAX - 8));
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(BufferTests, MovingHandsOverTheBlockItsSizeAndItsFreeMode)
{
    CBuffer secret(CBuffer::kWipeOnFree);
    ASSERT_TRUE(secret.Allocate(8));
    std::memcpy(secret.Get(), "password", 8);
    uint8_t* const block = secret.Get();

    CBuffer moved(std::move(secret));
    EXPECT_TRUE(secret.IsEmpty());
    EXPECT_EQ(secret.GetSize(), 0u);
    EXPECT_EQ(moved.Get(), block);
    EXPECT_EQ(moved.GetSize(), 8u);
    // A secret moved into a plain buffer is still a secret.
    EXPECT_TRUE(moved.WipesOnFree());

    CBuffer plain;
    ASSERT_TRUE(plain.Allocate(4));
    plain = std::move(moved);
    EXPECT_EQ(plain.Get(), block);
    EXPECT_TRUE(plain.WipesOnFree());
    EXPECT_TRUE(moved.IsEmpty());

    plain = std::move(plain);
    EXPECT_EQ(plain.Get(), block);
}

TEST(BufferTests, WipeClearsEveryHeldByte)
{
    CBuffer buffer(CBuffer::kWipeOnFree);
    ASSERT_TRUE(buffer.Allocate(64));
    std::memset(buffer.Get(), 0xA5, buffer.GetSize());
    buffer.Wipe();
    for (size_t i = 0; i < buffer.GetSize(); ++i)
        ASSERT_EQ(buffer.Get()[i], 0) << i;
    EXPECT_EQ(buffer.GetSize(), 64u);
}

TEST(BufferTests, AttachAdoptsAHeapBlockAndDetachGivesItBack)
{
    char* raw = static_cast<char*>(std::malloc(6));
    ASSERT_NE(raw, nullptr);
    std::memcpy(raw, "secret", 6);

    CBuffer buffer(CBuffer::kWipeOnFree);
    buffer.Attach(raw, 6);
    EXPECT_EQ(buffer.As<char>(), raw);
    EXPECT_EQ(buffer.GetSize(), 6u);
    // Attaching the held block again must not free it first.
    buffer.Attach(raw, 6);
    EXPECT_EQ(std::memcmp(buffer.Get(), "secret", 6), 0);

    void* back = buffer.Detach();
    EXPECT_EQ(back, raw);
    EXPECT_TRUE(buffer.IsEmpty());
    // Detaching does not clear: the caller owns the bytes as they were.
    EXPECT_EQ(std::memcmp(back, "secret", 6), 0);
    std::free(back);

    buffer.Attach(nullptr, 10);
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetSize(), 0u);
}

} // namespace
