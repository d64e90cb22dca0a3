#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include "image/codecs/ImageWMF.h"

#include "base/streams/MemoryStream.h"
#include "base/core/Result.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using test::Bytes;
using test::SetLe16;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect{left, top, right, bottom};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

struct ScreenDpi
{
    int x;
    int y;
    int horzRes, vertRes, horzSize, vertSize;
};

ScreenDpi GetScreenDpi()
{
    const CClientDC screen(nullptr);
    return ScreenDpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY),
                     GetDeviceCaps(screen, HORZRES),    GetDeviceCaps(screen, VERTRES),
                     GetDeviceCaps(screen, HORZSIZE),   GetDeviceCaps(screen, VERTSIZE)};
}

// An enhanced metafile of 100 x 50 logical units recorded in device units
// whose frame covers exactly that many screen pixels: the left half red, the
// right half blue.
Bytes MakeEmf(int width, int height)
{
    const ScreenDpi d = GetScreenDpi();
    RECT frame{0, 0, width * d.horzSize * 100 / d.horzRes, height * d.vertSize * 100 / d.vertRes};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    if (!dc)
        return {};
    FillSolid(dc, 0, 0, width / 2, height, kRed);
    FillSolid(dc, width / 2, 0, width, height, kBlue);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    const UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    Bytes bytes(size);
    GetEnhMetaFileBits(emf, size, bytes.data());
    DeleteEnhMetaFile(emf);
    return bytes;
}

// A plain Windows metafile whose logical window is width x height: left half
// red, right half blue.
Bytes MakeWmf(int width, int height)
{
    HDC dc = CreateMetaFileW(nullptr);
    if (!dc)
        return {};
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, width, height, nullptr);
    FillSolid(dc, 0, 0, width / 2, height, kRed);
    FillSolid(dc, width / 2, 0, width, height, kBlue);
    HMETAFILE wmf = CloseMetaFile(dc);
    const UINT size = GetMetaFileBitsEx(wmf, 0, nullptr);
    Bytes bytes(size);
    GetMetaFileBitsEx(wmf, size, bytes.data());
    DeleteMetaFile(wmf);
    return bytes;
}

Bytes PlaceableHeader(int16_t right, int16_t bottom, uint16_t unitsPerInch)
{
    Bytes h(22, 0);
    SetLe16(h, 0, 0xCDD7);
    SetLe16(h, 2, 0x9AC6);
    SetLe16(h, 10, static_cast<uint16_t>(right));
    SetLe16(h, 12, static_cast<uint16_t>(bottom));
    SetLe16(h, 14, unitsPerInch);
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= static_cast<uint16_t>(h[2 * i] | (h[2 * i + 1] << 8));
    SetLe16(h, 20, sum);
    return h;
}

// Placeable: a bounding box of width x height units at the screen's DPI.
Bytes MakePlaceable(int width, int height)
{
    const ScreenDpi d = GetScreenDpi();
    Bytes bytes = PlaceableHeader(static_cast<int16_t>(width), static_cast<int16_t>(height),
                                  static_cast<uint16_t>(d.x));
    const Bytes wmf = MakeWmf(width, height);
    bytes.insert(bytes.end(), wmf.begin(), wmf.end());
    return bytes;
}

int DecodeBytes(CImageWMF& image, Bytes bytes, uint32_t flags = 0, uint32_t offset = 0)
{
    Bytes data(offset, 0xEE);
    data.insert(data.end(), bytes.begin(), bytes.end());
    CMemoryStream stream(data.data(), static_cast<uint32_t>(data.size()));
    stream.Seek(offset, 0, nullptr);
    return image.Decode(&stream, flags);
}

// Colour (0x00RRGGBB) at picture coordinates (x, top-down y).
uint32_t At(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

void ExpectHalves(const CImage& image)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    EXPECT_EQ(At(image, w / 4, h / 2), 0xFF0000u);
    EXPECT_EQ(At(image, 3 * w / 4, h / 2), 0x0000FFu);
    EXPECT_EQ(At(image, 1, 1), 0xFF0000u);
    EXPECT_EQ(At(image, w - 2, h - 2), 0x0000FFu);
}

TEST(ImageWMFTest, RendersEachFormAtItsOwnSize)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        uint32_t offset;
    };
    const Case cases[] = {
        {"emf", MakeEmf(100, 50), 0},
        {"emf at offset", MakeEmf(100, 50), 13},
        {"placeable", MakePlaceable(100, 50), 0},
        // The placeable reader once took its metafile from absolute position
        // 22 and measured the stream from 0.
        {"placeable at offset", MakePlaceable(100, 50), 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        CImageWMF image;
        ASSERT_EQ(DecodeBytes(image, c.bytes, 0, c.offset), kResultOk);
        EXPECT_NEAR(image.GetWidth(), 100, 1);
        EXPECT_NEAR(image.GetHeight(), 50, 1);
        EXPECT_EQ(image.GetDeclaredWidth(), image.GetWidth());
        EXPECT_LE(image.GetBitCount(), 24);
        ExpectHalves(image);
    }
}

TEST(ImageWMFTest, PlainWindowsMetafileRendersAtTheDefaultExtent)
{
    for (uint32_t offset : {0u, 9u}) {
        CImageWMF image;
        ASSERT_EQ(DecodeBytes(image, MakeWmf(100, 50), 0, offset), kResultOk);
        ASSERT_GT(image.GetWidth(), 0);
        ASSERT_GT(image.GetHeight(), 0);
        ExpectHalves(image);
    }
}

TEST(ImageWMFTest, PlaceableSizeFollowsUnitsPerInch)
{
    const ScreenDpi d = GetScreenDpi();
    Bytes bytes = PlaceableHeader(1440, 720, 1440);
    const Bytes wmf = MakeWmf(1440, 720);
    bytes.insert(bytes.end(), wmf.begin(), wmf.end());
    CImageWMF image;
    ASSERT_EQ(DecodeBytes(image, bytes), kResultOk);
    EXPECT_EQ(image.GetWidth(), d.x);
    EXPECT_EQ(image.GetHeight(), d.y / 2);
    ExpectHalves(image);
}

TEST(ImageWMFTest, RendersAtARequestedSize)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"emf", MakeEmf(100, 50)}, {"placeable", MakePlaceable(100, 50)}, {"wmf", MakeWmf(100, 50)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes data = c.bytes;
        CMemoryStream stream(data.data(), static_cast<uint32_t>(data.size()));
        CImageWMF image;
        ASSERT_EQ(image.DecodeAtSize(&stream, 40, 60), kResultOk);
        EXPECT_EQ(image.GetWidth(), 40);
        EXPECT_EQ(image.GetHeight(), 60);
        ExpectHalves(image);
    }
    Bytes data = MakeEmf(10, 10);
    CMemoryStream stream(data.data(), static_cast<uint32_t>(data.size()));
    CImageWMF image;
    EXPECT_EQ(image.DecodeAtSize(&stream, 0, 10), kResultUnreadable);
    EXPECT_EQ(image.DecodeAtSize(nullptr, 10, 10), kResultMissingArgument);
}

TEST(ImageWMFTest, HeaderOnlyGivesTheLimitedDeclaredSize)
{
    CImageWMF image;
    ASSERT_EQ(DecodeBytes(image, MakeEmf(100, 50), kDecodeHeaderOnly), kResultOk);
    EXPECT_FALSE(image.IsValid());
    EXPECT_NEAR(image.GetDeclaredWidth(), 100, 1);
    EXPECT_NEAR(image.GetDeclaredHeight(), 50, 1);

    const ScreenDpi d = GetScreenDpi();
    Bytes big =
        PlaceableHeader(static_cast<int16_t>(8000), static_cast<int16_t>(2000), static_cast<uint16_t>(d.x));
    const Bytes wmf = MakeWmf(100, 100);
    big.insert(big.end(), wmf.begin(), wmf.end());
    CImageWMF limited;
    ASSERT_EQ(DecodeBytes(limited, big, kDecodeHeaderOnly), kResultOk);
    EXPECT_EQ(limited.GetDeclaredWidth(), 4000);
    EXPECT_EQ(limited.GetDeclaredHeight(), 1000);
}

TEST(ImageWMFTest, LimitRenderSizeKeepsProportions)
{
    struct Case
    {
        int w, h, ew, eh;
    };
    for (const Case& c : {Case{8000, 2000, 4000, 1000}, Case{1000, 9000, 444, 4000},
                          Case{4000, 4000, 4000, 4000}, Case{300, 200, 300, 200}}) {
        int w = c.w, h = c.h;
        CImageWMF::LimitRenderSize(w, h);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
    }
}

TEST(ImageWMFTest, UnpaintedAreasShowTheWindowColour)
{
    const ScreenDpi d = GetScreenDpi();
    RECT frame{0, 0, 100 * d.horzSize * 100 / d.horzRes, 50 * d.vertSize * 100 / d.vertRes};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    ASSERT_NE(dc, nullptr);
    FillSolid(dc, 0, 0, 20, 20, kRed);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    Bytes bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(emf);

    CImageWMF image;
    ASSERT_EQ(DecodeBytes(image, bytes), kResultOk);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const uint32_t expected = (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
    EXPECT_EQ(At(image, 5, 5), 0xFF0000u);
    EXPECT_EQ(At(image, 80, 40), expected);
}

TEST(ImageWMFTest, WrongChecksumIsNotPlaceable)
{
    Bytes bytes = MakePlaceable(100, 50);
    EXPECT_TRUE(CImageWMF::IsPlaceableHeader(bytes.data()));
    bytes[20] ^= 1;
    EXPECT_FALSE(CImageWMF::IsPlaceableHeader(bytes.data()));
    Bytes zeroUnits = PlaceableHeader(100, 50, 0);
    EXPECT_FALSE(CImageWMF::IsPlaceableHeader(zeroUnits.data()));
    CImageWMF image;
    // Tried as enhanced and plain metafile, neither of which it is.
    EXPECT_EQ(DecodeBytes(image, bytes), kResultUnreadable);
}

TEST(ImageWMFTest, HostileInputFailsCleanly)
{
    EXPECT_EQ(CImageWMF().Decode(nullptr, 0), kResultMissingArgument);

    const Bytes emf = MakeEmf(100, 50);
    const Bytes placeable = MakePlaceable(100, 50);
    const Bytes wmf = MakeWmf(100, 50);

    std::vector<Bytes> inputs;
    inputs.push_back({});
    inputs.push_back(Bytes(3, 0x55));
    inputs.push_back(Bytes(4096, 0x00));
    inputs.push_back(Bytes(4096, 0xFF));
    // Truncations of every form.
    for (const Bytes* b : {&emf, &placeable, &wmf})
        for (size_t keep : {size_t(8), size_t(22), size_t(40), b->size() / 2, b->size() - 4})
            inputs.push_back(Bytes(b->begin(), b->begin() + static_cast<std::ptrdiff_t>(keep)));
    // Placeable header announcing more words than the file holds.
    {
        Bytes b = placeable;
        b[22 + 6] = 0xFF;
        b[22 + 7] = 0xFF;
        b[22 + 8] = 0xFF;
        inputs.push_back(b);
    }
    // Record sizes that lie: the first record after each header claims a huge
    // or zero size.
    for (uint32_t lie : {0xFFFFFFFFu, 0x7FFFFFFFu, 0u, 1u}) {
        Bytes e = emf;
        const uint32_t headerSize = e[4] | (e[5] << 8) | (e[6] << 16) | (e[7] << 24);
        if (headerSize + 8 <= e.size())
            std::memcpy(&e[headerSize + 4], &lie, 4);
        inputs.push_back(e);
        Bytes e2 = emf;
        std::memcpy(&e2[4], &lie, 4);
        inputs.push_back(e2);
        Bytes w = wmf;
        if (w.size() > 22)
            std::memcpy(&w[18], &lie, 4);
        inputs.push_back(w);
        Bytes p = placeable;
        if (p.size() > 44)
            std::memcpy(&p[40], &lie, 4);
        inputs.push_back(p);
    }
    // Header type that is neither memory nor disk.
    {
        Bytes b = placeable;
        b[22] = 7;
        inputs.push_back(b);
    }

    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        CImageWMF image;
        const int result = DecodeBytes(image, inputs[i]);
        EXPECT_TRUE(result == kResultOk || result == kResultUnreadable || result == kResultOutOfMemory ||
                    result == kResultFail)
            << result;
        if (result == kResultOk) {
            EXPECT_TRUE(image.IsValid());
        }
    }
}

TEST(ImageWMFTest, EmptyPictureIsUnreadable)
{
    RECT frame{0, 0, 0, 0};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    ASSERT_NE(dc, nullptr);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    Bytes bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(emf);
    CImageWMF image;
    EXPECT_EQ(DecodeBytes(image, bytes), kResultUnreadable);
}

} // namespace
