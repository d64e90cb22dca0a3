// The cached solid brush: made on first use, kept while the colour stays,
// dropped on a change, and never shared between copies.
#include "base/core/Platform.h"

#include "window/gdi/CachedSolidBrush.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

// The colour a brush paints, read back from a memory DC.
uint32_t PaintedWith(HBRUSH brush)
{
    test::Canvas canvas(2, 2, 32, 0x123456);
    RECT rect{0, 0, 2, 2};
    FillRect(canvas.Dc(), &rect, brush);
    return canvas.At(1, 1);
}

bool IsLiveBrush(HBRUSH brush)
{
    LOGBRUSH info{};
    return GetObjectW(brush, sizeof(info), &info) == sizeof(info);
}

TEST(CachedSolidBrushTest, ADefaultBrushPaintsBlackAndAColouredOneItsColour)
{
    CCachedSolidBrush black;
    EXPECT_EQ(PaintedWith(black.GetBrush()), 0x000000u);
    CCachedSolidBrush red(RGB(255, 0, 0));
    // Canvas pixels have blue in the low byte.
    EXPECT_EQ(PaintedWith(red.GetBrush()), 0xFF0000u);
}

TEST(CachedSolidBrushTest, TheSameColourKeepsTheBrushAndANewOneReplacesIt)
{
    CCachedSolidBrush brush(RGB(0, 128, 0));
    HBRUSH first = brush.GetBrush();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(brush.GetBrush(), first);
    EXPECT_FALSE(brush.SetColor(RGB(0, 128, 0)));
    EXPECT_EQ(brush.GetBrush(), first);

    EXPECT_TRUE(brush.SetColor(RGB(0, 0, 255)));
    EXPECT_FALSE(IsLiveBrush(first)) << "the old brush was deleted";
    HBRUSH second = brush.GetBrush();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PaintedWith(second), 0x0000FFu);
}

TEST(CachedSolidBrushTest, CopiesTakeTheColourButNeverTheHandle)
{
    CCachedSolidBrush source(RGB(10, 20, 30));
    HBRUSH sourceBrush = source.GetBrush();
    CCachedSolidBrush assigned;
    HBRUSH blackBrush = assigned.GetBrush();
    assigned = source;
    EXPECT_EQ(assigned.GetColor(), RGB(10, 20, 30));
    EXPECT_FALSE(IsLiveBrush(blackBrush)) << "the black brush went with its colour";
    EXPECT_NE(assigned.GetBrush(), sourceBrush);
    EXPECT_EQ(PaintedWith(assigned.GetBrush()), 0x0A141Eu);

    CCachedSolidBrush copied(source);
    EXPECT_NE(copied.GetBrush(), sourceBrush);
    {
        CCachedSolidBrush dropped(source);
        dropped.GetBrush();
    }
    EXPECT_TRUE(IsLiveBrush(sourceBrush)) << "a copy's end leaves the original's brush alone";

    // Self-assignment keeps the brush.
    CCachedSolidBrush& self = source;
    source = self;
    EXPECT_EQ(source.GetBrush(), sourceBrush);
}

TEST(CachedSolidBrushTest, DeleteBrushMakesANewOneAtTheNextCall)
{
    CCachedSolidBrush brush(RGB(1, 2, 3));
    HBRUSH first = brush.GetBrush();
    brush.DeleteBrush();
    EXPECT_FALSE(IsLiveBrush(first));
    HBRUSH second = brush.GetBrush();
    EXPECT_TRUE(IsLiveBrush(second));
    EXPECT_EQ(PaintedWith(second), 0x010203u);
}

} // namespace
