#include "base/core/Platform.h"

#include "browser/items/ImageItem.h"
#include "browser/listview/painting/KnownExtensionCache.h"
#include "browser/listview/painting/ListCaption.h"
#include "browser/listview/painting/ListCellRects.h"
#include "browser/listview/painting/ListColors.h"
#include "image/color/ColorMath.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using test::MakeItem;
using test::SourceSpec;

namespace {

// ---- captions ----

struct CaptionCase
{
    const wchar_t* name;
    bool folder;
    const wchar_t* extension;
    bool known;
    bool showExtension;
    bool hideKnown;
    const wchar_t* expected;
};

class CaptionRules : public ::testing::TestWithParam<CaptionCase>
{};

TEST_P(CaptionRules, FollowTheExtensionSettings)
{
    const CaptionCase& c = GetParam();
    CListCaptionRules rules;
    rules.showExtension = c.showExtension;
    rules.hideKnownExtension = c.hideKnown;
    CString caption(L"left over");
    ApplyListCaptionRules(c.name, c.folder, c.extension, c.known, rules, caption);
    EXPECT_STREQ(caption.GetText(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CaptionRules,
    ::testing::Values(
        // Known extensions hidden: only a registered type that is the name's own extension goes.
        CaptionCase{L"photo.JPG", false, L"jpg", true, true, true, L"photo"},
        CaptionCase{L"photo.JPG", false, L"jpg", false, true, true, L"photo.JPG"},
        CaptionCase{L"photo.jpeg", false, L"jpg", true, true, true, L"photo.jpeg"},
        CaptionCase{L"a.zip", false, L"zip", true, true, true, L"a"},
        CaptionCase{L"archive.tar.gz", false, L"gz", true, true, true, L"archive.tar"},
        CaptionCase{L"README", false, L"", true, true, true, L"README"},
        CaptionCase{L".jpg", false, L"jpg", true, true, true, L".jpg"},
        // Extensions shown and nothing hidden: the full name.
        CaptionCase{L"photo.JPG", false, L"jpg", true, true, false, L"photo.JPG"},
        // Extensions off: the last extension goes, unless nothing would be left.
        CaptionCase{L"photo.JPG", false, L"png", false, false, true, L"photo"},
        CaptionCase{L"archive.tar.gz", false, L"gz", false, false, false, L"archive.tar"},
        CaptionCase{L".profile", false, L"", false, false, true, L".profile"},
        CaptionCase{L"noext", false, L"", false, false, true, L"noext"},
        // Folders always show their full name.
        CaptionCase{L"a.b", true, L"b", true, true, true, L"a.b"},
        CaptionCase{L"a.b", true, L"b", true, false, true, L"a.b"},
        // Nothing to show.
        CaptionCase{L"", false, L"jpg", true, true, true, L""}));

TEST(CaptionRules, NullNameShowsNothing)
{
    CString caption(L"left over");
    ApplyListCaptionRules(nullptr, false, nullptr, true, CListCaptionRules{}, caption);
    EXPECT_TRUE(caption.IsEmpty());
}

TEST(CaptionRules, AnItemWithoutSourceShowsNothing)
{
    CString caption(L"left over");
    BuildListCaption(nullptr, CListCaptionRules{}, nullptr, caption);
    EXPECT_TRUE(caption.IsEmpty());
}

// ---- known extensions, through HKEY_CLASSES_ROOT of the Wine prefix ----

// Extensions the test registers under HKEY_CLASSES_ROOT and removes again.
class KnownExtensions : public ::testing::Test
{
protected:
    static constexpr const wchar_t* kKnown = L".pxvpaintknown";
    static constexpr const wchar_t* kEmpty = L".pxvpaintempty";
    static constexpr const wchar_t* kAbsent = L".pxvpaintabsent";

    void SetUp() override
    {
        Register(kKnown, L"PxvPaint.File");
        Register(kEmpty, L"");
    }
    void TearDown() override
    {
        RegDeleteKeyW(HKEY_CLASSES_ROOT, kKnown);
        RegDeleteKeyW(HKEY_CLASSES_ROOT, kEmpty);
    }
    static void Register(const wchar_t* key, const wchar_t* type)
    {
        HKEY handle = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
        const DWORD bytes = static_cast<DWORD>((wcslen(type) + 1) * sizeof(wchar_t));
        EXPECT_EQ(RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(type), bytes),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }
};

TEST_F(KnownExtensions, OnlyAKeyWithADefaultValueIsKnown)
{
    CKnownExtensionCache cache;
    EXPECT_TRUE(cache.IsKnown(CString(kKnown + 1)));
    EXPECT_FALSE(cache.IsKnown(CString(kEmpty + 1)));
    EXPECT_FALSE(cache.IsKnown(CString(kAbsent + 1)));
    EXPECT_EQ(cache.GetRegistryLookups(), 3);
}

TEST_F(KnownExtensions, EachTextIsAskedOnceThenAnsweredFromTheTable)
{
    CKnownExtensionCache cache;
    EXPECT_TRUE(cache.IsKnown(CString(kKnown + 1)));
    EXPECT_FALSE(cache.IsKnown(CString(kAbsent + 1)));
    // Gone from the registry: the table still holds the first answers.
    RegDeleteKeyW(HKEY_CLASSES_ROOT, kKnown);
    Register(kAbsent, L"PxvPaint.Late");
    EXPECT_TRUE(cache.IsKnown(CString(kKnown + 1)));
    EXPECT_FALSE(cache.IsKnown(CString(kAbsent + 1)));
    EXPECT_EQ(cache.GetRegistryLookups(), 2);
    RegDeleteKeyW(HKEY_CLASSES_ROOT, kAbsent);
    // The table compares case-sensitively; the registry does not.
    Register(kKnown, L"PxvPaint.File");
    EXPECT_TRUE(cache.IsKnown(CString(L"PXVPAINTKNOWN")));
    EXPECT_EQ(cache.GetRegistryLookups(), 3);
    cache.Clear();
    EXPECT_TRUE(cache.IsKnown(CString(kKnown + 1)));
    EXPECT_EQ(cache.GetRegistryLookups(), 4);
}

TEST_F(KnownExtensions, CaptionsOfItemsHideOnlyRegisteredExtensions)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* extension;
        int flags;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"photo.PXVPAINTKNOWN", L"pxvpaintknown", 0, L"photo"},
        {L"photo.pxvpaintempty", L"pxvpaintempty", 0, L"photo.pxvpaintempty"},
        {L"photo.pxvpaintabsent", L"pxvpaintabsent", 0, L"photo.pxvpaintabsent"},
        // A folder shows its full name; a container file follows the rules.
        {L"a.pxvpaintknown", L"pxvpaintknown", CImageItem::kFlagContainer, L"a.pxvpaintknown"},
        {L"a.pxvpaintknown", L"pxvpaintknown", CImageItem::kFlagContainer | CImageItem::kFlagContainerFile,
         L"a"},
    };
    CKnownExtensionCache cache;
    for (const Case& c : cases) {
        SourceSpec spec;
        spec.name = c.name;
        spec.extension = c.extension;
        spec.flags = c.flags;
        std::unique_ptr<CImageItem> item(MakeItem(spec));
        CString caption;
        BuildListCaption(item.get(), CListCaptionRules{}, &cache, caption);
        EXPECT_STREQ(caption.GetText(), c.expected) << c.name;
    }
}

TEST_F(KnownExtensions, AnEncryptedItemShowsItsDecryptedName)
{
    SourceSpec spec;
    spec.name = L"x0001.bin";
    spec.decryptedName = L"holiday.pxvpaintknown";
    spec.extension = L"pxvpaintknown";
    std::unique_ptr<CImageItem> item(MakeItem(spec));
    CKnownExtensionCache cache;
    CString caption;
    BuildListCaption(item.get(), CListCaptionRules{}, &cache, caption);
    EXPECT_STREQ(caption.GetText(), L"holiday");
}

TEST(KnownExtensionTable, HashIsTimes33PlusEachUnit)
{
    EXPECT_EQ(CKnownExtensionCache::Hash(L"", 0), 0u);
    EXPECT_EQ(CKnownExtensionCache::Hash(L".a", 2), 46u * 33u + 97u);
}

TEST(KnownExtensionTable, GrowsPastHalfItsBucketsAndKeepsEveryEntry)
{
    CKnownExtensionCache cache;
    EXPECT_EQ(cache.GetBucketCount(), 89);
    CString keys[100];
    for (int i = 0; i < 100; ++i) {
        keys[i].Format(L".pxvpaintnone%d", i);
        EXPECT_FALSE(cache.IsKnownKey(keys[i]));
        if (i == 43) {
            EXPECT_EQ(cache.GetBucketCount(), 89);
        }
        if (i == 44) {
            EXPECT_EQ(cache.GetBucketCount(), 178);
        }
    }
    EXPECT_EQ(cache.GetBucketCount(), 356);
    EXPECT_EQ(cache.GetEntryCount(), 100);
    for (const CString& key : keys)
        EXPECT_FALSE(cache.IsKnownKey(key));
    EXPECT_EQ(cache.GetRegistryLookups(), 100);
}

// ---- derived colours ----

int Lightness(COLORREF color)
{
    return GetListColorLightness(color);
}

struct ColorCase
{
    int background;
    int frame;
    int caption;
};

TEST(DerivedColors, GreysFollowTheLightnessRules)
{
    const ColorCase cases[] = {
        {200, 160, 0},   {40, 80, 230},  {255, 215, 0},  {128, 88, 0}, {127, 167, 255},
        {100, 140, 255}, {66, 106, 255}, {65, 105, 255}, {0, 40, 190},
    };
    for (const ColorCase& c : cases) {
        const COLORREF background = RGB(c.background, c.background, c.background);
        EXPECT_EQ(Lightness(background), c.background);
        EXPECT_EQ(DeriveListFrameColor(background), RGB(c.frame, c.frame, c.frame)) << c.background;
        EXPECT_EQ(DeriveListCaptionColor(background), RGB(c.caption, c.caption, c.caption)) << c.background;
    }
}

TEST(DerivedColors, HueAndSaturationAreKept)
{
    const COLORREF backgrounds[] = {RGB(200, 120, 120), RGB(40, 60, 140), RGB(90, 150, 60)};
    for (COLORREF background : backgrounds) {
        const uint32_t source = RGBToHSL(SwapRedBlue(background));
        for (COLORREF derived : {DeriveListFrameColor(background), DeriveListCaptionColor(background)}) {
            const uint32_t hsl = RGBToHSL(SwapRedBlue(derived));
            const int lightness = static_cast<int>(hsl & 0xFF);
            if (lightness == 0 || lightness == 255)
                continue; // black and white carry no hue
            EXPECT_LE(
                std::abs(static_cast<int>((hsl >> 16) & 0xFF) - static_cast<int>((source >> 16) & 0xFF)), 2);
            EXPECT_LE(std::abs(static_cast<int>((hsl >> 8) & 0xFF) - static_cast<int>((source >> 8) & 0xFF)),
                      3);
        }
        const int frame = Lightness(DeriveListFrameColor(background));
        const int own = Lightness(background);
        EXPECT_LE(std::abs(std::abs(frame - own) - 40), 1);
    }
}

// ---- cell rectangles ----

TEST(CellRects, ThumbnailCellOfTheDefaultSize)
{
    // 196-pixel thumbnails with a 16-pixel caption line: a cell of 214 x 232.
    SListCellMetrics metrics;
    metrics.style = 0;
    metrics.lineHeight = 16;
    CListCellRects rects;
    GetListCellRects(metrics, RECT{0, 0, 214, 232}, rects);
    EXPECT_EQ(rects.inner.left, 3);
    EXPECT_EQ(rects.inner.top, 2);
    EXPECT_EQ(rects.inner.right, 211);
    EXPECT_EQ(rects.inner.bottom, 230);
    EXPECT_EQ(rects.content.left, 7);
    EXPECT_EQ(rects.content.bottom, 226);
    // The picture area is the thumbnail size.
    EXPECT_EQ(rects.image.right - rects.image.left, 196);
    EXPECT_EQ(rects.image.bottom - rects.image.top, 196);
    EXPECT_EQ(rects.caption.left, 11);
    EXPECT_EQ(rects.caption.right, 203);
    EXPECT_EQ(rects.caption.top, 226 - 16 - 2);
    EXPECT_EQ(rects.caption.bottom, 224);

    metrics.showUri = 0;
    GetListCellRects(metrics, RECT{0, 0, 214, 216}, rects);
    EXPECT_EQ(rects.image.bottom - rects.image.top, 196);
}

TEST(CellRects, IconStyles)
{
    struct Case
    {
        int style;
        RECT cell;
        RECT image;
        RECT caption;
    };
    // Large icons 32, small 16, tiles 48, caption size 240, L 16, header
    // column 0 180 wide.
    const Case cases[] = {
        {1, {0, 0, 252, 64}, {8, 6, 244, 40}, {10, 42, 242, 60}},
        {2, {0, 0, 276, 22}, {8, 4, 26, 18}, {32, 4, 264, 18}},
        {3, {0, 0, 400, 22}, {6, 4, 22, 18}, {28, 4, 396, 18}},
        {4, {0, 0, 308, 58}, {8, 6, 58, 52}, {64, 4, 296, 54}},
    };
    for (const Case& c : cases) {
        SListCellMetrics metrics;
        metrics.style = c.style;
        metrics.lineHeight = 16;
        metrics.captionSize = 240;
        metrics.smallIcon = CSize(16, 16);
        metrics.firstColumnWidth = 180;
        CListCellRects rects;
        GetListCellRects(metrics, c.cell, rects);
        EXPECT_TRUE(EqualRect(&rects.image, &c.image))
            << c.style << ": " << rects.image.left << "," << rects.image.top << "," << rects.image.right
            << "," << rects.image.bottom;
        EXPECT_TRUE(EqualRect(&rects.caption, &c.caption))
            << c.style << ": " << rects.caption.left << "," << rects.caption.top << "," << rects.caption.right
            << "," << rects.caption.bottom;
    }
}

TEST(CellRects, CellsBelowOnePixelAndUnknownStylesGiveRectanglesWithoutFailing)
{
    for (int style : {-1, 0, 1, 2, 3, 4, 5, 99}) {
        SListCellMetrics metrics;
        metrics.style = style;
        CListCellRects rects;
        const RECT cell{10, 10, 10, 10};
        GetListCellRects(metrics, cell, rects);
        EXPECT_TRUE(EqualRect(&rects.cell, &cell));
        const RECT picture = CImageListGeometry::GetPictureRect(rects.image, SIZE{100, 100});
        EXPECT_TRUE(IsRectEmpty(&picture)) << style;
    }
    // Unknown styles lay out as thumbnails.
    SListCellMetrics unknown;
    unknown.style = 7;
    SListCellMetrics thumbnails;
    CListCellRects a;
    CListCellRects b;
    GetListCellRects(unknown, RECT{0, 0, 214, 232}, a);
    GetListCellRects(thumbnails, RECT{0, 0, 214, 232}, b);
    EXPECT_TRUE(EqualRect(&a.image, &b.image));
}

TEST(PictureRect, ShrinksToFitKeepingTheAspectAndCentres)
{
    struct Case
    {
        SIZE picture;
        RECT expected;
    };
    const RECT image{10, 20, 206, 216};
    const Case cases[] = {
        {{392, 196}, {10, 69, 206, 167}}, // wide: full width, centred down
        {{100, 400}, {83, 20, 132, 216}}, // tall: full height, centred across
        {{50, 40}, {83, 98, 133, 138}},   // small: never enlarged
        {{196, 196}, {10, 20, 206, 216}}, // exact
        {{0, 40}, {108, 118, 108, 118}},  // no size: nothing
        {{-5, -5}, {108, 118, 108, 118}},
    };
    for (const Case& c : cases) {
        const RECT rect = CImageListGeometry::GetPictureRect(image, c.picture);
        EXPECT_TRUE(EqualRect(&rect, &c.expected))
            << c.picture.cx << "x" << c.picture.cy << " -> " << rect.left << "," << rect.top << ","
            << rect.right << "," << rect.bottom;
    }
}

} // namespace
