#include "base/core/Platform.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "plugins/Pupilite/redeye/RedEyeHandler.h"
#include "support/TestCanvas.h"

using pupilite::CRedEyeHandler;

namespace redeye_handler_tests {

CRect RectOf(const CRedEyeHandler& handler)
{
    CRect rect;
    handler.GetRect(rect);
    return rect;
}

// Pixels of region that differ from colour.
int CountChanged(const test::Canvas& canvas, const RECT& region, uint32_t colour)
{
    int changed = 0;
    for (int y = std::max<LONG>(region.top, 0); y < std::min<LONG>(region.bottom, canvas.Height()); ++y) {
        for (int x = std::max<LONG>(region.left, 0); x < std::min<LONG>(region.right, canvas.Width()); ++x) {
            if (canvas.At(x, y) != colour)
                ++changed;
        }
    }
    return changed;
}

constexpr uint32_t kPaper = 0x336699;
constexpr uint32_t kInverted = 0xCC9966;
constexpr uint32_t kWhite = 0xFFFFFF;

// ---- Rounding -------------------------------------------------------------

struct EdgeCase
{
    double left, top, right, bottom;
    RECT expected;
};

TEST(RedEyeHandlerRounding, EachEdgeIsRoundedHalfUpAndNotNormalised)
{
    const EdgeCase cases[] = {
        {10.4, 0.0, 20.5, 0.0, {10, 0, 21, 0}},
        {0.5, 1.49, 2.5, 3.51, {1, 1, 3, 4}},
        {30.0, 40.0, 10.0, 5.0, {30, 40, 10, 5}},
        // trunc(edge + 0.5): small negatives round towards zero.
        {-0.2, -0.7, -1.5, -2.6, {0, 0, -1, -2}},
    };
    for (const EdgeCase& c : cases) {
        CRedEyeHandler handler;
        handler.SetRect(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(RectOf(handler), c.expected) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
}

struct ViewCase
{
    double left, top, right, bottom, zoom;
    POINT offset;
    RECT expected;
};

TEST(RedEyeHandlerRounding, ViewRectIsScaledRoundedMovedAndNormalised)
{
    const ViewCase cases[] = {
        {10, 20, 30, 40, 1.0, {0, 0}, {10, 20, 30, 40}},
        {10, 20, 30, 40, 2.0, {3, 4}, {23, 44, 63, 84}},
        {10.3, 20.2, 30.1, 40.4, 0.5, {0, 0}, {5, 10, 15, 20}},
        // 10.3 x 0.5 = 5.15 and 40.4 x 1.5 = 60.6: each scaled edge rounds.
        {10.3, 20.0, 40.4, 30.0, 1.5, {-5, 0}, {10, 30, 56, 45}},
        {30, 40, 10, 20, 1.0, {1, 1}, {11, 21, 31, 41}},
    };
    for (const ViewCase& c : cases) {
        CRedEyeHandler handler;
        handler.SetRect(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(handler.ToViewRect(c.zoom, c.offset), c.expected) << c.left << " zoom " << c.zoom;
    }
}

TEST(RedEyeHandlerRounding, HostileEdgesSaturateInsteadOfOverflowing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e300;
    CRedEyeHandler handler;
    handler.SetRect(nan, -huge, huge, std::numeric_limits<double>::infinity());
    const CRect rect = RectOf(handler);
    EXPECT_EQ(rect.left, 0);
    EXPECT_LT(rect.top, -1000000000);
    EXPECT_GT(rect.right, 1000000000);
    EXPECT_GT(rect.bottom, 1000000000);
    // Widths made from saturated edges still fit in an int.
    EXPECT_GT(rect.right - rect.top, 0);
    EXPECT_EQ(handler.HitTestView(POINT{5, 5}), CRedEyeHandler::kInside);
    const CRect view = handler.ToViewRect(1e10, POINT{0, 0});
    EXPECT_LE(view.left, view.right);
    EXPECT_LE(view.top, view.bottom);
}

// ---- State ----------------------------------------------------------------

TEST(RedEyeHandlerState, ResetGivesAnEmptyUnlimitedRectangleWithLabels)
{
    CRedEyeHandler handler;
    handler.SetRect(1, 2, 3, 4);
    handler.SetStyle(1);
    handler.SetShowLabels(false);
    handler.SetHandleSize(SIZE{8, 6});
    handler.SetSizeLimits(SIZE{5, 5}, SIZE{50, 50});
    // An old minimum size must not reach the cleared rectangle.
    handler.Reset();
    EXPECT_EQ(RectOf(handler), CRect(0, 0, 0, 0));
    CRect normal;
    handler.GetNormalizedRect(normal);
    EXPECT_TRUE(normal.IsRectEmpty());
    EXPECT_EQ(handler.GetStyle(), 0);
    EXPECT_TRUE(handler.GetShowLabels());
    EXPECT_EQ(handler.GetHandleSize().cx, 4);
    EXPECT_EQ(handler.GetHandleSize().cy, 4);
    EXPECT_EQ(handler.GetMinSize().cx, -1);
    EXPECT_EQ(handler.GetMinSize().cy, -1);
    EXPECT_EQ(handler.GetMaxSize().cx, -1);
    EXPECT_EQ(handler.GetMaxSize().cy, -1);
}

TEST(RedEyeHandlerState, CloneAndCopyFromCarryEverySetting)
{
    CRedEyeHandler source;
    source.SetHandleSize(SIZE{6, 8});
    source.SetSizeLimits(SIZE{2, 3}, SIZE{100, 200});
    source.SetStyle(1);
    source.SetRect(10.25, 20.5, 40.75, 60.0);
    source.SetShowLabels(false);

    const std::unique_ptr<CRedEyeHandler> clone = source.Clone();
    CRedEyeHandler copy;
    copy.CopyFrom(source);
    const CRedEyeHandler* const others[] = {clone.get(), &copy};
    for (const CRedEyeHandler* other : others) {
        EXPECT_EQ(other->GetHandleSize().cx, 6);
        EXPECT_EQ(other->GetHandleSize().cy, 8);
        EXPECT_EQ(other->GetMinSize().cx, 2);
        EXPECT_EQ(other->GetMaxSize().cy, 200);
        EXPECT_EQ(other->GetStyle(), 1);
        EXPECT_FALSE(other->GetShowLabels());
        EXPECT_DOUBLE_EQ(other->GetLeft(), 10.25);
        EXPECT_DOUBLE_EQ(other->GetTop(), 20.5);
        EXPECT_DOUBLE_EQ(other->GetRight(), 40.75);
        EXPECT_DOUBLE_EQ(other->GetBottom(), 60.0);
    }
}

TEST(RedEyeHandlerState, SingleEdgeSettersIgnoreTheLimits)
{
    CRedEyeHandler handler;
    handler.SetSizeLimits(SIZE{10, 10}, SIZE{20, 20});
    handler.SetRect(0, 0, 15, 15);
    handler.SetRight(2);
    handler.SetBottom(100);
    handler.SetLeft(-3.5);
    handler.SetTop(1.25);
    EXPECT_DOUBLE_EQ(handler.GetLeft(), -3.5);
    EXPECT_DOUBLE_EQ(handler.GetTop(), 1.25);
    EXPECT_DOUBLE_EQ(handler.GetRight(), 2);
    EXPECT_DOUBLE_EQ(handler.GetBottom(), 100);
}

TEST(RedEyeHandlerState, SetRectFromNormalisesAndOffsetMovesEveryEdge)
{
    CRedEyeHandler handler;
    handler.SetRectFrom(CRect(30, 40, 10, 5));
    EXPECT_EQ(RectOf(handler), CRect(10, 5, 30, 40));
    handler.Offset(2.5, -1.0);
    EXPECT_DOUBLE_EQ(handler.GetLeft(), 12.5);
    EXPECT_DOUBLE_EQ(handler.GetTop(), 4.0);
    EXPECT_DOUBLE_EQ(handler.GetRight(), 32.5);
    EXPECT_DOUBLE_EQ(handler.GetBottom(), 39.0);
}

TEST(RedEyeHandlerState, NormalizedRectCollapsesACrossedEdgeInsteadOfSwapping)
{
    CRedEyeHandler handler;
    handler.SetRect(30, 40, 10, 50);
    CRect normal;
    handler.GetNormalizedRect(normal);
    EXPECT_EQ(normal, CRect(30, 40, 30, 50));
    handler.SetRect(5, 40, 10, 20);
    handler.GetNormalizedRect(normal);
    EXPECT_EQ(normal, CRect(5, 40, 10, 40));
}

struct IntersectCase
{
    RECT own;
    RECT other;
    bool expected;
};

TEST(RedEyeHandlerState, IntersectsRectNormalisesBothSides)
{
    const IntersectCase cases[] = {
        {{10, 10, 20, 20}, {15, 15, 30, 30}, true},  {{20, 20, 10, 10}, {30, 30, 15, 15}, true},
        {{10, 10, 20, 20}, {20, 10, 30, 20}, false}, {{10, 10, 20, 20}, {0, 0, 5, 5}, false},
        {{10, 10, 10, 20}, {0, 0, 50, 50}, false},
    };
    for (const IntersectCase& c : cases) {
        CRedEyeHandler handler;
        handler.SetRect(c.own.left, c.own.top, c.own.right, c.own.bottom);
        EXPECT_EQ(handler.IntersectsRect(c.other), c.expected)
            << c.own.left << "," << c.own.top << " vs " << c.other.left << "," << c.other.top;
    }
}

// ---- Limits ---------------------------------------------------------------

struct LimitCase
{
    const char* name;
    SIZE minimum, maximum;
    double left, top, right, bottom;
    double expectRight, expectBottom;
};

TEST(RedEyeHandlerLimits, OnlyTheRightAndBottomEdgesMoveToMeetTheLimits)
{
    const LimitCase cases[] = {
        {"none", {-1, -1}, {-1, -1}, 5, 5, 8, 20, 8, 20},
        {"min width", {10, -1}, {-1, -1}, 5, 5, 8, 20, 15, 20},
        {"min height", {-1, 30}, {-1, -1}, 5, 5, 8, 20, 8, 35},
        {"min both", {10, 30}, {-1, -1}, 5.5, 5.25, 8, 20, 15.5, 35.25},
        {"max width", {-1, -1}, {10, -1}, 5, 5, 40, 20, 15, 20},
        {"max height", {-1, -1}, {-1, 10}, 5, 5, 8, 40, 8, 15},
        {"inside limits", {2, 2}, {50, 50}, 5, 5, 20, 20, 20, 20},
        // Rounded width 11 (5.4 -> 5, 15.6 -> 16) is above 10.
        {"rounded width counts", {-1, -1}, {10, -1}, 5.4, 0, 15.6, 0, 15.4, 0},
        // A crossed rectangle has a negative width, below any minimum.
        {"crossed", {4, -1}, {-1, -1}, 20, 0, 10, 5, 24, 5},
        {"min over max", {20, -1}, {10, -1}, 0, 0, 5, 5, 10, 5},
    };
    for (const LimitCase& c : cases) {
        CRedEyeHandler handler;
        handler.SetSizeLimits(c.minimum, c.maximum);
        handler.SetRect(c.left, c.top, c.right, c.bottom);
        EXPECT_DOUBLE_EQ(handler.GetLeft(), c.left) << c.name;
        EXPECT_DOUBLE_EQ(handler.GetTop(), c.top) << c.name;
        EXPECT_DOUBLE_EQ(handler.GetRight(), c.expectRight) << c.name;
        EXPECT_DOUBLE_EQ(handler.GetBottom(), c.expectBottom) << c.name;
    }
}

TEST(RedEyeHandlerLimits, OffsetAppliesTheLimitsAgain)
{
    CRedEyeHandler handler;
    handler.SetRect(0, 0, 5, 5);
    handler.SetMinSize(SIZE{10, 10});
    handler.Offset(1, 1);
    EXPECT_EQ(RectOf(handler), CRect(1, 1, 11, 11));
}

// ---- Hit codes ------------------------------------------------------------

struct HitCase
{
    POINT point;
    int expected;
};

TEST(RedEyeHandlerHits, CornerHandlesWinOverTheInsideAndReachPastTheEdges)
{
    // Handles 4 x 4: each square is (x - 2, y - 2, x + 2, y + 2).
    const RECT rect{10, 10, 50, 40};
    const HitCase cases[] = {
        {{10, 10}, CRedEyeHandler::kTopLeft},     {{8, 8}, CRedEyeHandler::kTopLeft},
        {{11, 11}, CRedEyeHandler::kTopLeft},     {{12, 12}, CRedEyeHandler::kInside},
        {{49, 9}, CRedEyeHandler::kTopRight},     {{52, 10}, CRedEyeHandler::kOutside},
        {{9, 39}, CRedEyeHandler::kBottomLeft},   {{50, 40}, CRedEyeHandler::kBottomRight},
        {{51, 41}, CRedEyeHandler::kBottomRight}, {{52, 42}, CRedEyeHandler::kOutside},
        {{30, 25}, CRedEyeHandler::kInside},      {{30, 10}, CRedEyeHandler::kInside},
        {{10, 25}, CRedEyeHandler::kInside},      {{50, 25}, CRedEyeHandler::kOutside},
        {{30, 40}, CRedEyeHandler::kOutside},     {{5, 5}, CRedEyeHandler::kOutside},
    };
    CRedEyeHandler handler;
    for (const HitCase& c : cases)
        EXPECT_EQ(handler.HitTest(c.point, rect), c.expected) << c.point.x << "," << c.point.y;
}

TEST(RedEyeHandlerHits, OverlappingSquaresAnswerBottomRightFirst)
{
    CRedEyeHandler handler;
    const RECT tiny{10, 10, 12, 12};
    const HitCase cases[] = {
        {{11, 11}, CRedEyeHandler::kBottomRight},
        {{9, 11}, CRedEyeHandler::kBottomLeft},
        {{11, 9}, CRedEyeHandler::kTopRight},
        {{9, 9}, CRedEyeHandler::kTopLeft},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(handler.HitTest(c.point, tiny), c.expected) << c.point.x << "," << c.point.y;
}

TEST(RedEyeHandlerHits, HitTestViewUsesTheRoundedRectangle)
{
    CRedEyeHandler handler;
    handler.SetRect(9.6, 9.6, 49.6, 39.6);
    EXPECT_EQ(handler.HitTestView(POINT{10, 10}), CRedEyeHandler::kTopLeft);
    EXPECT_EQ(handler.HitTestView(POINT{51, 41}), CRedEyeHandler::kBottomRight);
    EXPECT_EQ(handler.HitTestView(POINT{30, 30}), CRedEyeHandler::kInside);
}

struct HandleRectCase
{
    int hit;
    RECT expected;
};

TEST(RedEyeHandlerHits, HandleRectsSitAroundTheirPointsWithIntegerHalves)
{
    // Width 41 and height 31: the middles are 10 + 20 and 10 + 15.
    const RECT rect{10, 10, 51, 41};
    const HandleRectCase cases[] = {
        {CRedEyeHandler::kTopLeft, {8, 8, 12, 12}},
        {CRedEyeHandler::kTop, {28, 8, 32, 12}},
        {CRedEyeHandler::kTopRight, {49, 8, 53, 12}},
        {CRedEyeHandler::kBottomLeft, {8, 39, 12, 43}},
        {CRedEyeHandler::kBottom, {28, 39, 32, 43}},
        {CRedEyeHandler::kBottomRight, {49, 39, 53, 43}},
        {CRedEyeHandler::kLeft, {8, 23, 12, 27}},
        {CRedEyeHandler::kRight, {49, 23, 53, 27}},
        {CRedEyeHandler::kOutside, {0, 0, 0, 0}},
        {CRedEyeHandler::kInside, {0, 0, 0, 0}},
        {10, {0, 0, 0, 0}},
        {-1, {0, 0, 0, 0}},
    };
    CRedEyeHandler handler;
    for (const HandleRectCase& c : cases) {
        CRect out(-7, -7, -7, -7);
        handler.GetHandleRect(out, c.hit, rect);
        EXPECT_EQ(out, c.expected) << "hit " << c.hit;
    }
    // Odd handle sizes lose their odd pixel to the integer halves.
    handler.SetHandleSize(SIZE{5, 7});
    CRect out;
    handler.GetHandleRect(out, CRedEyeHandler::kTopLeft, rect);
    EXPECT_EQ(out, CRect(8, 7, 12, 13));
}

struct CursorCase
{
    int hit;
    const wchar_t* id;
};

TEST(RedEyeHandlerHits, EachHitCodeHasItsSystemCursor)
{
    const CursorCase cases[] = {
        {CRedEyeHandler::kOutside, nullptr},
        {CRedEyeHandler::kInside, IDC_SIZEALL},
        {CRedEyeHandler::kTopLeft, IDC_SIZENWSE},
        {CRedEyeHandler::kTop, IDC_SIZENS},
        {CRedEyeHandler::kTopRight, IDC_SIZENESW},
        {CRedEyeHandler::kBottomLeft, IDC_SIZENESW},
        {CRedEyeHandler::kBottom, IDC_SIZENS},
        {CRedEyeHandler::kBottomRight, IDC_SIZENWSE},
        {CRedEyeHandler::kLeft, IDC_SIZEWE},
        {CRedEyeHandler::kRight, IDC_SIZEWE},
        {10, nullptr},
        {-3, nullptr},
    };
    CRedEyeHandler handler;
    for (const CursorCase& c : cases) {
        const HCURSOR expected = c.id ? LoadCursorW(nullptr, c.id) : nullptr;
        if (c.id) {
            ASSERT_NE(expected, nullptr);
        }
        EXPECT_EQ(handler.GetCursor(c.hit), expected) << "hit " << c.hit;
    }
}

// ---- Drawing --------------------------------------------------------------

TEST(RedEyeHandlerDrawing, AnEmptyRectangleDrawsNothing)
{
    test::Canvas canvas(64, 64, 32, kPaper);
    ASSERT_TRUE(canvas.IsValid());
    SetROP2(canvas.Dc(), R2_NOTXORPEN);
    CRedEyeHandler handler;
    handler.SetStyle(1);
    handler.Draw(canvas.Dc(), 1.0, POINT{20, 20});
    handler.SetRect(10, 10, 10, 40);
    handler.Draw(canvas.Dc(), 2.0, POINT{0, 0});
    handler.SetRect(10, 10, 30, 10);
    handler.Draw(canvas.Dc(), 2.0, POINT{0, 0});
    EXPECT_EQ(CountChanged(canvas, RECT{0, 0, 64, 64}, kPaper), 0);
    EXPECT_DOUBLE_EQ(handler.GetZoom(), 2.0);
}

TEST(RedEyeHandlerDrawing, NotXorDrawingShowsEverythingAndASecondDrawErasesIt)
{
    test::Canvas canvas(400, 300, 32, kPaper);
    ASSERT_TRUE(canvas.IsValid());
    SetROP2(canvas.Dc(), R2_NOTXORPEN);
    CRedEyeHandler handler;
    handler.SetStyle(1);
    handler.SetRect(70, 45, 130, 75);
    // At zoom 2 and offset (10, 10) the view rectangle is (150, 100, 270, 160).
    handler.Draw(canvas.Dc(), 2.0, POINT{10, 10});
    const CRect r(150, 100, 270, 160);
    EXPECT_EQ(handler.ToViewRect(2.0, POINT{10, 10}), r);

    // The not-XOR mix with a black pen inverts what lies below.
    EXPECT_EQ(canvas.At(r.left, r.top + r.Height() / 2), kInverted) << "ellipse";
    EXPECT_EQ(canvas.At(210 - 2, 130), kInverted) << "cross";
    EXPECT_EQ(canvas.At(210, 130 - 2), kInverted) << "cross";
    EXPECT_EQ(canvas.At(r.right + 1, r.bottom + 1), kInverted) << "bottom-right handle";
    EXPECT_EQ(canvas.At(r.left - 2, r.top - 2), kInverted) << "top-left handle";
    // Every label box holds inverted text pixels; nothing else appears.
    const RECT labelBoxes[] = {
        {r.left - 100, r.top - 20, r.left, r.top},        {r.right, r.top - 20, r.right + 100, r.top},
        {r.left - 100, r.bottom, r.left, r.bottom + 20},  {r.right, r.bottom, r.right + 100, r.bottom + 20},
        {r.left + 4, r.top - 20, r.right - 4, r.top - 2}, {r.left - 104, r.top + 4, r.left - 4, r.bottom - 4},
    };
    for (const RECT& box : labelBoxes) {
        EXPECT_GT(CountChanged(canvas, box, kPaper), 5) << box.left << "," << box.top;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const uint32_t pixel = canvas.At(x, y);
                ASSERT_TRUE(pixel == kPaper || pixel == kInverted)
                    << x << "," << y << " " << std::hex << pixel;
            }
        }
    }

    handler.Draw(canvas.Dc(), 2.0, POINT{10, 10});
    EXPECT_EQ(CountChanged(canvas, RECT{0, 0, 400, 300}, kPaper), 0);
}

TEST(RedEyeHandlerDrawing, DrawingLeavesTheContextAsItFoundIt)
{
    test::Canvas canvas(300, 200, 32, kPaper);
    ASSERT_TRUE(canvas.IsValid());
    HDC dc = canvas.Dc();
    SetROP2(dc, R2_NOTXORPEN);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, OPAQUE);
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    MoveToEx(dc, 7, 9, nullptr);
    CRedEyeHandler handler;
    handler.SetStyle(1);
    handler.SetRect(100, 50, 200, 150);
    handler.Draw(dc, 1.0, POINT{0, 0});
    EXPECT_EQ(GetROP2(dc), R2_NOTXORPEN);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    POINT at{};
    GetCurrentPositionEx(dc, &at);
    EXPECT_EQ(at.x, 7);
    EXPECT_EQ(at.y, 9);
}

TEST(RedEyeHandlerDrawing, LabelsAreLeftOutWhenSwitchedOff)
{
    test::Canvas canvas(300, 200, 32, kPaper);
    ASSERT_TRUE(canvas.IsValid());
    SetROP2(canvas.Dc(), R2_NOTXORPEN);
    CRedEyeHandler handler;
    handler.SetShowLabels(false);
    handler.SetRect(100, 50, 220, 150);
    handler.Draw(canvas.Dc(), 1.0, POINT{0, 0});
    EXPECT_EQ(CountChanged(canvas, RECT{0, 0, 300, 50}, kPaper), 0);
    EXPECT_EQ(CountChanged(canvas, RECT{0, 0, 100, 200}, kPaper), 0);
    EXPECT_GT(CountChanged(canvas, RECT{100, 50, 221, 151}, kPaper), 0);
}

struct LabelSizeCase
{
    RECT view;
    bool widthLabel;
    bool heightLabel;
};

TEST(RedEyeHandlerDrawing, SizeLabelsNeedAWideOrHighEnoughRectangle)
{
    const LabelSizeCase cases[] = {
        {{150, 60, 250, 80}, true, true},
        {{150, 60, 249, 80}, false, true},
        {{150, 60, 250, 79}, true, false},
        {{150, 60, 200, 70}, false, false},
    };
    for (const LabelSizeCase& c : cases) {
        test::Canvas canvas(400, 200, 32, kWhite);
        ASSERT_TRUE(canvas.IsValid());
        CRedEyeHandler handler;
        handler.SetRect(c.view.left, c.view.top, c.view.right, c.view.bottom);
        handler.DrawLabels(canvas.Dc(), c.view);
        // Between the corners above the rectangle only the width label
        // draws; beside its side between the corner rows only the height
        // label draws.
        const RECT above{c.view.left, c.view.top - 20, c.view.right, c.view.top};
        const RECT beside{c.view.left - 104, c.view.top, c.view.left - 4, c.view.bottom};
        EXPECT_EQ(CountChanged(canvas, above, kWhite) > 0, c.widthLabel)
            << c.view.right << "x" << c.view.bottom;
        EXPECT_EQ(CountChanged(canvas, beside, kWhite) > 0, c.heightLabel)
            << c.view.right << "x" << c.view.bottom;
    }
}

TEST(RedEyeHandlerDrawing, LabelsInTheCopyMixAreBlackText)
{
    test::Canvas canvas(300, 100, 32, kWhite);
    ASSERT_TRUE(canvas.IsValid());
    CRedEyeHandler handler;
    handler.SetRect(120, 40, 180, 60);
    handler.DrawLabels(canvas.Dc(), CRect(120, 40, 180, 60));
    const RECT box{20, 20, 120, 40};
    int black = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t pixel = canvas.At(x, y);
            ASSERT_TRUE(pixel == kWhite || pixel == 0) << x << "," << y;
            black += pixel == 0;
        }
    }
    EXPECT_GT(black, 5);
}

struct CrossCase
{
    RECT view;
    int pixels;
};

TEST(RedEyeHandlerDrawing, TheCrossNeedsMoreThanEightPixelsEachWay)
{
    // Two 9-pixel lines sharing their middle pixel.
    const CrossCase cases[] = {
        {{10, 10, 19, 19}, 17},
        {{10, 10, 18, 40}, 0},
        {{10, 10, 40, 18}, 0},
        {{10, 10, 50, 30}, 17},
    };
    for (const CrossCase& c : cases) {
        test::Canvas canvas(64, 64, 32, kWhite);
        ASSERT_TRUE(canvas.IsValid());
        CRedEyeHandler handler;
        handler.DrawCross(canvas.Dc(), c.view);
        EXPECT_EQ(CountChanged(canvas, RECT{0, 0, 64, 64}, kWhite), c.pixels)
            << c.view.right << "," << c.view.bottom;
    }
    test::Canvas canvas(64, 64, 32, kWhite);
    CRedEyeHandler handler;
    handler.DrawCross(canvas.Dc(), CRect(10, 10, 19, 19));
    // cx = 10 + 9 / 2 = 14: from 10 to 18 each way.
    EXPECT_EQ(canvas.At(10, 14), 0u);
    EXPECT_EQ(canvas.At(18, 14), 0u);
    EXPECT_EQ(canvas.At(19, 14), kWhite);
    EXPECT_EQ(canvas.At(14, 10), 0u);
    EXPECT_EQ(canvas.At(14, 18), 0u);
}

TEST(RedEyeHandlerDrawing, HandlesAreFourFilledSquaresOnlyWithTheStyle)
{
    test::Canvas canvas(100, 100, 32, kWhite);
    ASSERT_TRUE(canvas.IsValid());
    CRedEyeHandler handler;
    handler.DrawHandles(canvas.Dc(), CRect(20, 20, 80, 70));
    EXPECT_EQ(CountChanged(canvas, RECT{0, 0, 100, 100}, kWhite), 4 * 16);
    EXPECT_EQ(CountChanged(canvas, RECT{18, 18, 22, 22}, kWhite), 16);
    EXPECT_EQ(CountChanged(canvas, RECT{78, 68, 82, 72}, kWhite), 16);

    test::Canvas plain(200, 200, 32, kWhite);
    handler.SetShowLabels(false);
    handler.SetRect(50, 50, 150, 120);
    handler.Draw(plain.Dc(), 1.0, POINT{0, 0});
    EXPECT_EQ(plain.At(48, 48), kWhite);
    handler.SetStyle(1);
    handler.Draw(plain.Dc(), 1.0, POINT{0, 0});
    EXPECT_EQ(plain.At(48, 48), 0u);
}

} // namespace redeye_handler_tests
