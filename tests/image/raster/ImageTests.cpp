#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include "base/core/Result.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const uint32_t kDepths[] = {1, 4, 8, 24, 32};

// A deterministic value for every pixel: an index masked to the depth for
// palette images, a colour (with alpha at 32 bits) otherwise.
uint32_t PatternValue(uint32_t bits, int x, int row)
{
    const uint32_t v = static_cast<uint32_t>(x * 7 + row * 13 + 1);
    switch (bits) {
    case 1:
        return v & 1;
    case 4:
        return v & 15;
    case 8:
        return v & 255;
    case 24:
        return 0xFF000000u | ((v * 0x010305u) & 0xFFFFFF);
    default:
        return ((v * 37u) << 24) | ((v * 0x070503u) & 0xFFFFFF);
    }
}

uint32_t RawPixel(const CImage& image, int x, int row)
{
    if (image.GetBitCount() <= 8)
        return image.GetPixelIndex(x, row);
    return image.GetPixelColor(x, row, true);
}

void FillPattern(CImage& image)
{
    const uint32_t bits = image.GetBitCount();
    if (bits <= 8)
        image.SetGrayPalette();
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t value = PatternValue(bits, x, row);
            if (bits <= 8) {
                image.SetPixelIndex(x, row, static_cast<uint8_t>(value));
            } else {
                image.SetPixelColor(x, row, value, true);
            }
        }
    }
}

std::vector<BYTE> DibBytes(const CImage& image)
{
    const BYTE* dib = reinterpret_cast<const BYTE*>(image.GetDib());
    return std::vector<BYTE>(dib, dib + image.GetDibSize());
}

std::vector<BYTE> PixelBytes(const CImage& image)
{
    return std::vector<BYTE>(image.GetBits(), image.GetBits() + image.GetImageSize());
}

// An extra block of the given total length whose bytes after the length
// prefix count up from 1.
std::vector<BYTE> ExtraBlock(uint16_t length)
{
    std::vector<BYTE> block(length < 2 ? 2 : length);
    block[0] = static_cast<BYTE>(length >> 8);
    block[1] = static_cast<BYTE>(length);
    for (size_t i = 2; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i - 1);
    return block;
}

// ---------------------------------------------------------------------------
// Create

TEST(ImageCreate, NormalisesTheBitCountAndZeroesThePalette)
{
    struct Case
    {
        uint32_t requested;
        int bits;
        uint32_t paletteCount;
    };
    const Case cases[] = {
        {0, 1, 2},  {1, 1, 2},   {2, 4, 16},  {3, 4, 16},  {4, 4, 16},  {5, 8, 256}, {8, 8, 256},
        {9, 24, 0}, {16, 24, 0}, {24, 24, 0}, {25, 32, 0}, {32, 32, 0}, {48, 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        CImage image;
        ASSERT_TRUE(image.Create(7, 3, c.requested));
        EXPECT_EQ(image.GetBitCount(), c.bits);
        EXPECT_EQ(image.GetPaletteCount(), c.paletteCount);
        EXPECT_EQ(image.HasPalette(), c.paletteCount != 0);
        EXPECT_EQ(image.GetColorKind(), c.bits <= 8 ? 1 : c.bits / 8 == 3 ? 2 : 4);
        for (uint32_t i = 0; i < c.paletteCount; ++i)
            ASSERT_EQ(image.GetPaletteEntry(static_cast<uint8_t>(i)), 0u);
        EXPECT_EQ(image.GetFrameCount(), 1);
        EXPECT_EQ(image.GetTransparentIndex(), -1);
    }
}

TEST(ImageCreate, LaysOutHeaderPaletteAndPaddedRowsInOneBlock)
{
    struct Case
    {
        uint32_t width;
        uint32_t bits;
        uint32_t stride;
    };
    const Case cases[] = {
        {5, 32, 20}, {33, 1, 8}, {3, 24, 12}, {1, 24, 4}, {5, 8, 8}, {9, 4, 8}, {32, 1, 4}, {7, 24, 24},
    };
    const uint32_t height = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.bits);
        CImage image(c.width, height, c.bits);
        ASSERT_TRUE(image.IsValid());
        EXPECT_EQ(image.GetStride(), c.stride);
        EXPECT_EQ(image.GetImageSize(), c.stride * height);
        const uint32_t paletteBytes = image.GetPaletteSize();
        EXPECT_EQ(image.GetDibSize(), 40 + paletteBytes + c.stride * height);

        const BITMAPINFOHEADER& header = image.GetDib()->bmiHeader;
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, static_cast<LONG>(c.width));
        EXPECT_EQ(header.biHeight, static_cast<LONG>(height));
        EXPECT_EQ(header.biPlanes, 1);
        EXPECT_EQ(header.biBitCount, c.bits);
        EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
        EXPECT_EQ(header.biSizeImage, c.stride * height);
        EXPECT_EQ(header.biClrUsed, image.GetPaletteCount());
        EXPECT_EQ(header.biXPelsPerMeter, 3780);

        const BYTE* dib = reinterpret_cast<const BYTE*>(image.GetDib());
        EXPECT_EQ(image.GetBits(), dib + 40 + paletteBytes);
        EXPECT_EQ(image.GetRow(2), image.GetBits() + 2 * c.stride);
        if (c.bits >= 8) {
            EXPECT_EQ(image.GetPixelAddress(2, 1), image.GetBits() + c.stride + 2 * (c.bits / 8));
        }
    }
}

// Every refused size leaves a valid image exactly as it was: same block,
// same pixels, same extra block, same transparent index.
TEST(ImageCreate, RefusedSizesLeaveAValidImageUntouched)
{
    struct Case
    {
        uint32_t width;
        uint32_t height;
        uint32_t bits;
        const char* why;
    };
    const Case cases[] = {
        {0, 10, 8, "zero width"},
        {10, 0, 8, "zero height"},
        {0, 0, 32, "zero both"},
        {400000001, 8, 32, "size limit: product 102,400,000,256"},
        // Passes the size limit (product 102,400,000,000) but its 1.6 GB
        // stride times 8 rows cannot be described by a 32-bit image size.
        {400000000, 8, 32, "32-bit image size"},
        {60000, 60000, 32, "size limit"},
        {100000, 100000, 2, "32-bit image size at 4 bits"},
        {100000, 100000, 4, "32-bit image size"},
        {100000, 100000, 8, "32-bit image size (passes the limit)"},
        {100000, 100000, 16, "size limit at 24 bits"},
        {100000, 100000, 24, "size limit"},
        {100000, 100000, 32, "size limit"},
        {200000, 200000, 1, "32-bit image size at 1 bit (5 GB)"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 32, "product wraps 64 bits"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 1, "product wraps 64 bits"},
        {0x80000000u, 1, 1, "width beyond the LONG range"},
        {1, 0x80000000u, 1, "height beyond the LONG range"},
        {0xFFFFFFF0u, 1, 24, "stride beyond 32 bits"},
    };
    CImage image(9, 5, 8);
    FillPattern(image);
    image.SetTransparentIndex(200);
    const std::vector<BYTE> extra = ExtraBlock(6);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));
    const std::vector<BYTE> before = DibBytes(image);
    const BITMAPINFO* dib = image.GetDib();
    const BYTE* extraBlock = image.GetExtraBlock();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (bool keep : {false, true}) {
            EXPECT_FALSE(image.Create(c.width, c.height, c.bits, keep));
            EXPECT_FALSE(image.Create(c.width, c.height, c.bits, keep, true));
        }
        EXPECT_FALSE(image.CreateZeroed(c.width, c.height, c.bits));
        ASSERT_EQ(image.GetDib(), dib);
        EXPECT_EQ(image.GetExtraBlock(), extraBlock);
        EXPECT_EQ(image.GetTransparentIndex(), 200);
        EXPECT_EQ(image.GetWidth(), 9);
        EXPECT_EQ(image.GetBitCount(), 8);
        EXPECT_EQ(DibBytes(image), before);
    }
}

TEST(ImageCreate, RecreatingKeepsTheTransparentIndexInsideThePalette)
{
    struct Case
    {
        uint32_t fromBits;
        int fromIndex;
        uint32_t toBits;
        int toIndex;
    };
    const Case cases[] = {
        {8, 200, 4, 8}, {8, 200, 1, 1},   {8, 200, 8, 200}, {8, 15, 4, 15}, {8, 16, 4, 8},
        {4, 3, 8, 3},   {8, 200, 24, -1}, {8, 200, 32, -1}, {8, -1, 4, -1}, {24, -1, 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromBits << "/" << c.fromIndex << " -> " << c.toBits);
        CImage image(4, 4, c.fromBits);
        image.SetTransparentIndex(c.fromIndex);
        ASSERT_TRUE(image.Create(6, 4, c.toBits));
        EXPECT_EQ(image.GetTransparentIndex(), c.toIndex);
    }
}

TEST(ImageCreate, KeepReusesTheBlockWhenTheNewGeometryFits)
{
    CImage image(6, 4, 8);
    FillPattern(image);
    const std::vector<BYTE> extra = ExtraBlock(4);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));
    const std::vector<BYTE> before = DibBytes(image);
    const BITMAPINFO* dib = image.GetDib();

    // The same geometry: the picture stays as it is.
    ASSERT_TRUE(image.Create(6, 4, 7, true)); // 7 bits normalise to 8
    EXPECT_EQ(image.GetDib(), dib);
    EXPECT_EQ(DibBytes(image), before);
    EXPECT_NE(image.GetExtraBlock(), nullptr);

    // A smaller one is laid out in the same block, with what a new block
    // would have: no extra block, a cleared palette, the new header stored.
    ASSERT_TRUE(image.Create(3, 5, 4, true));
    EXPECT_EQ(image.GetDib(), dib);
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetStride(), 4u);
    EXPECT_EQ(image.GetDib()->bmiHeader.biWidth, 3);
    EXPECT_EQ(image.GetDib()->bmiHeader.biBitCount, 4);
    EXPECT_EQ(image.GetDibSize(), 40u + 64u + 20u);
    EXPECT_EQ(image.GetExtraBlock(), nullptr);
    for (uint8_t i = 0; i < 16; ++i)
        EXPECT_EQ(image.GetPaletteEntry(i), 0u);

    // A larger one needs a new block of its own size.
    ASSERT_TRUE(image.Create(6, 5, 8, true));
    EXPECT_EQ(image.GetHeight(), 5);
    EXPECT_EQ(image.GetCapacity(), image.GetDibSize());
    EXPECT_EQ(image.GetPaletteEntry(7), 0u);

    // Without keep the block is always new.
    ASSERT_TRUE(image.Create(2, 2, 8));
    EXPECT_EQ(image.GetCapacity(), image.GetDibSize());
}

// Rows of a reused block hold what was there, except the padding after the
// last pixel (the spare bits of its byte included), which a decoder writing
// whole pixels never reaches.
TEST(ImageCreate, RowPaddingIsZeroWithoutZeroFill)
{
    for (uint32_t bits : kDepths) {
        SCOPED_TRACE(bits);
        CImage image(64, 20, 32);
        for (int round = 0; round < 2; ++round) {
            // The second round has the same geometry.
            image.Clear(0xFF);
            ASSERT_TRUE(image.Create(13, 7, bits, true));
            const uint32_t usedBits = 13 * bits;
            for (int row = 0; row < 7; ++row) {
                const BYTE* p = image.GetRow(row);
                for (uint32_t bit = 0; bit < image.GetStride() * 8; ++bit) {
                    const bool set = (p[bit / 8] & (0x80 >> (bit % 8))) != 0;
                    ASSERT_EQ(set, bit < usedBits) << "round " << round << " row " << row << " bit " << bit;
                }
            }
        }
    }
}

TEST(ImageCreate, ZeroRowsClearsOnlyRowsInsideTheImage)
{
    CImage image(5, 6, 24);
    image.Clear(0x77);
    image.ZeroRows(-2, 3); // row 0
    image.ZeroRows(5, 10); // row 5
    image.ZeroRows(3, 0);
    image.ZeroRows(9, 2);
    for (int row = 0; row < 6; ++row) {
        const BYTE expected = row == 0 || row == 5 ? 0 : 0x77;
        for (uint32_t i = 0; i < image.GetStride(); ++i)
            ASSERT_EQ(image.GetRow(row)[i], expected) << row;
    }
    CImage empty;
    empty.ZeroRows(0, 5);
}

// Decoders that may stop early create zeroed images: whatever the heap held
// before must not show through the rows they never write.
TEST(ImageCreate, ZeroFillClearsRecycledHeapMemory)
{
    for (uint32_t bits : kDepths) {
        SCOPED_TRACE(bits);
        const uint32_t width = 301, height = 97;
        CImage probe(width, height, bits);
        const size_t dibSize = probe.GetDibSize();
        probe.Destroy();

        for (int round = 0; round < 4; ++round) {
            void* dirty = std::malloc(dibSize);
            ASSERT_NE(dirty, nullptr);
            std::memset(dirty, 0xAB, dibSize);
            std::free(dirty);

            CImage image;
            if (round % 2 == 0) {
                ASSERT_TRUE(image.CreateZeroed(width, height, bits));
            } else {
                ASSERT_TRUE(image.Create(width, height, bits, false, true));
            }
            const std::vector<BYTE> pixels = PixelBytes(image);
            ASSERT_EQ(pixels, std::vector<BYTE>(pixels.size(), 0));
        }

        // A kept image is cleared too.
        CImage kept(width, height, bits);
        kept.Clear(0x5A);
        const BITMAPINFO* dib = kept.GetDib();
        ASSERT_TRUE(kept.Create(width, height, bits, true, true));
        EXPECT_EQ(kept.GetDib(), dib);
        const std::vector<BYTE> pixels = PixelBytes(kept);
        EXPECT_EQ(pixels, std::vector<BYTE>(pixels.size(), 0));
    }
}

// Rows beyond 2 GB from the start of the pixels must be addressed with a
// 64-bit offset. The block is reserved, not touched, apart from two rows.
TEST(ImageCreate, RowsOfALargeImageAreAddressedBeyondTwoGigabytes)
{
    CImage image;
    if (!image.Create(20000, 30000, 32))
        GTEST_SKIP() << "the host cannot reserve 2.4 GB";
    const int top = 29999;
    EXPECT_EQ(static_cast<size_t>(image.GetRow(top) - image.GetBits()), size_t{29999} * 80000);
    EXPECT_EQ(static_cast<size_t>(image.GetPixelAddress(19999, top) - image.GetBits()),
              size_t{29999} * 80000 + 19999 * 4);
    image.SetPixelColor(19999, top, 0x80112233u, true);
    image.SetPixelColor(0, 0, 0xFF445566u, true);
    EXPECT_EQ(image.GetPixelColor(19999, top, true), 0x80112233u);
    EXPECT_EQ(image.GetPixelColor(0, 0, true), 0xFF445566u);
}

TEST(ImageCreate, DestroyEmptiesAndEveryQueryAnswersNothing)
{
    CImage image(4, 4, 8);
    image.SetXDpi(300);
    image.SetTransparentIndex(3);
    ASSERT_TRUE(image.Destroy());
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetDibSize(), 0u);
    EXPECT_EQ(image.GetPalette(), nullptr);
    EXPECT_EQ(image.GetColorKind(), 0);
    EXPECT_EQ(image.GetNearestIndex(0x123456), 0);
    EXPECT_EQ(image.GetPixelIndexChecked(0, 0), 0);
    EXPECT_EQ(image.GetPixelColorChecked(0, 0, true), 0u);
    EXPECT_EQ(image.GetAlphaChecked(0, 0), 0);
    EXPECT_FALSE(image.Crop(0, 0, 2, 2));
    EXPECT_FALSE(image.Expand(1, 1, 1, 1, 0));
    EXPECT_FALSE(image.FillRect(0, 0, 2, 2, 0));
    EXPECT_FALSE(image.Clear(0));
    EXPECT_FALSE(image.SwapPaletteEntries(0, 1));
    EXPECT_FALSE(image.ValidateTransparentIndex());
    EXPECT_FALSE(image.ConvertBitFieldsTo24(nullptr, 0, 0, 0, 16));
    image.SetPixelColorChecked(0, 0, 0, false); // must not crash
    image.SetPixelIndexChecked(0, 0, 0);
    // The resolution and transparent index survive for the next Create.
    ASSERT_TRUE(image.Create(2, 2, 8));
    EXPECT_EQ(image.GetTransparentIndex(), 3);
    EXPECT_EQ(image.GetDib()->bmiHeader.biXPelsPerMeter, 11811);
}

// ---------------------------------------------------------------------------
// Copy and hand-over

TEST(ImageCopy, CopiesPixelsPaletteAndExtraBlockAsAsked)
{
    CImage source(5, 3, 4);
    FillPattern(source);
    source.SetTransparentIndex(6);
    source.SetXDpi(200);
    source.SetOpacity(77);
    const std::vector<BYTE> extra = ExtraBlock(5);
    ASSERT_TRUE(source.SetExtraBlock(extra.data()));

    CImage full(source, true, true);
    EXPECT_EQ(DibBytes(full), DibBytes(source));
    EXPECT_EQ(full.GetTransparentIndex(), 6);
    EXPECT_EQ(full.GetXDpi(), 200);
    EXPECT_EQ(full.GetOpacity(), 77);
    ASSERT_NE(full.GetExtraBlock(), nullptr);
    EXPECT_NE(full.GetExtraBlock(), source.GetExtraBlock());
    EXPECT_EQ(std::vector<BYTE>(full.GetExtraBlock(), full.GetExtraBlock() + 5), extra);

    CImage shape(source, false, false);
    ASSERT_TRUE(shape.IsValid());
    EXPECT_TRUE(shape.IsSamePalette(source, true));
    EXPECT_EQ(shape.GetExtraBlock(), nullptr);
    // The pixels-per-metre of the header are not part of the copied facts.
    EXPECT_EQ(shape.GetDib()->bmiHeader.biXPelsPerMeter, 3780);

    CImage empty;
    CImage target(2, 2, 8);
    EXPECT_FALSE(target.Copy(empty, true, true));
    EXPECT_TRUE(target.IsValid());
}

TEST(ImageHandOver, TakeOverMovesEverythingAndZeroesTheSource)
{
    for (bool takeExtra : {false, true}) {
        SCOPED_TRACE(takeExtra);
        CImage source(3, 2, 8);
        source.SetTransparentIndex(9);
        source.SetXDpi(300);
        const std::vector<BYTE> sourceExtra = ExtraBlock(3);
        ASSERT_TRUE(source.SetExtraBlock(sourceExtra.data()));
        const BITMAPINFO* sourceDib = source.GetDib();
        const BYTE* sourceExtraBlock = source.GetExtraBlock();

        CImage target(8, 8, 24);
        const std::vector<BYTE> targetExtra = ExtraBlock(4);
        ASSERT_TRUE(target.SetExtraBlock(targetExtra.data()));
        const BYTE* targetExtraBlock = target.GetExtraBlock();

        ASSERT_TRUE(target.TakeOver(source, takeExtra));
        EXPECT_EQ(target.GetDib(), sourceDib);
        EXPECT_EQ(target.GetWidth(), 3);
        EXPECT_EQ(target.GetTransparentIndex(), 9);
        EXPECT_EQ(target.GetXDpi(), 300);
        EXPECT_EQ(target.GetExtraBlock(), takeExtra ? sourceExtraBlock : targetExtraBlock);

        // The source is left zeroed, not reset to the defaults.
        EXPECT_FALSE(source.IsValid());
        EXPECT_EQ(source.GetWidth(), 0);
        EXPECT_EQ(source.GetTransparentIndex(), 0);
        EXPECT_EQ(source.GetXDpi(), 0);
        EXPECT_EQ(source.GetExtraBlock(), takeExtra ? nullptr : sourceExtraBlock);
    }
}

TEST(ImageHandOver, TransferToGivesTheDestinationACopyOfTheSourceExtraBlock)
{
    CImage source(2, 2, 24);
    const std::vector<BYTE> extra = ExtraBlock(7);
    ASSERT_TRUE(source.SetExtraBlock(extra.data()));

    CImage result(5, 5, 8);
    const BITMAPINFO* resultDib = result.GetDib();
    CImage destination(1, 1, 32);
    ASSERT_TRUE(source.TransferTo(result, destination, false));
    EXPECT_EQ(destination.GetDib(), resultDib);
    ASSERT_EQ(destination.GetExtraBlockSize(), 7u);
    EXPECT_NE(destination.GetExtraBlock(), source.GetExtraBlock());
    EXPECT_EQ(std::vector<BYTE>(destination.GetExtraBlock(), destination.GetExtraBlock() + 7), extra);
    EXPECT_FALSE(result.IsValid());

    // A source without extra block clears the destination's.
    CImage plain(2, 2, 24);
    CImage other(3, 3, 8);
    ASSERT_TRUE(plain.TransferTo(other, destination, false));
    EXPECT_EQ(destination.GetExtraBlock(), nullptr);
}

TEST(ImageHandOver, AttachSharesBlocksUntilDetach)
{
    CImage owner(4, 4, 8);
    const std::vector<BYTE> extra = ExtraBlock(3);
    ASSERT_TRUE(owner.SetExtraBlock(extra.data()));
    {
        CImage borrower;
        borrower.Attach(owner);
        EXPECT_EQ(borrower.GetDib(), owner.GetDib());
        EXPECT_EQ(borrower.GetExtraBlock(), owner.GetExtraBlock());
        EXPECT_EQ(borrower.GetWidth(), 4);
        ASSERT_TRUE(borrower.Detach());
        EXPECT_FALSE(borrower.IsValid());
    }
    EXPECT_TRUE(owner.IsValid());
    EXPECT_EQ(owner.GetExtraBlockSize(), 3u);
}

TEST(ImageHandOver, CopyInfoOnlyFillsAnEmptyImage)
{
    CImage source(2, 2, 8);
    source.SetDeclaredWidth(640);
    source.SetFrameCount(5);
    source.SetReservedByte(12);

    CImage empty;
    EXPECT_FALSE(empty.CopyInfo(source));
    EXPECT_EQ(empty.GetDeclaredWidth(), 640);
    EXPECT_EQ(empty.GetFrameCount(), 5);
    EXPECT_EQ(empty.GetReservedByte(), 12);
    EXPECT_FALSE(empty.IsValid());

    CImage valid(2, 2, 8);
    EXPECT_TRUE(valid.CopyInfo(source));
    EXPECT_EQ(valid.GetDeclaredWidth(), 0);
}

// ---------------------------------------------------------------------------
// Attributes

TEST(ImageAttributes, DpiSettersStorePixelsPerMetre)
{
    struct Case
    {
        int dpi;
        int stored;
        LONG perMetre;
    };
    const Case cases[] = {
        {0, 96, 3780},
        {-5, 96, 3780},
        {1, 1, 39},
        {72, 72, 2835},
        {96, 96, 3780},
        {300, 300, 11811},
        {600, 600, 23622},
        // A resolution from a hostile header saturates instead of overflowing.
        {INT_MAX, INT_MAX, LONG_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        CImage image;
        image.SetXDpi(c.dpi);
        image.SetYDpi(c.dpi);
        EXPECT_EQ(image.GetXDpi(), c.stored);
        EXPECT_EQ(image.GetYDpi(), c.stored);
        // The setters write the header field, which the next Create copies
        // into the block.
        ASSERT_TRUE(image.Create(2, 2, 24));
        EXPECT_EQ(image.GetDib()->bmiHeader.biXPelsPerMeter, c.perMetre);
        EXPECT_EQ(image.GetDib()->bmiHeader.biYPelsPerMeter, c.perMetre);
    }
}

TEST(ImageAttributes, DefaultsOfANewImage)
{
    CImage image(3, 3, 8);
    EXPECT_EQ(image.GetXDpi(), 96);
    EXPECT_EQ(image.GetYDpi(), 96);
    EXPECT_EQ(image.GetReservedByte(), 90);
    EXPECT_EQ(image.GetOpacity(), 255);
    EXPECT_EQ(image.GetFrameIndex(), 0);
    EXPECT_EQ(image.GetFrameCount(), 1);
    EXPECT_EQ(image.GetInterlaced(), 0);
    EXPECT_FALSE(image.IsCancelled());
    EXPECT_EQ(image.Decode(nullptr, 0), kResultMissingArgument);
}

TEST(ImageAttributes, ImportantColorsAreKeptToThePalette)
{
    struct Case
    {
        uint32_t bits;
        uint32_t requested;
        uint32_t stored;
    };
    const Case cases[] = {
        {1, 5, 2},   {1, 1, 1}, {4, 100, 16}, {4, 7, 7},    {8, 256, 256},
        {8, 40, 40}, {8, 0, 0}, {8, 257, 0},  {24, 257, 0}, {24, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << "/" << c.requested);
        CImage image(2, 2, c.bits);
        image.SetImportantColors(c.requested);
        EXPECT_EQ(image.GetImportantColors(), c.stored);
        EXPECT_EQ(image.GetDib()->bmiHeader.biClrImportant, c.stored);
    }
}

// ---------------------------------------------------------------------------
// Palette

TEST(ImagePalette, StandardPalettes)
{
    struct Case
    {
        uint32_t bits;
        uint8_t index;
        uint32_t rgb;
    };
    const Case cases[] = {
        {1, 0, 0x000000},   {1, 1, 0xFFFFFF},   {4, 0, 0x000000},   {4, 7, 0xC0C0C0},   {4, 8, 0x808080},
        {4, 9, 0xFF0000},   {4, 15, 0xFFFFFF},  {8, 0, 0x000000},   {8, 8, 0xC0DCC0},   {8, 9, 0xA6CAF0},
        {8, 40, 0xFE0000},  {8, 127, 0x003196}, {8, 226, 0xF2F2F2}, {8, 245, 0x0E0E0E}, {8, 246, 0xFFFBF0},
        {8, 247, 0xA0A0A4}, {8, 255, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << "/" << int(c.index));
        CImage image(2, 2, c.bits);
        image.SetStandardPalette();
        BYTE r = 1, g = 1, b = 1;
        ASSERT_TRUE(image.GetPaletteRGB(c.index, &r, &g, &b));
        EXPECT_EQ(static_cast<uint32_t>((r << 16) | (g << 8) | b), c.rgb);
        EXPECT_EQ(image.GetPalette()[c.index].rgbReserved, 0);
    }
}

TEST(ImagePalette, GrayPaletteStepsAndRecognition)
{
    struct Case
    {
        uint32_t bits;
        uint8_t index;
        BYTE value;
    };
    const Case cases[] = {{1, 1, 255}, {4, 1, 17}, {4, 15, 255}, {8, 100, 100}, {8, 255, 255}};
    for (const Case& c : cases) {
        CImage image(2, 2, c.bits);
        image.SetGrayPalette();
        EXPECT_EQ(image.GetPaletteEntry(c.index), 0xFF000000u | c.value * 0x010101u);
    }
    CImage gray(2, 2, 8);
    gray.SetGrayPalette();
    EXPECT_TRUE(gray.IsGrayPalette());
    EXPECT_TRUE(gray.IsGrayPalette(8));
    EXPECT_FALSE(gray.IsGrayPalette(4));
    gray.SetPaletteEntry(200, 200, 200, 201, 255);
    EXPECT_FALSE(gray.IsGrayPalette());
    CImage rgb(2, 2, 24);
    EXPECT_FALSE(rgb.IsGrayPalette());
}

TEST(ImagePalette, SettersStayInsideThePalette)
{
    CImage image(2, 2, 4);
    std::vector<RGBQUAD> many(300, RGBQUAD{1, 2, 3, 4});
    image.SetPalette(many.data(), 300);
    EXPECT_EQ(image.GetPaletteEntry(15), 0x04030201u);
    EXPECT_EQ(image.GetPaletteEntry(16), 0u); // out of range answers 0

    const std::vector<BYTE> triplets(3 * 300, 9);
    image.SetPaletteRGB(triplets.data(), 300);
    EXPECT_EQ(image.GetPaletteEntry(15), 0xFF090909u);

    const BYTE red[] = {10, 11}, green[] = {20, 21}, blue[] = {30, 31};
    image.SetPaletteFromChannels(2, red, green, blue);
    EXPECT_EQ(image.GetPaletteEntry(1), 0xFF0B151Fu);
    image.SetPaletteFromChannels(2, red, nullptr, nullptr);
    EXPECT_EQ(image.GetPaletteEntry(1), 0xFF0B0B0Bu);
    image.SetPaletteFromChannels(2, red, green, nullptr);
    EXPECT_EQ(image.GetPaletteEntry(0), 0xFF0A1414u);

    image.SetPaletteEntry(16, 1, 1, 1, 1); // ignored
    image.SetPaletteColor(3, 0x11223344u);
    EXPECT_EQ(image.GetPaletteEntry(3), 0x11223344u);
    BYTE r, g, b;
    EXPECT_FALSE(image.GetPaletteRGB(16, &r, &g, &b));

    CImage other(2, 2, 4);
    other.SetPalette(image.GetPalette(), 16);
    EXPECT_TRUE(other.IsSamePalette(image, true));
    other.SetPaletteColor(3, 0x99223344u);
    EXPECT_FALSE(other.IsSamePalette(image, true));
    EXPECT_TRUE(other.IsSamePalette(image, false));
    CImage eight(2, 2, 8);
    EXPECT_FALSE(eight.IsSamePalette(image, false));
}

TEST(ImagePalette, NearestIndexTieRules)
{
    CImage image(2, 2, 8);
    for (int i = 0; i < 256; ++i)
        image.SetPaletteColor(i, 0xFF808080u); // all far away
    image.SetPaletteColor(2, 0x0A0A0A);
    image.SetPaletteColor(3, 0x141414);
    image.SetPaletteColor(5, 0x1E1E1E);
    image.SetPaletteColor(7, 0x141414);

    struct Case
    {
        int transparent;
        uint32_t color;
        int excluded;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {-1, 0x141414, -1, 3, "exact match: first matching index"},
        {-1, 0x141414, 3, 7, "exact match excluded: the next one"},
        {-1, 0x0F0F0F, -1, 2, "equally near 2 and 3: lowest index"},
        {5, 0x191919, -1, 5, "transparent entry equally near as 3: transparent wins"},
        {5, 0x191919, 5, 3, "transparent excluded: back to the lowest index"},
        {-1, 0xFF141414, -1, 3, "alpha is ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        image.SetTransparentIndex(c.transparent);
        EXPECT_EQ(image.GetNearestIndex(c.color, c.excluded), c.expected);
        EXPECT_EQ(image.GetNearestIndex(c.color, c.excluded), c.expected); // from the cache
    }

    // With every entry but one excluded, that one answers.
    CImage mono(2, 2, 1);
    mono.SetStandardPalette();
    EXPECT_EQ(mono.GetNearestIndex(0x000000, 0), 1);
    EXPECT_EQ(mono.GetNearestIndex(0xFFFFFF, 1), 0);
    EXPECT_EQ(mono.GetNearestIndex(0xFFFFFF, -1), 1);

    // Important colours limit the search.
    image.SetTransparentIndex(-1);
    image.SetImportantColors(4);
    EXPECT_EQ(image.GetNearestIndex(0x1E1E1E), 3);
    image.SetImportantColors(0);
    EXPECT_EQ(image.GetNearestIndex(0x1E1E1E), 5);
}

TEST(ImagePalette, NearestIndexForColorUsesTheTransparentIndexForLowAlpha)
{
    CImage image(2, 2, 8);
    image.SetGrayPalette();
    image.SetTransparentIndex(40);
    EXPECT_EQ(image.GetNearestIndexForColor(0x7F282828u, true), 40);
    EXPECT_EQ(image.GetNearestIndexForColor(0x00000000u, true), 40);
    // Opaque, or transparency not asked for: the transparent entry is never
    // chosen, even for its own colour.
    EXPECT_EQ(image.GetNearestIndexForColor(0x80282828u, true), 39);
    EXPECT_EQ(image.GetNearestIndexForColor(0x00282828u, false), 39);
}

// Every change of the palette must forget the cached answer.
TEST(ImagePalette, EveryPaletteChangeInvalidatesTheNearestColorCache)
{
    const uint32_t color = 0x336699;
    struct Case
    {
        const char* what;
        std::function<void(CImage&)> change;
        int expected;
    };
    // Each change makes another entry the nearest one.
    const RGBQUAD exact{0x99, 0x66, 0x33, 0};
    const BYTE exactRgb[] = {0x33, 0x66, 0x99};
    const Case cases[] = {
        {"SetPaletteEntry", [](CImage& i) { i.SetPaletteEntry(9, 0x33, 0x66, 0x99, 0); }, 9},
        {"SetPaletteColor", [color](CImage& i) { i.SetPaletteColor(9, color); }, 9},
        {"SetPalette", [exact](CImage& i) { i.SetPalette(&exact, 1); }, 0},
        {"SetPaletteRGB", [exactRgb](CImage& i) { i.SetPaletteRGB(exactRgb, 1); }, 0},
        {"SetPaletteFromChannels",
         [](CImage& i) {
             const BYTE r = 0x33, g = 0x66, b = 0x99;
             i.SetPaletteFromChannels(1, &r, &g, &b);
         },
         0},
        {"SetStandardPalette", [](CImage& i) { i.SetStandardPalette(); }, 139},
        {"SetGrayPalette", [](CImage& i) { i.SetGrayPalette(); }, 0x66},
        {"SwapPaletteEntries",
         [color](CImage& i) {
             i.SetPaletteColor(9, color);
             i.GetNearestIndex(color);
             i.SwapPaletteEntries(9, 12);
         },
         12},
        {"Create", [](CImage& i) { i.Create(2, 2, 8); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImage image(2, 2, 8);
        for (int i = 0; i < 256; ++i)
            image.SetPaletteColor(i, 0x000000);
        image.SetPaletteColor(4, 0x306090); // near, not exact
        ASSERT_EQ(image.GetNearestIndex(color), 4);
        c.change(image);
        EXPECT_EQ(image.GetNearestIndex(color), c.expected);
    }
}

// The transparent index wins ties and the important colours bound the
// search, so changing either must forget the cached answer as well.
TEST(ImagePalette, TransparentIndexAndImportantColorsInvalidateTheCache)
{
    CImage image(2, 2, 8);
    for (int i = 0; i < 256; ++i)
        image.SetPaletteColor(i, 0xFFFFFF);
    image.SetPaletteColor(2, 0x101010);
    image.SetPaletteColor(5, 0x303030);
    ASSERT_EQ(image.GetNearestIndex(0x202020), 2);
    image.SetTransparentIndex(5);
    EXPECT_EQ(image.GetNearestIndex(0x202020), 5);

    image.SetTransparentIndex(-1);
    ASSERT_EQ(image.GetNearestIndex(0x303030), 5);
    image.SetImportantColors(3);
    EXPECT_EQ(image.GetNearestIndex(0x303030), 2);
}

TEST(ImagePalette, SwapPaletteEntriesKeepsThePictureAndItsTransparency)
{
    for (uint32_t bits : {1u, 4u, 8u}) {
        SCOPED_TRACE(bits);
        CImage image(13, 5, bits);
        FillPattern(image);
        image.SetStandardPalette();
        const uint8_t a = 0, b = bits == 1 ? 1 : 3;
        image.SetTransparentIndex(a);
        std::vector<uint32_t> before;
        for (int row = 0; row < 5; ++row)
            for (int x = 0; x < 13; ++x)
                before.push_back(image.GetPixelColor(x, row, true));
        const uint32_t entryA = image.GetPaletteEntry(a), entryB = image.GetPaletteEntry(b);

        ASSERT_TRUE(image.SwapPaletteEntries(a, b));
        EXPECT_EQ(image.GetPaletteEntry(a), entryB);
        EXPECT_EQ(image.GetPaletteEntry(b), entryA);
        EXPECT_EQ(image.GetTransparentIndex(), b);
        std::vector<uint32_t> after;
        for (int row = 0; row < 5; ++row)
            for (int x = 0; x < 13; ++x)
                after.push_back(image.GetPixelColor(x, row, true));
        EXPECT_EQ(after, before);

        if (image.GetPaletteCount() < 256) {
            const uint8_t outside = static_cast<uint8_t>(image.GetPaletteCount());
            EXPECT_FALSE(image.SwapPaletteEntries(a, outside));
            EXPECT_FALSE(image.SwapPaletteEntries(outside, a));
        }
    }
    CImage rgb(2, 2, 24);
    EXPECT_FALSE(rgb.SwapPaletteEntries(0, 1));
}

// ---------------------------------------------------------------------------
// Pixels

TEST(ImagePixels, PackedIndicesFollowTheBitOrder)
{
    CImage four(4, 1, 4);
    four.Clear(0);
    four.SetPixelIndex(0, 0, 0x1A); // masked to 4 bits
    four.SetPixelIndex(1, 0, 0x0B);
    EXPECT_EQ(four.GetBits()[0], 0xAB);
    EXPECT_EQ(four.GetPixelIndex(0, 0), 0x0A);

    CImage one(9, 1, 1);
    one.Clear(0);
    one.SetPixelIndex(0, 0, 3); // masked to 1 bit
    one.SetPixelIndex(7, 0, 1);
    one.SetPixelIndex(8, 0, 1);
    EXPECT_EQ(one.GetBits()[0], 0x81);
    EXPECT_EQ(one.GetBits()[1], 0x80);
    one.SetPixelIndex(0, 0, 0);
    EXPECT_EQ(one.GetBits()[0], 0x01);
}

TEST(ImagePixels, ColorsAndAlphaByDepth)
{
    CImage palette(2, 1, 8);
    palette.SetPaletteColor(1, 0x00102030u);
    palette.SetPaletteColor(2, 0x00405060u);
    palette.SetTransparentIndex(2);
    palette.SetPixelIndex(0, 0, 1);
    palette.SetPixelIndex(1, 0, 2);
    EXPECT_EQ(palette.GetPixelColor(0, 0, true), 0xFF102030u);
    EXPECT_EQ(palette.GetPixelColor(1, 0, true), 0x00405060u);
    EXPECT_EQ(palette.GetPixelColor(0, 0, false), 0x00102030u);
    EXPECT_EQ(palette.GetAlpha(0, 0), 255);
    EXPECT_EQ(palette.GetAlpha(1, 0), 0);
    EXPECT_TRUE(palette.IsTransparentPixel(1, 0));
    EXPECT_FALSE(palette.IsTransparentPixel(0, 0));
    palette.SetPaletteColor(1, 0x7F102030u);
    EXPECT_EQ(palette.GetIndexedPixelColor(0, 0), 0x7F102030u);
    EXPECT_EQ(palette.GetIndexedPixelColor(1, 0), 0x00405060u);
    // Low alpha stores the transparent index; otherwise the transparent
    // entry is never chosen, even for its own colour.
    palette.SetPixelColor(0, 0, 0x10102030u, true);
    EXPECT_EQ(palette.GetPixelIndex(0, 0), 2);
    palette.SetPixelColor(0, 0, 0x00405060u, false);
    EXPECT_NE(palette.GetPixelIndex(0, 0), 2);

    CImage rgb(1, 1, 24);
    rgb.SetPixelColor(0, 0, 0x00ABCDEFu, true);
    EXPECT_EQ(rgb.GetPixelColor(0, 0, true), 0xFFABCDEFu);
    EXPECT_EQ(rgb.GetAlpha(0, 0), 255);
    EXPECT_FALSE(rgb.IsTransparentPixel(0, 0));

    CImage rgba(1, 1, 32);
    rgba.SetPixelColor(0, 0, 0x00ABCDEFu, true);
    EXPECT_TRUE(rgba.IsTransparentPixel(0, 0));
    rgba.SetPixelColor(0, 0, 0x40123456u, false); // alpha kept without the flag
    EXPECT_EQ(rgba.GetPixelColor(0, 0, true), 0x00123456u);
    rgba.SetPixelColor(0, 0, 0x40123456u, true);
    EXPECT_EQ(rgba.GetPixelColor(0, 0, true), 0x40123456u);
    EXPECT_EQ(rgba.GetAlpha(0, 0), 0x40);
    EXPECT_EQ(rgba.GetAlphaByte(0, 0), 0x40);
    EXPECT_TRUE(rgba.HasTransparency());
    EXPECT_FALSE(rgb.HasTransparency());
}

TEST(ImagePixels, CheckedAccessorsOutsideTheImage)
{
    CImage palette(3, 2, 8);
    palette.SetGrayPalette();
    palette.Clear(0);
    palette.SetPixelIndex(0, 0, 17);

    struct Point
    {
        int x;
        int row;
    };
    const Point outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MAX}};
    for (const Point& p : outside) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.row);
        palette.SetTransparentIndex(-1);
        EXPECT_EQ(palette.GetPixelIndexChecked(p.x, p.row), 17);
        EXPECT_EQ(palette.GetPixelColorChecked(p.x, p.row, true), 0xFF111111u);
        EXPECT_EQ(palette.GetAlphaChecked(p.x, p.row), 0);
        palette.SetTransparentIndex(200);
        EXPECT_EQ(palette.GetPixelIndexChecked(p.x, p.row), 200);
        EXPECT_EQ(palette.GetPixelColorChecked(p.x, p.row, true), 0x00C8C8C8u);

        const std::vector<BYTE> before = DibBytes(palette);
        palette.SetPixelIndexChecked(p.x, p.row, 99);
        palette.SetPixelColorChecked(p.x, p.row, 0xFFFFFFFFu, true);
        EXPECT_EQ(DibBytes(palette), before);
    }
    palette.SetTransparentIndex(-1);
    EXPECT_EQ(palette.GetPixelIndexChecked(2, 1), 0);
    palette.SetPixelIndexChecked(2, 1, 5);
    EXPECT_EQ(palette.GetPixelIndexChecked(2, 1), 5);

    CImage rgb(2, 2, 24);
    rgb.SetPixelColor(0, 0, 0x123456, false);
    EXPECT_EQ(rgb.GetPixelColorChecked(-1, 0, true), 0xFF123456u);
    EXPECT_EQ(rgb.GetPixelIndexChecked(0, 0), 0); // no palette
    rgb.SetPixelIndexChecked(0, 0, 1);
    EXPECT_EQ(rgb.GetPixelColor(0, 0, false), 0x123456u);
}

TEST(ImagePixels, TransparencyFields)
{
    CImage palette(2, 2, 8);
    palette.SetPaletteColor(7, 0x55443322u);
    EXPECT_EQ(palette.GetTransparentColor(), 0u);
    palette.SetTransparentIndex(7);
    EXPECT_EQ(palette.GetTransparentColor(), 0x55443322u);
    palette.SetTransparentIndex(300); // not checked by the setter, and not read past the palette
    EXPECT_EQ(palette.GetTransparentColor(), 0u);
    EXPECT_FALSE(palette.ValidateTransparentIndex());

    CImage rgb(2, 2, 24);
    rgb.SetTransparentIndex(4);
    EXPECT_TRUE(rgb.ValidateTransparentIndex());
    EXPECT_EQ(rgb.GetTransparentIndex(), -1);
}

// ---------------------------------------------------------------------------
// Rectangles

TEST(ImageCrop, CopiesTheRequestedPictureRectangleAtEveryDepth)
{
    struct Case
    {
        int left;
        int top;
        int right;
        int bottom;
        int x0;
        int y0;
        int width;
        int height;
    };
    const Case cases[] = {
        {3, 2, 10, 7, 3, 2, 7, 5},    {10, 0, 2, 9, 2, 0, 8, 9}, // left and right swapped: columns 2 to 9
        {1, 8, 12, 3, 1, 3, 11, 5},                              // top and bottom swapped
        {-5, -5, 4, 3, 0, 0, 4, 3},                              // clamped to the image
        {9, 6, 100, 100, 9, 6, 4, 3},                            // clamped to the image
        {0, 0, 13, 9, 0, 0, 13, 9},
    };
    for (uint32_t bits : kDepths) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << bits << " bits, " << c.left << "," << c.top << "," << c.right << "," << c.bottom);
            CImage image(13, 9, bits);
            FillPattern(image);
            image.SetTransparentIndex(bits <= 8 ? 1 : -1);
            ASSERT_TRUE(image.Crop(c.left, c.top, c.right, c.bottom));
            ASSERT_EQ(image.GetWidth(), c.width);
            ASSERT_EQ(image.GetHeight(), c.height);
            EXPECT_EQ(image.GetBitCount(), static_cast<int>(bits));
            EXPECT_EQ(image.GetTransparentIndex(), bits <= 8 ? 1 : -1);
            if (bits <= 8) {
                CImage gray(1, 1, bits);
                gray.SetGrayPalette();
                EXPECT_TRUE(image.IsSamePalette(gray, true));
            }
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    // Picture row y0 + y of the source is storage row 8 - (y0 + y).
                    const int sourceRow = 9 - 1 - (c.y0 + y);
                    ASSERT_EQ(RawPixel(image, x, c.height - 1 - y), PatternValue(bits, c.x0 + x, sourceRow))
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(ImageCrop, RefusesEmptyAndOutsideRectangles)
{
    struct Case
    {
        int left;
        int top;
        int right;
        int bottom;
    };
    const Case cases[] = {
        {20, 0, 30, 5}, {-10, 0, -2, 5}, {0, 20, 5, 30}, {0, -9, 5, -1}, {3, 0, 3, 5}, {0, 4, 5, 4},
    };
    for (const Case& c : cases) {
        CImage image(10, 8, 24);
        FillPattern(image);
        const std::vector<BYTE> before = DibBytes(image);
        EXPECT_FALSE(image.Crop(c.left, c.top, c.right, c.bottom));
        EXPECT_EQ(DibBytes(image), before);
    }
}

TEST(ImageCrop, ResultHasDefaultsAndKeepsOrHandsOnTheExtraBlock)
{
    CImage image(10, 8, 24);
    FillPattern(image);
    image.SetXDpi(300);
    image.SetYDpi(300);
    image.SetOpacity(20);
    const std::vector<BYTE> extra = ExtraBlock(5);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));
    const std::vector<BYTE> before = DibBytes(image);

    CImage destination(1, 1, 8);
    RECT rect{1, 1, 5, 4};
    ASSERT_TRUE(image.Crop(rect, &destination));
    EXPECT_EQ(DibBytes(image), before); // the source is untouched
    EXPECT_EQ(image.GetXDpi(), 300);
    EXPECT_EQ(destination.GetWidth(), 4);
    EXPECT_EQ(destination.GetXDpi(), 96);
    EXPECT_EQ(destination.GetYDpi(), 96);
    EXPECT_EQ(destination.GetOpacity(), 255);
    EXPECT_EQ(destination.GetExtraBlockSize(), 5u);

    const BYTE* ownExtra = image.GetExtraBlock();
    ASSERT_TRUE(image.Crop(0, 0, 3, 3));
    EXPECT_EQ(image.GetXDpi(), 96);
    EXPECT_EQ(image.GetDib()->bmiHeader.biXPelsPerMeter, 3780);
    EXPECT_EQ(image.GetExtraBlock(), ownExtra);
}

// The padding at the end of each row is never written by the copy; it must
// not carry old heap bytes into files written from the result.
TEST(ImageCrop, RowPaddingOfTheResultIsZero)
{
    for (int round = 0; round < 3; ++round) {
        void* dirty = std::malloc(40 + 12 * 3);
        std::memset(dirty, 0xEE, 40 + 12 * 3);
        std::free(dirty);
        CImage image(8, 8, 24);
        FillPattern(image);
        ASSERT_TRUE(image.Crop(0, 0, 3, 3)); // 9 bytes of pixels in a 12-byte row
        for (int row = 0; row < 3; ++row)
            for (int i = 9; i < 12; ++i)
                ASSERT_EQ(image.GetRow(row)[i], 0);
    }
}

TEST(ImageExpand, CenterOnCanvasSplitsTheMarginsAndFillsTheBackground)
{
    for (uint32_t bits : kDepths) {
        SCOPED_TRACE(bits);
        CImage image(5, 4, bits);
        FillPattern(image);
        if (bits <= 8)
            image.SetStandardPalette();
        EXPECT_FALSE(image.CenterOnCanvas(4, 10, 0));
        EXPECT_FALSE(image.CenterOnCanvas(10, 3, 0));

        const uint32_t background = bits == 32 ? 0x80FF0000u : 0xFFFF0000u; // red
        ASSERT_TRUE(image.CenterOnCanvas(8, 7, background)); // 1 column left, 2 right, 1 row top, 2 bottom
        ASSERT_EQ(image.GetWidth(), 8);
        ASSERT_EQ(image.GetHeight(), 7);
        const uint32_t expectedBackground = bits == 1   ? 0u
                                            : bits == 4 ? 9u
                                            : bits == 8 ? 249u
                                                        : background; // nearest to red
        for (int row = 0; row < 7; ++row) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= 1 && x < 6 && row >= 2 && row < 6;
                const uint32_t expected = inside ? PatternValue(bits, x - 1, row - 2) : expectedBackground;
                ASSERT_EQ(RawPixel(image, x, row), expected) << x << "," << row;
            }
        }
    }
}

TEST(ImageExpand, RefusesNegativeAndOversizedMarginsWithoutChange)
{
    struct Case
    {
        int left;
        int top;
        int right;
        int bottom;
    };
    const Case cases[] = {
        {-1, 0, 0, 0},
        {0, 0, 0, -1},
        // Margins whose sum passes the 32-bit range must not wrap to a small canvas.
        {INT_MAX, 0, INT_MAX, 0},
        {0, INT_MAX, 0, INT_MAX},
        {INT_MAX, 0, 0, 0},
        {0, 0x7FFFFFF0, 0, 0x7FFFFFF0},
    };
    for (const Case& c : cases) {
        CImage image(6, 4, 24);
        FillPattern(image);
        const std::vector<BYTE> before = DibBytes(image);
        EXPECT_FALSE(image.Expand(c.left, c.top, c.right, c.bottom, 0));
        EXPECT_EQ(DibBytes(image), before);
    }
}

TEST(ImageExpand, TransparentBackgroundUsesTheTransparentIndex)
{
    CImage image(2, 2, 8);
    image.SetGrayPalette();
    image.Clear(5);
    image.SetTransparentIndex(77);
    CImage destination;
    ASSERT_TRUE(image.Expand(1, 0, 0, 0, 0x00FFFFFFu, &destination));
    EXPECT_EQ(destination.GetPixelIndex(0, 0), 77);
    EXPECT_EQ(destination.GetPixelIndex(1, 0), 5);
    EXPECT_EQ(image.GetWidth(), 2);
}

TEST(ImageFill, FillRectUsesPictureCoordinates)
{
    for (uint32_t bits : kDepths) {
        SCOPED_TRACE(bits);
        CImage image(7, 5, bits);
        if (bits <= 8)
            image.SetStandardPalette();
        image.Clear(0);
        const uint32_t color = bits == 32 ? 0x7F0000FFu : 0xFF0000FFu; // blue
        ASSERT_TRUE(image.FillRect(5, 0, 1, 2, color));                // left and right swapped
        const uint32_t filled = bits == 1 ? 0u : bits == 4 ? 12u : bits == 8 ? 252u : color;
        const uint32_t empty = bits <= 8 ? 0u : bits == 24 ? 0xFF000000u : 0u;
        for (int row = 0; row < 5; ++row) {
            for (int x = 0; x < 7; ++x) {
                // Picture rows 0 and 1 are the top two storage rows.
                const bool inside = x >= 1 && x < 5 && row >= 3;
                ASSERT_EQ(RawPixel(image, x, row), inside ? filled : empty) << x << "," << row;
            }
        }
        EXPECT_FALSE(image.FillRect(2, 2, 2, 4, color));
        EXPECT_FALSE(image.FillRect(9, 0, 12, 4, color));
        RECT all{-3, -3, 30, 30};
        EXPECT_TRUE(image.FillRect(all, color));
        EXPECT_EQ(RawPixel(image, 0, 0), filled);
        EXPECT_EQ(RawPixel(image, 6, 4), filled);
    }
}

TEST(ImageFill, ClearSpreadsTheValueOverThePackedDepth)
{
    struct Case
    {
        uint32_t bits;
        uint8_t value;
        BYTE stored;
    };
    const Case cases[] = {{1, 1, 0xFF},    {1, 0x40, 0xFF}, {1, 0, 0},        {4, 0x23, 0x33},
                          {4, 0x0F, 0xFF}, {8, 0x23, 0x23}, {24, 0x99, 0x99}, {32, 0x01, 0x01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << "/" << int(c.value));
        CImage image(5, 3, c.bits);
        ASSERT_TRUE(image.Clear(c.value));
        const std::vector<BYTE> pixels = PixelBytes(image);
        EXPECT_EQ(pixels, std::vector<BYTE>(pixels.size(), c.stored));
    }
}

// ---------------------------------------------------------------------------
// Raw data

TEST(ImageRaw, CreateFromBitsCopiesRowsInTheRequestedOrder)
{
    // Three rows of 5 bytes, given with a source stride of 6.
    const BYTE source[] = {1, 2, 3, 4, 5, 0xEE, 11, 12, 13, 14, 15, 0xEE, 21, 22, 23, 24, 25, 0xEE};
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown);
        CImage image;
        ASSERT_TRUE(image.CreateFromBits(source, 5, 3, 8, 6, topDown));
        EXPECT_TRUE(image.IsGrayPalette(8));
        const BYTE* bottom = image.GetRow(0);
        EXPECT_EQ(bottom[0], topDown ? 21 : 1);
        EXPECT_EQ(image.GetRow(2)[4], topDown ? 5 : 25);
        EXPECT_EQ(bottom[5], topDown ? 0xEE : 0xEE); // min(stride 8, source stride 6) bytes copied
        EXPECT_EQ(bottom[6], 0);                     // the rest of the row is cleared
        EXPECT_EQ(bottom[7], 0);
    }
    CImage image;
    EXPECT_FALSE(image.CreateFromBits(source, 2, 2, 16, 6, false));
    EXPECT_FALSE(image.CreateFromBits(source, 2, 2, 12, 6, false));
    EXPECT_FALSE(image.CreateFromBits(nullptr, 2, 2, 8, 6, false));
    EXPECT_FALSE(image.CreateFromBits(source, 0, 2, 8, 6, false));
    EXPECT_FALSE(image.IsValid());
}

// 16-bit rows placed at the start of the image's own buffer are expanded in
// place; 32-bit rows come from a separate buffer.
TEST(ImageRaw, ConvertBitFieldsTo24)
{
    struct Pixel16
    {
        uint16_t value;
        uint32_t bgr;
    };
    struct Case
    {
        const char* what;
        uint32_t red, green, blue;
        std::vector<Pixel16> pixels;
    };
    const Case cases[] = {
        {"5-5-5",
         0x7C00,
         0x03E0,
         0x001F,
         {{0x7FFF, 0xF8F8F8},
          {0x7C00, 0xF80000},
          {0x03E0, 0x00F800},
          {0x001F, 0x0000F8},
          {0x4210, 0x808080}}},
        {"5-6-5",
         0xF800,
         0x07E0,
         0x001F,
         {{0xFFFF, 0xF8FCF8},
          {0xF800, 0xF80000},
          {0x07E0, 0x00FC00},
          {0x001F, 0x0000F8},
          {0x0821, 0x080408}}},
        {"4-4-4", 0x0F00, 0x00F0, 0x000F, {{0x0F00, 0xF00000}, {0x0ABC, 0xA0B0C0}}},
        // Masks from a hostile header: wide, narrow and empty channels all
        // give defined values.
        {"16-0-0", 0xFFFF, 0, 0, {{0xABCD, 0xAB0000}, {0x0001, 0x000000}}},
        {"3-3-2", 0x00E0, 0x001C, 0x0003, {{0x00FF, 0xE0E0C0}, {0x0020, 0x200000}}},
        {"high bits ignored", 0xFFFF7C00, 0x03E0, 0x001F, {{0x7C00, 0xF80000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = static_cast<int>(c.pixels.size());
        const int height = 3;
        CImage image(width, height, 24);
        const size_t sourceStride = static_cast<size_t>((width + 1) / 2) * 4;
        BYTE* bits = image.GetBits();
        std::memset(bits, 0, image.GetImageSize());
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                // Each row holds the cases rotated by the row number.
                const uint16_t v = c.pixels[(x + row) % width].value;
                bits[row * sourceStride + 2 * x] = static_cast<BYTE>(v);
                bits[row * sourceStride + 2 * x + 1] = static_cast<BYTE>(v >> 8);
            }
        }
        ASSERT_TRUE(image.ConvertBitFieldsTo24(bits, c.red, c.green, c.blue, 16));
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(image.GetPixelColor(x, row, false), c.pixels[(x + row) % width].bgr)
                    << x << "," << row;
    }

    struct Case32
    {
        uint32_t red, green, blue;
        uint32_t pixel;
        uint32_t bgr;
    };
    const Case32 cases32[] = {
        {0x00FF0000, 0x0000FF00, 0x000000FF, 0xAA112233, 0x112233},
        {0x000000FF, 0x0000FF00, 0x00FF0000, 0xAA112233, 0x332211},
        {0xFF000000, 0x00FF0000, 0x0000FF00, 0x112233AA, 0x112233},
        // 10-10-10: each channel by its mask's shift and width, its top
        // eight bits kept (0x123, 0x115, 0x278).
        {0x3FF00000, 0x000FFC00, 0x000003FF, 0x12345678, 0x48459E},
        // 5-6-5 in the low word of a 32-bit pixel.
        {0x0000F800, 0x000007E0, 0x0000001F, 0xAAAAF81F, 0xF800F8},
    };
    for (const Case32& c : cases32) {
        SCOPED_TRACE(testing::Message() << std::hex << c.red);
        CImage image(3, 2, 24);
        std::vector<uint32_t> source(6, c.pixel);
        ASSERT_TRUE(image.ConvertBitFieldsTo24(source.data(), c.red, c.green, c.blue, 32));
        EXPECT_EQ(image.GetPixelColor(2, 1, false), c.bgr);
        EXPECT_EQ(image.GetPixelColor(0, 0, false), c.bgr);
    }

    CImage image(2, 2, 24);
    image.Clear(7);
    EXPECT_TRUE(image.ConvertBitFieldsTo24(nullptr, 0, 0, 0, 8)); // nothing to do
    EXPECT_EQ(image.GetRow(0)[0], 7);
    CImage palette(2, 2, 8);
    uint16_t zeros[8] = {};
    EXPECT_FALSE(palette.ConvertBitFieldsTo24(zeros, 0x7C00, 0x3E0, 0x1F, 16));
}

TEST(ImageRaw, CancelStopsConvertBitFieldsTo24)
{
    CImage image(4, 4, 24);
    image.Clear(0x11);
    std::vector<uint32_t> source(16, 0xFFFFFFFFu);
    image.SetCancelled(true);
    EXPECT_FALSE(image.ConvertBitFieldsTo24(source.data(), 0xFF0000, 0xFF00, 0xFF, 32));
    EXPECT_EQ(image.GetRow(3)[0], 0x11); // stopped before the first row
    EXPECT_FALSE(image.ConvertBitFieldsTo24(source.data(), 0x7C00, 0x3E0, 0x1F, 16));
    image.SetCancelled(false);
    EXPECT_TRUE(image.ConvertBitFieldsTo24(source.data(), 0xFF0000, 0xFF00, 0xFF, 32));
    EXPECT_EQ(image.GetRow(3)[0], 0xFF);
}

TEST(ImageRaw, ExtraBlockLengthComesFromItsBigEndianPrefix)
{
    struct Case
    {
        uint16_t length;
        bool accepted;
    };
    const Case cases[] = {{2, true}, {5, true}, {258, true}, {0xFFFF, true}, {0, false}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CImage image;
        const std::vector<BYTE> old = ExtraBlock(4);
        ASSERT_TRUE(image.SetExtraBlock(old.data()));
        const std::vector<BYTE> block = ExtraBlock(c.length);
        EXPECT_EQ(image.SetExtraBlock(block.data()), c.accepted);
        if (c.accepted) {
            ASSERT_EQ(image.GetExtraBlockSize(), c.length);
            EXPECT_NE(image.GetExtraBlock(), block.data());
            EXPECT_EQ(std::vector<BYTE>(image.GetExtraBlock(), image.GetExtraBlock() + c.length), block);
        } else {
            EXPECT_EQ(image.GetExtraBlockSize(), 4u); // the old block stays
        }
    }
    CImage image;
    EXPECT_EQ(image.GetExtraBlockSize(), 0u);
    const std::vector<BYTE> block = ExtraBlock(3);
    ASSERT_TRUE(image.SetExtraBlock(block.data()));
    ASSERT_TRUE(image.SetExtraBlock(image.GetExtraBlock())); // its own block
    EXPECT_EQ(image.GetExtraBlockSize(), 3u);
    EXPECT_TRUE(image.SetExtraBlock(nullptr));
    EXPECT_EQ(image.GetExtraBlock(), nullptr);
}

} // namespace
