#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/options/ArcStylePicker.h"
#include "plugins/Paint/options/ArrowStylePicker.h"
#include "plugins/Paint/options/BrushPicker.h"
#include "plugins/Paint/options/CurveStylePicker.h"
#include "plugins/Paint/options/DrawModePicker.h"
#include "plugins/Paint/options/FillModePicker.h"
#include "plugins/Paint/options/FreeformStylePicker.h"
#include "plugins/Paint/options/GradientRendererPicker.h"
#include "plugins/Paint/options/LineSizePicker.h"
#include "plugins/Paint/options/PaintModePicker.h"
#include "plugins/Paint/options/PickingModePicker.h"
#include "plugins/Paint/options/PolygonStylePicker.h"
#include "plugins/Paint/options/SelectionModePicker.h"
#include "plugins/Paint/options/SmoothingModePicker.h"
#include "plugins/Paint/options/WideDrawModePicker.h"
#include "plugins/Paint/renderers/GradientRenderer.h"
#include "plugins/Paint/renderers/LinearClampedGradientRenderer.h"
#include "plugins/Paint/renderers/LinearDiamondGradientRenderer.h"
#include "plugins/Paint/renderers/LinearReflectedGradientRenderer.h"
#include "plugins/Paint/renderers/RadialGradientRenderer.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace option_picker_value_tests {

using namespace paint;

constexpr LANGID kPickerEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// One picker whose value is its item index, seen through its value access
// and its tips, whatever its class.
struct IndexPicker
{
    std::shared_ptr<void> holder;
    std::function<int()> get;
    std::function<void(int)> set;
    std::function<int()> count;
    std::function<bool(int, CString&)> tip;
};

template <class Picker> IndexPicker MakeIndexPicker()
{
    auto picker = std::make_shared<Picker>();
    Picker* raw = picker.get();
    return IndexPicker{picker, [raw] { return raw->GetValue(); }, [raw](int value) { raw->SetValue(value); },
                       [raw] { return raw->GetItemCount(); },
                       [raw](int index, CString& text) { return raw->GetItemToolTip(index, text); }};
}

struct IndexPickerCase
{
    const char* name;
    std::function<IndexPicker()> make;
    int items;
    int initial;
    // The English tips in item order.
    std::vector<std::wstring> tips;
};

std::vector<IndexPickerCase> IndexPickerCases()
{
    return {
        {"ArcStyle", MakeIndexPicker<CArcStylePicker>, 2, 0, {L"Arc", L"Pie"}},
        {"CurveStyle", MakeIndexPicker<CCurveStylePicker>, 2, 0, {L"Cardinal Spline", L"Bezier Spline"}},
        {"DrawMode", MakeIndexPicker<CDrawModePicker>, 3, 0, {L"Replace", L"Blend Over", L"Erase"}},
        {"FreeformStyle", MakeIndexPicker<CFreeformStylePicker>, 3, 0, {L"Free Line", L"Polygon", L"Lines"}},
        {"PaintMode", MakeIndexPicker<CPaintModePicker>, 2, 0, {L"Draw", L"Select"}},
        {"PickingMode", MakeIndexPicker<CPickingModePicker>, 2, 0, {L"Repeat", L"Alternate"}},
        {"PolygonStyle",
         MakeIndexPicker<CPolygonStylePicker>,
         2,
         0,
         {L"Regular Simple Polygon", L"Regular Star Polygon"}},
        {"SmoothingMode",
         MakeIndexPicker<CSmoothingModePicker>,
         2,
         0,
         {L"Anti-aliasing", L"Non Anti-aliasing"}},
        // The selection boxes start by adding to the selection.
        {"SelectionMode",
         MakeIndexPicker<CSelectionModePicker>,
         3,
         1,
         {L"Replace Selection", L"Add Selection", L"Subtract Selection"}},
        {"WideDrawMode", MakeIndexPicker<CWideDrawModePicker>, 3, 0, {L"Replace", L"Blend Over", L"Erase"}},
    };
}

class OptionPickerEnglish : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (kit::CApplication* application = kit::GetApplication()) {
            m_language = application->GetLanguage();
            application->SetLanguage(kPickerEnglish);
        }
    }
    void TearDown() override
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

private:
    LANGID m_language = 0;
};

TEST(OptionPickerValues, EachIndexPickerStartsWithItsItemsAndItsFirstValue)
{
    for (const IndexPickerCase& c : IndexPickerCases()) {
        SCOPED_TRACE(c.name);
        IndexPicker picker = c.make();
        EXPECT_EQ(picker.count(), c.items);
        EXPECT_EQ(picker.get(), c.initial);
    }
}

TEST(OptionPickerValues, EachIndexPickerTakesEveryItemsValue)
{
    for (const IndexPickerCase& c : IndexPickerCases()) {
        SCOPED_TRACE(c.name);
        IndexPicker picker = c.make();
        for (int value = c.items - 1; value >= 0; --value) {
            picker.set(value);
            EXPECT_EQ(picker.get(), value);
        }
    }
}

TEST(OptionPickerValues, ANegativeValueSelectsTheFirstItem)
{
    for (const IndexPickerCase& c : IndexPickerCases()) {
        SCOPED_TRACE(c.name);
        for (const int negative : {-1, -2, -1000}) {
            IndexPicker picker = c.make();
            picker.set(c.items - 1);
            picker.set(negative);
            EXPECT_EQ(picker.get(), 0) << negative;
        }
    }
}

TEST(OptionPickerValues, AValuePastTheLastItemKeepsTheSelection)
{
    for (const IndexPickerCase& c : IndexPickerCases()) {
        SCOPED_TRACE(c.name);
        for (const int beyond : {c.items, c.items + 1, 1000}) {
            IndexPicker picker = c.make();
            picker.set(1);
            picker.set(beyond);
            EXPECT_EQ(picker.get(), 1) << beyond;
        }
    }
}

TEST_F(OptionPickerEnglish, EachIndexPickerTipsItsItemsAndNothingPastThem)
{
    for (const IndexPickerCase& c : IndexPickerCases()) {
        SCOPED_TRACE(c.name);
        IndexPicker picker = c.make();
        for (int i = 0; i < c.items; ++i) {
            CString text;
            EXPECT_TRUE(picker.tip(i, text)) << i;
            EXPECT_EQ(std::wstring(text.GetText()), c.tips[static_cast<size_t>(i)]) << i;
        }
        for (const int outside : {-1, c.items}) {
            CString text = L"stale";
            EXPECT_FALSE(picker.tip(outside, text)) << outside;
            EXPECT_TRUE(text.IsEmpty()) << outside;
        }
    }
}

// ---- arrow heads ----

TEST(OptionPickerArrow, StartsWithNoHeadAndKnowsWhetherItIsMirrored)
{
    CArrowStylePicker end(false);
    CArrowStylePicker start(true);
    EXPECT_EQ(end.GetItemCount(), 4);
    EXPECT_EQ(end.GetValue(), 0);
    EXPECT_FALSE(end.IsMirrored());
    EXPECT_TRUE(start.IsMirrored());
}

TEST(OptionPickerArrow, SetValuePassesTheValueOnUnclamped)
{
    struct Case
    {
        int before;
        int value;
        int expected;
    };
    const Case cases[] = {
        {0, 3, 3},
        {3, 0, 0},
        // A negative value leaves no head chosen, not the first head.
        {2, -1, -1},
        {2, -7, -1},
        // Past the last head: unchanged.
        {2, 4, 2},
        {1, 100, 1},
        // From nothing chosen back to a head.
        {-1, 1, 1},
    };
    for (const Case& c : cases) {
        CArrowStylePicker picker(false);
        picker.SetValue(c.before);
        picker.SetValue(c.value);
        EXPECT_EQ(picker.GetValue(), c.expected) << c.before << " then " << c.value;
    }
}

TEST(OptionPickerArrow, HasNoTips)
{
    CArrowStylePicker picker(true);
    CString text;
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(picker.GetItemToolTip(i, text)) << i;
}

// ---- line sizes ----

TEST(OptionPickerLineSize, ListsTheNineteenWidthsInOrder)
{
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15, 17, 30, 40, 50, 100, 200, 300};
    CLineSizePicker picker;
    ASSERT_EQ(picker.GetItemCount(), 19);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(CLineSizePicker::GetWidthAt(i), expected[i]) << i;
    EXPECT_EQ(CLineSizePicker::GetWidthAt(-1), 0);
    EXPECT_EQ(CLineSizePicker::GetWidthAt(19), 0);
    EXPECT_EQ(picker.GetLineSize(), 1);
}

TEST(OptionPickerLineSize, SetLineSizeSelectsTheExactWidthOrWidthOne)
{
    struct Case
    {
        int width;
        int expectedItem;
        int expectedWidth;
    };
    const Case cases[] = {
        {1, 0, 1},
        {9, 8, 9},
        {11, 9, 11},
        {17, 12, 17},
        {30, 13, 30},
        {300, 18, 300},
        // Widths between the listed ones, beyond them or nonsense fall back
        // to the first width.
        {10, 0, 1},
        {12, 0, 1},
        {301, 0, 1},
        {0, 0, 1},
        {-5, 0, 1},
    };
    for (const Case& c : cases) {
        CLineSizePicker picker;
        picker.SetLineSize(50);
        picker.SetLineSize(c.width);
        EXPECT_EQ(picker.GetSelectedItem(), c.expectedItem) << c.width;
        EXPECT_EQ(picker.GetLineSize(), c.expectedWidth) << c.width;
    }
}

// ---- fill modes ----

TEST(OptionPickerFillMode, ItemsHoldFillThenOutlineThenBoth)
{
    CFillModePicker picker;
    ASSERT_EQ(picker.GetItemCount(), 3);
    EXPECT_EQ(CFillModePicker::GetValueAt(0), 1);
    EXPECT_EQ(CFillModePicker::GetValueAt(1), 0);
    EXPECT_EQ(CFillModePicker::GetValueAt(2), 2);
    EXPECT_EQ(CFillModePicker::GetValueAt(3), -1);
    EXPECT_EQ(picker.GetSelection(), 0);
    EXPECT_EQ(picker.GetFillMode(), 1);
}

TEST(OptionPickerFillMode, SetFillModeMapsValuesToCells)
{
    struct Case
    {
        int value;
        int expectedItem;
        int expectedMode;
    };
    const Case cases[] = {
        {1, 0, 1},
        {0, 1, 0},
        {2, 2, 2},
        // Anything else is fill only.
        {3, 0, 1},
        {-1, 0, 1},
        {100, 0, 1},
    };
    for (const Case& c : cases) {
        CFillModePicker picker;
        picker.SetFillMode(2);
        picker.SetFillMode(c.value);
        EXPECT_EQ(picker.GetSelection(), c.expectedItem) << c.value;
        EXPECT_EQ(picker.GetFillMode(), c.expectedMode) << c.value;
    }
}

TEST(OptionPickerFillMode, ShapeRectangleInsetsByCellWidth)
{
    struct Case
    {
        int cellWidth;
        RECT expected;
    };
    const RECT content{1, 1, 21, 21};
    const Case cases[] = {
        {22, RECT{5, 5, 19, 19}},
        {23, RECT{5, 5, 19, 19}},
        {24, RECT{9, 9, 15, 15}},
        {34, RECT{9, 9, 15, 15}},
    };
    for (const Case& c : cases) {
        const RECT shape = CFillModePicker::GetShapeRect(content, c.cellWidth);
        EXPECT_EQ(shape.left, c.expected.left) << c.cellWidth;
        EXPECT_EQ(shape.top, c.expected.top) << c.cellWidth;
        EXPECT_EQ(shape.right, c.expected.right) << c.cellWidth;
        EXPECT_EQ(shape.bottom, c.expected.bottom) << c.cellWidth;
    }
}

TEST_F(OptionPickerEnglish, FillModeTipsNameEachCell)
{
    CFillModePicker picker;
    const wchar_t* expected[] = {L"Fill Interior", L"Draw Outline", L"Draw Outline and Fill Interior"};
    for (int i = 0; i < 3; ++i) {
        CString text;
        EXPECT_TRUE(picker.GetItemToolTip(i, text));
        EXPECT_EQ(std::wstring(text.GetText()), expected[i]);
    }
    CString text;
    EXPECT_FALSE(picker.GetItemToolTip(3, text));
}

// ---- brushes ----

void AddPickerTips(CBrushMgr& brushes, int count)
{
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(brushes.Add(std::make_unique<CBrushTip>(2.0f + i, 1.0f, 1.0f, 1.0f, 0.0f)));
}

TEST(OptionPickerBrush, PopupColumnsAreTheWholeSquareRootOfTheCount)
{
    struct Case
    {
        int brushes;
        int columns;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {15, 3}, {16, 4}, {25, 5}};
    for (const Case& c : cases) {
        CBrushMgr brushes;
        AddPickerTips(brushes, c.brushes);
        CBrushPicker picker;
        picker.SetBrushes(&brushes, 0);
        EXPECT_EQ(picker.GetItemCount(), c.brushes) << c.brushes;
        EXPECT_EQ(picker.GetItemsPerLine(), c.columns) << c.brushes;
        EXPECT_EQ(CBrushPicker::GetColumnsFor(c.brushes), c.columns) << c.brushes;
    }
}

TEST(OptionPickerBrush, StandardSetMakesAFiveColumnGrid)
{
    CBrushMgr brushes;
    ASSERT_TRUE(brushes.CreateStandardBrushes());
    CBrushPicker picker;
    picker.SetBrushes(&brushes, 24);
    EXPECT_EQ(picker.GetItemCount(), 25);
    EXPECT_EQ(picker.GetItemsPerLine(), 5);
    EXPECT_EQ(picker.GetBrush(), 24);
}

TEST(OptionPickerBrush, SetBrushIgnoresNegativeAndMissingBrushes)
{
    struct Case
    {
        int index;
        int expected;
    };
    const Case cases[] = {{0, 0}, {8, 8}, {-1, 4}, {-100, 4}, {9, 4}, {50, 4}};
    CBrushMgr brushes;
    AddPickerTips(brushes, 9);
    for (const Case& c : cases) {
        CBrushPicker picker;
        picker.SetBrushes(&brushes, 4);
        picker.SetBrush(c.index);
        EXPECT_EQ(picker.GetBrush(), c.expected) << c.index;
    }
}

TEST(OptionPickerBrush, WithoutAManagerThereAreNoItems)
{
    CBrushPicker picker;
    EXPECT_EQ(picker.GetItemCount(), 0);
    picker.SetBrushes(nullptr, 0);
    EXPECT_EQ(picker.GetItemCount(), 0);
    EXPECT_EQ(picker.GetItemsPerLine(), 1);
    EXPECT_EQ(picker.GetBrushes(), nullptr);
}

// ---- gradient renderers ----

TEST(OptionPickerGradient, OwnsTheFourShapesInOrder)
{
    CGradientRendererPicker picker;
    ASSERT_EQ(picker.GetItemCount(), 4);
    EXPECT_NE(dynamic_cast<CLinearClampedGradientRenderer*>(picker.GetRendererAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<CLinearReflectedGradientRenderer*>(picker.GetRendererAt(1)), nullptr);
    EXPECT_NE(dynamic_cast<CLinearDiamondGradientRenderer*>(picker.GetRendererAt(2)), nullptr);
    EXPECT_NE(dynamic_cast<CRadialGradientRenderer*>(picker.GetRendererAt(3)), nullptr);
    EXPECT_EQ(picker.GetRendererAt(-1), nullptr);
    EXPECT_EQ(picker.GetRendererAt(4), nullptr);
}

TEST(OptionPickerGradient, GetRendererFollowsTheSelection)
{
    struct Case
    {
        int value;
        int expected;
    };
    const Case cases[] = {{0, 0}, {3, 3}, {2, 2}, {-1, 0}, {4, 1}, {9, 1}};
    for (const Case& c : cases) {
        CGradientRendererPicker picker;
        picker.SetValue(1);
        picker.SetValue(c.value);
        EXPECT_EQ(picker.GetValue(), c.expected) << c.value;
        EXPECT_EQ(picker.GetRenderer(), picker.GetRendererAt(c.expected)) << c.value;
    }
}

// The previews run from opaque black to the cell's background: the first
// shape from the left edge, the others from the centre.
TEST(OptionPickerGradient, PreviewEndsInBlackAndTheBackground)
{
    const COLORREF background = RGB(212, 208, 200);
    const uint32_t opaqueBackground = 0xFFD4D0C8u;
    CGradientRendererPicker picker;
    for (int index = 0; index < 4; ++index) {
        CSurface surface;
        ASSERT_TRUE(picker.RenderPreview(index, SIZE{20, 14}, background, surface)) << index;
        ASSERT_EQ(surface.GetWidth(), 20);
        ASSERT_EQ(surface.GetHeight(), 14);
        const int middle = 7;
        const int startX = index == 0 ? 0 : 10;
        EXPECT_EQ(surface.GetPixelAt(startX, middle), 0xFF000000u) << index;
        EXPECT_EQ(surface.GetPixelAt(19, middle), opaqueBackground) << index;
        // Halfway along the gradient the colour lies between its ends.
        const uint32_t between = surface.GetPixelAt(index == 0 ? 10 : 15, middle);
        EXPECT_EQ(between >> 24, 0xFFu) << index;
        EXPECT_GT(between & 0xFF, 0x10u) << index;
        EXPECT_LT(between & 0xFF, 0xC8u) << index;
    }
    // The clamped shape keeps the end colour past the end point's column
    // and the start colour before the start; every pixel stays opaque.
    CSurface surface;
    ASSERT_TRUE(picker.RenderPreview(0, SIZE{20, 14}, background, surface));
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(surface.GetPixelAt(x, y) >> 24, 0xFFu) << x << "," << y;
    }
}

TEST(OptionPickerGradient, PreviewLeavesTheToolsSettingsOnTheRenderer)
{
    CGradientRendererPicker picker;
    CGradientRenderer* renderer = picker.GetRendererAt(2);
    ASSERT_NE(renderer, nullptr);
    renderer->SetStartPoint(POINT{3, 4});
    renderer->SetEndPoint(POINT{50, 60});
    renderer->SetStartColor(0x80112233u);
    renderer->SetEndColor(0xFF445566u);
    renderer->SetPixelMode(CGradientRenderer::kPixelModeErase);

    CSurface surface;
    ASSERT_TRUE(picker.RenderPreview(2, SIZE{16, 16}, RGB(255, 255, 255), surface));
    // Drawn over, not erased, although the tool last erased with it.
    EXPECT_EQ(surface.GetPixelAt(8, 8), 0xFF000000u);

    EXPECT_EQ(renderer->GetStartPoint().x, 3);
    EXPECT_EQ(renderer->GetStartPoint().y, 4);
    EXPECT_EQ(renderer->GetEndPoint().x, 50);
    EXPECT_EQ(renderer->GetEndPoint().y, 60);
    EXPECT_EQ(renderer->GetStartColor(), 0x80112233u);
    EXPECT_EQ(renderer->GetEndColor(), 0xFF445566u);
    EXPECT_EQ(renderer->GetPixelMode(), CGradientRenderer::kPixelModeErase);
}

TEST(OptionPickerGradient, PreviewRefusesMissingItemsAndEmptySizes)
{
    CGradientRendererPicker picker;
    CSurface surface;
    EXPECT_FALSE(picker.RenderPreview(-1, SIZE{10, 10}, RGB(0, 0, 0), surface));
    EXPECT_FALSE(picker.RenderPreview(4, SIZE{10, 10}, RGB(0, 0, 0), surface));
    EXPECT_FALSE(picker.RenderPreview(0, SIZE{0, 10}, RGB(0, 0, 0), surface));
    EXPECT_FALSE(picker.RenderPreview(0, SIZE{10, -1}, RGB(0, 0, 0), surface));
}

} // namespace option_picker_value_tests
