#include "base/core/Platform.h"

#include "image/raster/BGRAImage.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A pixel value that names its own top-down position, so a blit that reads
// or writes the wrong place shows which one.
uint32_t Marker(int x, int y)
{
    return 0xFF000000u | static_cast<uint32_t>(y << 8) | static_cast<uint32_t>(x);
}

// Pixel at a top-down position.
uint32_t At(const CBGRAImage& image, int x, int y)
{
    return image.GetPixel(x, image.GetHeight() - 1 - y);
}

void FillMarkers(CBGRAImage& image)
{
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            image.SetPixel(x, image.GetHeight() - 1 - y, Marker(x, y));
    }
}

CBGRAImage& Sized(CBGRAImage& image, int width, int height)
{
    EXPECT_TRUE(image.Create(width, height));
    return image;
}

} // namespace

TEST(BGRAImageTests, CreateKeepsPixelsOnlyForTheSameSize)
{
    CBGRAImage image;
    EXPECT_FALSE(image.Create(0, 5));
    EXPECT_FALSE(image.Create(5, 0));
    ASSERT_TRUE(image.Create(8, 8));
    EXPECT_EQ(32, image.GetBitCount());
    EXPECT_EQ(0u, image.GetPixel(3, 3));
    image.FillAll(0xFF112233u);
    ASSERT_TRUE(image.Create(8, 8));
    EXPECT_EQ(0xFF112233u, image.GetPixel(7, 0));
    // A smaller size reuses the block but must not show the old pixels.
    ASSERT_TRUE(image.Create(4, 4));
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(0u, image.GetPixel(x, row));
    }
    // A size whose pixel block would not fit in 32 bits is refused and the
    // image stays as it was.
    EXPECT_FALSE(image.Create(0x10000, 0x10000));
    EXPECT_EQ(4, image.GetWidth());
    EXPECT_EQ(32, image.GetBitCount());
}

TEST(BGRAImageTests, SinglePixelsUseTheStorageRowAndFillsTopDownRectangles)
{
    CBGRAImage image;
    Sized(image, 4, 3);
    image.SetPixel(1, 0, 0x80402010u);
    EXPECT_EQ(0x10, image.GetRow(0)[4]);
    EXPECT_EQ(0x80, image.GetRow(0)[7]);
    // Row 0 of a fill rectangle is the top line, storage row 2.
    EXPECT_TRUE(image.Fill(RECT{0, 0, 4, 1}, 0xFFABCDEFu));
    EXPECT_EQ(0xFFABCDEFu, image.GetPixel(3, 2));
    EXPECT_EQ(0u, image.GetPixel(3, 1));
    EXPECT_FALSE(image.Fill(RECT{10, 10, 20, 20}, 1u));
}

TEST(BGRAImageTests, CopiesFromOtherImages)
{
    CImage source(5, 4, 24);
    ASSERT_TRUE(source.IsValid());
    source.FillRect(0, 0, 5, 4, 0x00102030u);
    CBGRAImage image;
    EXPECT_FALSE(image.CopyFrom(CImage()));
    ASSERT_TRUE(image.CopyFrom(source));
    EXPECT_EQ(24, image.GetBitCount());
    ASSERT_TRUE(image.CopyFromAs32(source));
    EXPECT_EQ(32, image.GetBitCount());
    EXPECT_EQ(0x00102030u, image.GetPixel(0, 0) & 0xFFFFFF);

    CBGRAImage markers, part;
    FillMarkers(Sized(markers, 6, 6));
    // Partly outside: only the part inside, from its top-left.
    ASSERT_TRUE(part.CopyRectFrom(markers, RECT{4, 3, 9, 9}));
    EXPECT_EQ(2, part.GetWidth());
    EXPECT_EQ(3, part.GetHeight());
    EXPECT_EQ(Marker(4, 3), At(part, 0, 0));
    EXPECT_EQ(Marker(5, 5), At(part, 1, 2));
    EXPECT_FALSE(part.CopyRectFrom(markers, RECT{6, 0, 10, 4}));
    EXPECT_FALSE(part.CopyRectFrom(markers, RECT{-5, -5, 0, 0}));
}

struct ClipCase
{
    const char* name;
    RECT destination;
    RECT source;
    bool result;
    RECT expectedDestination;
    RECT expectedSource;
};

const ClipCase kClipCases[] = {
    {"inside", {2, 2, 5, 5}, {0, 0, 3, 3}, true, {2, 2, 5, 5}, {0, 0, 3, 3}},
    {"destination above and left", {-3, -3, 7, 7}, {0, 0, 10, 10}, true, {0, 0, 7, 7}, {3, 3, 10, 10}},
    {"source larger than destination", {0, 0, 2, 3}, {0, 0, 10, 10}, true, {0, 0, 2, 3}, {0, 0, 2, 3}},
    {"source past its image", {0, 0, 10, 10}, {8, 8, 20, 20}, true, {0, 0, 2, 2}, {8, 8, 10, 10}},
    {"destination outside", {20, 20, 30, 30}, {0, 0, 10, 10}, false, {}, {}},
    {"source outside", {0, 0, 5, 5}, {-6, 0, -1, 5}, false, {}, {}},
    {"empty destination", {3, 3, 3, 8}, {0, 0, 5, 5}, false, {}, {}},
    // The destination's visible part maps onto source pixels outside the
    // source image.
    {"no overlap after alignment", {-5, 0, 2, 2}, {5, 0, 12, 2}, false, {}, {}},
};

TEST(BGRAImageTests, ClipRectsAlignsTopLeftCornersAndTheSmallerExtentWins)
{
    const RECT bounds{0, 0, 10, 10};
    for (const ClipCase& test : kClipCases) {
        SCOPED_TRACE(test.name);
        RECT d{}, s{};
        ASSERT_EQ(test.result, CBGRAImage::ClipRects(bounds, test.destination, bounds, test.source, d, s));
        if (!test.result)
            continue;
        EXPECT_TRUE(EqualRect(&d, &test.expectedDestination));
        EXPECT_TRUE(EqualRect(&s, &test.expectedSource));
    }
}

TEST(BGRAImageTests, CopyWritesOnlyTheClippedArea)
{
    CBGRAImage source, target;
    FillMarkers(Sized(source, 10, 10));
    Sized(target, 10, 10);
    ASSERT_TRUE(target.Copy(RECT{-3, -3, 7, 7}, source, RECT{0, 0, 10, 10}));
    EXPECT_EQ(Marker(3, 3), At(target, 0, 0));
    EXPECT_EQ(Marker(9, 9), At(target, 6, 6));
    EXPECT_EQ(0u, At(target, 7, 7));
    EXPECT_EQ(0u, At(target, 6, 7));
    // A destination far outside the image writes nothing and fails.
    EXPECT_FALSE(target.Copy(RECT{100, 100, 120, 120}, source, RECT{0, 0, 10, 10}));
    // A small target and a large source: no byte past the target's block.
    CBGRAImage tiny;
    Sized(tiny, 2, 2);
    ASSERT_TRUE(tiny.Copy(RECT{1, 1, 50, 50}, source, RECT{0, 0, 10, 10}));
    EXPECT_EQ(Marker(0, 0), At(tiny, 1, 1));
    EXPECT_EQ(0u, At(tiny, 0, 0));
}

TEST(BGRAImageTests, BlitRefusesOtherRasterOperationsAndEmptyImages)
{
    CBGRAImage source, target, empty;
    FillMarkers(Sized(source, 4, 4));
    Sized(target, 4, 4);
    target.FillAll(0x11111111u);
    for (DWORD rop : {DWORD{SRCAND}, DWORD{SRCPAINT}, DWORD{NOTSRCCOPY}, DWORD{0}}) {
        EXPECT_FALSE(target.Blit(RECT{0, 0, 4, 4}, source, RECT{0, 0, 4, 4}, rop));
        EXPECT_EQ(0x11111111u, At(target, 2, 2));
    }
    EXPECT_FALSE(target.Blit(RECT{0, 0, 4, 4}, empty, RECT{0, 0, 4, 4}, SRCCOPY));
    EXPECT_FALSE(empty.Blit(RECT{0, 0, 4, 4}, source, RECT{0, 0, 4, 4}, SRCCOPY));
    ASSERT_TRUE(target.Blit(RECT{0, 0, 4, 4}, source, RECT{0, 0, 4, 4}, SRCINVERT));
    EXPECT_EQ(0x11111111u ^ Marker(1, 2), At(target, 1, 2));
}

TEST(BGRAImageTests, SwapTwiceRestoresBothImages)
{
    CBGRAImage first, second, empty;
    FillMarkers(Sized(first, 6, 6));
    Sized(second, 4, 4);
    second.FillAll(0xCAFEBABEu);
    const RECT firstRect{1, 1, 5, 5};
    const RECT secondRect{0, 0, 4, 4};
    ASSERT_TRUE(first.Swap(firstRect, second, secondRect));
    EXPECT_EQ(0xCAFEBABEu, At(first, 1, 1));
    EXPECT_EQ(Marker(0, 0), At(first, 0, 0));
    EXPECT_EQ(Marker(1, 1), At(second, 0, 0));
    EXPECT_EQ(Marker(4, 4), At(second, 3, 3));
    ASSERT_TRUE(first.Swap(firstRect, second, secondRect));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Marker(x, y), At(first, x, y));
    }
    EXPECT_EQ(0xCAFEBABEu, At(second, 2, 3));
    EXPECT_FALSE(first.Swap(firstRect, empty, secondRect));
}

struct BlendCase
{
    const char* name;
    uint32_t source;
    uint32_t destination;
    int constantAlpha;
    uint32_t expected;
};

// (200 * 128 + 255 * 127) / 255 = 227, (100 * 128 + 255 * 127) / 255 = 177,
// (0 * 128 + 255 * 127) / 255 = 127, all truncated.
const BlendCase kBlendCases[] = {
    {"transparent over transparent", 0x00102030u, 0x00405060u, 255, 0x00000000u},
    {"opaque source replaces", 0xFF102030u, 0x80405060u, 255, 0xFF102030u},
    {"transparent source leaves a visible destination", 0x00102030u, 0x80405060u, 255, 0x80405060u},
    {"source over transparent destination", 0x80102030u, 0x00FFFFFFu, 255, 0x80102030u},
    {"half over opaque white", 0x800064C8u, 0xFFFFFFFFu, 255, 0xFF7FB1E3u},
    // sA x k / 255 rounded: 255 x 128 / 255 = 128.
    {"constant alpha scales an opaque source", 0xFF0064C8u, 0xFFFFFFFFu, 128, 0xFF7FB1E3u},
    {"constant alpha 0 leaves the destination", 0xFF0064C8u, 0xFF123456u, 0, 0xFF123456u},
};

TEST(BGRAImageTests, AlphaBlendIsStraightOverWithTheStatedRounding)
{
    for (const BlendCase& test : kBlendCases) {
        SCOPED_TRACE(test.name);
        CBGRAImage source, target;
        Sized(source, 2, 2).FillAll(test.source);
        Sized(target, 2, 2).FillAll(test.destination);
        ASSERT_TRUE(target.AlphaBlend(RECT{0, 0, 2, 2}, source, RECT{0, 0, 2, 2}, test.constantAlpha));
        EXPECT_EQ(test.expected, At(target, 1, 1));
    }
    CBGRAImage source, target, empty;
    Sized(source, 2, 2);
    Sized(target, 2, 2);
    EXPECT_FALSE(target.AlphaBlend(RECT{0, 0, 2, 2}, empty, RECT{0, 0, 2, 2}, 255));
    EXPECT_FALSE(target.AlphaBlend(RECT{5, 5, 9, 9}, source, RECT{0, 0, 2, 2}, 255));
}
