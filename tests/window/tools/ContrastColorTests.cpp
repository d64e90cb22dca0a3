#include "base/core/Platform.h"

#include "window/drawing/Metrics.h"
#include "window/tools/ContrastColor.h"

#include <gtest/gtest.h>

TEST(ContrastColor, ThePairNeverGoesOutOfStep)
{
    CContrastColor color;
    EXPECT_EQ(color.GetColor(), 0xFFFFFFu);
    EXPECT_EQ(color.GetContrastColor(), 0u);

    color.SetColor(0);
    EXPECT_EQ(color.GetContrastColor(), GetContrastColor(0));
    EXPECT_NE(color.GetContrastColor(), 0u);

    // Only the low 24 bits change; the contrast follows the argument.
    color.SetColor(0x7F000000);
    color.SetColorKeepAlpha(0x01FFFFFF);
    EXPECT_EQ(color.GetColor(), 0x7FFFFFFFu);
    EXPECT_EQ(color.GetContrastColor(), GetContrastColor(0x01FFFFFF));

    CContrastColor copy(0x336699);
    copy.Assign(copy);
    EXPECT_EQ(copy.GetColor(), 0x336699u);
    CContrastColor other;
    other.CopyFrom(copy);
    EXPECT_EQ(other.GetColor(), 0x336699u);
    EXPECT_EQ(other.GetContrastColor(), GetContrastColor(0x336699));
}
