// The main frame's layout and state, the wallpaper slider and its hot keys,
// against the registry store.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "mainwindow/context/HotKeyBinding.h"
#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/context/WallpaperSliderContext.h"
#include "support/SettingsStore.h"
#include "window/controls/WindowDpi.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using test::CSettingsStore;
using C = CMainFrameContext;

struct LayoutKey
{
    const wchar_t* name;
    int (C::*get)() const;
};

const LayoutKey kLayoutKeys[] = {
    {L"ShowMenu", &C::GetShowMenu},
    {L"ShowToolBar", &C::GetShowToolBar},
    {L"ShowStatus", &C::GetShowStatus},
    {L"ShowInformationView", &C::GetShowInformationView},
    {L"ShowThumbnail", &C::GetShowThumbnail},
    {L"ShowImageView", &C::GetShowImageView},
    {L"ShowFolderView", &C::GetShowFolderView},
    {L"ImageViewAttach", &C::GetImageViewAttach},
    {L"ImageViewAlign", &C::GetImageViewAlign},
    {L"ImageViewPos", &C::GetImageViewPos},
    {L"ImageViewShrinked", &C::GetImageViewShrinked},
    {L"ThumbnailViewPos", &C::GetThumbnailViewPos},
    {L"ThumbnailViewShrinked", &C::GetThumbnailViewShrinked},
    {L"FolderViewPos", &C::GetFolderViewPos},
    {L"FolderViewShrinked", &C::GetFolderViewShrinked},
    {L"InformationViewPos", &C::GetInformationViewPos},
    {L"InformationViewShrinked", &C::GetInformationViewShrinked},
    {L"ToolSize", &C::GetToolSize},
    {L"CarouselShrinked", &C::GetCarouselShrinked},
    {L"ToolShrinked", &C::GetToolShrinked},
};

const wchar_t* const kSections[] = {L"", L"Simple", L"Modern", L"ModernSimple", L"Screen"};

// A distinct stored value for every section and key, so a value read from
// another section or under another key shows.
DWORD Planted(int section, int key)
{
    return 1000 + section * 100 + key;
}

struct LayoutCase
{
    int frameStyle;
    int screenMode;
    int section; // index in kSections
    std::set<std::wstring> read;
};

const std::set<std::wstring> kModeZeroKeys = {
    L"ShowThumbnail",         L"ShowImageView", L"ShowFolderView",     L"ImageViewAttach",
    L"ImageViewAlign",        L"ImageViewPos",  L"ImageViewShrinked",  L"ThumbnailViewPos",
    L"ThumbnailViewShrinked", L"FolderViewPos", L"FolderViewShrinked",
};

std::set<std::wstring> Keys(std::initializer_list<const wchar_t*> names, bool modeZero = false)
{
    std::set<std::wstring> keys;
    for (const wchar_t* name : names)
        keys.insert(name);
    if (modeZero)
        keys.insert(kModeZeroKeys.begin(), kModeZeroKeys.end());
    return keys;
}

TEST(LayoutSettingsTest, EachFrameStyleAndScreenModeReadsExactlyItsOwnKeys)
{
    const LayoutCase cases[] = {
        {0, 0, 0,
         Keys({L"ShowMenu", L"ShowToolBar", L"ShowStatus", L"ShowInformationView", L"InformationViewPos",
               L"InformationViewShrinked", L"ToolSize"},
              true)},
        {0, 1, 1,
         Keys({L"ShowMenu", L"ShowToolBar", L"ShowStatus", L"ShowInformationView", L"InformationViewPos",
               L"InformationViewShrinked", L"ToolSize"})},
        {0, 2, 4,
         Keys({L"ShowToolBar", L"ShowStatus", L"ShowInformationView", L"ToolSize", L"CarouselShrinked",
               L"ToolShrinked"})},
        {1, 0, 2,
         Keys({L"ShowToolBar", L"ShowStatus", L"ShowInformationView", L"InformationViewPos",
               L"InformationViewShrinked", L"ToolSize", L"CarouselShrinked", L"ToolShrinked"},
              true)},
        {1, 1, 3,
         Keys({L"ShowToolBar", L"ShowStatus", L"ShowInformationView", L"InformationViewPos",
               L"InformationViewShrinked", L"ToolSize", L"CarouselShrinked", L"ToolShrinked"})},
        {1, 2, 4,
         Keys({L"ShowToolBar", L"ShowStatus", L"ShowInformationView", L"ToolSize", L"CarouselShrinked",
               L"ToolShrinked"})},
        // Frame styles other than 0 and 1 share the plain names but never
        // read "ShowMenu".
        {2, 0, 0,
         Keys({L"ShowToolBar", L"ShowStatus", L"ShowInformationView", L"InformationViewPos",
               L"InformationViewShrinked", L"ToolSize"},
              true)},
        {2, 1, 1,
         Keys({L"ShowToolBar", L"ShowStatus", L"ShowInformationView", L"InformationViewPos",
               L"InformationViewShrinked", L"ToolSize"})},
    };

    CSettingsStore planted(L"layout-keys");
    for (int s = 0; s < int(std::size(kSections)); ++s)
        for (int k = 0; k < int(std::size(kLayoutKeys)); ++k) {
            const std::wstring name = std::wstring(kSections[s]) + kLayoutKeys[k].name;
            ASSERT_TRUE(planted.SetInt(name.c_str(), Planted(s, k)));
        }
    CSettingsStore empty(L"layout-empty");

    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "frame style " << c.frameStyle << ", screen mode " << c.screenMode);
        CMainFrameContext loaded;
        CMainFrameContext defaults;
        ASSERT_EQ(planted.Settings().LoadLayoutSettings(c.frameStyle, c.screenMode, 1, loaded), 1);
        ASSERT_EQ(empty.Settings().LoadLayoutSettings(c.frameStyle, c.screenMode, 1, defaults), 1);
        for (int k = 0; k < int(std::size(kLayoutKeys)); ++k) {
            const LayoutKey& key = kLayoutKeys[k];
            const bool read = c.read.count(key.name) != 0;
            const int expected = read ? int(Planted(c.section, k)) : (defaults.*key.get)();
            EXPECT_EQ((loaded.*key.get)(), expected)
                << std::wstring(key.name).c_str() << (read ? " read" : " not read");
        }
    }
}

TEST(LayoutSettingsTest, DefaultsFollowTheFrameStyleAndScreenModeWithTheToolSizeOfTheSizeClass)
{
    struct Case
    {
        int frameStyle, screenMode, sizeClass;
        int showMenu, showImageView, showThumbnail, informationShrinked, carousel, toolShrinked, toolSize;
    };
    // A record starts with menu 0, image view 1 and thumbnails 0 here, so the
    // dashes of the table show as those values.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 1, 1, 0, 0, 1}, {1, 1, 0, 0, 1, 0, 1, 0, 0, 2}, {1, 2, 1, 0, 1, 0, 0, 0, 1, 3},
        {0, 1, 1, 1, 1, 0, 1, 0, 1, 2}, {0, 2, 0, 0, 1, 0, 0, 0, 1, 2}, {0, 0, 0, 1, 0, 1, 1, 1, 0, 1},
        {0, 0, 1, 1, 0, 1, 1, 1, 0, 2}, {0, 0, 2, 1, 0, 1, 1, 1, 0, 3}, {0, 2, 2, 0, 1, 0, 0, 0, 1, 3},
    };
    CSettingsStore store(L"layout-defaults");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.frameStyle << "," << c.screenMode << " size class " << c.sizeClass);
        CMainFrameContext context;
        context.SetShowMenu(0);
        context.SetShowImageView(1);
        context.SetShowThumbnail(0);
        context.SetShowToolBar(0);
        ASSERT_EQ(store.Settings().LoadLayoutSettings(c.frameStyle, c.screenMode, c.sizeClass, context), 1);
        EXPECT_EQ(context.GetShowMenu(), c.showMenu);
        EXPECT_EQ(context.GetShowImageView(), c.showImageView);
        EXPECT_EQ(context.GetShowThumbnail(), c.showThumbnail);
        EXPECT_EQ(context.GetInformationViewShrinked(), c.informationShrinked);
        EXPECT_EQ(context.GetCarouselShrinked(), c.carousel);
        EXPECT_EQ(context.GetToolShrinked(), c.toolShrinked);
        EXPECT_EQ(context.GetToolSize(), c.toolSize);
        EXPECT_EQ(context.GetShowToolBar(), 1);
        EXPECT_EQ(context.GetShowInformationView(), 1);
    }
}

TEST(LayoutSettingsTest, ALayoutWithoutImageViewAndThumbnailsShowsTheImageView)
{
    CSettingsStore store(L"layout-panes");
    ASSERT_TRUE(store.SetInt(L"ModernShowImageView", 0));
    ASSERT_TRUE(store.SetInt(L"ModernShowThumbnail", 0));
    CMainFrameContext context;
    store.Settings().LoadLayoutSettings(1, 0, 0, context);
    EXPECT_EQ(context.GetShowImageView(), 1);
    EXPECT_EQ(context.GetShowThumbnail(), 0);
}

TEST(LayoutSettingsTest, WrongTypedLayoutValuesKeepTheDefaults)
{
    CSettingsStore store(L"layout-types");
    ASSERT_TRUE(store.Root().SetText(nullptr, L"ShowToolBar", L"0000"));
    const uint64_t wide = 0;
    ASSERT_TRUE(store.Root().SetRaw(nullptr, L"ToolSize", REG_QWORD, &wide, sizeof(wide)));
    CMainFrameContext context;
    store.Settings().LoadLayoutSettings(0, 0, 2, context);
    EXPECT_EQ(context.GetShowToolBar(), 1);
    EXPECT_EQ(context.GetToolSize(), 3);
}

TEST(LayoutSettingsTest, AnImagePackageTakesItsPanesFromItsStyleBits)
{
    struct Case
    {
        uint32_t bits;
        int screenMode;
        int menu, toolBar, status, folder, information;
    };
    const Case cases[] = {
        {0x2 | 0x4 | 0x8 | 0x100 | 0x200, 0, 1, 1, 1, 1, 1},
        {0x4 | 0x200, 1, 0, 1, 0, 0, 1},
        {0x400 | 0x1000, 2, 0, 0, 1, 1, 0},
        {0x4 | 0x8 | 0x100 | 0x200, 2, 0, 0, 0, 0, 0},
        {0x800 | 0x2000, 2, 0, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bits << " in screen mode " << c.screenMode);
        CSettingsStore store(L"layout-package", kRunModePackage);
        store.Settings().SetPackageStyleBits(c.bits);
        CMainFrameContext context;
        context.SetShowMenu(1);
        context.SetToolShrinked(0);
        ASSERT_EQ(store.Settings().LoadLayoutSettings(0, c.screenMode, 0, context), 1);
        if (c.screenMode != 2) {
            EXPECT_EQ(context.GetShowMenu(), c.menu);
        }
        EXPECT_EQ(context.GetShowToolBar(), c.toolBar);
        EXPECT_EQ(context.GetShowStatus(), c.status);
        EXPECT_EQ(context.GetShowFolderView(), c.folder);
        EXPECT_EQ(context.GetShowInformationView(), c.information);
        EXPECT_EQ(context.GetToolShrinked(), 1);
        EXPECT_EQ(context.GetCarouselShrinked(), 0);
        EXPECT_EQ(context.GetToolSize(), 2);
    }
}

TEST(FrameSettingsTest, TheStoredFrameStyleChoosesTheLayoutAndTheStateLoadsAfterIt)
{
    CSettingsStore store(L"frame-groups");
    const struct
    {
        const wchar_t* name;
        DWORD value;
    } stored[] = {
        {L"FrameStyle", 1},
        {L"ModernSimpleShowToolBar", 0},
        {L"ShowToolBar", 1},
        {L"ScreenMode", 2},
        {L"ShowAddressBar", 0},
        {L"OperationMode", 3},
        {L"SortOrder", 4},
        {L"AutoSort", 1},
        {L"AutoRebuild", 1},
        {L"StayOnTop", 1},
        {L"ScreenToolBarLock", 1},
        {L"ScreenStatusBarAutoHide", 1},
        {L"ScreenInformationBarLock", 0},
        {L"Background", 0x102030},
        {L"FullScreenColor", 0x405060},
        {L"ShowCheckBoard", 1},
        {L"HistogramType", 2},
        {L"InteractionMode", 5},
    };
    for (const auto& s : stored)
        ASSERT_TRUE(store.SetInt(s.name, s.value));
    CMainFrameContext context;
    context.SetScreenMode(1);
    context.SetBarLocked(C::kInformationBar, 1);
    context.SetBarAutoHide(C::kToolBar, 1);
    ASSERT_EQ(store.Settings().LoadFrameSettings(0, context), 1);
    EXPECT_EQ(context.GetFrameStyle(), 1);
    EXPECT_EQ(context.GetShowToolBar(), 0);
    EXPECT_EQ(context.GetScreenMode(), 1);
    EXPECT_EQ(context.GetPreferredScreenMode(), 2);
    EXPECT_EQ(context.GetShowAddressBar(), 0);
    EXPECT_EQ(context.GetOperationMode(), 3);
    EXPECT_EQ(context.GetSortOrder(), 4);
    EXPECT_EQ(context.GetAutoSort(), 1);
    EXPECT_EQ(context.GetAutoRebuild(), 1);
    EXPECT_EQ(context.GetStayOnTop(), 1);
    EXPECT_TRUE(context.IsBarLocked(C::kToolBar));
    // No key for it: the bar keeps its default lock.
    EXPECT_TRUE(context.IsBarLocked(C::kStatusBar));
    EXPECT_FALSE(context.IsBarLocked(C::kInformationBar));
    EXPECT_TRUE(context.IsBarAutoHide(C::kStatusBar));
    EXPECT_TRUE(context.IsBarAutoHide(C::kToolBar));
    EXPECT_EQ(context.GetBackground(), COLORREF(0x102030));
    EXPECT_EQ(context.GetFullScreenColor(), COLORREF(0x405060));
    EXPECT_EQ(context.GetShowCheckBoard(), 1);
    EXPECT_EQ(context.GetHistogramType(), 2);
    EXPECT_EQ(context.GetInteractionMode(), 5);
}

TEST(FrameSettingsTest, AnEmptyStoreKeepsTheFrameState)
{
    CSettingsStore store(L"frame-empty");
    CMainFrameContext context;
    context.SetFrameStyle(1);
    context.SetPreferredScreenMode(1);
    context.SetSortOrder(6);
    context.SetBackground(0xABCDEF);
    context.SetBarLocked(C::kStatusBar, 1);
    ASSERT_EQ(store.Settings().LoadFrameSettings(0, context), 1);
    EXPECT_EQ(context.GetFrameStyle(), 1);
    EXPECT_EQ(context.GetPreferredScreenMode(), 1);
    EXPECT_EQ(context.GetSortOrder(), 6);
    EXPECT_EQ(context.GetBackground(), COLORREF(0xABCDEF));
    EXPECT_TRUE(context.IsBarLocked(C::kStatusBar));
}

TEST(FrameContextTest, DefaultsSortPackingAndTheMainPane)
{
    CMainFrameContext context;
    EXPECT_EQ(context.GetFrameStyle(), 1);
    EXPECT_EQ(context.GetPreferredScreenMode(), 2);
    EXPECT_EQ(context.GetImageViewPos(), 200);
    EXPECT_EQ(context.GetFolderViewPos(), 300);
    EXPECT_EQ(context.GetInformationViewShrinked(), 1);
    EXPECT_EQ(context.GetAutoRebuild(), 1);
    EXPECT_TRUE(context.IsBarLocked(C::kStatusBar | C::kToolBar | C::kInformationBar));
    EXPECT_TRUE(context.IsBarAutoHide(C::kInformationBar));
    EXPECT_EQ(context.GetBackground(), COLORREF(0xFFFFFF));
    EXPECT_EQ(context.GetFullScreenColor(), COLORREF(0));
    EXPECT_TRUE(context.IsSortAscending());

    context.SetSortOrder(0x010305);
    EXPECT_EQ(context.GetSortKind(), 5);
    EXPECT_EQ(context.GetSortAttribute(), 3);
    EXPECT_TRUE(context.IsSortAscending());
    // The sorted kind is not part of the stored value.
    context.SetSortedKind(9);
    EXPECT_EQ(context.GetSortOrder(), 0x010305);
    context.SetSortOrder(0x000204);
    EXPECT_FALSE(context.IsSortAscending());
    EXPECT_EQ(context.GetSortedKind(), 9);

    // A chosen colour keeps its mark; the contrast follows the colour.
    context.SetBackground(0x01000000 | 0x101010);
    EXPECT_EQ(context.GetBackground(), COLORREF(0x01101010));
    EXPECT_NE(context.GetBackgroundContrast(), CMainFrameContext().GetBackgroundContrast());

    CMainFrameContext copy(context);
    EXPECT_EQ(copy.GetSortOrder(), context.GetSortOrder());
    EXPECT_EQ(copy.GetSortedKind(), 9);
    EXPECT_EQ(copy.GetBackground(), context.GetBackground());

    context.SetShowImageView(0);
    EXPECT_TRUE(context.EnsureMainPane(true));
    context.SetShowThumbnail(0);
    EXPECT_FALSE(context.EnsureMainPane(false));
    EXPECT_EQ(context.GetShowImageView(), 0);
    EXPECT_FALSE(context.EnsureMainPane(true));
    EXPECT_EQ(context.GetShowImageView(), 1);
}

TEST(FrameContextTest, AnEmptyStoreGivesTheModernWindowLayout)
{
    CSettingsStore store(L"frame-defaults");
    CMainFrameContext context;
    // A 1920 by 1080 screen at 100 %.
    ASSERT_EQ(store.Settings().LoadFrameSettings(GetDisplaySizeClass(2, 100), context), 1);
    EXPECT_EQ(context.GetFrameStyle(), 1);
    EXPECT_EQ(context.GetShowFolderView(), 1);
    EXPECT_EQ(context.GetShowThumbnail(), 1);
    EXPECT_EQ(context.GetShowInformationView(), 1);
    EXPECT_EQ(context.GetInformationViewShrinked(), 1);
    EXPECT_EQ(context.GetShowImageView(), 0);
    EXPECT_EQ(context.GetToolSize(), 1);
}

class WallpaperSliderSettingsTest : public ::testing::Test
{
protected:
    CSettingsStore m_store{L"slider-groups"};
};

TEST_F(WallpaperSliderSettingsTest, AMissingKeyAnswersZeroAndLeavesTheContext)
{
    CWallpaperSliderContext context;
    context.SetStyle(1);
    context.SetCurrentPosition(4);
    EXPECT_EQ(m_store.Settings().LoadWallpaperSliderSettings(context), 0);
    EXPECT_EQ(context.GetStyle(), 1);
    EXPECT_EQ(context.GetCurrentPosition(), 4);
    EXPECT_FALSE(m_store.Root().Exists(L"WallpaperSlider"));
}

TEST_F(WallpaperSliderSettingsTest, AnEmptyKeyGivesTheDefaultsAndKeepsTheOwnInterval)
{
    ASSERT_TRUE(m_store.SetInt(L"Unrelated", 1, L"WallpaperSlider"));
    CWallpaperSliderContext context;
    context.SetInterval(90);
    context.SetStyle(1);
    context.SetCurrentPosition(4);
    context.SetDirection(-1);
    context.SetCurrentAddress(L"old");
    EXPECT_EQ(m_store.Settings().LoadWallpaperSliderSettings(context), 1);
    EXPECT_EQ(context.GetInterval(), 90);
    EXPECT_EQ(context.GetStyle(), 3);
    EXPECT_EQ(context.GetCurrentPosition(), -1);
    EXPECT_EQ(context.GetDirection(), 1);
    EXPECT_EQ(context.GetCurrentAddress().GetLength(), 0u);
}

TEST_F(WallpaperSliderSettingsTest, StoredValuesLoadAndANegativeDirectionBecomesMinusOne)
{
    const wchar_t* key = L"WallpaperSlider";
    ASSERT_TRUE(m_store.SetInt(L"SlideInterval", 30, key));
    ASSERT_TRUE(m_store.SetInt(L"Style", 2, key));
    ASSERT_TRUE(m_store.SetInt(L"Random", 1, key));
    ASSERT_TRUE(m_store.SetInt(L"Position", 7, key));
    ASSERT_TRUE(m_store.SetInt(L"CurrentPosition", 6, key));
    ASSERT_TRUE(m_store.Root().SetText(key, L"CurrentAddress", L"C:\\pictures\\a.jpg"));
    ASSERT_TRUE(m_store.Root().SetText(key, L"CurrentStatus", L"shown"));
    ASSERT_TRUE(m_store.SetInt(L"Paused", 1, key));
    ASSERT_TRUE(m_store.SetInt(L"Direction", DWORD(-5), key));
    CWallpaperSliderContext context;
    ASSERT_EQ(m_store.Settings().LoadWallpaperSliderSettings(context), 1);
    EXPECT_EQ(context.GetInterval(), 30);
    EXPECT_EQ(context.GetStyle(), 2);
    EXPECT_EQ(context.GetRandom(), 1);
    EXPECT_EQ(context.GetPosition(), 7);
    EXPECT_EQ(context.GetCurrentPosition(), 6);
    EXPECT_EQ(test::Text(context.GetCurrentAddress()), L"C:\\pictures\\a.jpg");
    EXPECT_EQ(test::Text(context.GetCurrentStatus()), L"shown");
    EXPECT_EQ(context.GetPaused(), 1);
    EXPECT_EQ(context.GetDirection(), -1);
}

TEST_F(WallpaperSliderSettingsTest, IntervalsOutsideTheTimerRangeAreIgnored)
{
    for (DWORD stored : {DWORD(0), DWORD(-1), DWORD(2147484), DWORD(0x7FFFFFFF)}) {
        ASSERT_TRUE(m_store.SetInt(L"SlideInterval", stored, L"WallpaperSlider"));
        CWallpaperSliderContext context;
        context.SetInterval(45);
        m_store.Settings().LoadWallpaperSliderSettings(context);
        EXPECT_EQ(context.GetInterval(), 45) << stored;
    }
    ASSERT_TRUE(m_store.SetInt(L"SlideInterval", 2147483, L"WallpaperSlider"));
    CWallpaperSliderContext context;
    m_store.Settings().LoadWallpaperSliderSettings(context);
    EXPECT_EQ(context.GetInterval(), 2147483);
}

TEST_F(WallpaperSliderSettingsTest, SavingWritesTheStateOrTheOptionsAndThePausedFlagOnlyWhenAsked)
{
    struct Case
    {
        int stateOnly;
        int paused;
        std::set<std::wstring> written;
    };
    const Case cases[] = {
        {1, 0, Keys({L"Position", L"CurrentPosition", L"CurrentAddress", L"CurrentStatus", L"Direction"})},
        {0, 0, Keys({L"SlideInterval", L"Style", L"Random"})},
        {0, 1, Keys({L"SlideInterval", L"Style", L"Random", L"Paused"})},
        {1, 1,
         Keys({L"Position", L"CurrentPosition", L"CurrentAddress", L"CurrentStatus", L"Direction",
               L"Paused"})},
    };
    const wchar_t* all[] = {L"SlideInterval",  L"Style",         L"Random", L"Position", L"CurrentPosition",
                            L"CurrentAddress", L"CurrentStatus", L"Paused", L"Direction"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.stateOnly << ", paused " << c.paused);
        CSettingsStore store(L"slider-save");
        CWallpaperSliderContext context;
        context.SetPaused(1);
        context.SetCurrentAddress(L"x.jpg");
        ASSERT_EQ(store.Settings().SaveWallpaperSliderSettings(context, c.stateOnly, c.paused), 1);
        for (const wchar_t* name : all)
            EXPECT_EQ(store.Has(name, L"WallpaperSlider"), c.written.count(name) != 0)
                << std::wstring(name).c_str();
    }
}

TEST_F(WallpaperSliderSettingsTest, HotKeysLiveInASubKeyNamedByTheCommandId)
{
    CHotKeyBinding missing(32801, 0x1234);
    EXPECT_EQ(m_store.Settings().LoadWallpaperHotKey(missing), 0);
    EXPECT_EQ(missing.GetHotKey(), 0x1234);
    EXPECT_FALSE(m_store.Root().Exists(L"WallpaperSlider"));

    const CHotKeyBinding saved(32801, (MOD_CONTROL << 8) | 'N');
    ASSERT_EQ(m_store.Settings().SaveWallpaperHotKey(saved), 1);
    EXPECT_TRUE(m_store.Has(L"Key", L"WallpaperSlider\\32801"));
    CHotKeyBinding loaded(32801, 0);
    ASSERT_EQ(m_store.Settings().LoadWallpaperHotKey(loaded), 1);
    EXPECT_EQ(loaded.GetHotKey(), (MOD_CONTROL << 8) | 'N');

    // Another command's sub-key without "Key" leaves its binding alone.
    ASSERT_TRUE(m_store.SetInt(L"Other", 1, L"WallpaperSlider\\32802"));
    CHotKeyBinding empty(32802, 0x55);
    EXPECT_EQ(m_store.Settings().LoadWallpaperHotKey(empty), 0);
    EXPECT_EQ(empty.GetHotKey(), 0x55);
}

TEST_F(WallpaperSliderSettingsTest, StoredHotKeyOutsideSixteenBitsKeepsTheBinding)
{
    for (int stored : {-1, 0x10000, 0x7FFFFFFF}) {
        ASSERT_TRUE(m_store.SetInt(L"Key", stored, L"WallpaperSlider\\32803"));
        CHotKeyBinding binding(32803, 0x0350);
        EXPECT_EQ(m_store.Settings().LoadWallpaperHotKey(binding), 0) << stored;
        EXPECT_EQ(binding.GetHotKey(), 0x0350) << stored;
    }
    ASSERT_TRUE(m_store.SetInt(L"Key", 0xFFFF, L"WallpaperSlider\\32803"));
    CHotKeyBinding top(32803, 0);
    EXPECT_EQ(m_store.Settings().LoadWallpaperHotKey(top), 1);
    EXPECT_EQ(top.GetHotKey(), 0xFFFF);
}

} // namespace
