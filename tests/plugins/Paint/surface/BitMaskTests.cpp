#include "base/core/Platform.h"

#include "plugins/Paint/surface/BitMask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace paint_bit_mask_tests {

TEST(PaintBitMask, CreateSetsEveryBitAsAsked)
{
    for (bool value : {false, true}) {
        paint::CBitMask mask;
        ASSERT_TRUE(mask.Create(5, 3, value));
        EXPECT_EQ(mask.GetWidth(), 5);
        EXPECT_EQ(mask.GetHeight(), 3);
        EXPECT_EQ(mask.GetBytes().size(), 2u); // (15 + 7) / 8
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(mask.GetBit(x, y), value) << x << "," << y;
        }
    }
}

TEST(PaintBitMask, BitsArePackedRowAfterRowMostSignificantFirst)
{
    paint::CBitMask mask;
    ASSERT_TRUE(mask.Create(3, 3, false));
    mask.SetBit(0, 0, true); // bit 0: 0x80 of byte 0
    mask.SetBit(1, 1, true); // bit 4: 0x08 of byte 0
    mask.SetBit(2, 2, true); // bit 8: 0x80 of byte 1
    EXPECT_EQ(mask.GetBytes(), (std::vector<uint8_t>{0x88, 0x80}));
    mask.SetBit(1, 1, false);
    EXPECT_EQ(mask.GetBytes(), (std::vector<uint8_t>{0x80, 0x80}));
    EXPECT_TRUE(mask.GetBit(2, 2));
    EXPECT_FALSE(mask.GetBit(1, 1));
}

TEST(PaintBitMask, PositionsOutsideReadClearAndWriteNothing)
{
    paint::CBitMask mask;
    ASSERT_TRUE(mask.Create(4, 2, true));
    const std::vector<uint8_t> before = mask.GetBytes();
    for (const POINT p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, 2}, POINT{0, -1}}) {
        EXPECT_FALSE(mask.GetBit(p.x, p.y));
        mask.SetBit(p.x, p.y, false);
    }
    EXPECT_EQ(mask.GetBytes(), before);
}

TEST(PaintBitMask, NoSizeOrAnUnreasonableSizeIsRefused)
{
    paint::CBitMask mask;
    ASSERT_TRUE(mask.Create(2, 2, true));
    EXPECT_FALSE(mask.Create(0, 5, true));
    EXPECT_TRUE(mask.IsEmpty());
    EXPECT_EQ(mask.GetWidth(), 0);
    EXPECT_FALSE(mask.Create(5, -1, false));
    EXPECT_FALSE(mask.Create(0x7FFFFFFF, 0x7FFFFFFF, false));
    EXPECT_FALSE(mask.GetBit(0, 0));
}

TEST(PaintBitMask, CopiesAreIndependent)
{
    paint::CBitMask mask;
    ASSERT_TRUE(mask.Create(4, 4, false));
    mask.SetBit(3, 3, true);
    paint::CBitMask copy(mask);
    paint::CBitMask assigned;
    assigned = mask;
    mask.SetBit(3, 3, false);
    EXPECT_TRUE(copy.GetBit(3, 3));
    EXPECT_TRUE(assigned.GetBit(3, 3));
    EXPECT_EQ(assigned.GetWidth(), 4);
}

} // namespace paint_bit_mask_tests
