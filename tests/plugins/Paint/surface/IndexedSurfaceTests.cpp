#include "base/core/Platform.h"

#include "plugins/Paint/surface/IndexedSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace paint_indexed_surface_tests {

TEST(PaintIndexedSurface, StartsWithoutAnIndex)
{
    paint::CIndexedSurface surface;
    EXPECT_EQ(surface.GetIndex(), -1);
    EXPECT_EQ(surface.GetValue(), 0);
    EXPECT_FALSE(surface.IsValid());
}

TEST(PaintIndexedSurface, ACopyHasItsOwnPixelsAndBothNumbers)
{
    paint::CIndexedSurface original;
    ASSERT_TRUE(original.Create(3, 2));
    original.SetPixelAt(2, 0, 0xFF00FF00u);
    original.SetIndex(4);
    original.SetValue(17);

    const paint::CIndexedSurface copy(original);
    EXPECT_EQ(copy.GetIndex(), 4);
    EXPECT_EQ(copy.GetValue(), 17);
    ASSERT_TRUE(copy.IsValid());
    EXPECT_NE(copy.GetBits(), original.GetBits());
    EXPECT_EQ(copy.GetPixelAt(2, 0), 0xFF00FF00u);

    original.SetPixelAt(2, 0, 0u);
    EXPECT_EQ(copy.GetPixelAt(2, 0), 0xFF00FF00u);

    // Lists of them copy each element.
    std::vector<paint::CIndexedSurface> list(2, copy);
    EXPECT_EQ(list[1].GetPixelAt(2, 0), 0xFF00FF00u);
    EXPECT_EQ(list[1].GetIndex(), 4);
}

TEST(PaintIndexedSurface, AssigningAnEmptySurfaceTakesOnlyTheNumbers)
{
    paint::CIndexedSurface target;
    ASSERT_TRUE(target.Create(2, 2));
    target.SetPixelAt(0, 0, 0xFF0000FFu);
    paint::CIndexedSurface empty;
    empty.SetIndex(9);
    empty.SetValue(-3);
    target = empty;
    EXPECT_EQ(target.GetIndex(), 9);
    EXPECT_EQ(target.GetValue(), -3);
    EXPECT_EQ(target.GetPixelAt(0, 0), 0xFF0000FFu);
    target = target;
    EXPECT_EQ(target.GetPixelAt(0, 0), 0xFF0000FFu);
}

} // namespace paint_indexed_surface_tests
