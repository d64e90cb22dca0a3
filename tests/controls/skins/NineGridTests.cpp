// Nine-grid drawing: each mode's parts, tiles cut rather than squeezed, the
// stretched frame with its band, parts outside the clip skipped and the
// stretch mode restored; the alpha form alike.
#include "base/core/Platform.h"

#include "controls/skins/DIBStream.h"
#include "controls/skins/SkinImage.h"
#include "controls/skins/SkinImageCache.h"
#include "support/TestCanvas.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pixel (x, y) of the source is 0x00XXYY00 | 1: its position can be read
// back from any drawn pixel.
uint32_t SourceColour(int x, int y)
{
    return static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 1;
}

// Records every part drawn and the stretch mode it was drawn with.
class CRecordingImage : public CSkinImage
{
public:
    struct Call
    {
        RECT target;
        RECT source;
        int stretchMode;
    };
    mutable std::vector<Call> calls;

    int Draw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
             int sourceHeight, DWORD rop) const override
    {
        calls.push_back({{x, y, x + width, y + height},
                         {sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight},
                         GetStretchBltMode(dc)});
        return CSkinImage::Draw(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, rop);
    }
    using CSkinImage::Draw;
};

void Fill(CSkinImage& image, int width, int height, uint32_t alpha = 0xFF000000)
{
    CDIBPtr block = AllocDIB(width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0);
    auto* pixels = reinterpret_cast<uint32_t*>(GetBits(block.get()));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[(height - 1 - y) * width + x] = alpha | SourceColour(x, y);
    }
    test::CFailingStream stream;
    ASSERT_TRUE(WriteDIB(block.get(), &stream, false));
    stream.Seek(0, 0, nullptr);
    ASSERT_TRUE(image.LoadFromStream(&stream, false, false));
}

TEST(NineGridTest, CornersAreCopiedAndTheTopEdgeTiledWithTheLastTileCut)
{
    CSkinImage image;
    Fill(image, 14, 6);
    test::Canvas canvas(29, 6, 32, 0xFFFFFF);
    // Margins 2: the top edge's source is 10 columns, its destination 25.
    ASSERT_TRUE(
        image.DrawNineGrid(canvas.Dc(), RECT{0, 0, 29, 6}, RECT{2, 2, 2, 2}, 3, false, false, SRCCOPY));
    for (int x = 0; x < 29; ++x) {
        int expected = x;
        if (x >= 2 && x < 27)
            expected = 2 + (x - 2) % 10; // tiles at 0, 10 and 20, the last 5 wide
        else if (x >= 27)
            expected = x - 29 + 14;
        EXPECT_EQ(canvas.At(x, 0), SourceColour(expected, 0)) << x;
        EXPECT_EQ(canvas.At(x, 5), SourceColour(expected, 5)) << x;
    }
    EXPECT_EQ(canvas.At(10, 3), 0xFFFFFFu) << "no centre asked for";
}

TEST(NineGridTest, TheCentreTilesBothWays)
{
    CSkinImage image;
    Fill(image, 5, 5);
    test::Canvas canvas(12, 11, 32, 0xFFFFFF);
    // Margins 1: the centre's source is (1, 1)-(4, 4), 3 x 3; its destination 10 x 9.
    ASSERT_TRUE(
        image.DrawNineGrid(canvas.Dc(), RECT{0, 0, 12, 11}, RECT{1, 1, 1, 1}, 5, true, false, SRCCOPY));
    for (int y = 1; y < 10; ++y) {
        for (int x = 1; x < 11; ++x)
            ASSERT_EQ(canvas.At(x, y), SourceColour(1 + (x - 1) % 3, 1 + (y - 1) % 3)) << x << "," << y;
    }
    // The left edge tiled down, cut at the bottom.
    for (int y = 1; y < 10; ++y)
        EXPECT_EQ(canvas.At(0, y), SourceColour(0, 1 + (y - 1) % 3)) << y;
}

TEST(NineGridTest, ModesPlaceTheirParts)
{
    struct Case
    {
        const char* name;
        UINT mode;
        RECT margins;
        bool centre;
        size_t parts;
    };
    const Case cases[] = {
        {"stretch, all parts", 2, {2, 2, 2, 2}, true, 9},
        {"stretch without centre", 2, {2, 2, 2, 2}, false, 8},
        {"no margins: the centre only", 2, {0, 0, 0, 0}, true, 1},
        {"left margin only", 2, {2, 0, 0, 0}, true, 2},
        {"centred", 1, {2, 2, 2, 2}, true, 1},
        // 8 wide source edges over 16 wide destination edges: 2 tiles top and
        // bottom, 4 corners, the side edges stretched.
        {"tiled across", 3, {2, 2, 2, 2}, false, 10},
    };
    for (const Case& c : cases) {
        CRecordingImage image;
        Fill(image, 12, 12);
        test::Canvas canvas(20, 20, 32, 0);
        ASSERT_TRUE(
            image.DrawNineGrid(canvas.Dc(), RECT{0, 0, 20, 20}, c.margins, c.mode, c.centre, false, SRCCOPY));
        EXPECT_EQ(image.calls.size(), c.parts) << c.name;
    }
    // Mode 1 with a source wider than the destination starts left of it by
    // half the difference.
    CRecordingImage wide;
    Fill(wide, 12, 4);
    test::Canvas canvas(20, 20, 32, 0);
    wide.DrawNineGrid(canvas.Dc(), RECT{5, 5, 10, 10}, RECT{}, 1, true, false, SRCCOPY);
    ASSERT_EQ(wide.calls.size(), 1u);
    EXPECT_EQ(wide.calls[0].target.left, 5 + (5 - 12) / 2);
    EXPECT_EQ(wide.calls[0].target.top, 5 + (5 - 4) / 2);
}

TEST(NineGridTest, PartsOutsideTheClipAreSkippedAndTheStretchModeRestored)
{
    CRecordingImage image;
    Fill(image, 12, 12);
    test::Canvas canvas(30, 30, 32, 0);
    SetStretchBltMode(canvas.Dc(), BLACKONWHITE);
    // Only the top-left corner's area is visible.
    IntersectClipRect(canvas.Dc(), 0, 0, 3, 3);
    ASSERT_TRUE(
        image.DrawNineGrid(canvas.Dc(), RECT{0, 0, 30, 30}, RECT{3, 3, 3, 3}, 2, true, true, SRCCOPY));
    ASSERT_EQ(image.calls.size(), 1u);
    EXPECT_EQ(image.calls[0].target.right, 3);
    EXPECT_EQ(image.calls[0].stretchMode, HALFTONE);
    EXPECT_EQ(GetStretchBltMode(canvas.Dc()), BLACKONWHITE);

    image.calls.clear();
    SelectClipRgn(canvas.Dc(), nullptr);
    ASSERT_TRUE(
        image.DrawNineGrid(canvas.Dc(), RECT{0, 0, 30, 30}, RECT{3, 3, 3, 3}, 2, true, false, SRCCOPY));
    EXPECT_EQ(image.calls[0].stretchMode, COLORONCOLOR);
    EXPECT_EQ(GetStretchBltMode(canvas.Dc()), BLACKONWHITE);
}

TEST(NineGridTest, DrawStretchedTakesTheBandIntoTheTopBorder)
{
    CRecordingImage image;
    Fill(image, 12, 40);
    test::Canvas canvas(30, 30, 32, 0);
    // Destination band 0, source band 28: the top edge stretches 2 + 28
    // source rows into 2 rows, and no band pieces go under the corners.
    ASSERT_TRUE(
        image.DrawStretched(canvas.Dc(), RECT{0, 0, 30, 30}, RECT{2, 2, 2, 2}, 0, 28, true, false, SRCCOPY));
    ASSERT_FALSE(image.calls.empty());
    const auto& top = image.calls[0];
    EXPECT_EQ(top.target.bottom - top.target.top, 2);
    EXPECT_EQ(top.source.bottom - top.source.top, 30);
    EXPECT_EQ(image.calls.size(), 9u);

    image.calls.clear();
    ASSERT_TRUE(
        image.DrawStretched(canvas.Dc(), RECT{0, 0, 30, 30}, RECT{2, 2, 2, 2}, 4, 28, false, false, SRCCOPY));
    EXPECT_EQ(image.calls.size(), 10u) << "band pieces under both corners, no centre";
    CSkinImage empty;
    EXPECT_FALSE(empty.DrawStretched(canvas.Dc(), RECT{0, 0, 30, 30}, RECT{}, 0, 0, true, false, SRCCOPY));
}

TEST(NineGridTest, TheAlphaFormBlendsEachPart)
{
    CSkinImage image;
    Fill(image, 6, 6, 0x80000000);
    test::Canvas canvas(16, 16, 32, 0);
    ASSERT_TRUE(
        image.DrawNineGridAlpha(canvas.Dc(), RECT{0, 0, 16, 16}, RECT{2, 2, 2, 2}, 5, true, false, 255));
    // Half alpha over black: the colour halves (premultiplied on the way).
    EXPECT_EQ(canvas.At(0, 0), SourceColour(0, 0) & 0xFF0000u);
    EXPECT_EQ(canvas.At(15, 15), (SourceColour(5, 5) >> 1) & 0x7F7F7Fu);
    EXPECT_EQ(canvas.At(2, 2), (SourceColour(2, 2) >> 1) & 0x7F7F7Fu);
    EXPECT_EQ(canvas.At(6, 2), (SourceColour(2, 2) >> 1) & 0x7F7F7Fu) << "the centre tiles every 2 pixels";
    EXPECT_TRUE(image.DrawNineGridAlpha(canvas.Dc(), RECT{0, 0, 16, 16}, RECT{}, 0, true, false, 255));
}

TEST(NineGridTest, AnAlphaFrameMatchesTheCachedImageInEveryModeAndFollowsChanges)
{
    // The parts of one frame share one premultiplied copy of the image; it
    // must give the cache's pixels and must not outlive the frame.
    for (UINT mode : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(mode);
        CSkinImage image;
        Fill(image, 6, 6, 0x80000000);
        CSkinImageCache cached;
        Fill(cached, 6, 6, 0x80000000);
        test::Canvas plain(17, 15, 32, 0x204060);
        test::Canvas reference(17, 15, 32, 0x204060);
        ASSERT_TRUE(image.DrawNineGridAlpha(plain.Dc(), RECT{0, 0, 17, 15}, RECT{2, 2, 2, 2}, mode, true,
                                            false, 200));
        ASSERT_TRUE(cached.DrawNineGridAlpha(reference.Dc(), RECT{0, 0, 17, 15}, RECT{2, 2, 2, 2}, mode, true,
                                             false, 200));
        EXPECT_EQ(plain.Pixels(), reference.Pixels());

        // Opaque white at (2, 2): the next frame shows it wherever that source
        // pixel lands.
        ASSERT_TRUE(image.SetPixelColor(2, 2, RGB(255, 255, 255), 255));
        test::Canvas next(17, 15, 32, 0);
        ASSERT_TRUE(
            image.DrawNineGridAlpha(next.Dc(), RECT{0, 0, 17, 15}, RECT{2, 2, 2, 2}, 5, true, false, 255));
        EXPECT_EQ(next.At(2, 2), 0xFFFFFFu);
        EXPECT_EQ(next.At(6, 2), 0xFFFFFFu) << "the tile after";
    }
}

} // namespace
