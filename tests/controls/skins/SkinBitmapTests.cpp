// Bitmaps made from skin images and copied from GDI bitmaps: the composited
// bitmap over a background, the packed DIB, and rectangle copies into DIB
// sections and compatible bitmaps.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "controls/skins/DIBStream.h"
#include "controls/skins/SkinImage.h"
#include "controls/skins/SkinImageCache.h"
#include "support/TestCanvas.h"
#include "window/gdi/GdiObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A 32-bit bottom-up DIB section whose top-down pixel (x, y) is
// colour(x, y), 0xAARRGGBB.
template <typename Color> CGdiObject<HBITMAP> Section(int width, int height, Color colour)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[(height - 1 - y) * width + x] = colour(x, y);
    }
    return bitmap;
}

template <typename Color> CSkinImage Image32(int width, int height, Color colour)
{
    CSkinImage image;
    CGdiObject<HBITMAP> bitmap = Section(width, height, colour);
    EXPECT_TRUE(image.LoadFromBitmap(bitmap, true));
    return image;
}

// Transparent, opaque and half-transparent pixels in the top row, opaque
// grey below.
uint32_t Sample(int x, int y)
{
    if (y > 0)
        return 0xFF808080u;
    return x == 0 ? 0x00FF0000u : x == 1 ? 0xFF102030u : 0x80FF0000u;
}

// Top-down pixel (x, y) of a bottom-up 32-bit section's bits.
uint32_t SectionPixel(const void* bits, int width, int height, int x, int y)
{
    return static_cast<const uint32_t*>(bits)[(height - 1 - y) * width + x];
}

// Reads any bitmap as top-down 32-bit pixels (alpha byte cleared).
std::vector<uint32_t> ReadPixels(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    CClientDC screen(nullptr);
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS), height);
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

} // namespace

TEST(CompositedBitmapTest, TheImageIsDrawnOverTheBackgroundAsDrawAlphaDrawsIt)
{
    const COLORREF blue = RGB(0, 0, 200);
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cache" : "image");
        CSkinImageCache cache(Image32(3, 2, Sample));
        CSkinImage plain = Image32(3, 2, Sample);
        CSkinImage& image = cached ? cache : plain;
        void* bits = nullptr;
        CGdiObject<HBITMAP> bitmap(image.CreateCompositedBitmap(&bits, blue));
        ASSERT_TRUE(bitmap);
        ASSERT_NE(bits, nullptr);
        BITMAP info{};
        ASSERT_NE(GetObjectW(bitmap, sizeof(info), &info), 0);
        EXPECT_EQ(info.bmBitsPixel, 32);
        EXPECT_EQ(info.bmWidth, 3);
        EXPECT_EQ(info.bmHeight, 2);
        EXPECT_EQ(SectionPixel(bits, 3, 2, 0, 0) & 0xFFFFFF, 0x0000C8u) << "transparent: the background";
        EXPECT_EQ(SectionPixel(bits, 3, 2, 1, 0) & 0xFFFFFF, 0x102030u) << "opaque: the image";
        EXPECT_EQ(SectionPixel(bits, 3, 2, 1, 1) & 0xFFFFFF, 0x808080u);
        // The half-transparent pixel as DrawAlpha blends it on a canvas of
        // that colour.
        test::Canvas canvas(3, 2, 32, 0x0000C8);
        CSkinImage again = Image32(3, 2, Sample);
        ASSERT_EQ(again.DrawAlpha(canvas.Dc(), 0, 0, 3, 2, 255), 0);
        EXPECT_EQ(SectionPixel(bits, 3, 2, 2, 0) & 0xFFFFFF, canvas.At(2, 0));
        EXPECT_NE(canvas.At(2, 0), 0x0000C8u);

        CGdiObject<HBITMAP> bare(image.CreateCompositedBitmap(&bits, CLR_INVALID));
        ASSERT_TRUE(bare);
        EXPECT_EQ(SectionPixel(bits, 3, 2, 0, 0) & 0xFFFFFF, 0u) << "no background: left zero";
        EXPECT_EQ(SectionPixel(bits, 3, 2, 1, 0) & 0xFFFFFF, 0x102030u);
    }
}

TEST(CompositedBitmapTest, TheGivenContextFormAndImagesWithoutAlpha)
{
    // Alpha 0 in the bitmap; loading without keeping alpha makes it 255.
    CSkinImage image;
    ASSERT_TRUE(
        image.LoadFromBitmap(Section(2, 1, [](int x, int) { return x ? 0x00665544u : 0x00332211u; }), false));
    test::Canvas canvas(1, 1);
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(image.CreateCompositedBitmap(canvas.Dc(), &bits, RGB(255, 0, 0)));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(SectionPixel(bits, 2, 1, 0, 0) & 0xFFFFFF, 0x332211u) << "opaque";
    EXPECT_EQ(SectionPixel(bits, 2, 1, 1, 0) & 0xFFFFFF, 0x665544u);

    CSkinImage empty;
    bits = &bits;
    EXPECT_EQ(empty.CreateCompositedBitmap(&bits, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(image.CreateCompositedBitmap(nullptr, &bits, 0), nullptr);
}

TEST(PackedDIBTest, HeaderAndBottomUpRowsOfThe32BitPixels)
{
    CSkinImage image = Image32(3, 2, [](int x, int y) { return 0xFF000000u | x << 16 | y << 8 | 0x40; });
    CGdiObject<HPALETTE> palette;
    {
        struct
        {
            LOGPALETTE header;
            PALETTEENTRY more[1];
        } entries{{0x300, 2, {{255, 0, 0, 0}}}, {{0, 0, 255, 0}}};
        palette.Attach(CreatePalette(&entries.header));
    }
    for (HPALETTE given : {static_cast<HPALETTE>(nullptr), palette.Get()}) {
        SCOPED_TRACE(given != nullptr ? "palette" : "default palette");
        CGlobalMemory packed(image.CreatePackedDIB(given));
        ASSERT_TRUE(packed);
        ASSERT_GE(GlobalSize(packed), sizeof(BITMAPINFOHEADER) + 3 * 2 * 4);
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(packed));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->biSize, sizeof(BITMAPINFOHEADER));
        EXPECT_EQ(header->biWidth, 3);
        EXPECT_EQ(header->biHeight, 2);
        EXPECT_EQ(header->biPlanes, 1);
        EXPECT_EQ(header->biBitCount, 32);
        EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
        const auto* rows = reinterpret_cast<const uint32_t*>(header + 1);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(rows[(1 - y) * 3 + x] & 0xFFFFFF, static_cast<uint32_t>(x << 16 | y << 8 | 0x40))
                    << x << "," << y;
        }
        GlobalUnlock(packed);
    }
    CSkinImage empty;
    EXPECT_EQ(empty.CreatePackedDIB(nullptr), nullptr);
}

uint32_t Grid(int x, int y)
{
    return static_cast<uint32_t>(x << 16 | y << 8 | 0x40);
}

TEST(CopyBitmapRectTest, TheRectangleIsCopiedIntoASectionOrACompatibleBitmap)
{
    CGdiObject<HBITMAP> source = Section(5, 4, Grid);
    const RECT part{1, 1, 4, 3};
    struct Case
    {
        const RECT* rect;
        bool withBits;
    };
    const Case cases[] = {{nullptr, true}, {nullptr, false}, {&part, true}, {&part, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.rect ? "part" : "whole") << (c.withBits ? " section" : " compatible"));
        const RECT area = c.rect != nullptr ? *c.rect : RECT{0, 0, 5, 4};
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        void* bits = nullptr;
        CGdiObject<HBITMAP> copy(CopyBitmapRect(source, c.rect, c.withBits ? &bits : nullptr));
        ASSERT_TRUE(copy);
        BITMAP info{};
        ASSERT_NE(GetObjectW(copy, sizeof(info), &info), 0);
        EXPECT_EQ(info.bmWidth, width);
        EXPECT_EQ(info.bmHeight, height);
        const std::vector<uint32_t> pixels = ReadPixels(copy, width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t expected = Grid(area.left + x, area.top + y);
                EXPECT_EQ(pixels[y * width + x], expected) << x << "," << y;
                if (c.withBits) {
                    EXPECT_EQ(SectionPixel(bits, width, height, x, y) & 0xFFFFFF, expected) << x << "," << y;
                }
            }
        }
    }
}

TEST(CopyBitmapRectTest, FailuresGiveNullAndNoBits)
{
    CGdiObject<HBITMAP> source = Section(4, 4, Grid);
    const RECT empty{2, 2, 2, 3};
    const RECT inverted{3, 3, 1, 1};
    void* bits = &bits;
    EXPECT_EQ(CopyBitmapRect(nullptr, nullptr, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
    for (const RECT* rect : {&empty, &inverted}) {
        bits = &bits;
        EXPECT_EQ(CopyBitmapRect(source, rect, &bits), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    // A bitmap selected into another context cannot be read through a
    // second one: a copy would hold the memory DC's blank default bitmap.
    test::Canvas canvas(3, 3, 32, 0x123456);
    HBITMAP selected = static_cast<HBITMAP>(GetCurrentObject(canvas.Dc(), OBJ_BITMAP));
    bits = &bits;
    EXPECT_EQ(CopyBitmapRect(selected, nullptr, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST(CopyBitmapRectTest, TheWrapperFormReplacesTheTargetsBitmap)
{
    gdi::CBitmap source;
    gdi::CBitmap target;
    CClientDC screen(nullptr);
    ASSERT_TRUE(target.CreateCompatibleBitmap(screen, 2, 2));
    const HGDIOBJ old = target.GetHandle();
    EXPECT_FALSE(CBitmapCopyRect(target, source, nullptr, nullptr));
    EXPECT_EQ(target.GetHandle(), old) << "an empty source changes nothing";

    ASSERT_EQ(source.Attach(Section(4, 3, Grid).Detach()), 1);
    const RECT part{2, 1, 4, 3};
    void* bits = nullptr;
    ASSERT_TRUE(CBitmapCopyRect(target, source, &part, &bits));
    EXPECT_NE(target.GetHandle(), old);
    EXPECT_EQ(GetObjectType(old), 0u) << "the old bitmap was deleted";
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(SectionPixel(bits, 2, 2, 1, 1) & 0xFFFFFF, Grid(3, 2));
}
