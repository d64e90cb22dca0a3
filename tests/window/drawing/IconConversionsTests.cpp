// Icon and bitmap conversions: grey values, alpha turned into masks, the
// premultiplied bits, strips and centred icons, with both answers of the
// image-list alpha rule passed in.
#include "base/core/Platform.h"

#include "support/TestCanvas.h"
#include "window/drawing/IconConversions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A DIB section of that depth whose pixels are the given bytes, rows top-down.
CGdiObject<HBITMAP> MakeBitmap(int width, int height, int bits, const std::vector<BYTE>& pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    info.bmiHeader.biCompression = BI_RGB;
    void* data = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &data, nullptr, 0));
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const size_t rowBytes = static_cast<size_t>(width) * bits / 8;
    for (int y = 0; y < height && data != nullptr; ++y)
        std::memcpy(static_cast<BYTE*>(data) + stride * y, pixels.data() + rowBytes * y, rowBytes);
    return bitmap;
}

// The bitmap's pixels back as rows without padding, top-down.
std::vector<BYTE> ReadBitmap(HBITMAP bitmap, int width, int height, int bits)
{
    DIBSECTION section{};
    GetObjectW(bitmap, sizeof(section), &section);
    GdiFlush();
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const size_t rowBytes = static_cast<size_t>(width) * bits / 8;
    std::vector<BYTE> pixels;
    const BYTE* data = static_cast<const BYTE*>(section.dsBm.bmBits);
    for (int y = 0; y < height; ++y)
        pixels.insert(pixels.end(), data + stride * y, data + stride * y + rowBytes);
    return pixels;
}

// A 1-bit mask; each row is given as its bytes.
CGdiObject<HBITMAP> MakeMask(int width, int height, BYTE fill)
{
    const int stride = (width + 15) / 16 * 2;
    std::vector<BYTE> bits(static_cast<size_t>(stride) * height, fill);
    return CGdiObject<HBITMAP>(CreateBitmap(width, height, 1, 1, bits.data()));
}

// A 32-bit icon of one colour and alpha everywhere, with a clear mask.
CIcon MakeIcon(int size, BYTE blue, BYTE green, BYTE red, BYTE alpha)
{
    std::vector<BYTE> pixels;
    for (int i = 0; i < size * size; ++i)
        pixels.insert(pixels.end(), {blue, green, red, alpha});
    CGdiObject<HBITMAP> color = MakeBitmap(size, size, 32, pixels);
    CGdiObject<HBITMAP> mask = MakeMask(size, size, 0);
    ICONINFO info{TRUE, 0, 0, mask, color};
    return CIcon(CreateIconIndirect(&info));
}

TEST(GrayBitmap, GreyIsTheSumOfTruncatedWeightedChannels)
{
    // 24-bit, two pixels a row so that the rows need padding.
    const std::vector<BYTE> pixels = {255, 255, 255, 0,   0, 255, // white, red
                                      0,   255, 0,   255, 0, 0};  // green, blue
    CGdiObject<HBITMAP> bitmap = MakeBitmap(2, 2, 24, pixels);
    ASSERT_EQ(GrayBitmap(bitmap, false), 1);
    const std::vector<BYTE> expected = {254, 254, 254, 76, 76, 76, 149, 149, 149, 29, 29, 29};
    EXPECT_EQ(ReadBitmap(bitmap, 2, 2, 24), expected);
}

TEST(GrayBitmap, ThirtyTwoBitsKeepOrDropAlpha)
{
    const std::vector<BYTE> pixels = {255, 255, 255, 255, 0, 0, 255, 128, 0, 0, 255, 0};
    struct Case
    {
        bool keepAlpha;
        std::vector<BYTE> expected;
    } cases[] = {
        {true, {254, 254, 254, 255, 76, 76, 76, 128, 76, 76, 76, 0}},
        {false, {254, 254, 254, 0, 0, 0, 0, 0, 76, 76, 76, 0}},
    };
    for (const Case& c : cases) {
        CGdiObject<HBITMAP> bitmap = MakeBitmap(3, 1, 32, pixels);
        ASSERT_EQ(GrayBitmap(bitmap, c.keepAlpha), 1);
        EXPECT_EQ(ReadBitmap(bitmap, 3, 1, 32), c.expected) << c.keepAlpha;
    }
    CGdiObject<HBITMAP> mask = MakeMask(8, 1, 0);
    EXPECT_EQ(GrayBitmap(mask, true), 0);
    EXPECT_EQ(GrayBitmap(nullptr, true), 0);
}

TEST(AlphaToMask, SemiTransparentPixelsGoIntoTheMask)
{
    const std::vector<BYTE> pixels = {10, 20, 30, 255, 10, 20, 30, 128, 10, 20, 30, 0, 10, 20, 30, 1};
    CGdiObject<HBITMAP> color = MakeBitmap(4, 1, 32, pixels);
    CGdiObject<HBITMAP> mask = MakeMask(4, 1, 0);
    ASSERT_EQ(AlphaToMask(color, mask), 1);
    const std::vector<BYTE> expected = {10, 20, 30, 0, 0, 0, 0, 0, 10, 20, 30, 0, 0, 0, 0, 0};
    EXPECT_EQ(ReadBitmap(color, 4, 1, 32), expected);
    BYTE maskBits[2] = {};
    ASSERT_EQ(GetBitmapBits(mask, 2, maskBits), 2);
    EXPECT_EQ(maskBits[0] & 0xF0, 0x50);
}

TEST(AlphaToMask, OtherDepthsAreLeftAndMismatchedMasksRefused)
{
    const std::vector<BYTE> rgb = {1, 2, 3, 4, 5, 6};
    CGdiObject<HBITMAP> color24 = MakeBitmap(2, 1, 24, rgb);
    CGdiObject<HBITMAP> mask = MakeMask(2, 1, 0);
    EXPECT_EQ(AlphaToMask(color24, mask), 1);
    EXPECT_EQ(ReadBitmap(color24, 2, 1, 24), rgb);

    const std::vector<BYTE> argb(4 * 4, 128);
    struct Case
    {
        int width;
        int height;
    } masks[] = {{4, 2}, {3, 1}, {8, 1}};
    for (const Case& c : masks) {
        CGdiObject<HBITMAP> color = MakeBitmap(4, 1, 32, argb);
        CGdiObject<HBITMAP> other = MakeMask(c.width, c.height, 0);
        EXPECT_EQ(AlphaToMask(color, other), 0) << c.width << " x " << c.height;
        EXPECT_EQ(ReadBitmap(color, 4, 1, 32), argb) << "nothing is written";
    }
    CGdiObject<HBITMAP> color = MakeBitmap(4, 1, 32, argb);
    CGdiObject<HBITMAP> notAMask = MakeBitmap(4, 1, 32, argb);
    EXPECT_EQ(AlphaToMask(color, notAMask), 0);
    EXPECT_EQ(AlphaToMask(nullptr, mask), 0);
    EXPECT_EQ(AlphaToMask(color, nullptr), 0);
}

TEST(ClearAlphaChannel, BlackensSemiTransparentPixels)
{
    const std::vector<BYTE> pixels = {9, 9, 9, 255, 9, 9, 9, 200, 9, 9, 9, 0};
    CGdiObject<HBITMAP> bitmap = MakeBitmap(3, 1, 32, pixels);
    ASSERT_EQ(PrepareBitmapForImageList(bitmap, true), 1);
    EXPECT_EQ(ReadBitmap(bitmap, 3, 1, 32), pixels) << "alpha-capable lists take the alpha";
    ASSERT_EQ(PrepareBitmapForImageList(bitmap, false), 1);
    const std::vector<BYTE> expected = {9, 9, 9, 0, 0, 0, 0, 0, 9, 9, 9, 0};
    EXPECT_EQ(ReadBitmap(bitmap, 3, 1, 32), expected);
}

TEST(PremultipliedBits, ScaleByAlphaOrTakeTheMask)
{
    CMemoryDC dc(CreateCompatibleDC(nullptr));
    CGdiObject<HBITMAP> color = MakeBitmap(2, 1, 32, {200, 100, 50, 128, 10, 20, 30, 255});
    uint32_t out[2] = {};
    ASSERT_EQ(GetPremultipliedBits(dc, color, 32, nullptr, out, SIZE{2, 1}), 1);
    EXPECT_EQ(out[0], 0x80193264u); // (100, 50, 25, 128)
    EXPECT_EQ(out[1], 0xFF1E140Au);

    CGdiObject<HBITMAP> rgb = MakeBitmap(2, 1, 24, {1, 2, 3, 4, 5, 6});
    CGdiObject<HBITMAP> mask = MakeMask(2, 1, 0x40); // the second pixel transparent
    ASSERT_EQ(GetPremultipliedBits(dc, rgb, 24, mask, out, SIZE{2, 1}), 1);
    EXPECT_EQ(out[0], 0xFF030201u);
    EXPECT_EQ(out[1], 0u);
    ASSERT_EQ(GetPremultipliedBits(dc, rgb, 24, nullptr, out, SIZE{2, 1}), 1);
    EXPECT_EQ(out[1], 0xFF060504u);
    EXPECT_EQ(GetPremultipliedBits(dc, nullptr, 24, nullptr, out, SIZE{2, 1}), 0);
}

TEST(IconConversions, TheAlphaRuleDecidesWhetherIconsAreConverted)
{
    CIcon icon = MakeIcon(4, 40, 80, 120, 128);
    ASSERT_TRUE(icon);
    EXPECT_EQ(ConvertIconForImageList(icon, true), icon.Get());

    CIcon converted(ConvertIconForImageList(icon, false));
    ASSERT_TRUE(converted);
    EXPECT_NE(converted.Get(), icon.Get());
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(converted, &info));
    CGdiObject<HBITMAP> color(info.hbmColor), mask(info.hbmMask);
    CMemoryDC dc(CreateCompatibleDC(nullptr));
    uint32_t pixels[16] = {};
    ASSERT_EQ(GetPremultipliedBits(dc, color, 24, mask, pixels, SIZE{4, 4}), 1);
    for (uint32_t pixel : pixels)
        EXPECT_EQ(pixel, 0u) << "semi-transparent pixels went into the mask";
    EXPECT_EQ(ConvertIconForImageList(nullptr, false), nullptr);
}

TEST(IconConversions, GreyIconsOnBothSidesOfTheAlphaRule)
{
    CIcon icon = MakeIcon(4, 0, 0, 255, 255);
    CMemoryDC dc(CreateCompatibleDC(nullptr));
    for (bool alphaCapable : {true, false}) {
        CIcon grey = CreateGrayIcon(icon, alphaCapable);
        ASSERT_TRUE(grey) << alphaCapable;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(grey, &info));
        CGdiObject<HBITMAP> color(info.hbmColor), mask(info.hbmMask);
        uint32_t pixels[16] = {};
        ASSERT_EQ(GetPremultipliedBits(dc, color, 24, mask, pixels, SIZE{4, 4}), 1);
        EXPECT_EQ(pixels[5] & 0xFFFFFF, 0x4C4C4Cu) << alphaCapable; // red's grey, 76
    }
    EXPECT_FALSE(CreateGrayIcon(nullptr, true));
}

TEST(IconConversions, IconsWithoutAColourBitmapGiveNoGreyCopy)
{
    // A monochrome icon: AND and XOR masks stacked in one bitmap.
    const BYTE andMask[8 * 2] = {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
    const BYTE xorMask[8 * 2] = {};
    CIcon mono(CreateIcon(nullptr, 16, 8, 1, 1, andMask, xorMask));
    if (!mono)
        GTEST_SKIP() << "no monochrome icon could be made";
    EXPECT_FALSE(CreateGrayIcon(mono, true));
    EXPECT_FALSE(CreateGrayIcon(mono, false));
    EXPECT_FALSE(CreateAlphaBitmapFromIcon(mono));
    EXPECT_TRUE(CopyIconHandle(mono));
}

TEST(IconConversions, AlphaBitmapFromAnIconIsPremultiplied)
{
    CIcon icon = MakeIcon(3, 200, 100, 50, 128);
    CGdiObject<HBITMAP> bitmap = CreateAlphaBitmapFromIcon(icon);
    ASSERT_TRUE(bitmap);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    EXPECT_GT(section.dsBmih.biHeight, 0) << "bottom-up rows";
    uint32_t pixel = 0;
    std::memcpy(&pixel, section.dsBm.bmBits, 4);
    EXPECT_EQ(pixel, 0x80193264u);
    EXPECT_FALSE(CreateAlphaBitmapFromIcon(nullptr));
}

TEST(ResizeImageStrip, RescalesWholeCellsOnly)
{
    CGdiObject<HBITMAP> strip = MakeBitmap(64, 16, 32, std::vector<BYTE>(64 * 16 * 4, 0x80));
    HBITMAP resized = ResizeImageStrip(strip, 24, 24, false);
    ASSERT_NE(resized, nullptr);
    ASSERT_NE(resized, strip.Get());
    CGdiObject<HBITMAP> owner(resized);
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(resized, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, 96);
    EXPECT_EQ(info.bmHeight, 24);
    // The image library keeps 32 bits and alpha through the round trip: a
    // plain strip stays plain.
    EXPECT_EQ(info.bmBitsPixel, 32);
    const std::vector<BYTE> pixels = ReadBitmap(resized, 96, 24, 32);
    for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i + 3], 0x80) << i / 4;

    // Asked to, the old strip goes once the new one exists.
    HBITMAP handedOver = MakeBitmap(32, 16, 32, std::vector<BYTE>(32 * 16 * 4, 0)).Detach();
    CGdiObject<HBITMAP> replaced(ResizeImageStrip(handedOver, 8, 8, true));
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced.Get(), handedOver);
    EXPECT_EQ(GetObjectType(handedOver), 0u);

    CGdiObject<HBITMAP> square = MakeBitmap(16, 16, 32, std::vector<BYTE>(16 * 16 * 4, 0));
    for (int cx : {16, 40})
        EXPECT_EQ(ResizeImageStrip(square, cx, 16, true), square.Get()) << "already of that height";
    CGdiObject<HBITMAP> thin = MakeBitmap(8, 16, 32, std::vector<BYTE>(8 * 16 * 4, 0));
    EXPECT_EQ(ResizeImageStrip(thin, 24, 24, true), thin.Get()) << "no whole cell";
    EXPECT_EQ(ResizeImageStrip(square, 0, 24, true), square.Get());
    EXPECT_EQ(ResizeImageStrip(nullptr, 24, 24, true), nullptr);
}

// The pixels of any bitmap as 32-bit rows, top-down.
std::vector<BYTE> ReadAs32(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<BYTE> pixels(static_cast<size_t>(width) * height * 4);
    CClientDC screen(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

TEST(ResizeImageStrip, EachCellKeepsItsColourAndAlphaAtEverySize)
{
    // Three cells of 16, each filled with a colour of its own; with alpha the
    // top-left quarter of each cell is clear. Without alpha (a strip prepared
    // for image lists that cannot draw it) every alpha byte is zero, which
    // once came out black.
    constexpr int kCells = 3;
    constexpr int kHeight = 16;
    const BYTE colours[kCells][3] = {{200, 40, 30}, {20, 180, 60}, {90, 10, 220}};
    const struct
    {
        const char* name;
        int bits;
        bool alpha;
    } forms[] = {{"alpha", 32, true}, {"alpha cleared", 32, false}, {"24-bit", 24, false}};
    for (const auto& form : forms) {
        std::vector<BYTE> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kCells * kHeight; ++x) {
                const BYTE* colour = colours[x / kHeight];
                const bool clear = form.alpha && x % kHeight < kHeight / 2 && y < kHeight / 2;
                pixels.insert(pixels.end(), {clear ? BYTE(0) : colour[0], clear ? BYTE(0) : colour[1],
                                             clear ? BYTE(0) : colour[2]});
                if (form.bits == 32)
                    pixels.push_back(form.alpha && !clear ? 255 : 0);
            }
        }
        CGdiObject<HBITMAP> strip = MakeBitmap(kCells * kHeight, kHeight, form.bits, pixels);
        for (int size : {8, 12, 24, 32, 48}) {
            CGdiObject<HBITMAP> resized(ResizeImageStrip(strip, size, size, false));
            ASSERT_TRUE(resized) << form.name << " " << size;
            ASSERT_NE(resized.Get(), strip.Get()) << form.name << " " << size;
            BITMAP info{};
            ASSERT_TRUE(GetObjectW(resized, sizeof(info), &info));
            EXPECT_EQ(info.bmWidth, kCells * size) << form.name << " " << size;
            EXPECT_EQ(info.bmHeight, size) << form.name << " " << size;
            EXPECT_EQ(info.bmBitsPixel, form.bits) << form.name << " " << size;
            const std::vector<BYTE> read = ReadAs32(resized, kCells * size, size);
            const auto at = [&](int x, int y) {
                return &read[(static_cast<size_t>(y) * kCells * size + x) * 4];
            };
            for (int cell = 0; cell < kCells; ++cell) {
                // The cell's outer columns at the bottom take nothing from
                // their neighbours.
                for (int x : {cell * size, cell * size + size - 1}) {
                    const BYTE* pixel = at(x, size - 1);
                    EXPECT_EQ(pixel[0], colours[cell][0]) << form.name << " " << size << " x " << x;
                    EXPECT_EQ(pixel[1], colours[cell][1]) << form.name << " " << size << " x " << x;
                    EXPECT_EQ(pixel[2], colours[cell][2]) << form.name << " " << size << " x " << x;
                    if (form.bits == 32) {
                        EXPECT_EQ(pixel[3], form.alpha ? 255 : 0) << form.name << " " << size << " x " << x;
                    }
                }
                const BYTE* corner = at(cell * size, 0);
                if (form.alpha)
                    EXPECT_EQ(corner[3], 0) << form.name << " " << size << " cell " << cell;
                else
                    EXPECT_EQ(corner[2], colours[cell][2]) << form.name << " " << size << " cell " << cell;
            }
        }
    }
}

TEST(DrawIconCentered, ALargerIconStartsAtTheTopLeft)
{
    CIcon icon = MakeIcon(32, 0, 0, 255, 255);
    struct Case
    {
        RECT rect;
        POINT origin;
    } cases[] = {{{4, 4, 24, 24}, {4, 4}}, {{0, 0, 40, 40}, {4, 4}}, {{2, 0, 38, 32}, {4, 0}}};
    for (const Case& c : cases) {
        test::Canvas canvas(48, 48, 32, 0x00FF00);
        DrawIconCentered(canvas.Dc(), c.rect, icon, SIZE{32, 32});
        EXPECT_EQ(canvas.At(c.origin.x, c.origin.y), 0xFF0000u);
        EXPECT_EQ(canvas.At(c.origin.x + 31, c.origin.y + 31), 0xFF0000u);
        EXPECT_EQ(canvas.At(c.origin.x + 32, c.origin.y + 31), 0x00FF00u);
        if (c.origin.x > 0) {
            EXPECT_EQ(canvas.At(c.origin.x - 1, c.origin.y), 0x00FF00u);
        }
    }
}

} // namespace
