// Skin images: loaders, pixel access with premultiplied rounding, upright
// partial draws, the three alpha routes compared pixel by pixel, the cache,
// saving, serializing and copying.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "controls/skins/DIBStream.h"
#include "controls/skins/SkinImage.h"
#include "controls/skins/SkinImageCache.h"
#include "support/TempFolder.h"
#include "support/TestCanvas.h"
#include "support/TestStreams.h"
#include "window/platform/MsImageAPI.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr UINT kBitmapId = 201;

// A w x h 32-bit image whose pixel (x, y), top-down, is colour(x, y) as
// 0xAARRGGBB, straight alpha.
template <typename Color> CSkinImage MakeImage(int width, int height, Color colour)
{
    CSkinImage image;
    CDIBPtr block = AllocDIB(width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0);
    auto* pixels = reinterpret_cast<uint32_t*>(GetBits(block.get()));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[(height - 1 - y) * width + x] = colour(x, y);
    }
    test::CFailingStream stream;
    EXPECT_TRUE(WriteDIB(block.get(), &stream, false));
    stream.Seek(0, 0, nullptr);
    EXPECT_TRUE(image.LoadFromStream(&stream, false, false));
    return image;
}

// Calls counted, answers chosen: a stand-in for msimg32's AlphaBlend.
int g_alphaBlendCalls = 0;
BOOL WINAPI CountingAlphaBlend(HDC target, int x, int y, int w, int h, HDC source, int sx, int sy, int sw,
                               int sh, BLENDFUNCTION blend)
{
    ++g_alphaBlendCalls;
    return GetMsImageAPI().AlphaBlend(target, x, y, w, h, source, sx, sy, sw, sh, blend);
}
BOOL WINAPI FailingAlphaBlend(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION)
{
    ++g_alphaBlendCalls;
    return FALSE;
}

class CApiScope
{
public:
    explicit CApiScope(const CMsImageAPI::Table& table) : m_api(table) { CSkinImage::SetMsImageAPI(&m_api); }
    ~CApiScope() { CSkinImage::SetMsImageAPI(nullptr); }

private:
    CMsImageAPI m_api;
};

CMsImageAPI::Table WithAlphaBlend(decltype(CMsImageAPI::Table::alphaBlend) function)
{
    CMsImageAPI::Table table{};
    table.alphaBlend = function;
    return table;
}

TEST(SkinImageTest, AnEmptyImageAnswersNothing)
{
    CSkinImage image;
    test::Canvas canvas(4, 4);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.GetSize().cx, 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 0);
    EXPECT_EQ(image.Draw(canvas.Dc(), 0, 0, 1, 1, SRCCOPY), -1);
    EXPECT_EQ(image.DrawAlpha(canvas.Dc(), 0, 0, 1, 1, 255), -1);
    EXPECT_EQ(image.GetPixelColor(0, 0), static_cast<COLORREF>(-1));
    EXPECT_FALSE(image.DrawNineGrid(canvas.Dc(), RECT{0, 0, 4, 4}, RECT{}, 2, true, false, SRCCOPY));
    EXPECT_TRUE(
        image.DrawNineGrid(canvas.Dc(), RECT{0, 0, 4, 4}, RECT{0, 0, 1, 1}, RECT{}, 0, true, false, SRCCOPY))
        << "mode 0 draws nothing, whatever the image";
    CSkinImage copy;
    EXPECT_TRUE(copy.CopyFrom(image));
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(SkinImageTest, ResourcesLoadAndAMissingOneKeepsTheImage)
{
    HMODULE module = GetModuleHandleW(nullptr);
    CSkinImage image;
    ASSERT_TRUE(image.LoadFromResource(module, MAKEINTRESOURCEW(kBitmapId), RT_BITMAP, false));
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    EXPECT_EQ(image.GetSize().cx, 119);
    EXPECT_EQ(image.GetAlphaMask(), 0u);
    // The resource's bytes are the file's after its 14-byte header.
    std::ifstream in(std::string(PIXAVON_REFERENCE_IMAGES) + "/jpeg/vgl_6434_0018a.bmp", std::ios::binary);
    const std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 54u + 360u);
    // Top-left pixel: the first byte of the last stored row.
    const size_t topRow = 54 + 360 * 95;
    EXPECT_EQ(image.GetPixelColor(0, 0), RGB(file[topRow + 2], file[topRow + 1], file[topRow]));

    EXPECT_FALSE(image.LoadFromResource(module, MAKEINTRESOURCEW(999), RT_BITMAP, false));
    EXPECT_EQ(image.GetSize().cx, 119) << "a missing resource keeps the image";

    ASSERT_TRUE(image.LoadFromResource(module, MAKEINTRESOURCEW(kBitmapId), RT_BITMAP, true));
    EXPECT_EQ(image.GetBitsPerPixel(), 32);
    EXPECT_EQ(image.GetAlphaMask(), 0xFF000000u);
    int alpha = 0;
    EXPECT_EQ(image.GetPixelColor(0, 0, &alpha), RGB(file[topRow + 2], file[topRow + 1], file[topRow]));
    EXPECT_EQ(alpha, 255);

    // A failed load of another kind empties the image.
    const BYTE junk[] = {'B', 'M', 1, 2};
    EXPECT_FALSE(image.LoadFromMemory(junk, sizeof(junk), false, false));
    EXPECT_TRUE(image.IsEmpty());
}

TEST(SkinImageTest, PixelsOfEveryDepth)
{
    CSkinImage image = MakeImage(3, 2, [](int x, int y) { return 0xFF000000u | (x << 16) | (y << 8) | 7; });
    BYTE bgra[4];
    ASSERT_TRUE(image.GetPixel(2, 1, bgra));
    EXPECT_EQ(bgra[2], 2);
    EXPECT_EQ(bgra[1], 1);
    EXPECT_FALSE(image.GetPixel(3, 0, bgra));
    EXPECT_FALSE(image.GetPixel(0, -1, bgra));
    EXPECT_FALSE(image.GetPixel(0, 2, bgra));

    // Premultiplied rounding both ways.
    image.Premultiply(true);
    image.SetPremultipliedFlag(true);
    const BYTE written[4] = {200, 100, 50, 128};
    ASSERT_TRUE(image.SetPixel(0, 0, written, true, true, true, true));
    const BYTE* stored = GetBits(image.GetHeader()) + 4 * 3; // stored row 1 is the top
    EXPECT_EQ(stored[0], 100);
    EXPECT_EQ(stored[1], 50);
    EXPECT_EQ(stored[2], 25);
    ASSERT_TRUE(image.GetPixel(0, 0, bgra));
    EXPECT_EQ(bgra[0], 199);
    EXPECT_EQ(bgra[1], 99);
    EXPECT_EQ(bgra[2], 49);
    EXPECT_EQ(bgra[3], 128);

    // 5-6-5: unset channels become 0.
    CDIBPtr block = AllocDIB(2, 1, 16, 0xF800, 0x7E0, 0x1F, 0, 0);
    std::memset(GetBits(block.get()), 0xFF, 4);
    test::CFailingStream stream;
    WriteDIB(block.get(), &stream, false);
    stream.Seek(0, 0, nullptr);
    CSkinImage word;
    ASSERT_TRUE(word.LoadFromStream(&stream, false, false));
    const BYTE red[4] = {255, 255, 255, 255};
    ASSERT_TRUE(word.SetPixel(0, 0, red, true, false, false, false));
    const BYTE* bits = GetBits(word.GetHeader());
    EXPECT_EQ(bits[0] | bits[1] << 8, 0xF800);
    EXPECT_EQ(word.GetPixelColor(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(word.GetPixelColor(0, 0), RGB(255, 0, 0));

    CSkinImage palette;
    CDIBPtr eight = AllocDIB(2, 2, 8, 0, 0, 0, 0, 0);
    test::CFailingStream paletteStream;
    WriteDIB(eight.get(), &paletteStream, false);
    paletteStream.Seek(0, 0, nullptr);
    ASSERT_TRUE(palette.LoadFromStream(&paletteStream, false, false));
    EXPECT_FALSE(palette.GetPixel(0, 0, bgra)) << "no pixel access at 8 bits";
    EXPECT_FALSE(palette.SetPixelColor(0, 0, RGB(1, 2, 3), 5));
    EXPECT_FALSE(palette.SetPixelColor(0, 0, static_cast<COLORREF>(-1), -1));
}

TEST(SkinImageTest, APartialSourceDrawsExactlyThoseRowsUpright)
{
    // Each row a different colour, each column a different blue.
    CSkinImage image = MakeImage(4, 5, [](int x, int y) { return 0xFF000000u | (y * 40 + 10) << 16 | x; });
    struct Case
    {
        RECT source;
    };
    const RECT sources[] = {{0, 0, 4, 5}, {1, 1, 3, 3}, {0, 3, 4, 5}, {2, 0, 4, 1}, {0, 4, 1, 5}};
    for (const RECT& s : sources) {
        test::Canvas canvas(8, 8, 32, 0x00FFFFFF);
        const int w = s.right - s.left;
        const int h = s.bottom - s.top;
        ASSERT_GT(image.Draw(canvas.Dc(), 2, 1, w, h, s.left, s.top, w, h, SRCCOPY), 0);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= 2 && x < 2 + w && y >= 1 && y < 1 + h;
                const uint32_t expected =
                    inside ? ((y - 1 + s.top) * 40 + 10) << 16 | (x - 2 + s.left) : 0xFFFFFF;
                EXPECT_EQ(canvas.At(x, y), expected)
                    << "source " << s.left << "," << s.top << " at " << x << "," << y;
            }
        }
    }
}

// Pixels of every alpha over a grey background, drawn 1:1 and doubled.
CSkinImage AlphaSample()
{
    return MakeImage(8, 4, [](int x, int y) {
        const uint32_t alpha = x == 0 ? 0 : x == 1 ? 255 : static_cast<uint32_t>(x * 30 + y);
        return alpha << 24 | (200u - x) << 16 | (y * 50u) << 8 | 90u;
    });
}

std::vector<uint32_t> DrawAlphaWith(CSkinImage& image, const CMsImageAPI::Table* table, int alpha,
                                    bool doubled, bool rightToLeft = false)
{
    std::unique_ptr<CApiScope> scope;
    if (table != nullptr)
        scope = std::make_unique<CApiScope>(*table);
    test::Canvas canvas(20, 12, 32, 0x00808080);
    if (rightToLeft)
        SetLayout(canvas.Dc(), LAYOUT_RTL);
    const int scale = doubled ? 2 : 1;
    EXPECT_EQ(image.DrawAlpha(canvas.Dc(), 1, 2, 8 * scale, 4 * scale, 0, 0, 8, 4, alpha), 0);
    return canvas.Pixels();
}

void ExpectClose(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance,
                 const char* what)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int ca = (a[i] >> shift) & 0xFF;
            const int cb = (b[i] >> shift) & 0xFF;
            ASSERT_LE(std::abs(ca - cb), tolerance)
                << what << " pixel " << i << " " << std::hex << a[i] << " " << b[i];
        }
    }
}

TEST(SkinImageTest, TheThreeAlphaRoutesAgree)
{
    const CMsImageAPI::Table counting = WithAlphaBlend(&CountingAlphaBlend);
    const CMsImageAPI::Table failing = WithAlphaBlend(&FailingAlphaBlend);
    const CMsImageAPI::Table missing{};
    for (int alpha : {255, 128}) {
        for (bool doubled : {false, true}) {
            CSkinImageCache cached(AlphaSample());
            CSkinImage perCall = AlphaSample();
            CSkinImage byHand = AlphaSample();
            CSkinImage afterFailure = AlphaSample();
            g_alphaBlendCalls = 0;
            const auto cacheRoute = DrawAlphaWith(cached, &counting, alpha, doubled);
            EXPECT_EQ(g_alphaBlendCalls, 1);
            EXPECT_NE(cached.GetCachedBitmap(), nullptr);
            const auto callRoute = DrawAlphaWith(perCall, &counting, alpha, doubled);
            EXPECT_EQ(g_alphaBlendCalls, 2);
            EXPECT_TRUE(perCall.IsPremultiplied()) << "premultiplied in place on the way";
            const auto handRoute = DrawAlphaWith(byHand, &missing, alpha, doubled);
            EXPECT_FALSE(byHand.IsPremultiplied());
            const auto fallback = DrawAlphaWith(afterFailure, &failing, alpha, doubled);
            EXPECT_EQ(cacheRoute, callRoute);
            // Blending by hand rounds each step to nearest; AlphaBlend may
            // round one step differently.
            ExpectClose(handRoute, callRoute, 1, "by hand");
            EXPECT_EQ(fallback, DrawAlphaWith(afterFailure, &missing, alpha, doubled))
                << "a failing AlphaBlend ends in the hand route";
            // Transparent and opaque pixels are exact on every route.
            const size_t transparent = 2 * 20 + 1;
            const size_t opaque = 2 * 20 + 1 + (doubled ? 2 : 1);
            EXPECT_EQ(handRoute[transparent], 0x808080u);
            EXPECT_EQ(callRoute[transparent], 0x808080u);
            if (alpha == 255) {
                EXPECT_EQ(handRoute[opaque], 0xC70000u | 90u);
                EXPECT_EQ(callRoute[opaque], 0xC70000u | 90u);
            }
        }
    }
}

TEST(SkinImageTest, RightToLeftContextsAreBlendedByHand)
{
    const CMsImageAPI::Table counting = WithAlphaBlend(&CountingAlphaBlend);
    CSkinImage image = AlphaSample();
    CSkinImageCache cached(AlphaSample());
    g_alphaBlendCalls = 0;
    DrawAlphaWith(image, &counting, 255, false, true);
    DrawAlphaWith(cached, &counting, 255, false, true);
    EXPECT_EQ(g_alphaBlendCalls, 0);
    // The flag lets AlphaBlend draw on such a context.
    image.SetFlags(image.GetFlags() | kDIBAlphaBlendOnRtl);
    DrawAlphaWith(image, &counting, 255, false, true);
    EXPECT_EQ(g_alphaBlendCalls, 1);
}

TEST(SkinImageTest, ImagesWithoutAlphaDrawOpaque)
{
    CSkinImage image;
    CDIBPtr block = AllocDIB(2, 2, 24, 0xFF0000, 0xFF00, 0xFF, 0, 0);
    std::memset(GetBits(block.get()), 0x40, 16);
    test::CFailingStream stream;
    WriteDIB(block.get(), &stream, false);
    stream.Seek(0, 0, nullptr);
    ASSERT_TRUE(image.LoadFromStream(&stream, false, false));
    test::Canvas canvas(4, 4, 32, 0xFFFFFF);
    EXPECT_EQ(image.DrawAlpha(canvas.Dc(), 0, 0, 2, 2, 100), 0);
    EXPECT_EQ(canvas.At(1, 1), 0x404040u);
}

TEST(SkinImageTest, TheCacheFollowsEveryChange)
{
    CSkinImageCache image(MakeImage(2, 2, [](int, int) { return 0xFF0000FFu; }));
    test::Canvas canvas(2, 2, 32, 0);
    ASSERT_EQ(image.DrawAlpha(canvas.Dc(), 0, 0, 2, 2, 255), 0);
    HBITMAP first = image.GetCachedBitmap();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(canvas.At(1, 1), 0x0000FFu);
    ASSERT_TRUE(image.SetPixelColor(1, 1, RGB(0, 255, 0), 255));
    EXPECT_EQ(image.GetCachedBitmap(), nullptr) << "a pixel change drops the cache";
    ASSERT_EQ(image.DrawAlpha(canvas.Dc(), 0, 0, 2, 2, 255), 0);
    EXPECT_NE(image.GetCachedBitmap(), nullptr);
    EXPECT_EQ(canvas.At(1, 1), 0x00FF00u);
    EXPECT_EQ(canvas.At(0, 0), 0x0000FFu);
    image.Destroy();
    EXPECT_EQ(image.GetCachedBitmap(), nullptr);
}

TEST(SkinImageTest, SavingSerializingAndCopyingKeepThePixels)
{
    CSkinImage image =
        MakeImage(5, 3, [](int x, int y) { return static_cast<uint32_t>(x * 50) << 24 | y * 80 << 8 | x; });
    image.Premultiply(true);
    image.SetPremultipliedFlag(true);
    CSkinImage copy(image);
    EXPECT_TRUE(copy.IsPremultiplied());

    test::CFailingStream stream;
    ASSERT_TRUE(image.Serialize(&stream, true));
    EXPECT_FALSE(image.IsPremultiplied()) << "stored straight";
    stream.Seek(0, 0, nullptr);
    CSkinImage back;
    ASSERT_TRUE(back.Serialize(&stream, false));
    ASSERT_EQ(back.GetSize().cx, 5);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            int a = 0;
            int b = 0;
            EXPECT_EQ(back.GetPixelColor(x, y, &a), copy.GetPixelColor(x, y, &b)) << x << "," << y;
            EXPECT_EQ(a, b);
        }
    }
    CSkinImage empty;
    test::CFailingStream emptyStream;
    ASSERT_TRUE(empty.Serialize(&emptyStream, true));
    EXPECT_EQ(emptyStream.Contents(), (std::vector<uint8_t>{1, 0, 0, 0}));
    emptyStream.Seek(0, 0, nullptr);
    EXPECT_TRUE(back.Serialize(&emptyStream, false));
    EXPECT_TRUE(back.IsEmpty());

    // Short writes are failures.
    for (uint32_t budget : {0u, 3u, 20u, 70u}) {
        test::CShortStream shortStream(budget);
        EXPECT_FALSE(copy.SaveToStream(&shortStream, false, false)) << budget;
        test::CShortStream shortSerial(budget);
        EXPECT_FALSE(copy.Serialize(&shortSerial, true)) << budget;
    }

    test::CTempFolder folder;
    const CString path = folder / L"skin.bmp";
    ASSERT_TRUE(copy.SaveToFile(path, false, false));
    CSkinImage loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.GetPixelColor(4, 2), copy.GetPixelColor(4, 2));
    EXPECT_FALSE(copy.SaveToFile(folder / L"missing\\skin.bmp", false, false));
}

TEST(SkinImageTest, BitmapsDCsAndIconsLoad)
{
    CSkinImage image = MakeImage(6, 4, [](int x, int y) { return 0x80000000u | x << 16 | y << 8 | 3; });
    CGdiObject<HBITMAP> bitmap(image.CreateBitmap(false));
    ASSERT_TRUE(bitmap);
    CSkinImage whole;
    ASSERT_TRUE(whole.LoadFromBitmap(bitmap, true));
    int alpha = 0;
    EXPECT_EQ(whole.GetPixelColor(5, 3, &alpha), RGB(5, 3, 3));
    EXPECT_EQ(alpha, 0x80);
    ASSERT_TRUE(whole.LoadFromBitmap(bitmap, false));
    whole.GetPixelColor(5, 3, &alpha);
    EXPECT_EQ(alpha, 255);

    CSkinImage part;
    const RECT rect{2, 1, 5, 3};
    ASSERT_TRUE(part.LoadFromBitmap(bitmap, &rect, true));
    EXPECT_EQ(part.GetSize().cx, 3);
    EXPECT_EQ(part.GetSize().cy, 2);
    EXPECT_EQ(part.GetPixelColor(0, 0), RGB(2, 1, 3));
    const RECT outside{4, 0, 7, 2};
    EXPECT_FALSE(part.LoadFromBitmap(bitmap, &outside, true));
    EXPECT_TRUE(part.IsEmpty());

    test::Canvas canvas(5, 5, 32, 0x00123456);
    CSkinImage fromDC;
    ASSERT_TRUE(fromDC.LoadFromDC(canvas.Dc(), RECT{1, 1, 4, 3}));
    EXPECT_EQ(fromDC.GetPixelColor(2, 1, &alpha), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(alpha, 255);
    EXPECT_FALSE(fromDC.LoadFromDC(canvas.Dc(), RECT{2, 2, 2, 4}));

    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    CSkinImage fromIcon;
    ASSERT_TRUE(fromIcon.CreateFromIcon(icon));
    EXPECT_EQ(fromIcon.GetBitsPerPixel(), 32);
    EXPECT_TRUE(fromIcon.IsPremultiplied());
    EXPECT_GT(fromIcon.GetSize().cx, 0);
}

} // namespace
