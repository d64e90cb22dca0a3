#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigItemPicker.h"
#include "plugins/Paint/options/EditConfigItem.h"
#include "plugins/Paint/options/OptionSkin.h"
#include "plugins/Paint/options/PercentageSlider.h"

#include "window/drawing/Metrics.h"

#include <gtest/gtest.h>

#include <ostream>

namespace option_controls_tests {

TEST(OptionSkin, BandFollowsSelectionAndHover)
{
    EXPECT_EQ(0, paint::COptionSkin::ChooseBand(false, false));
    EXPECT_EQ(1, paint::COptionSkin::ChooseBand(true, false));
    EXPECT_EQ(2, paint::COptionSkin::ChooseBand(false, true));
    EXPECT_EQ(3, paint::COptionSkin::ChooseBand(true, true));
}

TEST(OptionSkin, SplitsTheBitmapIntoFourEqualBands)
{
    paint::COptionSkin skin;
    ASSERT_TRUE(skin.Load());
    const RECT first = skin.GetBandRect(0);
    const int height = first.bottom - first.top;
    ASSERT_GT(height, 2 * paint::COptionSkin::kBorder);
    for (int band = 0; band < paint::COptionSkin::kBandCount; ++band) {
        const RECT rect = skin.GetBandRect(band);
        EXPECT_EQ(0, rect.left);
        EXPECT_EQ(first.right, rect.right);
        EXPECT_EQ(band * height, rect.top);
        EXPECT_EQ((band + 1) * height, rect.bottom);
    }
    const RECT outside = skin.GetBandRect(4);
    EXPECT_TRUE(IsRectEmpty(&outside));
}

TEST(OptionSkin, DrawsNothingBeforeItIsLoaded)
{
    paint::COptionSkin skin;
    EXPECT_FALSE(skin.IsLoaded());
    const RECT band = skin.GetBandRect(1);
    EXPECT_TRUE(IsRectEmpty(&band));
    EXPECT_FALSE(skin.DrawBand(nullptr, RECT{0, 0, 10, 10}, 1));
}

TEST(ConfigItemPicker, IsOneRowOfCellsWithoutAWindow)
{
    paint::CConfigItemPicker picker;
    picker.SetItemCount(3);
    const int cell = GetSmallIconCaptionHeight();
    EXPECT_EQ(3 * (cell + 1), picker.GetItemWidth());
    EXPECT_EQ(cell + 1, picker.GetItemHeight());
    EXPECT_EQ(nullptr, picker.GetItemWindow());
    RECT second{};
    ASSERT_TRUE(picker.GetItemRect(1, &second));
    EXPECT_EQ(cell + 1, second.left);
    EXPECT_EQ(0, second.top);
}

TEST(ConfigItemPicker, LabelIsCopiedOut)
{
    paint::CConfigItemPicker picker;
    picker.SetLabel(L"Fill Mode: ");
    CString label;
    picker.GetItemLabel(label);
    EXPECT_STREQ(L"Fill Mode: ", label.GetText());
}

TEST(ConfigItemPicker, AddItemImageRefusesAnIconThePluginDoesNotHave)
{
    paint::CConfigItemPicker picker;
    EXPECT_FALSE(picker.AddItemImage(9999));
    EXPECT_EQ(0, picker.GetItemImageCount());
}

struct EditSizeCase
{
    const char* name;
    int width;
    int expectedWidth; // -1: twice the edit height
};

std::ostream& operator<<(std::ostream& out, const EditSizeCase& size)
{
    return out << size.name;
}

class EditConfigItemSize : public testing::TestWithParam<EditSizeCase>
{};

TEST_P(EditConfigItemSize, TakesTheEditHeightAndTheGivenOrDoubleWidth)
{
    paint::CEditConfigItem item;
    item.Configure(L"Size: ", GetParam().width, true, 1, 100);
    const int height = GetTextCaptionHeight();
    EXPECT_EQ(height, item.GetItemHeight());
    EXPECT_EQ(GetParam().expectedWidth < 0 ? 2 * height : GetParam().expectedWidth, item.GetItemWidth());
    CString label;
    item.GetItemLabel(label);
    EXPECT_STREQ(L"Size: ", label.GetText());
    EXPECT_TRUE(item.HasSpin());
    EXPECT_EQ(1, item.GetMinimum());
    EXPECT_EQ(100, item.GetMaximum());
}

const EditSizeCase kEditSizes[] = {
    {"GivenWidth", 50, 50},
    {"OnePixel", 1, 1},
    {"ZeroMeansDouble", 0, -1},
    {"NegativeMeansDouble", -7, -1},
};
INSTANTIATE_TEST_SUITE_P(Configure, EditConfigItemSize, testing::ValuesIn(kEditSizes));

TEST(EditConfigItem, StartsAt64By22BeforeItIsConfigured)
{
    const paint::CEditConfigItem item;
    EXPECT_EQ(64, item.GetItemWidth());
    EXPECT_EQ(22, item.GetItemHeight());
    EXPECT_FALSE(item.HasSpin());
}

TEST(EditConfigItem, KeepsItsTextWithoutAWindow)
{
    paint::CEditConfigItem item;
    CString text;
    item.GetText(text);
    EXPECT_TRUE(text.IsEmpty());
    item.SetText(L"12");
    item.GetText(text);
    EXPECT_STREQ(L"12", text.GetText());
    item.SetText(L"abc");
    item.GetText(text);
    EXPECT_STREQ(L"abc", text.GetText());
}

TEST(PercentageSlider, StartsAtAQuarterAndIsFiveEditHeightsWide)
{
    paint::CPercentageSlider slider;
    EXPECT_FLOAT_EQ(0.25f, slider.GetValue());
    EXPECT_FALSE(slider.IsDragging());
    EXPECT_EQ(GetTextCaptionHeight(), slider.GetItemHeight());
    EXPECT_EQ(5 * GetTextCaptionHeight(), slider.GetItemWidth());
    slider.SetValue(0.75f);
    EXPECT_FLOAT_EQ(0.75f, slider.GetValue());
}

struct SliderBarCase
{
    const char* name;
    RECT client;
    RECT bar;
};

std::ostream& operator<<(std::ostream& out, const SliderBarCase& bar)
{
    return out << bar.name;
}

class PercentageSliderBar : public testing::TestWithParam<SliderBarCase>
{};

TEST_P(PercentageSliderBar, InsetsByTheClientHeight)
{
    const SliderBarCase& bar = GetParam();
    const RECT got = paint::CPercentageSlider::GetBarRect(bar.client);
    EXPECT_EQ(bar.bar.left, got.left);
    EXPECT_EQ(bar.bar.top, got.top);
    EXPECT_EQ(bar.bar.right, got.right);
    EXPECT_EQ(bar.bar.bottom, got.bottom);
    const RECT inner = paint::CPercentageSlider::GetInnerBarRect(bar.client);
    EXPECT_EQ(bar.bar.left + 1, inner.left);
    EXPECT_EQ(bar.bar.top + 1, inner.top);
    EXPECT_EQ(bar.bar.right - 1, inner.right);
    EXPECT_EQ(bar.bar.bottom - 1, inner.bottom);
}

const SliderBarCase kSliderBars[] = {
    {"LowBarByTwo", {0, 0, 110, 22}, {2, 2, 108, 20}},
    {"JustBelow24ByTwo", {0, 0, 100, 23}, {2, 2, 98, 21}},
    {"From24ByFour", {0, 0, 100, 24}, {4, 4, 96, 20}},
    {"TallBarByFour", {0, 0, 150, 30}, {4, 4, 146, 26}},
};
INSTANTIATE_TEST_SUITE_P(Geometry, PercentageSliderBar, testing::ValuesIn(kSliderBars));

struct SliderValueCase
{
    const char* name;
    int x;
    float value;
};

std::ostream& operator<<(std::ostream& out, const SliderValueCase& value)
{
    return out << value.name;
}

class PercentageSliderValue : public testing::TestWithParam<SliderValueCase>
{};

// The inner bar from 3 to 103: 100 pixels wide.
TEST_P(PercentageSliderValue, ComesFromThePointerAndIsHeldToTheEnds)
{
    const RECT inner{3, 3, 103, 19};
    EXPECT_FLOAT_EQ(GetParam().value, paint::CPercentageSlider::GetValueAt(inner, GetParam().x));
}

const SliderValueCase kSliderValues[] = {
    {"FarLeft", -500, 0.0f}, {"JustLeft", 2, 0.0f},     {"LeftEdge", 3, 0.0f},    {"Quarter", 28, 0.25f},
    {"Middle", 53, 0.5f},    {"LastPixel", 102, 0.99f}, {"RightEdge", 103, 1.0f}, {"FarRight", 5000, 1.0f},
};
INSTANTIATE_TEST_SUITE_P(Values, PercentageSliderValue, testing::ValuesIn(kSliderValues));

TEST(PercentageSlider, ABarWithoutWidthGivesAnEndNotADivisionByZero)
{
    const RECT inner{10, 3, 10, 19};
    EXPECT_FLOAT_EQ(0.0f, paint::CPercentageSlider::GetValueAt(inner, 9));
    EXPECT_FLOAT_EQ(1.0f, paint::CPercentageSlider::GetValueAt(inner, 10));
}

} // namespace option_controls_tests
