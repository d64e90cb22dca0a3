// The crop rectangle's arithmetic without a window: rounding, the screen
// mapping, handle squares and hit tests, the ratio rule; the crop-size
// dialog's parsing, the packed "CropSize" and the grid spacing.
#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/processors/cropboard/CropHandler.h"
#include "services/processors/cropboard/CropboardFrameContext.h"
#include "services/processors/cropboard/CropboardView.h"
#include "services/processors/cropboard/DialogCustomizeCropSize.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CropHandler, SidesRoundHalfUpAndAScreenRectIsScaledNormalisedAndMoved)
{
    CCropHandler handler;
    handler.SetRect(10.4, 10.5, 20.49, 20.5);
    RECT rect{};
    handler.GetRect(rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 11);
    EXPECT_EQ(rect.right, 20);
    EXPECT_EQ(rect.bottom, 21);

    handler.SetRect(30, 40, 10, 20);
    const RECT zoomed = handler.GetScreenRect(2.0, POINT{5, 7});
    EXPECT_EQ(zoomed.left, 25);
    EXPECT_EQ(zoomed.top, 47);
    EXPECT_EQ(zoomed.right, 65);
    EXPECT_EQ(zoomed.bottom, 87);
    // Coordinate mode 1 is in displayed pixels already.
    handler.SetCoordinateMode(1);
    const RECT shown = handler.GetScreenRect(2.0, POINT{0, 0});
    EXPECT_EQ(shown.left, 10);
    EXPECT_EQ(shown.right, 30);

    // An integer rectangle is normalised first.
    handler.SetRect(RECT{9, 8, 1, 2});
    EXPECT_EQ(handler.GetRectF().left, 1.0);
    EXPECT_EQ(handler.GetRectF().bottom, 8.0);
}

TEST(CropHandler, ResetCopyAndCloneCarryTheRectangleAndFlags)
{
    CCropHandler handler;
    handler.SetRect(1, 2, 3, 4);
    handler.SetShowHandles(true);
    handler.SetShowPosition(false);
    std::unique_ptr<CCropHandler> clone(handler.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetRectF().right, 3.0);
    EXPECT_TRUE(clone->GetShowHandles());
    EXPECT_FALSE(clone->GetShowPosition());
    handler.Reset();
    EXPECT_EQ(handler.GetRectF().right, 0.0);
    EXPECT_FALSE(handler.GetShowHandles());
    EXPECT_TRUE(handler.GetShowPosition());
    EXPECT_EQ(handler.GetHandleSize().cx, 6);
    handler.SetRect(0, 0, 10, 10);
    EXPECT_TRUE(handler.Intersects(RECT{5, 5, 20, 20}));
    EXPECT_FALSE(handler.Intersects(RECT{10, 10, 20, 20}));
}

TEST(CropHandler, HitTestsPreferTheHighestHandleThenTheInside)
{
    CCropHandler handler;
    const RECT screen{100, 100, 200, 160};
    const struct
    {
        POINT point;
        int handle;
    } cases[] = {
        {{100, 100}, CCropHandler::kTopLeft},     {{102, 102}, CCropHandler::kTopLeft},
        {{150, 100}, CCropHandler::kTop},         {{199, 99}, CCropHandler::kTopRight},
        {{100, 160}, CCropHandler::kBottomLeft},  {{150, 161}, CCropHandler::kBottom},
        {{200, 160}, CCropHandler::kBottomRight}, {{100, 130}, CCropHandler::kLeft},
        {{201, 130}, CCropHandler::kRight},       {{150, 130}, CCropHandler::kInside},
        {{50, 50}, CCropHandler::kOutside},       {{300, 130}, CCropHandler::kOutside},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handler.HitTest(c.point, screen), c.handle) << c.point.x << "," << c.point.y;

    // Handle squares are 6 x 6, centred with the half sizes rounded down.
    RECT square{};
    handler.GetHandleRect(square, CCropHandler::kBottom, screen);
    EXPECT_EQ(square.left, 147);
    EXPECT_EQ(square.top, 157);
    EXPECT_EQ(square.right, 153);
    EXPECT_EQ(square.bottom, 163);
    EXPECT_NE(handler.GetCursor(CCropHandler::kInside), nullptr);
    EXPECT_EQ(handler.GetCursor(CCropHandler::kOutside), nullptr);
    EXPECT_EQ(handler.GetCursor(12), nullptr);
}

TEST(CropHandler, TheRatioRuleKeepsTheOppositeCornerOrEdge)
{
    const struct
    {
        const char* name;
        int handle;
        int mode;
        double ratio;
        double x, y;
        CCropRectF expected;
    } cases[] = {
        // A square from a drag 100 right and 50 down of the top-left corner.
        {"square bottom-right",
         CCropHandler::kBottomRight,
         CCropHandler::kRatioSquare,
         0,
         100,
         50,
         {0, 0, 50, 50}},
        // The bottom-left corner stays when the top-right one is dragged.
        {"ratio top-right",
         CCropHandler::kTopRight,
         CCropHandler::kRatioGiven,
         2.0,
         60,
         -40,
         {0, 20, 60, 50}},
        {"ratio top-left",
         CCropHandler::kTopLeft,
         CCropHandler::kRatioGiven,
         0.5,
         -10,
         -100,
         {-10, -70, 50, 50}},
        {"top edge", CCropHandler::kTop, CCropHandler::kRatioGiven, 2.0, 0, 10, {0, 10, 80, 50}},
        {"right edge", CCropHandler::kRight, CCropHandler::kRatioGiven, 2.0, 100, 0, {0, 0, 100, 50}},
        {"free", CCropHandler::kBottomRight, CCropHandler::kRatioFree, 2.0, 77, 77, {0, 0, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCropHandler handler;
        handler.SetRect(0, 0, 50, 50);
        handler.ApplyRatio(c.handle, c.mode, c.ratio, c.x, c.y);
        const CCropRectF& r = handler.GetRectF();
        EXPECT_DOUBLE_EQ(r.left, c.expected.left);
        EXPECT_DOUBLE_EQ(r.top, c.expected.top);
        EXPECT_DOUBLE_EQ(r.right, c.expected.right);
        EXPECT_DOUBLE_EQ(r.bottom, c.expected.bottom);
    }
    // A ratio that is no number changes nothing.
    CCropHandler handler;
    handler.SetRect(0, 0, 50, 50);
    handler.ApplyRatio(CCropHandler::kBottomRight, CCropHandler::kRatioGiven, 0.0, 90, 90);
    EXPECT_EQ(handler.GetRectF().right, 50.0);
}

TEST(CropSizeDialog, TakesOnlySidesTheStoredSizeCanHold)
{
    const struct
    {
        const wchar_t* text;
        bool taken;
        int side;
    } cases[] = {
        {L"1", true, 1},   {L"640", true, 640}, {L"65535", true, 65535}, {L"00012", true, 12},
        {L"0", false, 0},  {L"", false, 0},     {L"65536", false, 0},    {L"99999", false, 0},
        {L"-5", false, 0}, {L"12a", false, 0},  {L" 12", false, 0},      {L"1e3", false, 0},
    };
    for (const auto& c : cases) {
        int side = -1;
        EXPECT_EQ(CDialogCustomizeCropSize::ParseSide(CString(c.text), side), c.taken) << c.text;
        if (c.taken) {
            EXPECT_EQ(side, c.side) << c.text;
        }
    }
}

TEST(CropboardContext, CropSizePacksTheSidesUnsignedInTheStoredLayout)
{
    EXPECT_EQ(CCropboardFrameContext::PackCropSize(640, 480), 480u * 65536u + 640u);
    // A height of 32768 or more no longer overflows a signed shift.
    EXPECT_EQ(CCropboardFrameContext::PackCropSize(65535, 65535), 0xFFFFFFFFu);
    EXPECT_EQ(CCropboardFrameContext::PackCropSize(1, 40000), 40000u * 65536u + 1u);
    int width = 0, height = 0;
    CCropboardFrameContext::UnpackCropSize(0xFFFFFFFFu, width, height);
    EXPECT_EQ(width, 65535);
    EXPECT_EQ(height, 65535);
    CCropboardFrameContext::UnpackCropSize(480u * 65536u + 640u, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST(CropboardContext, ReadsItsSettingsFromTheBasicSectionWithDefaultsForBadValues)
{
    test::CSettingsStore store(L"CropboardContext");
    const wchar_t* section = L"Services\\Basic";
    CCropboardFrameContext context(&store.Settings());
    context.Load();
    EXPECT_EQ(context.GetShowMenu(), 1);
    EXPECT_EQ(context.GetShowStatus(), 1);
    EXPECT_EQ(context.GetShowToolBar(), 1);
    EXPECT_EQ(context.GetCropMode(), 0);
    EXPECT_EQ(context.GetShowPosition(), 0);
    EXPECT_EQ(context.GetShowGrid(), 0);
    EXPECT_EQ(context.GetShowRuler(), 1);

    // Out-of-range choices take the default; any non-zero flag is on.
    ASSERT_TRUE(store.SetInt(L"CropMode", 7, section));
    ASSERT_TRUE(store.SetInt(L"ShowGrid", 3, section));
    ASSERT_TRUE(store.SetInt(L"ShowMenu", 0, section));
    ASSERT_TRUE(store.SetInt(L"ShowPosition", 5, section));
    ASSERT_TRUE(store.SetInt(L"CropSize", 0xFFFF0001u, section));
    // A text where a number belongs reads as missing.
    ASSERT_EQ(store.Settings().WriteServiceString(CString(L"Basic"), CString(L"ShowRuler"), L"yes"), 1);
    context.Load();
    EXPECT_EQ(context.GetCropMode(), 0);
    EXPECT_EQ(context.GetShowGrid(), 0);
    EXPECT_EQ(context.GetShowMenu(), 0);
    EXPECT_EQ(context.GetShowPosition(), 1);
    EXPECT_EQ(context.GetShowRuler(), 1);
    EXPECT_EQ(context.GetCropWidth(), 1);
    EXPECT_EQ(context.GetCropHeight(), 65535);

    // Sides past 16 bits are refused and nothing is stored.
    EXPECT_FALSE(context.SetCropSize(65536, 10));
    EXPECT_FALSE(context.SetCropSize(10, -1));
    EXPECT_EQ(context.GetCropWidth(), 1);
    EXPECT_TRUE(context.SetCropSize(640, 480));
    int stored = 0;
    ASSERT_EQ(store.Settings().ReadServiceInt(CString(L"Basic"), CString(L"CropSize"), &stored), 1);
    EXPECT_EQ(static_cast<uint32_t>(stored), 480u * 65536u + 640u);
    CCropboardFrameContext again(&store.Settings());
    again.Load();
    EXPECT_EQ(again.GetCropWidth(), 640);
    EXPECT_EQ(again.GetCropHeight(), 480);
}

TEST(CropboardGrid, SpacingFollowsTheDisplayedAndImageWidths)
{
    const struct
    {
        int displayed;
        int image;
        int kind;
        int spacing;
    } cases[] = {
        // Shown at eight times its width: a line at every pixel.
        {2400, 300, 2, 1},
        {2400, 300, 1, 1},
        // Actual size.
        {1024, 1024, 2, 32},
        {1024, 1024, 1, 256},
        // Reduced to a quarter: at least 32 displayed pixels apart.
        {1000, 4000, 2, 128},
        {1000, 4000, 1, 266},
        // No grid, no image.
        {1000, 1000, 0, 0},
        {1000, 0, 2, 0},
        // A view with no width at all counts as one pixel instead of dividing
        // by zero.
        {0, 1000, 2, 1000},
        {-5, 1000, 1, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCropboardView::GetGridSpacing(c.displayed, c.image, c.kind), c.spacing)
            << c.displayed << " " << c.image << " " << c.kind;
}

} // namespace
