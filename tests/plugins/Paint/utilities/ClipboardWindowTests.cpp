#include "base/core/Platform.h"

#include "plugins/Paint/utilities/Clipboard.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

// The clipboard is the real one of the display: the paint window tests hold
// the "clipboard" CTest lock, and each test empties it before and after.
namespace paint_clipboard_tests {

using Bytes = std::vector<uint8_t>;

// A packed DIB as another program might put it: the header as given, then
// extra bytes (palette, masks, rows) as given.
struct CDibShape
{
    uint32_t headerSize = 40;
    int32_t width = 2;
    int32_t height = 2;
    uint16_t planes = 1;
    uint16_t bits = 32;
    uint32_t compression = BI_RGB;
    uint32_t sizeImage = 0;
    uint32_t colorsUsed = 0;
};

Bytes MakeHeader(const CDibShape& shape)
{
    Bytes bytes(shape.headerSize >= 40 ? shape.headerSize : 40, 0);
    BITMAPINFOHEADER header{};
    header.biSize = shape.headerSize;
    header.biWidth = shape.width;
    header.biHeight = shape.height;
    header.biPlanes = shape.planes;
    header.biBitCount = shape.bits;
    header.biCompression = shape.compression;
    header.biSizeImage = shape.sizeImage;
    header.biClrUsed = shape.colorsUsed;
    std::memcpy(bytes.data(), &header, sizeof(header));
    return bytes;
}

// A 32-bit bottom-up DIB whose pixels are all bgra.
Bytes MakeSolidDib32(int width, int height, uint32_t bgra)
{
    CDibShape shape;
    shape.width = width;
    shape.height = height;
    Bytes bytes = MakeHeader(shape);
    for (int i = 0; i < width * height; ++i) {
        const uint8_t pixel[4] = {static_cast<uint8_t>(bgra), static_cast<uint8_t>(bgra >> 8),
                                  static_cast<uint8_t>(bgra >> 16), static_cast<uint8_t>(bgra >> 24)};
        bytes.insert(bytes.end(), pixel, pixel + 4);
    }
    return bytes;
}

HGLOBAL MakeBlock(const Bytes& bytes)
{
    CGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size()));
    if (!block)
        return nullptr;
    void* data = GlobalLock(block);
    if (data == nullptr)
        return nullptr;
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block.Detach();
}

uint32_t PixelOf(const CImage& image, int x, int row)
{
    const BITMAPINFO* info = image.GetDib();
    const int bits = info->bmiHeader.biBitCount;
    const auto* base = reinterpret_cast<const uint8_t*>(image.GetBits());
    const uint8_t* pixel =
        base + static_cast<size_t>(row) * image.GetStride() + static_cast<size_t>(x) * (bits / 8);
    return bits == 32
               ? (pixel[0] | (pixel[1] << 8) | (pixel[2] << 16) | (static_cast<uint32_t>(pixel[3]) << 24))
               : (pixel[0] | (pixel[1] << 8) | (pixel[2] << 16) | 0xFF000000u);
}

class PaintClipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateHidden());
        Empty();
    }
    void TearDown() override { Empty(); }

    void Empty()
    {
        ASSERT_TRUE(OpenClipboard(m_owner.GetHandle()));
        EmptyClipboard();
        CloseClipboard();
    }

    // Each format with its block; the clipboard takes the blocks.
    void Put(std::initializer_list<std::pair<UINT, HANDLE>> formats)
    {
        ASSERT_TRUE(OpenClipboard(m_owner.GetHandle()));
        EmptyClipboard();
        for (const auto& [format, data] : formats)
            EXPECT_NE(SetClipboardData(format, data), nullptr) << format;
        CloseClipboard();
    }

    void PutText(const wchar_t* text)
    {
        const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
        Bytes data(bytes);
        std::memcpy(data.data(), text, bytes);
        Put({{CF_UNICODETEXT, MakeBlock(data)}});
    }

    CTestWindow m_owner;
};

TEST_F(PaintClipboard, TheFormatToPasteFollowsThePriorityOfPicturesOverText)
{
    EXPECT_EQ(paint::GetClipboardImageFormat(), 0) << "empty";

    PutText(L"words");
    EXPECT_EQ(paint::GetClipboardImageFormat(), CF_TEXT) << "text only, so Paste pastes the text";

    Put({{CF_DIB, MakeBlock(MakeSolidDib32(2, 2, 0xFF0000FFu))},
         {CF_UNICODETEXT, MakeBlock(Bytes{'a', 0, 0, 0})}});
    EXPECT_EQ(paint::GetClipboardImageFormat(), CF_DIB);

    const UINT privateFormat = RegisterClipboardFormatW(L"PixavonPaintTestPrivate");
    ASSERT_NE(privateFormat, 0u);
    Put({{privateFormat, MakeBlock(Bytes{1, 2, 3})}});
    EXPECT_EQ(paint::GetClipboardImageFormat(), -1) << "only a format the editor cannot paste";
}

TEST_F(PaintClipboard, TextIsReadOnlyFromUnicodeTextAndNeverPastItsBlock)
{
    CString text(L"unchanged");
    EXPECT_FALSE(paint::ReadClipboardText(m_owner.GetHandle(), text));
    EXPECT_EQ(std::wstring(text.GetText()), L"unchanged");

    PutText(L"Hello paint");
    ASSERT_TRUE(paint::ReadClipboardText(m_owner.GetHandle(), text));
    EXPECT_EQ(std::wstring(text.GetText()), L"Hello paint");

    // A block whose text never ends: the read stops at the block's end (Wine
    // ends it itself on the last character).
    Bytes unterminated(16);
    for (size_t i = 0; i < unterminated.size(); i += 2)
        unterminated[i] = 'x';
    Put({{CF_UNICODETEXT, MakeBlock(unterminated)}});
    ASSERT_TRUE(paint::ReadClipboardText(m_owner.GetHandle(), text));
    ASSERT_GE(text.GetLength(), 7u);
    EXPECT_LE(text.GetLength(), 8u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(text[i], L'x') << i;
}

TEST_F(PaintClipboard, AThirtyTwoBitDibKeepsItsAlphaOnlyWhenAsked)
{
    const uint32_t halfRed = 0x80FF0000u;
    Put({{CF_DIB, MakeBlock(MakeSolidDib32(3, 2, halfRed))}});

    CImage kept;
    ASSERT_TRUE(paint::ReadClipboardImage(m_owner.GetHandle(), kept, true));
    EXPECT_EQ(kept.GetSize().cx, 3);
    EXPECT_EQ(kept.GetSize().cy, 2);
    ASSERT_EQ(kept.GetBitCount(), 32);
    EXPECT_EQ(PixelOf(kept, 1, 1), halfRed);

    CImage opaque;
    ASSERT_TRUE(paint::ReadClipboardImage(m_owner.GetHandle(), opaque, false));
    EXPECT_NE(opaque.GetBitCount(), 32) << "without the flag the picture has no alpha";
    EXPECT_EQ(PixelOf(opaque, 1, 1) & 0x00FFFFFFu, halfRed & 0x00FFFFFFu);
}

TEST_F(PaintClipboard, ADibIsReadBeforeABitmap)
{
    // A blue bitmap beside a red DIB: the DIB wins.
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(CClientDC(nullptr), 4, 4));
    ASSERT_TRUE(bitmap);
    {
        const CMemoryDC dc(CreateCompatibleDC(nullptr));
        const CSelectedObject selected(dc.Get(), bitmap.Get());
        const RECT all{0, 0, 4, 4};
        const CGdiObject<HBRUSH> blue(CreateSolidBrush(RGB(0, 0, 255)));
        FillRect(dc.Get(), &all, blue.Get());
    }
    Put({{CF_DIB, MakeBlock(MakeSolidDib32(2, 2, 0xFFFF0000u))}, {CF_BITMAP, bitmap.Detach()}});

    CImage image;
    ASSERT_TRUE(paint::ReadClipboardImage(m_owner.GetHandle(), image, false));
    EXPECT_EQ(image.GetSize().cx, 2) << "the DIB's size, not the bitmap's";
    EXPECT_EQ(PixelOf(image, 0, 0) & 0x00FFFFFFu, 0x00FF0000u);
}

TEST_F(PaintClipboard, NothingToReadLeavesTheImageAsItWas)
{
    CImage image;
    ASSERT_TRUE(image.Create(5, 4, 24));
    PutText(L"no picture");
    EXPECT_FALSE(paint::ReadClipboardImage(m_owner.GetHandle(), image, true));
    EXPECT_EQ(image.GetSize().cx, 5);
}

// Foreign DIBs that lie about themselves: each is refused before the reader
// sees it, and the image is left as it was.
TEST_F(PaintClipboard, HostileDibsAreRefusedBeforeDecoding)
{
    auto withRows = [](CDibShape shape, size_t extra) {
        Bytes bytes = MakeHeader(shape);
        bytes.resize(bytes.size() + extra, 0x5A);
        return bytes;
    };
    const struct
    {
        const char* name;
        Bytes dib;
    } cases[] = {
        {"header only, no rows", withRows(CDibShape{}, 0)},
        {"rows cut short", withRows(CDibShape{40, 4, 4}, 4 * 4 * 4 - 1)},
        {"negative width", withRows(CDibShape{40, -2, 2}, 64)},
        {"zero height", withRows(CDibShape{40, 2, 0}, 64)},
        {"height of the smallest int", withRows(CDibShape{40, 2, INT32_MIN}, 64)},
        {"huge width whose row size wraps", withRows(CDibShape{40, 0x40000001, 1}, 64)},
        {"huge top-down height", withRows(CDibShape{40, 1, -0x7FFFFFFF}, 64)},
        {"palette longer than the depth indexes", withRows(CDibShape{40, 2, 2, 1, 8, BI_RGB, 0, 257}, 2048)},
        {"palette past the block", withRows(CDibShape{40, 2, 2, 1, 8, BI_RGB, 0, 200}, 16)},
        {"bit fields without their masks", withRows(CDibShape{40, 2, 2, 1, 32, BI_BITFIELDS}, 16)},
        {"bit fields at 24 bits", withRows(CDibShape{40, 2, 2, 1, 24, BI_BITFIELDS}, 64)},
        {"unknown bit count", withRows(CDibShape{40, 2, 2, 1, 12}, 64)},
        {"unknown compression", withRows(CDibShape{40, 2, 2, 1, 32, 77}, 64)},
        {"JPEG inside", withRows(CDibShape{40, 2, 2, 1, 24, BI_JPEG, 16}, 64)},
        {"RLE8 at 4 bits", withRows(CDibShape{40, 2, 2, 1, 4, BI_RLE8, 8}, 128)},
        {"RLE top-down", withRows(CDibShape{40, 2, -2, 1, 8, BI_RLE8, 8}, 1100)},
        {"RLE without a size", withRows(CDibShape{40, 2, 2, 1, 8, BI_RLE8, 0}, 1100)},
        {"RLE size past the block", withRows(CDibShape{40, 2, 2, 1, 8, BI_RLE8, 5000}, 1100)},
        {"core header", withRows(CDibShape{12, 2, 2}, 64)},
        {"header larger than any known", withRows(CDibShape{200, 2, 2}, 64)},
        {"two planes", withRows(CDibShape{40, 2, 2, 2}, 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put({{CF_DIB, MakeBlock(c.dib)}});
        CImage image;
        ASSERT_TRUE(image.Create(5, 4, 24));
        EXPECT_FALSE(paint::ReadClipboardImage(m_owner.GetHandle(), image, true));
        EXPECT_EQ(image.GetSize().cx, 5);
        EXPECT_EQ(image.GetSize().cy, 4);
    }
}

TEST_F(PaintClipboard, ATopDownDibIsAccepted)
{
    Bytes dib = MakeSolidDib32(2, 3, 0xFF00FF00u);
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof(header));
    header.biHeight = -3;
    std::memcpy(dib.data(), &header, sizeof(header));
    Put({{CF_DIB, MakeBlock(dib)}});
    CImage image;
    ASSERT_TRUE(paint::ReadClipboardImage(m_owner.GetHandle(), image, false));
    EXPECT_EQ(image.GetSize().cx, 2);
    EXPECT_EQ(PixelOf(image, 1, 2) & 0x00FFFFFFu, 0x0000FF00u);
}

// A 2 x 1 picture: an opaque red pixel and a fully transparent one.
void MakeHalfTransparent(CImage& image)
{
    ASSERT_TRUE(image.Create(2, 1, 32, false, true));
    auto* bits = reinterpret_cast<uint32_t*>(image.GetBits());
    bits[0] = 0xFFFF0000u;
    bits[1] = 0x00000000u;
}

TEST_F(PaintClipboard, CopyingWithoutAlphaComposesOverTheBackground)
{
    CImage image;
    MakeHalfTransparent(image);
    ASSERT_TRUE(paint::CopySurfaceToClipboard(m_owner.GetHandle(), image, false, 0x0000FF00u));
    EXPECT_EQ(paint::GetClipboardImageFormat(), CF_DIB);

    CImage back;
    ASSERT_TRUE(paint::ReadClipboardImage(m_owner.GetHandle(), back, true));
    ASSERT_EQ(back.GetSize().cx, 2);
    EXPECT_EQ(PixelOf(back, 0, 0) & 0x00FFFFFFu, 0x00FF0000u);
    EXPECT_EQ(PixelOf(back, 1, 0) & 0x00FFFFFFu, 0x0000FF00u) << "the transparent pixel shows the background";
    if (back.GetBitCount() == 32) {
        EXPECT_EQ(PixelOf(back, 1, 0) >> 24, 0xFFu) << "opaque";
    }
}

TEST_F(PaintClipboard, CopyingWithAlphaKeepsTransparency)
{
    CImage image;
    MakeHalfTransparent(image);
    ASSERT_TRUE(paint::CopySurfaceToClipboard(m_owner.GetHandle(), image, true, 0x0000FF00u));

    CImage back;
    ASSERT_TRUE(paint::ReadClipboardImage(m_owner.GetHandle(), back, true));
    ASSERT_EQ(back.GetBitCount(), 32);
    EXPECT_EQ(PixelOf(back, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(back, 1, 0) >> 24, 0u);
}

TEST_F(PaintClipboard, AnEmptyImageCopiesNothing)
{
    PutText(L"kept");
    EXPECT_FALSE(paint::CopySurfaceToClipboard(m_owner.GetHandle(), CImage(), true, 0));
    EXPECT_EQ(paint::GetClipboardImageFormat(), CF_TEXT) << "the clipboard is left as it was";
}

} // namespace paint_clipboard_tests
