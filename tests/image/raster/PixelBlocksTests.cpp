// Pixel blocks: a reused large block comes back cleared when asked, the idle
// pool stays within its bound, the last full-size picture's block serves the
// next one, and images of every size keep working when
// their blocks come from either road.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/raster/PixelBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(PixelBlocksTest, AReusedBlockIsClearedWhenAskedAndAlignedForAnyPixel)
{
    TrimPixelBlocks();
    const size_t sizes[] = {1, 100, 32 * 1024 - 64, 32 * 1024, 200 * 1024, 3u << 20};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        auto* first = static_cast<uint8_t*>(AllocatePixelBlock(size, false));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 16, 0u);
        std::memset(first, 0xAB, size);
        FreePixelBlock(first);

        // The same size again: for a large block, very likely the same
        // pages, which must not bring back the last image's pixels.
        auto* again = static_cast<uint8_t*>(AllocatePixelBlock(size, true));
        ASSERT_NE(again, nullptr);
        const std::vector<uint8_t> zeros(size, 0);
        EXPECT_EQ(std::memcmp(again, zeros.data(), size), 0);
        FreePixelBlock(again);
    }
    FreePixelBlock(nullptr);
}

TEST(PixelBlocksTest, TheIdlePoolKeepsAtMostItsBoundAndTrimEmptiesIt)
{
    TrimPixelBlocks();
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i)
        blocks.push_back(AllocatePixelBlock(4u << 20, false));
    for (void* block : blocks) {
        ASSERT_NE(block, nullptr);
        FreePixelBlock(block);
    }
    EXPECT_GT(IdlePixelBlockBytes(), 0u);
    EXPECT_LE(IdlePixelBlockBytes(), 48u << 20);

    // A block too large to be worth keeping goes straight back.
    TrimPixelBlocks();
    FreePixelBlock(AllocatePixelBlock(300u << 20, false));
    EXPECT_EQ(IdlePixelBlockBytes(), 0u);

    TrimPixelBlocks();
    EXPECT_EQ(IdlePixelBlockBytes(), 0u);
}

// The next photo of about the same size takes the last one's pages; a much
// smaller picture does not hold them, and only the last freed one waits.
TEST(PixelBlocksTest, TheLastFullSizePicturesBlockServesTheNextOfAboutItsSize)
{
    TrimPixelBlocks();
    constexpr size_t kPhoto = 6000u * 4000u * 4u;
    void* first = AllocatePixelBlock(kPhoto, false);
    ASSERT_NE(first, nullptr);
    FreePixelBlock(first);
    EXPECT_GE(IdlePixelBlockBytes(), kPhoto);

    // Less than three quarters of it leaves it waiting.
    void* small = AllocatePixelBlock(kPhoto / 2, false);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small, first);
    EXPECT_GE(IdlePixelBlockBytes(), kPhoto);

    auto* again = static_cast<uint8_t*>(AllocatePixelBlock(kPhoto - 4096, true));
    EXPECT_EQ(again, first);
    EXPECT_EQ(IdlePixelBlockBytes(), 0u);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again[0], 0);
    EXPECT_EQ(again[kPhoto - 4097], 0);

    // Freed after it, the smaller block replaces it as the one kept.
    FreePixelBlock(again);
    FreePixelBlock(small);
    EXPECT_LT(IdlePixelBlockBytes(), kPhoto);
    EXPECT_GE(IdlePixelBlockBytes(), kPhoto / 2);
    TrimPixelBlocks();
    EXPECT_EQ(IdlePixelBlockBytes(), 0u);
}

TEST(PixelBlocksTest, ImagesRecreatedAcrossTheSizesKeepTheirPixelsAndStartCleared)
{
    const int sides[] = {4, 90, 104, 600, 1500};
    CImage image;
    for (int side : sides) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(image.CreateZeroed(side, side, 24));
        EXPECT_EQ(image.GetRow(side - 1)[3 * (side - 1)], 0);
        image.GetRow(0)[0] = 7;
        CImage copy;
        ASSERT_TRUE(copy.Copy(image, true, true));
        EXPECT_EQ(copy.GetRow(0)[0], 7);
        // Dropped here and made again at the next size, or reused next loop.
        image.Destroy();
    }
}

} // namespace
