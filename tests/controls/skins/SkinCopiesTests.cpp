#include "base/core/Platform.h"

#include "controls/skins/SkinImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class CTestImage : public CSkinImage
{
public:
    using CSkinImage::TakeBlock;
};

CTestImage MakeImage(int width, int height, const std::function<uint32_t(int, int)>& colour)
{
    CTestImage image;
    CDIBPtr block = AllocDIB(width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0);
    auto* pixels = reinterpret_cast<uint32_t*>(GetBits(block.get()));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[(height - 1 - y) * width + x] = colour(x, y);
    }
    image.TakeBlock(std::move(block));
    return image;
}

uint32_t Pixel(const CSkinImage& image, int x, int y)
{
    BYTE bgra[4] = {};
    EXPECT_TRUE(image.GetPixel(x, y, bgra));
    return uint32_t(bgra[3]) << 24 | uint32_t(bgra[2]) << 16 | uint32_t(bgra[1]) << 8 | bgra[0];
}

TEST(SkinCopiesTest, KeyedBitmapsUseAColourTheImageLacks)
{
    const struct
    {
        const char* name;
        uint32_t second; // 0xAARRGGBB of pixel 1
        COLORREF key;
    } cases[] = {
        {"no magenta", 0xFF123456u, 0xFF00FF},
        {"magenta used", 0xFFFF00FFu, 0x00FF00},
    };
    for (const auto& c : cases) {
        CTestImage image = MakeImage(
            3, 1, [&](int x, int) { return x == 1 ? c.second : (x == 2 ? 0x00FFFFFFu : 0xFF000000u); });
        CGdiObject<HBITMAP> bitmap;
        COLORREF key = 0;
        std::vector<int> colors;
        void* bits = nullptr;
        ASSERT_TRUE(image.CreateKeyedBitmap(bitmap, key, &colors, &bits)) << c.name;
        EXPECT_EQ(c.key, key) << c.name;
        ASSERT_FALSE(colors.empty());
        EXPECT_EQ(static_cast<int>(c.key), colors.front()) << c.name;
        ASSERT_NE(nullptr, bits);
        // The transparent pixel shows the key; the opaque black stays black.
        const auto* pixels = static_cast<const uint32_t*>(bits);
        const uint32_t keyPixel =
            uint32_t(GetRValue(key)) << 16 | uint32_t(GetGValue(key)) << 8 | GetBValue(key);
        EXPECT_EQ(keyPixel, pixels[2] & 0xFFFFFF) << c.name;
        EXPECT_EQ(0u, pixels[0] & 0xFFFFFF) << c.name;
    }
    CGdiObject<HBITMAP> none;
    COLORREF key = 0;
    EXPECT_FALSE(CTestImage().CreateKeyedBitmap(none, key, nullptr, nullptr));
}

TEST(SkinCopiesTest, FlipsTurnsAndSubRectangles)
{
    CTestImage image = MakeImage(3, 3, [](int x, int y) { return 0xFF000000u | uint32_t(x << 8 | y); });
    ASSERT_TRUE(image.Flip(true, true));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(0xFF000000u | uint32_t((2 - x) << 8 | (2 - y)), Pixel(image, x, y)) << x << "," << y;
    }
    EXPECT_FALSE(image.Flip(false, false));
    const RECT outside{4, 4, 6, 6};
    EXPECT_FALSE(image.FlipHorizontal(&outside));

    // One 2 x 1 frame A, B turned a quarter either way.
    CTestImage strip = MakeImage(2, 1, [](int x, int) { return x == 0 ? 0xFF0000AAu : 0xFF0000BBu; });
    const struct
    {
        int angle;
        uint32_t top;
        uint32_t bottom;
    } turns[] = {{90, 0xFF0000AAu, 0xFF0000BBu}, {270, 0xFF0000BBu, 0xFF0000AAu}};
    for (const auto& t : turns) {
        CSkinImage turned;
        ASSERT_TRUE(turned.CreateRotatedStrip(strip, t.angle, 1, 2, 1, true, true));
        ASSERT_EQ(1, turned.GetSize().cx);
        ASSERT_EQ(2, turned.GetSize().cy);
        EXPECT_EQ(t.top, Pixel(turned, 0, 0)) << t.angle;
        EXPECT_EQ(t.bottom, Pixel(turned, 0, 1)) << t.angle;
    }
    CSkinImage turned;
    EXPECT_FALSE(turned.CreateRotatedStrip(strip, 45, 1, 2, 1, true, true));
    // Two frames stacked, turned half a turn into a row.
    CTestImage frames = MakeImage(2, 2, [](int x, int y) { return 0xFF000000u | uint32_t(y * 2 + x); });
    ASSERT_TRUE(turned.CreateRotatedStrip(frames, 180, 2, 2, 1, false, true));
    EXPECT_EQ(4, turned.GetSize().cx);
    EXPECT_EQ(0xFF000001u, Pixel(turned, 0, 0));
    EXPECT_EQ(0xFF000003u, Pixel(turned, 2, 0));

    CSkinImage part;
    const RECT inside{1, 1, 3, 2};
    ASSERT_TRUE(part.CopyFromRect(image, &inside));
    EXPECT_EQ(2, part.GetSize().cx);
    EXPECT_EQ(Pixel(image, 2, 1), Pixel(part, 1, 0));
    const RECT beyond{1, 0, 4, 2};
    EXPECT_FALSE(part.CopyFromRect(image, &beyond));
    EXPECT_TRUE(part.IsEmpty());
    ASSERT_TRUE(part.CopyFromRect(image, nullptr));
    EXPECT_EQ(3, part.GetSize().cx);
}

TEST(SkinCopiesTest, IconsKeepTheImageAndMaskMagenta)
{
    CTestImage image = MakeImage(16, 16, [](int x, int) { return x < 8 ? 0xFFFF00FFu : 0xFF204060u; });
    CIcon icon = image.CreateIcon(false, static_cast<COLORREF>(-1));
    ASSERT_TRUE(icon);
    CSkinImage back;
    ASSERT_TRUE(back.CreateFromIcon(icon.Get()));
    BYTE left[4], right[4];
    ASSERT_TRUE(back.GetPixel(2, 5, left));
    ASSERT_TRUE(back.GetPixel(12, 5, right));
    EXPECT_EQ(0, left[3]);
    EXPECT_EQ(255, right[3]);
    EXPECT_EQ(0x60, right[0]);
    EXPECT_EQ(0x40, right[1]);
    EXPECT_EQ(0x20, right[2]);
    EXPECT_FALSE(CTestImage().CreateIcon(false, 0));

    std::vector<int> colors;
    EXPECT_EQ(32, image.CollectColors(colors));
    ASSERT_EQ(2u, colors.size());
    EXPECT_EQ(0x604020, colors[0]);
    EXPECT_EQ(0xFF00FF, colors[1]);
}

} // namespace
