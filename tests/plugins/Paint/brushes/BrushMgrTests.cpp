#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

namespace paint_brush_mgr_tests {

using paint::CBrushMgr;
using paint::CBrushTip;

struct StandardEntry
{
    float radius;
    float hardness;
    int side;
};

// The standard set in the order the brush picker and the tools' stored
// indexes rely on.
const StandardEntry kStandardSet[] = {
    {2, 1.0f, 5},   {3, 1.0f, 7},    {5, 1.0f, 11},    {7, 1.0f, 15},    {9, 1.0f, 19},
    {11, 1.0f, 23}, {13, 1.0f, 27},  {15, 1.0f, 31},   {20, 1.0f, 41},   {25, 1.0f, 51},
    {30, 1.0f, 61}, {50, 1.0f, 101}, {100, 1.0f, 201}, {150, 1.0f, 301}, {2, 0.5f, 5},
    {3, 0.5f, 7},   {5, 0.5f, 11},   {7, 0.5f, 15},    {9, 0.5f, 19},    {13, 0.5f, 27},
    {15, 0.5f, 31}, {30, 0.5f, 61},  {50, 0.5f, 101},  {100, 0.5f, 201}, {150, 0.5f, 301},
};

BYTE AlphaAt(const CBrushTip& tip, int x, int row)
{
    return tip.GetRow(row)[4 * x + 3];
}

TEST(PaintBrushMgr, StartsEmpty)
{
    const CBrushMgr brushes;
    EXPECT_EQ(brushes.GetCount(), 0);
    EXPECT_EQ(brushes.GetAt(0), nullptr);
}

TEST(PaintBrushMgr, StandardSetHasTheTwentyFiveTipsInOrder)
{
    CBrushMgr brushes;
    ASSERT_TRUE(brushes.CreateStandardBrushes());
    ASSERT_EQ(brushes.GetCount(), CBrushMgr::kStandardBrushCount);
    ASSERT_EQ(std::size(kStandardSet), static_cast<size_t>(CBrushMgr::kStandardBrushCount));
    for (int index = 0; index < brushes.GetCount(); ++index) {
        const StandardEntry& expected = kStandardSet[index];
        const CBrushTip* tip = brushes.GetAt(index);
        ASSERT_NE(tip, nullptr) << index;
        ASSERT_TRUE(tip->IsValid()) << index;
        EXPECT_EQ(tip->GetRadius(), expected.radius) << index;
        EXPECT_EQ(tip->GetHardness(), expected.hardness) << index;
        EXPECT_EQ(tip->GetRoundness(), 1.0f) << index;
        EXPECT_EQ(tip->GetAspect(), 1.0f) << index;
        EXPECT_EQ(tip->GetAngle(), 0.0f) << index;
        EXPECT_EQ(tip->GetWidth(), expected.side) << index;
        EXPECT_EQ(tip->GetHeight(), expected.side) << index;
    }
}

// Every standard tip is round: full at the centre, bare in the corners and
// the same under both flips and a transposition.
TEST(PaintBrushMgr, StandardTipsAreSymmetricDiscs)
{
    CBrushMgr brushes;
    ASSERT_TRUE(brushes.CreateStandardBrushes());
    for (int index = 0; index < brushes.GetCount(); ++index) {
        const CBrushTip& tip = *brushes.GetAt(index);
        const int last = tip.GetWidth() - 1;
        EXPECT_EQ(AlphaAt(tip, last / 2, last / 2), 255) << index;
        EXPECT_EQ(AlphaAt(tip, 0, 0), 0) << index;
        EXPECT_EQ(AlphaAt(tip, last, last), 0) << index;
        for (int row = 0; row <= last; ++row) {
            for (int x = 0; x <= last; ++x) {
                const BYTE alpha = AlphaAt(tip, x, row);
                ASSERT_EQ(AlphaAt(tip, last - x, row), alpha) << index << " at " << x << ", " << row;
                ASSERT_EQ(AlphaAt(tip, x, last - row), alpha) << index << " at " << x << ", " << row;
                ASSERT_EQ(AlphaAt(tip, row, x), alpha) << index << " at " << x << ", " << row;
            }
        }
    }
}

// Hardness 1 falls off along the whole radius: the middle row follows
// 1 - smoothstep(0, R, d) (one step of slack for the single-precision
// rounding at truncation boundaries).
TEST(PaintBrushMgr, FirstGroupFallsOffFromTheCentre)
{
    CBrushMgr brushes;
    ASSERT_TRUE(brushes.CreateStandardBrushes());
    for (int index = 0; index < 14; ++index) {
        const CBrushTip& tip = *brushes.GetAt(index);
        const int n = tip.GetWidth() / 2;
        const double radius = tip.GetRadius();
        for (int j = 0; j <= n; ++j) {
            const double t = std::min(1.0, j / radius);
            const int expected = static_cast<int>(255.0 * (1.0 - t * t * (3.0 - 2.0 * t)));
            ASSERT_LE(std::abs(AlphaAt(tip, n + j, n) - expected), 1) << index << " at " << j;
        }
    }
}

TEST(PaintBrushMgr, OutOfRangeIndexesGiveNoTip)
{
    CBrushMgr brushes;
    ASSERT_TRUE(brushes.CreateStandardBrushes());
    for (const int index : {-1, brushes.GetCount(), brushes.GetCount() + 1, INT_MIN, INT_MAX})
        EXPECT_EQ(brushes.GetAt(index), nullptr) << index;
    EXPECT_NE(brushes.GetAt(brushes.GetCount() - 1), nullptr);
}

TEST(PaintBrushMgr, CreatingTheStandardSetAgainReplacesEveryTip)
{
    CBrushMgr brushes;
    ASSERT_TRUE(brushes.Add(std::make_unique<CBrushTip>(4.0f, 1.0f, 0.0f, 2.0f, 0.0f)));
    ASSERT_TRUE(brushes.CreateStandardBrushes());
    ASSERT_TRUE(brushes.CreateStandardBrushes());
    ASSERT_EQ(brushes.GetCount(), CBrushMgr::kStandardBrushCount);
    EXPECT_EQ(brushes.GetAt(0)->GetRadius(), 2.0f);
    EXPECT_EQ(brushes.GetAt(0)->GetAspect(), 1.0f);
}

TEST(PaintBrushMgr, AddAppendsATipAndRefusesNull)
{
    CBrushMgr brushes;
    ASSERT_TRUE(brushes.CreateStandardBrushes());
    EXPECT_FALSE(brushes.Add(nullptr));
    EXPECT_EQ(brushes.GetCount(), CBrushMgr::kStandardBrushCount);

    auto tip = std::make_unique<CBrushTip>(6.0f, 2.0f, 0.2f, 1.5f, 0.7f);
    const CBrushTip* added = tip.get();
    ASSERT_TRUE(brushes.Add(std::move(tip)));
    ASSERT_EQ(brushes.GetCount(), CBrushMgr::kStandardBrushCount + 1);
    EXPECT_EQ(brushes.GetAt(CBrushMgr::kStandardBrushCount), added);
}

TEST(PaintBrushMgr, RemoveAllEmptiesTheList)
{
    CBrushMgr brushes;
    ASSERT_TRUE(brushes.CreateStandardBrushes());
    brushes.RemoveAll();
    EXPECT_EQ(brushes.GetCount(), 0);
    EXPECT_EQ(brushes.GetAt(0), nullptr);
}

} // namespace paint_brush_mgr_tests
