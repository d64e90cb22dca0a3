// The image view's kept pictures on memory bitmaps: a picture copied from
// the cache equals the image drawn straight into the same place, whatever
// the size, part, background, flags and resampling; a key that differs in
// any of them draws anew; the two surfaces give way by last use; an item's
// pictures go when it is forgotten; an image that cannot draw leaves
// nothing behind.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/DrawCache.h"
#include "image/raster/Image.h"
#include "viewer/windows/ImageViewPictureCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr int kSurfaceWidth = 320;
constexpr int kSurfaceHeight = 240;

// A 32-bit top-down bitmap in a memory DC, with its pixels.
class CSurface
{
public:
    CSurface() : m_dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kSurfaceWidth;
        info.bmiHeader.biHeight = -kSurfaceHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<uint32_t*>(bits);
        m_selected.emplace(m_dc.Get(), m_bitmap.Get());
        for (int i = 0; i < kSurfaceWidth * kSurfaceHeight; ++i)
            m_bits[i] = 0x00123456;
    }

    HDC Dc() const { return m_dc.Get(); }
    std::string FirstDifference(const CSurface& other) const
    {
        ::GdiFlush();
        for (int y = 0; y < kSurfaceHeight; ++y)
            for (int x = 0; x < kSurfaceWidth; ++x) {
                const uint32_t mine = m_bits[y * kSurfaceWidth + x] & 0xFFFFFF;
                const uint32_t theirs = other.m_bits[y * kSurfaceWidth + x] & 0xFFFFFF;
                if (mine != theirs) {
                    char text[96];
                    snprintf(text, sizeof(text), "%d,%d: %06x vs %06x", x, y, mine, theirs);
                    return text;
                }
            }
        return "";
    }

private:
    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    std::optional<CSelectedObject> m_selected;
    uint32_t* m_bits = nullptr;
};

// 300 x 200, 32 bits with an alpha that varies, so that the background and
// the checkerboard show through, and every pixel its own colour.
CKnownPtr<CImageImpl> MakeImage(int seed)
{
    auto* picture = new CImage();
    picture->Create(300, 200, 32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            picture->SetPixelColor(x, y,
                                   static_cast<uint32_t>((x * 3 + y + seed) & 0xFF) << 24 |
                                       static_cast<uint32_t>((x * 7 + seed) & 0xFF) << 16 |
                                       static_cast<uint32_t>((y * 5) & 0xFF) << 8 | ((x ^ y) & 0xFF),
                                   true);
    CKnownPtr<CImageImpl> image(new CImageImpl());
    image->SetImage(picture);
    return image;
}

CImageViewPictureKey Key(IImage* image, SIZE size)
{
    CImageViewPictureKey key;
    key.index = 3;
    key.image = image;
    key.size = size;
    key.background = 0xFF204060;
    key.mode = CImage::kDrawAuto;
    return key;
}

// An image whose draws always fail.
class CFailingImage final : public CImageImpl
{
public:
    int Draw(HDC, const RECT*, const RECT*, const uint32_t*, int, int, DrawCache*) override { return 0; }
};

TEST(ImageViewPictureCache, ACopiedPictureEqualsTheImageDrawnStraightIntoThePlace)
{
    CKnownPtr<CImageImpl> image = MakeImage(0);
    struct Case
    {
        const char* name;
        SIZE size;
        RECT source;
        uint32_t background;
        int flags;
        int mode;
    };
    const Case cases[] = {
        {"shrunk smoothly", {150, 100}, {0, 0, 0, 0}, 0xFF204060, 0, CImage::kDrawAuto},
        {"shrunk by area", {75, 50}, {0, 0, 0, 0}, 0xFF204060, 0, CImage::kDrawAuto},
        {"enlarged", {310, 230}, {0, 0, 0, 0}, 0xFF204060, 0, CImage::kDrawAuto},
        {"nearest", {170, 90}, {0, 0, 0, 0}, 0xFF204060, 0, CImage::kDrawNearest},
        {"a part", {200, 200}, {50, 0, 250, 200}, 0xFF204060, 0, CImage::kDrawAuto},
        {"another background", {150, 100}, {0, 0, 0, 0}, 0xFFF01080, 0, CImage::kDrawAuto},
        {"over a tinted checkerboard",
         {150, 100},
         {0, 0, 0, 0},
         0xFF204060,
         CImage::kDrawChecker | CImage::kDrawTintChecker,
         CImage::kDrawAuto},
    };
    CImageViewPictureCache cache;
    DrawCache scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageViewPictureKey key = Key(image.Get(), c.size);
        key.source = c.source;
        key.background = c.background;
        key.flags = c.flags;
        key.mode = c.mode;
        const int renders = cache.GetRenderCount();
        // Twice: drawn into a surface, then copied from it.
        for (int round = 0; round < 2; ++round) {
            CSurface kept;
            ASSERT_TRUE(cache.Draw(kept.Dc(), 7, 5, image.Get(), key, &scratch));
            CSurface straight;
            const RECT place{7, 5, 7 + c.size.cx, 5 + c.size.cy};
            ASSERT_EQ(image->Draw(straight.Dc(), &place, ::IsRectEmpty(&c.source) ? nullptr : &c.source,
                                  &c.background, c.flags, c.mode, nullptr),
                      1);
            EXPECT_EQ(kept.FirstDifference(straight), "");
        }
        EXPECT_EQ(cache.GetRenderCount(), renders + 1);
    }
}

TEST(ImageViewPictureCache, AKeyThatDiffersInAnythingDrawsAnew)
{
    CKnownPtr<CImageImpl> image = MakeImage(0);
    CKnownPtr<CImageImpl> other = MakeImage(90);
    const CImageViewPictureKey base = Key(image.Get(), SIZE{150, 100});
    CImageViewPictureKey changed[8] = {base, base, base, base, base, base, base, base};
    changed[0].index = 4;
    changed[1].image = other.Get();
    changed[2].size = SIZE{151, 100};
    changed[3].size = SIZE{150, 99};
    changed[4].source = RECT{0, 0, 299, 200};
    changed[5].background = 0xFF204061;
    changed[6].flags = CImage::kDrawChecker;
    changed[7].mode = CImage::kDrawNearest;
    for (const CImageViewPictureKey& key : changed) {
        CImageViewPictureCache cache;
        ASSERT_TRUE(cache.Prepare(image.Get(), base, nullptr));
        EXPECT_TRUE(cache.Holds(base));
        EXPECT_FALSE(cache.Holds(key));
        CSurface surface;
        ASSERT_TRUE(cache.Draw(surface.Dc(), 0, 0, key.image == other.Get() ? other.Get() : image.Get(), key,
                               nullptr));
        EXPECT_EQ(cache.GetRenderCount(), 2);
        EXPECT_EQ(cache.GetHitCount(), 0);
    }
}

TEST(ImageViewPictureCache, TheLeastRecentlyUsedPictureGivesWayAndForgottenItemsGo)
{
    CKnownPtr<CImageImpl> image = MakeImage(0);
    CImageViewPictureKey first = Key(image.Get(), SIZE{150, 100});
    CImageViewPictureKey second = first;
    second.index = 4;
    second.size = SIZE{100, 150};
    CImageViewPictureKey third = first;
    third.index = 5;
    third.size = SIZE{200, 120};
    CImageViewPictureCache cache;
    CSurface surface;
    ASSERT_TRUE(cache.Draw(surface.Dc(), 0, 0, image.Get(), first, nullptr));
    ASSERT_TRUE(cache.Draw(surface.Dc(), 0, 0, image.Get(), second, nullptr));
    ASSERT_TRUE(cache.Draw(surface.Dc(), 0, 0, image.Get(), first, nullptr));
    EXPECT_EQ(cache.GetHitCount(), 1);
    // The second was used last longest ago: the third takes its surface.
    ASSERT_TRUE(cache.Prepare(image.Get(), third, nullptr));
    EXPECT_TRUE(cache.Holds(first));
    EXPECT_FALSE(cache.Holds(second));
    EXPECT_TRUE(cache.Holds(third));

    cache.Forget(first.index);
    EXPECT_FALSE(cache.Holds(first));
    EXPECT_TRUE(cache.Holds(third));
    cache.Clear();
    EXPECT_FALSE(cache.Holds(third));
    // Cleared or released, a picture is simply drawn again.
    cache.Release();
    CSurface kept;
    ASSERT_TRUE(cache.Draw(kept.Dc(), 0, 0, image.Get(), third, nullptr));
    CSurface straight;
    const RECT place{0, 0, 200, 120};
    ASSERT_EQ(image->Draw(straight.Dc(), &place, nullptr, &third.background, 0, third.mode, nullptr), 1);
    EXPECT_EQ(kept.FirstDifference(straight), "");
}

TEST(ImageViewPictureCache, AnImageThatCannotDrawOrAnEmptySizeLeavesNothingKept)
{
    CKnownPtr<CImageImpl> image = MakeImage(0);
    CKnownPtr<CFailingImage> failing(new CFailingImage());
    CImageViewPictureCache cache;
    CSurface surface;
    const CImageViewPictureKey good = Key(image.Get(), SIZE{150, 100});
    ASSERT_TRUE(cache.Draw(surface.Dc(), 0, 0, image.Get(), good, nullptr));

    // The failing draw takes the free surface and must not leave it looking
    // as if it held the key.
    const CImageViewPictureKey bad = Key(failing.Get(), SIZE{150, 100});
    EXPECT_FALSE(cache.Draw(surface.Dc(), 0, 0, failing.Get(), bad, nullptr));
    EXPECT_FALSE(cache.Holds(bad));
    EXPECT_FALSE(cache.Prepare(failing.Get(), bad, nullptr));
    EXPECT_TRUE(cache.Holds(good));

    for (const SIZE size : {SIZE{0, 100}, SIZE{150, 0}, SIZE{-5, 10}}) {
        const CImageViewPictureKey empty = Key(image.Get(), size);
        EXPECT_FALSE(cache.Draw(surface.Dc(), 0, 0, image.Get(), empty, nullptr));
        EXPECT_FALSE(cache.Holds(empty));
    }
    const CImageViewPictureKey unknown = Key(image.Get(), SIZE{120, 80});
    EXPECT_FALSE(cache.Draw(surface.Dc(), 0, 0, nullptr, unknown, nullptr));
}

} // namespace
