#include "base/core/Platform.h"

#include "image/codecs/ClipboardDib.h"

#include "appcore/resources/ResourcePictures.h"
#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/streams/LinkedMemoryStream.h"
#include "support/GuardedBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace clipboard_dib {

using Bytes = std::vector<uint8_t>;

struct DibShape
{
    uint32_t headerSize = 40;
    int32_t width = 3;
    int32_t height = 2;
    uint16_t planes = 1;
    uint16_t bits = 24;
    uint32_t compression = BI_RGB;
    uint32_t sizeImage = 0;
    uint32_t colorsUsed = 0;
    // Bytes after the header: masks, colour table and rows; -1 works them
    // out from the fields above.
    int64_t bodyBytes = -1;
    // The whole block's length when not -1 (at least a header's).
    int64_t totalBytes = -1;
};

uint64_t RowsBytes(const DibShape& s)
{
    const uint64_t stride = ((static_cast<uint64_t>(s.width) * s.bits + 31) / 32) * 4;
    return stride * static_cast<uint64_t>(s.height < 0 ? -static_cast<int64_t>(s.height) : s.height);
}

Bytes MakeDib(const DibShape& s)
{
    uint64_t body = 0;
    if (s.bodyBytes >= 0) {
        body = static_cast<uint64_t>(s.bodyBytes);
    } else {
        uint64_t colors = s.colorsUsed;
        if (colors == 0 && s.bits <= 8)
            colors = 1ull << s.bits;
        body = 4 * colors + (s.compression == BI_BITFIELDS ? 12 : 0) +
               (s.sizeImage != 0 ? s.sizeImage : RowsBytes(s));
    }
    Bytes dib(s.totalBytes >= 0 ? static_cast<size_t>(s.totalBytes) : s.headerSize + body, 0x5A);
    BITMAPINFOHEADER header{};
    header.biSize = s.headerSize;
    header.biWidth = s.width;
    header.biHeight = s.height;
    header.biPlanes = s.planes;
    header.biBitCount = s.bits;
    header.biCompression = s.compression;
    header.biSizeImage = s.sizeImage;
    header.biClrUsed = s.colorsUsed;
    std::memcpy(dib.data(), &header, sizeof header);
    if (s.headerSize > sizeof header && dib.size() >= s.headerSize) {
        // The larger headers' colour space fields, as the system fills them.
        std::memset(dib.data() + sizeof header, 0, s.headerSize - sizeof header);
        if (s.headerSize >= 60) {
            const uint32_t srgb = 0x73524742; // LCS_sRGB, "sRGB"
            std::memcpy(dib.data() + 56, &srgb, sizeof srgb);
        }
    }
    if (s.compression == BI_BITFIELDS) {
        const uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(dib.data() + s.headerSize, masks, sizeof masks);
    }
    return dib;
}

using test::GuardedBlock;

CGlobalMemory MakeGlobal(const Bytes& bytes)
{
    CGlobalMemory global(GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size()));
    if (global && !bytes.empty()) {
        void* data = GlobalLock(global);
        std::memcpy(data, bytes.data(), bytes.size());
        GlobalUnlock(global);
    }
    return global;
}

struct GoodCase
{
    const char* name;
    DibShape shape;
};

// Pictures as programs put them on the clipboard: their whole length is
// accepted, and the BMP file made of them decodes.
TEST(ClipboardDib, PicturesThatFitTheirBlockAreMeasuredWholeAndWrittenAsBitmapFiles)
{
    const GoodCase cases[] = {
        {"24-bit bottom-up", {}},
        {"32-bit top-down", {40, 5, -4, 1, 32}},
        {"8-bit with a short palette", {40, 7, 3, 1, 8, BI_RGB, 0, 2}},
        {"1-bit with the full palette", {40, 17, 2, 1, 1}},
        {"16-bit with masks", {40, 4, 4, 1, 16, BI_BITFIELDS}},
        {"V5 header", {124, 6, 2, 1, 32, BI_RGB, 48}},
        {"stated size above the rows", {40, 3, 2, 1, 24, BI_RGB, 64}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes dib = MakeDib(c.shape);
        GuardedBlock block(dib);
        EXPECT_EQ(MeasureClipboardDib(block.data(), block.size()), static_cast<int64_t>(dib.size()));

        CGlobalMemory global = MakeGlobal(dib);
        CLinkedMemoryStream bmp;
        ASSERT_EQ(WriteClipboardDib(&bmp, global), kResultOk);
        EXPECT_EQ(bmp.GetSize(), dib.size() + 14);
        ASSERT_TRUE(bmp.Seek(0, FILE_BEGIN, nullptr));
        CLinkedMemoryStream png;
        EXPECT_EQ(ConvertBmpToPng(&png, &bmp, false), kResultOk);
        EXPECT_GT(png.GetSize(), 8u);
    }
}

// A block larger than its DIB (the system rounds blocks up) is fine; the
// measure is the DIB's own length.
TEST(ClipboardDib, ABlockLargerThanItsPictureIsMeasuredByThePicture)
{
    DibShape shape;
    Bytes dib = MakeDib(shape);
    const size_t length = dib.size();
    dib.resize(length + 100, 0);
    GuardedBlock block(dib);
    EXPECT_EQ(MeasureClipboardDib(block.data(), block.size()), static_cast<int64_t>(length));
}

struct HostileCase
{
    const char* name;
    DibShape shape;
    int code = kResultUnreadable;
};

DibShape Shape(void (*change)(DibShape&))
{
    DibShape shape;
    change(shape);
    return shape;
}

// Headers that lie about what follows them are refused before anything
// reads past the block, and nothing is written for them.
TEST(ClipboardDib, HeadersThatClaimMoreThanTheirBlockOrMakeNoSenseAreRefused)
{
    const HostileCase cases[] = {
        {"rows one byte short",
         Shape([](DibShape& s) { s.bodyBytes = static_cast<int64_t>(RowsBytes(s)) - 1; })},
        {"no rows at all", Shape([](DibShape& s) { s.bodyBytes = 0; })},
        {"core header", Shape([](DibShape& s) {
             s.headerSize = 12;
             s.bodyBytes = 40;
         })},
        {"header larger than any known", Shape([](DibShape& s) { s.headerSize = 200; })},
        {"header size past the block", Shape([](DibShape& s) {
             s.headerSize = 108;
             s.totalBytes = 100;
         })},
        {"zero width", Shape([](DibShape& s) { s.width = 0; })},
        {"negative width", Shape([](DibShape& s) {
             s.width = -3;
             s.bodyBytes = 24;
         })},
        {"zero height", Shape([](DibShape& s) {
             s.height = 0;
             s.bodyBytes = 24;
         })},
        {"lowest height", Shape([](DibShape& s) {
             s.height = INT32_MIN;
             s.bodyBytes = 24;
         })},
        {"no planes", Shape([](DibShape& s) { s.planes = 0; })},
        {"seven bits", Shape([](DibShape& s) {
             s.bits = 7;
             s.bodyBytes = 64;
         })},
        {"no bits", Shape([](DibShape& s) {
             s.bits = 0;
             s.bodyBytes = 64;
         })},
        {"JPEG inside", Shape([](DibShape& s) {
             s.compression = BI_JPEG;
             s.sizeImage = 16;
         })},
        {"run lengths at 24 bits", Shape([](DibShape& s) {
             s.compression = BI_RLE8;
             s.sizeImage = 16;
         })},
        {"run lengths without a size", Shape([](DibShape& s) {
             s.bits = 8;
             s.compression = BI_RLE8;
             s.bodyBytes = 1024 + 16;
         })},
        {"run lengths top-down", Shape([](DibShape& s) {
             s.bits = 8;
             s.height = -2;
             s.compression = BI_RLE8;
             s.sizeImage = 16;
         })},
        {"run lengths past the block", Shape([](DibShape& s) {
             s.bits = 8;
             s.compression = BI_RLE8;
             s.sizeImage = 1u << 30;
             s.bodyBytes = 1040;
         })},
        {"masks at 24 bits", Shape([](DibShape& s) { s.compression = BI_BITFIELDS; })},
        {"masks past the block", Shape([](DibShape& s) {
             s.bits = 32;
             s.compression = BI_BITFIELDS;
             s.bodyBytes = 8;
         })},
        {"more colours than 8 bits index", Shape([](DibShape& s) {
             s.bits = 8;
             s.colorsUsed = 257;
         })},
        {"more colours than 4 bits index", Shape([](DibShape& s) {
             s.bits = 4;
             s.colorsUsed = 17;
         })},
        {"a huge palette", Shape([](DibShape& s) {
             s.colorsUsed = 0x40000000;
             s.bodyBytes = 4096;
         })},
        {"palette past the block", Shape([](DibShape& s) {
             s.bits = 8;
             s.bodyBytes = 1000;
         })},
        {"stated size below the rows", Shape([](DibShape& s) {
             s.sizeImage = 4;
             s.bodyBytes = 64;
         })},
        {"stated size past the block", Shape([](DibShape& s) {
             s.sizeImage = 0x7FFFFFFF;
             s.bodyBytes = 24;
         })},
        {"huge width and height", Shape([](DibShape& s) {
             s.width = INT32_MAX;
             s.height = INT32_MAX;
             s.bits = 32;
             s.bodyBytes = 4096;
         })},
        {"huge width", Shape([](DibShape& s) {
             s.width = INT32_MAX;
             s.height = 1;
             s.bodyBytes = 4096;
         })},
        {"huge top-down height", Shape([](DibShape& s) {
             s.width = 1;
             s.height = -INT32_MAX;
             s.bodyBytes = 4096;
         })},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes dib = MakeDib(c.shape);
        GuardedBlock block(dib);
        EXPECT_EQ(MeasureClipboardDib(block.data(), block.size()), c.code);

        CGlobalMemory global = MakeGlobal(dib);
        CLinkedMemoryStream bmp;
        EXPECT_EQ(WriteClipboardDib(&bmp, global), c.code);
        EXPECT_EQ(bmp.GetSize(), 0u);
    }
}

TEST(ClipboardDib, BlocksShorterThanAHeaderAndMissingArgumentsAreRefused)
{
    const Bytes header = MakeDib(DibShape{});
    for (size_t length : {size_t{0}, size_t{1}, size_t{39}}) {
        SCOPED_TRACE(length);
        GuardedBlock block(Bytes(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_EQ(MeasureClipboardDib(block.data(), block.size()), kResultUnreadable);
    }
    EXPECT_EQ(MeasureClipboardDib(nullptr, 100), kResultUnreadable);
    CLinkedMemoryStream bmp;
    EXPECT_EQ(WriteClipboardDib(&bmp, nullptr), kResultFail);
    CGlobalMemory global = MakeGlobal(header);
    EXPECT_EQ(WriteClipboardDib(nullptr, global), kResultFail);
}

} // namespace clipboard_dib
