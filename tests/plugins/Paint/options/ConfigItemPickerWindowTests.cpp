#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigItemPicker.h"

#include "controls/skins/SkinImage.h"
#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintOptionResources.h"
#include "support/ClientPixels.h"
#include "support/TestWindows.h"
#include "window/drawing/Metrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

namespace config_item_picker_window_tests {

// The colour a band's centre shows over the button face: the skin is drawn
// with its own alpha at full opacity. 0x00RRGGBB, as CClientPixels reads.
uint32_t ExpectedBandCentre(int band)
{
    CSkinImage skin;
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || !skin.LoadFromResource(application->GetInstance(),
                                                         MAKEINTRESOURCEW(IDB_OPTION_SKIN), RT_BITMAP, true))
        return 0xFFFFFFFFu;
    const int bandHeight = skin.GetSize().cy / 4;
    int alpha = 0;
    const COLORREF centre =
        skin.GetPixelColor(skin.GetSize().cx / 2, band * bandHeight + bandHeight / 2, &alpha);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    auto mix = [alpha](int top, int under) { return (top * alpha + under * (255 - alpha) + 127) / 255; };
    const uint32_t red = mix(GetRValue(centre), GetRValue(face));
    const uint32_t green = mix(GetGValue(centre), GetGValue(face));
    const uint32_t blue = mix(GetBValue(centre), GetBValue(face));
    return red << 16 | green << 8 | blue;
}

// Blending rounds differently in AlphaBlend and by hand; a channel may be
// one or two off.
bool SameColourNearly(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > 2)
            return false;
    }
    return true;
}

class CRecordingItemObserver : public paint::CToolConfigItemObserver
{
public:
    void OnItemChanged(paint::CToolConfigItem* item, int index) override
    {
        m_calls.emplace_back(item, index);
    }

    std::vector<std::pair<paint::CToolConfigItem*, int>> m_calls;
};

// Three items with the option pictures of the draw modes, counting how often
// they were loaded.
class CIconRowPicker : public paint::CConfigItemPicker
{
public:
    CIconRowPicker() { SetItemCount(3); }

    bool LoadItemImages() override
    {
        ++m_loads;
        return AddItemImage(IDI_OPTION_DRAW_REPLACE) && AddItemImage(IDI_OPTION_DRAW_BLEND) &&
               AddItemImage(IDI_OPTION_DRAW_ERASE);
    }

    int m_loads = 0;
};

class ConfigItemPickerWindow : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.CreateHidden(nullptr, WS_CLIPCHILDREN)); }
    void TearDown() override { DrainThreadQueue(); }

    RECT RowRect(paint::CConfigItemPicker& picker) const
    {
        return RECT{0, 0, picker.GetItemWidth(), picker.GetItemHeight()};
    }
    static LPARAM CellCentre(paint::CConfigItemPicker& picker, int index)
    {
        RECT cell{};
        picker.GetItemRect(index, &cell);
        return MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }

    CTestWindow m_parent;
    CRecordingItemObserver m_observer;
};

struct CellStateCase
{
    const char* name;
    int hot;     // -1: the pointer is elsewhere
    int pressed; // -1: no button is down
    int bands[3];
};

std::ostream& operator<<(std::ostream& out, const CellStateCase& state)
{
    return out << state.name;
}

class ConfigItemPickerCellStates : public ConfigItemPickerWindow,
                                   public testing::WithParamInterface<CellStateCase>
{};

// Item 1 is the selected one in every case.
TEST_P(ConfigItemPickerCellStates, CellsWearTheSkinBandOfTheirState)
{
    const CellStateCase& state = GetParam();
    paint::CConfigItemPicker picker;
    picker.SetItemCount(3);
    picker.SelectItem(1);
    ASSERT_TRUE(picker.CreateIn(m_parent, RowRect(picker), &m_observer));
    if (state.hot != -1)
        SendMessageW(picker, WM_MOUSEMOVE, 0, CellCentre(picker, state.hot));
    if (state.pressed != -1)
        SendMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(picker, state.pressed));

    test::CClientPixels pixels;
    ASSERT_TRUE(pixels.Read(picker));
    for (int index = 0; index < 3; ++index) {
        RECT cell{};
        ASSERT_TRUE(picker.GetItemRect(index, &cell));
        const uint32_t got = pixels.At((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        const uint32_t expected = ExpectedBandCentre(state.bands[index]);
        EXPECT_TRUE(SameColourNearly(expected, got)) << "item " << index << ": got " << std::hex << got
                                                     << ", band " << state.bands[index] << " is " << expected;
    }
    ReleaseCapture();
    picker.DestroyWindow();
}

const CellStateCase kCellStates[] = {
    {"NothingHotOrPressed", -1, -1, {0, 1, 0}},  {"HotItem", 0, -1, {2, 1, 0}},
    {"HotSelectedItem", 1, -1, {0, 3, 0}},       {"PressedWithoutHover", -1, 2, {0, 1, 1}},
    {"PressedUnderThePointer", 2, 2, {0, 1, 3}}, {"PressedSelectedItem", 1, 1, {0, 3, 0}},
};
INSTANTIATE_TEST_SUITE_P(Bands, ConfigItemPickerCellStates, testing::ValuesIn(kCellStates));

TEST_F(ConfigItemPickerWindow, TheFourBandsLookDifferent)
{
    // Otherwise the state table above could pass with a blank skin.
    for (int band = 0; band < 4; ++band)
        for (int other = band + 1; other < 4; ++other)
            EXPECT_FALSE(SameColourNearly(ExpectedBandCentre(band), ExpectedBandCentre(other)))
                << band << " and " << other;
}

TEST_F(ConfigItemPickerWindow, AClickSelectsTheItemAndTellsTheObserver)
{
    paint::CConfigItemPicker picker;
    picker.SetItemCount(3);
    ASSERT_TRUE(picker.CreateIn(m_parent, RowRect(picker), &m_observer));
    SendMessageW(picker, WM_MOUSEMOVE, 0, CellCentre(picker, 2));
    SendMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(picker, 2));
    SendMessageW(picker, WM_LBUTTONUP, 0, CellCentre(picker, 2));
    EXPECT_EQ(2, picker.GetSelection());
    ASSERT_EQ(1u, m_observer.m_calls.size());
    EXPECT_EQ(static_cast<paint::CToolConfigItem*>(&picker), m_observer.m_calls[0].first);
    EXPECT_EQ(2, m_observer.m_calls[0].second);
    picker.DestroyWindow();
}

TEST_F(ConfigItemPickerWindow, ASelectionMadeBeforeAnyObserverTellsNobody)
{
    paint::CConfigItemPicker picker;
    picker.SetItemCount(3);
    EXPECT_EQ(1, picker.SelectItem(2));
    EXPECT_EQ(2, picker.GetSelection());
    EXPECT_TRUE(m_observer.m_calls.empty());
}

TEST_F(ConfigItemPickerWindow, AWindowCreatedAgainKeepsTheSelectionAndLoadsFreshPictures)
{
    CIconRowPicker picker;
    picker.SelectItem(2);
    ASSERT_TRUE(picker.CreateIn(m_parent, RowRect(picker), &m_observer));
    EXPECT_EQ(1, picker.m_loads);
    ASSERT_EQ(3, picker.GetItemImageCount());
    // Each icon at its own size.
    EXPECT_EQ(16, picker.GetItemImage(0)->GetWidth());
    EXPECT_EQ(16, picker.GetItemImage(0)->GetHeight());
    EXPECT_EQ(32, picker.GetItemImage(0)->GetBitCount());
    picker.DestroyWindow();
    EXPECT_EQ(nullptr, picker.GetItemWindow());
    EXPECT_EQ(2, picker.GetSelection());

    ASSERT_TRUE(picker.CreateIn(m_parent, RowRect(picker), &m_observer));
    EXPECT_EQ(2, picker.m_loads);
    EXPECT_EQ(3, picker.GetItemImageCount());
    EXPECT_EQ(2, picker.GetSelection());
    // Nobody chose anything: creating the window is not a change of value.
    EXPECT_TRUE(m_observer.m_calls.empty());
    picker.DestroyWindow();
}

TEST_F(ConfigItemPickerWindow, ThePictureIsDrawnOverTheSkin)
{
    paint::CConfigItemPicker bare;
    bare.SetItemCount(3);
    CIconRowPicker pictured;
    ASSERT_TRUE(bare.CreateIn(m_parent, RowRect(bare), nullptr));
    ASSERT_TRUE(pictured.CreateIn(m_parent, RowRect(pictured), nullptr));
    test::CClientPixels barePixels;
    test::CClientPixels picturedPixels;
    ASSERT_TRUE(barePixels.Read(bare));
    ASSERT_TRUE(picturedPixels.Read(pictured));
    int differing = 0;
    for (int y = 0; y < barePixels.Height(); ++y)
        for (int x = 0; x < barePixels.Width(); ++x)
            differing += barePixels.At(x, y) != picturedPixels.At(x, y) ? 1 : 0;
    EXPECT_GT(differing, 3 * 10);
    bare.DestroyWindow();
    pictured.DestroyWindow();
}

TEST_F(ConfigItemPickerWindow, ASecondCreationWhileTheWindowExistsIsRefused)
{
    paint::CConfigItemPicker picker;
    picker.SetItemCount(2);
    ASSERT_TRUE(picker.CreateIn(m_parent, RowRect(picker), &m_observer));
    const HWND first = picker.GetItemWindow();
    EXPECT_FALSE(picker.CreateIn(m_parent, RowRect(picker), &m_observer));
    EXPECT_EQ(first, picker.GetItemWindow());
    EXPECT_TRUE((GetWindowLongW(first, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN)) ==
                (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    picker.DestroyWindow();
}

} // namespace config_item_picker_window_tests
