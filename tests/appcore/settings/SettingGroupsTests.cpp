// The setting groups whose records lie below the facade: the names of the
// layout values, the image view's settings and window placements, against
// the registry store.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "support/SettingsStore.h"
#include "appcore/viewoptions/ImageViewContext.h"
#include "window/tools/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::CSettingsStore;

TEST(SettingGroupNamesTest, EachFrameStyleAndScreenModeNamesItsLayoutSection)
{
    struct Case
    {
        int frameStyle;
        int screenMode;
        const wchar_t* section;
    };
    const Case cases[] = {
        {1, 0, L"Modern"}, {1, 1, L"ModernSimple"}, {1, 2, L"Screen"}, {0, 0, L""},
        {0, 1, L"Simple"}, {0, 2, L"Screen"},       {2, 0, L""},       {-1, 1, L"Simple"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(CAppContext::GetLayoutSection(c.frameStyle, c.screenMode)), c.section)
            << c.frameStyle << "," << c.screenMode;
}

TEST(SettingGroupNamesTest, ScreenBarsAreNamedByTheirBitAndOthersAreEmpty)
{
    EXPECT_EQ(std::wstring(CAppContext::GetScreenBarSection(1)), L"ScreenStatusBar");
    EXPECT_EQ(std::wstring(CAppContext::GetScreenBarSection(2)), L"ScreenToolBar");
    EXPECT_EQ(std::wstring(CAppContext::GetScreenBarSection(4)), L"ScreenInformationBar");
    for (int other : {0, 3, 8, -1})
        EXPECT_EQ(std::wstring(CAppContext::GetScreenBarSection(other)), L"") << other;
}

TEST(SettingGroupNamesTest, LayoutValuesAreTheSectionAndKeyJoinedAtTheRoot)
{
    CSettingsStore store(L"layout-names");
    CAppContext& settings = store.Settings();
    ASSERT_EQ(settings.WriteLayoutInt(L"Modern", L"ShowToolBar", 0), 1);
    ASSERT_EQ(settings.WriteLayoutInt(L"", L"ToolSize", 3), 1);
    EXPECT_TRUE(store.Has(L"ModernShowToolBar"));
    EXPECT_TRUE(store.Has(L"ToolSize"));
    int value = 9;
    EXPECT_EQ(settings.ReadLayoutInt(L"Screen", L"ToolSize", &value), 0);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(settings.ReadLayoutInt(nullptr, L"ToolSize", &value), 1);
    EXPECT_EQ(value, 3);
}

class ViewSettingsTest : public ::testing::Test
{
protected:
    CSettingsStore m_store{L"view-groups"};

    // A record whose every field differs from the fixed defaults.
    static CImageViewContext Marked()
    {
        CImageViewContext context;
        context.SetViewMode(5);
        context.SetScrollMode(5);
        context.SetZoomMode(5);
        context.SetScale(5.0f);
        context.SetAutoDirection(5);
        context.SetLoopPlay(5);
        context.SetAutoSlideInterval(5);
        context.SetMinimumScrollSpan(5);
        return context;
    }
};

TEST_F(ViewSettingsTest, AnEmptyStoreGivesTheFixedDefaultsAndKeepsTheOtherFields)
{
    CImageViewContext context = Marked();
    EXPECT_EQ(m_store.Settings().LoadViewSettings(context), 1);
    EXPECT_EQ(context.GetViewMode(), 0);
    EXPECT_EQ(context.GetScrollMode(), 1);
    EXPECT_EQ(context.GetScale(), 0.0f);
    EXPECT_EQ(context.GetAutoDirection(), 1);
    EXPECT_EQ(context.GetZoomMode(), 5);
    EXPECT_EQ(context.GetLoopPlay(), 5);
    EXPECT_EQ(context.GetAutoSlideInterval(), 5);
    EXPECT_EQ(context.GetMinimumScrollSpan(), 5);
}

TEST_F(ViewSettingsTest, StoredValuesLoadUnderTheirNamesWithTheScaleInTenThousandths)
{
    struct Stored
    {
        const wchar_t* name;
        DWORD value;
    };
    const Stored stored[] = {
        {L"ViewMode", 2},
        {L"ScrollMode", 0},
        {L"ZoomModeAll", 3},
        {L"ScaleAll", 15000},
        {L"FitModeAll", 4},
        {L"LoopPlay", 1},
        {L"AutoSpeedLevel", 7},
        {L"ImageScrollLineLevel", 8},
        {L"ThumbnailScrollLineLevel", 9},
        {L"AutoSlideInerval", 3000},
        {L"AutoDirection", 0},
        {L"LeftButtonAction", 2},
        {L"ForceWheelSwitch", 1},
        {L"ForceMButtonFullscreen", 1},
        {L"ResetViewPos", 1},
        {L"ScaleAlgorithm", 3},
        {L"ZoomLock", 1},
        {L"MinimumScrollSpan", 250},
    };
    for (const Stored& s : stored)
        ASSERT_TRUE(m_store.SetInt(s.name, s.value));
    CImageViewContext context = Marked();
    m_store.Settings().LoadViewSettings(context);
    EXPECT_EQ(context.GetViewMode(), 2);
    EXPECT_EQ(context.GetScrollMode(), 0);
    EXPECT_EQ(context.GetZoomMode(), 3);
    EXPECT_FLOAT_EQ(context.GetScale(), 1.5f);
    EXPECT_EQ(context.GetFitMode(), 4);
    EXPECT_EQ(context.GetLoopPlay(), 1);
    EXPECT_EQ(context.GetAutoSpeedLevel(), 7);
    EXPECT_EQ(context.GetImageScrollLineLevel(), 8);
    EXPECT_EQ(context.GetThumbnailScrollLineLevel(), 9);
    EXPECT_EQ(context.GetAutoSlideInterval(), 3000);
    EXPECT_EQ(context.GetAutoDirection(), 0);
    EXPECT_EQ(context.GetLeftButtonAction(), 2);
    EXPECT_EQ(context.GetForceWheelSwitch(), 1);
    EXPECT_EQ(context.GetForceMButtonFullscreen(), 1);
    EXPECT_EQ(context.GetResetViewPos(), 1);
    EXPECT_EQ(context.GetScaleAlgorithm(), 3);
    EXPECT_EQ(context.GetZoomLock(), 1);
    EXPECT_EQ(context.GetMinimumScrollSpan(), 250);
}

TEST_F(ViewSettingsTest, AScaleWithTheTopBitSetIsALargeScaleNotANegativeOne)
{
    ASSERT_TRUE(m_store.SetInt(L"ScaleAll", 0x80000000u));
    CImageViewContext context;
    m_store.Settings().LoadViewSettings(context);
    EXPECT_FLOAT_EQ(context.GetScale(), 214748.3648f);
}

TEST_F(ViewSettingsTest, ValuesOfTheWrongTypeKeepTheDefaults)
{
    const test::CTestRegistryRoot& root = m_store.Root();
    ASSERT_TRUE(root.SetText(nullptr, L"ViewMode", L"12345"));
    const uint64_t wide = 7;
    ASSERT_TRUE(root.SetRaw(nullptr, L"ZoomModeAll", REG_QWORD, &wide, sizeof(wide)));
    ASSERT_TRUE(root.SetRaw(nullptr, L"ScrollMode", REG_BINARY, "\x02", 1));
    CImageViewContext context = Marked();
    m_store.Settings().LoadViewSettings(context);
    EXPECT_EQ(context.GetViewMode(), 0);
    EXPECT_EQ(context.GetZoomMode(), 5);
    EXPECT_EQ(context.GetScrollMode(), 1);
}

class PlacementTest : public ::testing::Test
{
protected:
    CSettingsStore m_store{L"placement-groups"};

    static CWindowPlacement Sample()
    {
        CWindowPlacement placement;
        placement.SetFlags(1);
        placement.SetShowCmd(SW_SHOWMAXIMIZED);
        placement.SetRect(RECT{10, 20, 300, 400});
        return placement;
    }
};

TEST_F(PlacementTest, AMissingSectionAnswersZeroAndLeavesThePlacement)
{
    CWindowPlacement placement = Sample();
    EXPECT_EQ(m_store.Settings().ReadWindowPlacement(L"Placement\\Main", placement), 0);
    EXPECT_EQ(placement.GetFlags(), 1u);
    EXPECT_EQ(placement.GetShowCmd(), UINT(SW_SHOWMAXIMIZED));
    EXPECT_EQ(placement.GetRect()->right, 300);
    EXPECT_FALSE(m_store.Root().Exists(L"Placement\\Main"));
}

TEST_F(PlacementTest, AnEmptySectionGivesAShownNormalWindowWithAnEmptyRectangle)
{
    ASSERT_TRUE(m_store.SetInt(L"Other", 1, L"Placement"));
    CWindowPlacement placement = Sample();
    EXPECT_EQ(m_store.Settings().ReadWindowPlacement(L"Placement", placement), 1);
    EXPECT_EQ(placement.GetFlags(), 2u);
    EXPECT_EQ(placement.GetShowCmd(), 3u);
    const RECT* rect = placement.GetRect();
    EXPECT_EQ(rect->left | rect->top | rect->right | rect->bottom, 0);
}

TEST_F(PlacementTest, AWrittenPlacementReadsBackWithItsSixValues)
{
    ASSERT_EQ(m_store.Settings().WriteWindowPlacement(L"Placement\\Viewer", Sample()), 1);
    for (const wchar_t* name : {L"PlacementFlags", L"PlacementShowCmd", L"Left", L"Right", L"Top", L"Bottom"})
        EXPECT_TRUE(m_store.Has(name, L"Placement\\Viewer")) << std::wstring(name).c_str();
    CWindowPlacement placement;
    ASSERT_EQ(m_store.Settings().ReadWindowPlacement(L"Placement\\Viewer", placement), 1);
    EXPECT_EQ(placement.GetFlags(), 1u);
    EXPECT_EQ(placement.GetShowCmd(), UINT(SW_SHOWMAXIMIZED));
    const RECT* rect = placement.GetRect();
    EXPECT_EQ(rect->left, 10);
    EXPECT_EQ(rect->top, 20);
    EXPECT_EQ(rect->right, 300);
    EXPECT_EQ(rect->bottom, 400);
}

} // namespace
