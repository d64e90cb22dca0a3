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

// A 32-bit image whose pixel (x, y), top-down, is colour(x, y) as 0xAARRGGBB.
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

std::vector<RECT> Rectangles(HRGN region)
{
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<BYTE> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    EXPECT_EQ(size, GetRegionData(region, size, data));
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    return std::vector<RECT>(rects, rects + data->rdh.nCount);
}

bool Same(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

TEST(SkinRegionTest, KeyColourRunsAreLeftOut)
{
    // Opaque only at x = 3 in a 10-pixel row.
    CTestImage image =
        MakeImage(10, 2, [](int x, int y) { return x == 3 && y == 1 ? 0xFF000000u : 0xFFFF00FFu; });
    const struct
    {
        bool mirror;
        RECT expected;
    } cases[] = {{false, {3, 1, 4, 2}}, {true, {6, 1, 7, 2}}};
    for (const auto& c : cases) {
        CGdiObject<HRGN> region = image.CreateRegion(c.mirror, RGB(255, 0, 255), 0);
        ASSERT_TRUE(region);
        const std::vector<RECT> rects = Rectangles(region.Get());
        ASSERT_EQ(1u, rects.size());
        EXPECT_TRUE(Same(c.expected, rects[0])) << c.mirror;
    }

    // Every pixel the key: an empty region, not null.
    CTestImage blank = MakeImage(4, 4, [](int, int) { return 0xFF123456u; });
    CGdiObject<HRGN> empty = blank.CreateRegion(false, RGB(0x12, 0x34, 0x56), 0);
    ASSERT_TRUE(empty);
    RECT box;
    EXPECT_EQ(NULLREGION, GetRgnBox(empty.Get(), &box));
    EXPECT_FALSE(CTestImage().CreateRegion(false, 0, 0));
}

TEST(SkinRegionTest, EachChannelIsComparedWithItsOwnKeyAndASaturatingTolerance)
{
    const struct
    {
        const char* name;
        uint32_t pixel; // 0xAARRGGBB
        COLORREF key;
        COLORREF tolerance;
        bool transparent;
    } cases[] = {
        {"exact", 0xFF0A14C8u, RGB(10, 20, 200), 0, true},
        {"one off", 0xFF0A14C9u, RGB(10, 20, 200), 0, false},
        {"red and blue swapped", 0xFFC8140Au, RGB(10, 20, 200), 0, false},
        {"saturating top", 0xFFFFFFFFu, RGB(250, 250, 250), RGB(10, 10, 10), true},
        {"below the key", 0xFFF9FFFFu, RGB(250, 250, 250), RGB(10, 10, 10), false},
        {"per channel tolerance", 0xFF0F1414u, RGB(10, 20, 20), RGB(5, 0, 0), true},
        {"tolerance of another channel", 0xFF0A1914u, RGB(10, 20, 20), RGB(5, 0, 0), false},
    };
    for (const auto& c : cases) {
        CTestImage image = MakeImage(2, 1, [&](int x, int) { return x == 0 ? c.pixel : 0xFF000001u; });
        CGdiObject<HRGN> region = image.CreateRegion(false, c.key, c.tolerance);
        ASSERT_TRUE(region) << c.name;
        EXPECT_EQ(!c.transparent, PtInRegion(region.Get(), 0, 0) != FALSE) << c.name;
        EXPECT_TRUE(PtInRegion(region.Get(), 1, 0)) << c.name;
    }
}

TEST(SkinRegionTest, ManyRunsAreCombinedIntoTheirUnion)
{
    // 4501 runs: every other pixel of three rows is opaque.
    const int width = 3001;
    CTestImage image = MakeImage(width, 3, [](int x, int) { return x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu; });
    CGdiObject<HRGN> region = image.CreateRegion(false, RGB(255, 255, 255), 0);
    ASSERT_TRUE(region);
    CGdiObject<HRGN> expected(CreateRectRgn(0, 0, 0, 0));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < width; x += 2) {
            CGdiObject<HRGN> pixel(CreateRectRgn(x, y, x + 1, y + 1));
            CombineRgn(expected.Get(), expected.Get(), pixel.Get(), RGN_OR);
        }
    }
    EXPECT_TRUE(EqualRgn(region.Get(), expected.Get()));
}

TEST(SkinRegionTest, CornersCutTransparentPixelsOutOfTheDestination)
{
    // A 6 x 6 skin with 2-pixel corners; only the top-left pixel is clear,
    // and the bottom-right one has the colour key.
    CTestImage image = MakeImage(6, 6, [](int x, int y) {
        if (x == 0 && y == 0)
            return 0x00FFFFFFu;
        return x == 5 && y == 5 ? 0xFF010203u : 0xFF808080u;
    });
    const RECT destination{100, 50, 200, 120};
    const RECT margins{2, 2, 2, 2};

    CGdiObject<HRGN> alpha = image.CreateCornerRegion(false, destination, nullptr, margins, 0, 0);
    ASSERT_TRUE(alpha);
    EXPECT_FALSE(PtInRegion(alpha.Get(), 100, 50));
    EXPECT_TRUE(PtInRegion(alpha.Get(), 101, 50));
    EXPECT_TRUE(PtInRegion(alpha.Get(), 199, 119));

    // Mirrored inside its corner: the cut moves to the corner's right column.
    CGdiObject<HRGN> mirrored = image.CreateCornerRegion(true, destination, nullptr, margins, 0, 0);
    ASSERT_TRUE(mirrored);
    EXPECT_TRUE(PtInRegion(mirrored.Get(), 100, 50));
    EXPECT_FALSE(PtInRegion(mirrored.Get(), 101, 50));

    CGdiObject<HRGN> colour =
        image.CreateCornerRegionByColor(false, destination, nullptr, margins, RGB(1, 2, 3));
    ASSERT_TRUE(colour);
    EXPECT_FALSE(PtInRegion(colour.Get(), 199, 119));
    EXPECT_TRUE(PtInRegion(colour.Get(), 100, 50));

    // Opaque corners need no region at all.
    EXPECT_FALSE(image.CreateCornerRegion(false, destination, nullptr, margins, 1, 10));
    EXPECT_FALSE(image.CreateCornerRegionByColor(false, destination, nullptr, margins, RGB(9, 9, 9)));
    EXPECT_FALSE(CTestImage().CreateCornerRegion(false, destination, nullptr, margins, 0, 0));

    // A source rectangle inside the skin.
    const RECT source{1, 1, 6, 6};
    CGdiObject<HRGN> inner =
        image.CreateCornerAlphaRegion(false, destination, &source, margins, true, true, 0, 0);
    EXPECT_FALSE(inner);
}

} // namespace
