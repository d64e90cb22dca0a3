// The setting groups whose records lie below the facade: the names of the
// layout values, the image view's settings and window placements, against
// the registry store.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "support/SettingsStore.h"
#include "appcore/startup/StartupStyle.h"
#include "appcore/viewoptions/ImageViewContext.h"
#include "window/drawing/Layout.h"
#include "window/tools/WindowPlacement.h"

#include <gtest/gtest.h>

#include <limits>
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

    // A record whose every field read with the record's own default differs
    // from the fixed defaults and from the class's defaults.
    static CImageViewContext Marked()
    {
        CImageViewContext context;
        context.SetViewMode(5);
        context.SetScrollMode(5);
        context.SetZoomModeAll(5);
        context.SetScaleAll(5.0f);
        context.SetAutoDirection(-1);
        context.SetLoopPlay(5);
        context.SetAutoSpeedLevel(1);
        context.SetAutoSlideInterval(5000);
        context.SetMinimumScrollSpan(5);
        context.SetLeftButtonAction(3);
        context.SetImageScrollLineLevel(2);
        return context;
    }

    // The value stored under name, read back as the registry holds it.
    int Stored(const wchar_t* name)
    {
        int value = -12345;
        m_store.Settings().ReadInt(nullptr, name, &value);
        return value;
    }
};

TEST_F(ViewSettingsTest, AnEmptyStoreGivesTheFixedDefaultsAndKeepsTheOtherFields)
{
    CImageViewContext context = Marked();
    EXPECT_EQ(m_store.Settings().LoadViewSettings(context), 1);
    EXPECT_EQ(context.GetViewMode(), 0);
    EXPECT_EQ(context.GetScrollMode(), 1);
    EXPECT_EQ(context.GetScaleAll(), 0.0f);
    EXPECT_EQ(context.GetAutoDirection(), 1);
    EXPECT_EQ(context.GetZoomModeAll(), 5);
    EXPECT_EQ(context.GetLoopPlay(), 5);
    EXPECT_EQ(context.GetAutoSpeedLevel(), 1);
    EXPECT_EQ(context.GetMinimumScrollSpan(), 5);
    EXPECT_EQ(context.GetLeftButtonAction(), 3);
    EXPECT_EQ(context.GetImageScrollLineLevel(), 2);
    // Without a stored interval it follows the speed level just read, not
    // the record's own interval.
    EXPECT_EQ(context.GetAutoSlideInterval(), 10333);
}

TEST_F(ViewSettingsTest, StoredValuesLoadUnderTheirNamesWithTheScaleInTenThousandths)
{
    struct Stored
    {
        const wchar_t* name;
        DWORD value;
    };
    const Stored stored[] = {
        {L"ViewMode", 1},
        {L"ScrollMode", 0},
        {L"ZoomModeAll", 1},
        {L"ScaleAll", 15000},
        {L"FitModeAll", 4},
        {L"LoopPlay", 1},
        {L"AutoSpeedLevel", 7},
        {L"ImageScrollLineLevel", 8},
        {L"ThumbnailScrollLineLevel", 9},
        {L"AutoSlideInerval", 3000},
        {L"AutoDirection", DWORD(-1)},
        {L"LeftButtonAction", 2},
        {L"ForceWheelSwitch", 0},
        {L"ForceMButtonFullscreen", 1},
        {L"ResetViewPos", 0},
        {L"ScaleAlgorithm", 3},
        {L"ZoomLock", 1},
        {L"MinimumScrollSpan", 250},
    };
    for (const Stored& s : stored)
        ASSERT_TRUE(m_store.SetInt(s.name, s.value));
    CImageViewContext context = Marked();
    m_store.Settings().LoadViewSettings(context);
    EXPECT_EQ(context.GetViewMode(), 1);
    EXPECT_EQ(context.GetScrollMode(), 0);
    EXPECT_EQ(context.GetZoomModeAll(), 1);
    EXPECT_FLOAT_EQ(context.GetScaleAll(), 1.5f);
    EXPECT_EQ(context.GetFitModeAll(), 4);
    EXPECT_EQ(context.GetLoopPlay(), 1);
    EXPECT_EQ(context.GetAutoSpeedLevel(), 7);
    EXPECT_EQ(context.GetImageScrollLineLevel(), 8);
    EXPECT_EQ(context.GetThumbnailScrollLineLevel(), 9);
    EXPECT_EQ(context.GetAutoSlideInterval(), 3000);
    EXPECT_EQ(context.GetAutoDirection(), -1);
    EXPECT_EQ(context.GetLeftButtonAction(), 2);
    EXPECT_EQ(context.GetForceWheelSwitch(), 0);
    EXPECT_EQ(context.GetForceMButtonFullscreen(), 1);
    EXPECT_EQ(context.GetResetViewPos(), 0);
    EXPECT_EQ(context.GetScaleAlgorithm(), 3);
    EXPECT_EQ(context.GetZoomLock(), 1);
    EXPECT_EQ(context.GetMinimumScrollSpan(), 250);
}

TEST_F(ViewSettingsTest, AScaleWithTheTopBitSetIsALargeScaleNotANegativeOne)
{
    // Read as a huge factor, which the record holds at its largest zoom; a
    // negative one would have become 1.
    ASSERT_TRUE(m_store.SetInt(L"ScaleAll", 0x80000000u));
    CImageViewContext context;
    m_store.Settings().LoadViewSettings(context);
    EXPECT_FLOAT_EQ(context.GetScaleAll(), CImageViewOption::kMaxScale);
}

TEST_F(ViewSettingsTest, ValuesOfTheWrongTypeKeepTheDefaults)
{
    const test::CTestRegistryRoot& root = m_store.Root();
    ASSERT_TRUE(root.SetText(nullptr, L"ViewMode", L"12345"));
    const uint64_t wide = 7;
    ASSERT_TRUE(root.SetRaw(nullptr, L"ZoomModeAll", REG_QWORD, &wide, sizeof(wide)));
    ASSERT_TRUE(root.SetRaw(nullptr, L"ScrollMode", REG_BINARY, "\x02", 1));
    ASSERT_TRUE(root.SetText(nullptr, L"FitModeAll", L"9"));
    CImageViewContext context = Marked();
    context.SetFitModeAll(3);
    m_store.Settings().LoadViewSettings(context);
    EXPECT_EQ(context.GetViewMode(), 0);
    EXPECT_EQ(context.GetZoomModeAll(), 5);
    EXPECT_EQ(context.GetScrollMode(), 1);
    // The store reads this short text as the number 9; held in range.
    EXPECT_EQ(context.GetFitModeAll(), 6);
}

TEST_F(ViewSettingsTest, StoredValuesOutOfRangeLoadHeldInTheirRanges)
{
    struct Case
    {
        const wchar_t* name;
        DWORD stored;
        int (CImageViewOption::*get)() const;
        int loaded;
    };
    // Values that would overrun the view's tables, as a hand-edited or
    // damaged store holds them; in-range neighbours load unchanged.
    const Case cases[] = {
        {L"FitModeAll", 7, &CImageViewOption::GetFitModeAll, 6},
        {L"FitModeAll", DWORD(-1), &CImageViewOption::GetFitModeAll, 0},
        {L"FitModeAll", 6, &CImageViewOption::GetFitModeAll, 6},
        {L"ImageScrollLineLevel", 0, &CImageViewOption::GetImageScrollLineLevel, 1},
        {L"ImageScrollLineLevel", 12, &CImageViewOption::GetImageScrollLineLevel, 11},
        {L"ImageScrollLineLevel", 0x7FFFFFFF, &CImageViewOption::GetImageScrollLineLevel, 11},
        {L"ThumbnailScrollLineLevel", DWORD(-40), &CImageViewOption::GetThumbnailScrollLineLevel, 1},
        {L"ThumbnailScrollLineLevel", 11, &CImageViewOption::GetThumbnailScrollLineLevel, 11},
        {L"LeftButtonAction", 4, &CImageViewOption::GetLeftButtonAction, 3},
        {L"LeftButtonAction", DWORD(-2), &CImageViewOption::GetLeftButtonAction, 0},
        {L"ForceWheelSwitch", 3, &CImageViewOption::GetForceWheelSwitch, 2},
        {L"ForceWheelSwitch", 2, &CImageViewOption::GetForceWheelSwitch, 2},
        {L"ForceMButtonFullscreen", 1000, &CImageViewOption::GetForceMButtonFullscreen, 2},
        {L"ForceMButtonFullscreen", DWORD(-1), &CImageViewOption::GetForceMButtonFullscreen, 0},
        {L"AutoDirection", 0, &CImageViewOption::GetAutoDirection, 1},
        {L"AutoDirection", 5, &CImageViewOption::GetAutoDirection, 1},
        {L"AutoDirection", DWORD(-7), &CImageViewOption::GetAutoDirection, -1},
        // "Outside becomes the default" for these three.
        {L"AutoSpeedLevel", 0, &CImageViewOption::GetAutoSpeedLevel, 6},
        {L"AutoSpeedLevel", 12, &CImageViewOption::GetAutoSpeedLevel, 6},
        {L"AutoSlideInerval", 99, &CImageViewOption::GetAutoSlideInterval, 2000},
        {L"AutoSlideInerval", 51200001, &CImageViewOption::GetAutoSlideInterval, 2000},
        {L"AutoSlideInerval", 100, &CImageViewOption::GetAutoSlideInterval, 100},
        {L"AutoSlideInerval", 51200000, &CImageViewOption::GetAutoSlideInterval, 51200000},
        {L"MinimumScrollSpan", 0, &CImageViewOption::GetMinimumScrollSpan, 200},
        {L"MinimumScrollSpan", 1081, &CImageViewOption::GetMinimumScrollSpan, 200},
        {L"MinimumScrollSpan", 1080, &CImageViewOption::GetMinimumScrollSpan, 1080},
    };
    for (const Case& c : cases) {
        CSettingsStore store(L"view-ranges");
        ASSERT_TRUE(store.SetInt(c.name, c.stored));
        CImageViewContext context;
        store.Settings().LoadViewSettings(context);
        EXPECT_EQ((context.*c.get)(), c.loaded) << std::wstring(c.name).c_str() << " " << int(c.stored);
    }
}

TEST_F(ViewSettingsTest, StoredScalesLoadAsTenThousandthsHeldBelowTheLargestZoom)
{
    struct Case
    {
        DWORD stored;
        float loaded;
    };
    const Case cases[] = {
        {0, 0.0f},         {1, 0.0001f},          {12500, 1.25f},        {1000000, 100.0f},
        {1000001, 100.0f}, {0xFFFFFFFFu, 100.0f}, {4290000000u, 100.0f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_store.SetInt(L"ScaleAll", c.stored));
        CImageViewContext context;
        m_store.Settings().LoadViewSettings(context);
        EXPECT_FLOAT_EQ(context.GetScaleAll(), c.loaded) << c.stored;
    }
}

TEST_F(ViewSettingsTest, LoadingTakesTheCurrentZoomFromTheAllImagesZoomAndStartsOver)
{
    ASSERT_TRUE(m_store.SetInt(L"ZoomModeAll", 1));
    ASSERT_TRUE(m_store.SetInt(L"ScaleAll", 25000));
    ASSERT_TRUE(m_store.SetInt(L"FitModeAll", 5));
    CImageViewContext context;
    context.SetPosition(400);
    context.SetPlaying(1);
    context.SetBorderless(1);
    context.Load(m_store.Settings(), nullptr);
    EXPECT_EQ(context.GetZoomMode(), 1);
    EXPECT_FLOAT_EQ(context.GetScale(), 2.5f);
    EXPECT_EQ(context.GetFitMode(), 5);
    EXPECT_EQ(context.GetPosition(), -1);
    EXPECT_EQ(context.GetPlaying(), 0);
    EXPECT_EQ(context.GetBorderless(), 0);
}

TEST_F(ViewSettingsTest, APackageCarriesItsValuesHeldInRangeButNotItsAllImagesZoomMode)
{
    // The start-up style as a damaged package would give it: its setters
    // already hold the values, and the copy goes through the context's.
    CStartupStyle style;
    style.SetViewMode(1);
    style.SetScrollMode(0);
    style.SetAutoDirection(-3);
    style.SetAutoSpeedLevel(40);
    style.SetAutoSlideInterval(5);
    style.SetLoopPlay(0);
    style.SetScaleAll(std::numeric_limits<float>::quiet_NaN());
    style.SetFitModeAll(42);
    style.SetScaleAlgorithm(2);
    style.SetLeftButtonAction(9);
    style.SetForceWheelSwitch(-1);
    style.SetForceMButtonFullscreen(2);
    style.SetResetViewPos(0);
    style.SetImageScrollLineLevel(99);
    style.SetThumbnailScrollLineLevel(0);
    style.SetZoomLock(1);
    style.SetZoomModeAll(1);
    style.SetMinimumScrollSpan(640);

    // A stored setting must not leak into a package's view.
    ASSERT_TRUE(m_store.SetInt(L"ViewMode", 0));
    CImageViewContext context;
    context.Load(m_store.Settings(), &style);
    EXPECT_EQ(context.GetViewMode(), 1);
    EXPECT_EQ(context.GetScrollMode(), 0);
    EXPECT_EQ(context.GetAutoDirection(), -1);
    EXPECT_EQ(context.GetAutoSpeedLevel(), 6);
    EXPECT_EQ(context.GetAutoSlideInterval(), 2000);
    EXPECT_EQ(context.GetLoopPlay(), 0);
    EXPECT_FLOAT_EQ(context.GetScaleAll(), 1.0f);
    EXPECT_EQ(context.GetFitModeAll(), 6);
    EXPECT_EQ(context.GetScaleAlgorithm(), 2);
    EXPECT_EQ(context.GetLeftButtonAction(), 3);
    EXPECT_EQ(context.GetForceWheelSwitch(), 0);
    EXPECT_EQ(context.GetForceMButtonFullscreen(), 2);
    EXPECT_EQ(context.GetResetViewPos(), 0);
    EXPECT_EQ(context.GetImageScrollLineLevel(), 11);
    EXPECT_EQ(context.GetThumbnailScrollLineLevel(), 1);
    EXPECT_EQ(context.GetZoomLock(), 1);
    EXPECT_EQ(context.GetZoomModeAll(), 0);
    EXPECT_EQ(context.GetMinimumScrollSpan(), CImageViewOption::kDefaultScrollSpan);
    EXPECT_EQ(context.GetZoomMode(), 0);
    EXPECT_EQ(context.GetFitMode(), 6);
}

TEST_F(ViewSettingsTest, OutsideANormalRunNothingIsReadWithoutAPackage)
{
    CSettingsStore saver(L"view-saver", kRunModeScreenSaver);
    ASSERT_TRUE(saver.SetInt(L"ViewMode", 1));
    CImageViewContext context;
    context.Load(saver.Settings(), nullptr);
    EXPECT_EQ(context.GetViewMode(), 0);
    EXPECT_EQ(context.GetScrollMode(), 1);
}

TEST_F(ViewSettingsTest, WriteThroughSettersWriteOnlyChangedValuesAsTheyAreHeld)
{
    struct Case
    {
        const wchar_t* key;
        bool (CImageViewContext::*write)(int);
        int same;
        int changed;
        int written;
    };
    // same: the value the record already holds (nothing written); changed:
    // a new value, written as the record holds it.
    const Case cases[] = {
        {L"AutoDirection", &CImageViewContext::WriteAutoDirection, 1, -5, -1},
        {L"AutoSlideInerval", &CImageViewContext::WriteAutoSlideInterval, 2000, 7000, 7000},
        {L"AutoSpeedLevel", &CImageViewContext::WriteAutoSpeedLevel, 6, 9, 9},
        {L"LeftButtonAction", &CImageViewContext::WriteLeftButtonAction, 0, 8, 3},
        {L"LoopPlay", &CImageViewContext::WriteLoopPlay, 1, 0, 0},
        {L"ForceMButtonFullscreen", &CImageViewContext::WriteForceMButtonFullscreen, 0, 2, 2},
        {L"ForceWheelSwitch", &CImageViewContext::WriteForceWheelSwitch, 1, 0, 0},
        {L"ResetViewPos", &CImageViewContext::WriteResetViewPos, 1, 0, 0},
        {L"MinimumScrollSpan", &CImageViewContext::WriteMinimumScrollSpan, 200, 300, 300},
        {L"ImageScrollLineLevel", &CImageViewContext::WriteImageScrollLineLevel, 6, 20, 11},
        {L"ThumbnailScrollLineLevel", &CImageViewContext::WriteThumbnailScrollLineLevel, 6, 3, 3},
    };
    for (const Case& c : cases) {
        CSettingsStore store(L"view-writes");
        CImageViewContext context;
        context.SetStore(&store.Settings());
        EXPECT_FALSE((context.*c.write)(c.same)) << std::wstring(c.key).c_str();
        EXPECT_FALSE(store.Has(c.key)) << std::wstring(c.key).c_str();
        EXPECT_TRUE((context.*c.write)(c.changed)) << std::wstring(c.key).c_str();
        int stored = -12345;
        store.Settings().ReadInt(nullptr, c.key, &stored);
        EXPECT_EQ(stored, c.written) << std::wstring(c.key).c_str();
    }
}

TEST_F(ViewSettingsTest, TheAlgorithmAndTheZoomLockAreWrittenEvenWhenUnchanged)
{
    CImageViewContext context;
    context.SetStore(&m_store.Settings());
    context.WriteScaleAlgorithm(0);
    EXPECT_EQ(Stored(L"ScaleAlgorithm"), 0);
    context.SetZoomMode(1);
    context.SetScale(3.0f);
    context.SetFitMode(2);
    // Turned on while the host is not active: only the lock is written.
    context.WriteZoomLock(0, true);
    EXPECT_EQ(Stored(L"ZoomLock"), 0);
    context.WriteZoomLock(1, false);
    EXPECT_EQ(Stored(L"ZoomLock"), 1);
    EXPECT_FALSE(m_store.Has(L"ScaleAll"));
    // Turned on while it is: the current zoom becomes the all-images zoom.
    context.WriteZoomLock(1, true);
    EXPECT_EQ(context.GetZoomModeAll(), 1);
    EXPECT_FLOAT_EQ(context.GetScaleAll(), 3.0f);
    EXPECT_EQ(context.GetFitModeAll(), 2);
    EXPECT_EQ(Stored(L"ZoomModeAll"), 1);
    EXPECT_EQ(Stored(L"ScaleAll"), 30000);
    EXPECT_EQ(Stored(L"FitModeAll"), 2);
}

TEST_F(ViewSettingsTest, TheScrollModeIsWrittenAsZeroOrOneWhenItChanges)
{
    CImageViewContext context;
    context.SetStore(&m_store.Settings());
    EXPECT_FALSE(context.WriteScrollMode(true));
    EXPECT_FALSE(m_store.Has(L"ScrollMode"));
    EXPECT_TRUE(context.WriteScrollMode(false));
    EXPECT_EQ(Stored(L"ScrollMode"), 0);
    EXPECT_TRUE(context.WriteScrollMode(true));
    EXPECT_EQ(Stored(L"ScrollMode"), 1);
}

TEST_F(ViewSettingsTest, TheAllImagesZoomIsStoredInTenThousandthsTruncated)
{
    struct Case
    {
        float scale;
        int stored;
    };
    const Case cases[] = {{1.25f, 12500}, {0.0f, 0}, {0.33333f, 3333}, {100.0f, 1000000}, {500.0f, 1000000}};
    for (const Case& c : cases) {
        CImageViewContext context;
        context.SetStore(&m_store.Settings());
        context.SetScaleAll(c.scale);
        context.SaveZoomAll();
        EXPECT_EQ(Stored(L"ScaleAll"), c.stored) << c.scale;
        // And it loads back as the same factor, to the stored precision.
        CImageViewContext loaded;
        m_store.Settings().LoadViewSettings(loaded);
        EXPECT_NEAR(loaded.GetScaleAll(), c.stored / 10000.0f, 1e-6f) << c.scale;
    }
}

TEST_F(ViewSettingsTest, LayoutSwitchesSetTheLayoutAndItsZoomAndStoreThem)
{
    struct Case
    {
        int fitMode; // -1: the single layout
        bool accepted;
        int viewMode;
        int scrollMode;
        int fitted;
    };
    const Case cases[] = {
        {-1, true, 0, 1, FitPicture},           {FitWidth, true, 1, 1, FitWidth},
        {LimitWidth, true, 1, 1, LimitWidth},   {FitHeight, true, 1, 0, FitHeight},
        {LimitHeight, true, 1, 0, LimitHeight}, {FitView, false, 0, 0, FitView},
        {FillView, false, 0, 0, FitView},       {9, false, 0, 0, FitView},
    };
    for (const Case& c : cases) {
        CSettingsStore store(L"view-layouts");
        CImageViewContext context;
        context.SetStore(&store.Settings());
        context.SetScrollMode(0);
        context.SetZoomModeAll(1);
        context.SetZoomMode(1);
        context.SetScaleAll(2.0f);
        context.SetScale(0.5f);
        context.SetFitModeAll(FitView);
        context.SetFitMode(FitView);
        bool accepted = true;
        if (c.fitMode < 0)
            context.SwitchToSingleLayout();
        else
            accepted = context.SwitchToContinuousLayout(c.fitMode);
        EXPECT_EQ(accepted, c.accepted) << c.fitMode;
        EXPECT_EQ(context.GetViewMode(), c.viewMode) << c.fitMode;
        EXPECT_EQ(context.GetScrollMode(), c.scrollMode) << c.fitMode;
        EXPECT_EQ(context.GetFitModeAll(), c.fitted) << c.fitMode;
        EXPECT_EQ(context.GetFitMode(), c.fitted) << c.fitMode;
        if (!c.accepted) {
            EXPECT_EQ(context.GetZoomMode(), 1);
            EXPECT_FALSE(store.Has(L"ViewMode")) << c.fitMode;
            continue;
        }
        EXPECT_EQ(context.GetZoomModeAll(), 0);
        EXPECT_EQ(context.GetZoomMode(), 0);
        EXPECT_FLOAT_EQ(context.GetScale(), 2.0f);
        int stored = -1;
        const struct
        {
            const wchar_t* key;
            int value;
        } written[] = {{L"ViewMode", c.viewMode},
                       {L"ScrollMode", c.scrollMode},
                       {L"ZoomModeAll", 0},
                       {L"ScaleAll", 20000},
                       {L"FitModeAll", c.fitted}};
        for (const auto& w : written) {
            stored = -1;
            store.Settings().ReadInt(nullptr, w.key, &stored);
            EXPECT_EQ(stored, w.value) << c.fitMode << " " << std::wstring(w.key).c_str();
        }
    }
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
