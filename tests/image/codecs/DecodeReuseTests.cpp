#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/CodecTestFiles.h"
#include "image/codecs/ImageGIF.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImagePSD.h"
#include "image/codecs/ImageTGA.h"
#include "image/codecs/ImageWebP.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A decoder writes into the block its image already holds when the picture
// fits, without clearing it first. These tests decode each format into
// images that held other pixels and compare with a decode into a new image:
// every byte of the pixel rows (padding included) must be the same, so
// nothing of the earlier picture shows, and rows a failing or cut-short
// decode never reached must read as zero.

namespace {

using Bytes = std::vector<uint8_t>;

// An odd size, so 8- and 24-bit rows carry padding.
constexpr int kWidth = 37;
constexpr int kHeight = 23;

// Gradients with a few sharp edges; alpha varies in 32-bit pictures.
void Pattern(CImage& image, uint32_t bits)
{
    ASSERT_TRUE(image.Create(kWidth, kHeight, bits));
    if (bits == 8)
        image.SetGrayPalette();
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t blue = (x * 255 / kWidth) ^ ((row & 4) ? 0x40 : 0);
            const uint32_t green = row * 255 / kHeight;
            const uint32_t red = ((x + row) & 8) ? 200 : 30;
            const uint32_t alpha = bits == 32 ? 255 - ((x * 7 + row) & 0x7F) : 255;
            if (bits == 8)
                image.SetPixelIndex(x, row, static_cast<uint8_t>((blue + green + red) / 3));
            else
                image.SetPixelColor(x, row, blue | (green << 8) | (red << 16) | (alpha << 24), true);
        }
    }
}

template <typename Codec, typename Write> Bytes Encoded(uint32_t bits, Write write)
{
    Codec codec;
    Pattern(codec, bits);
    CMemoryStream stream;
    if (write(codec, &stream) != kResultOk)
        return {};
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

Bytes InterlacedPng()
{
    CImagePNG codec;
    Pattern(codec, 24);
    codec.SetInterlaced(1);
    CMemoryStream stream;
    if (codec.Encode(&stream) != kResultOk)
        return {};
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

Bytes FileBytes(const std::string& relative)
{
    return test::ReadFileBytes(test::TestData(relative));
}

Bytes Cut(Bytes bytes, size_t percent)
{
    bytes.resize(bytes.size() * percent / 100);
    return bytes;
}

struct Case
{
    const char* name;
    std::function<std::unique_ptr<CImage>()> codec;
    Bytes file;
    // The decoded picture stays in the block Create made (no conversion
    // after the decode replaces it).
    bool decodesInPlace;
};

template <typename Codec> std::function<std::unique_ptr<CImage>()> Make()
{
    return [] { return std::unique_ptr<CImage>(new Codec()); };
}

std::vector<Case> Cases()
{
    auto jpeg = [](CImageJPG& c, Stream* s) { return c.Encode(s, 90); };
    auto png = [](CImagePNG& c, Stream* s) { return c.Encode(s); };
    auto pcx = [](CImagePCX& c, Stream* s) { return c.Encode(s); };
    auto tga = [](CImageTGA& c, Stream* s) { return c.Encode(s); };
    return {
        {"jpeg colour", Make<CImageJPG>(), Encoded<CImageJPG>(24, jpeg), true},
        {"jpeg grey", Make<CImageJPG>(), Encoded<CImageJPG>(8, jpeg), true},
        {"png rgb", Make<CImagePNG>(), Encoded<CImagePNG>(24, png), true},
        {"png rgba", Make<CImagePNG>(), Encoded<CImagePNG>(32, png), true},
        {"png grey", Make<CImagePNG>(), Encoded<CImagePNG>(8, png), true},
        {"png interlaced", Make<CImagePNG>(), InterlacedPng(), true},
        {"webp lossy", Make<CImageWebP>(), FileBytes("webp/lossy.webp"), true},
        {"webp lossless alpha", Make<CImageWebP>(), FileBytes("webp/lossless_alpha.webp"), true},
        {"webp animation", Make<CImageWebP>(), FileBytes("webp/anim.webp"), true},
        {"pcx rgb", Make<CImagePCX>(), Encoded<CImagePCX>(24, pcx), true},
        {"pcx grey", Make<CImagePCX>(), Encoded<CImagePCX>(8, pcx), true},
        {"tga rgb", Make<CImageTGA>(), Encoded<CImageTGA>(24, tga), true},
        {"tga rgba", Make<CImageTGA>(), Encoded<CImageTGA>(32, tga), true},
        {"tga grey", Make<CImageTGA>(), Encoded<CImageTGA>(8, tga), true},
        {"psd rgb", Make<CImagePSD>(), FileBytes("psd/rgb8.psd"), true},
        {"psd cmyk", Make<CImagePSD>(), FileBytes("psd/cmyk8.psd"), true},
        {"gif", Make<CImageGIF>(), FileBytes("gif/single.gif"), true},
        {"gif interlaced", Make<CImageGIF>(), FileBytes("gif/interlaced.gif"), true},
        {"ico 24-bit", Make<CImageIcon>(), FileBytes("ico/bits24.ico"), false},
        {"ico 4-bit", Make<CImageIcon>(), FileBytes("ico/bits4.ico"), false},
        {"ico png", Make<CImageIcon>(), FileBytes("ico/png256.ico"), false},
    };
}

struct Outcome
{
    int result = 0;
    bool valid = false;
    int width = 0;
    int height = 0;
    int bits = 0;
    int transparent = 0;
    Bytes palette;
    Bytes pixels;
};

Outcome Decode(CImage& image, const Bytes& file)
{
    CMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
    Outcome o;
    o.result = image.Decode(&stream, 0);
    o.valid = image.IsValid();
    if (!o.valid)
        return o;
    o.width = image.GetWidth();
    o.height = image.GetHeight();
    o.bits = image.GetBitCount();
    o.transparent = image.GetTransparentIndex();
    const BYTE* palette = reinterpret_cast<const BYTE*>(image.GetPalette());
    if (palette)
        o.palette.assign(palette, palette + image.GetPaletteSize());
    o.pixels.assign(image.GetBits(), image.GetBits() + image.GetImageSize());
    return o;
}

// An image that held a picture of another geometry (larger, so its block
// fits), every byte of it set to fill, with a transparent index.
void HoldEarlierPicture(CImage& image, BYTE fill)
{
    ASSERT_TRUE(image.Create(kWidth * 4 + 9, kHeight * 4 + 5, 32));
    image.Clear(fill);
    image.SetTransparentIndex(5);
}

void ExpectSame(const Outcome& expected, const Outcome& actual)
{
    EXPECT_EQ(actual.result, expected.result);
    ASSERT_EQ(actual.valid, expected.valid);
    if (!expected.valid)
        return;
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.bits, expected.bits);
    EXPECT_EQ(actual.transparent, expected.transparent);
    EXPECT_EQ(actual.palette, expected.palette);
    ASSERT_EQ(actual.pixels.size(), expected.pixels.size());
    for (size_t i = 0; i < expected.pixels.size(); ++i)
        ASSERT_EQ(actual.pixels[i], expected.pixels[i]) << "pixel byte " << i;
}

bool RowsAreZero(const CImage& image, int first, int count)
{
    for (int row = first; row < first + count; ++row) {
        const BYTE* p = image.GetRow(row);
        for (uint32_t i = 0; i < image.GetStride(); ++i) {
            if (p[i] != 0)
                return false;
        }
    }
    return true;
}

} // namespace

// Whole files and files cut at several lengths: a decode into an image that
// held other pixels gives exactly what a decode into a new image gives, for
// two different earlier fills (a byte the decoder never wrote would differ).
TEST(DecodeReuse, AnEarlierPictureNeverShowsThrough)
{
    for (const Case& c : Cases()) {
        ASSERT_FALSE(c.file.empty()) << c.name;
        for (size_t percent : {100, 80, 55, 30}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << percent << "% of the file");
            const Bytes file = percent == 100 ? c.file : Cut(c.file, percent);

            std::unique_ptr<CImage> fresh = c.codec();
            const Outcome expected = Decode(*fresh, file);
            if (percent == 100) {
                ASSERT_EQ(expected.result, kResultOk);
            }
            if (!expected.valid)
                continue;

            for (BYTE fill : {BYTE{0xAB}, BYTE{0x00}, BYTE{0xFF}}) {
                SCOPED_TRACE(testing::Message() << "earlier fill " << int(fill));
                std::unique_ptr<CImage> reused = c.codec();
                HoldEarlierPicture(*reused, fill);
                const BITMAPINFO* block = reused->GetDib();
                const Outcome actual = Decode(*reused, file);
                ExpectSame(expected, actual);
                if (c.decodesInPlace && expected.result == kResultOk) {
                    EXPECT_EQ(reused->GetDib(), block) << "the block was not reused";
                }
            }
        }
    }
}

// A block too small for the picture is replaced by one of the picture's
// size; the result is the same.
TEST(DecodeReuse, ABlockTooSmallIsReplaced)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CImage> fresh = c.codec();
        const Outcome expected = Decode(*fresh, c.file);
        ASSERT_EQ(expected.result, kResultOk);

        std::unique_ptr<CImage> small = c.codec();
        ASSERT_TRUE(small->Create(1, 1, 1));
        small->Clear(0xAB);
        const size_t smallCapacity = small->GetCapacity();
        ExpectSame(expected, Decode(*small, c.file));
        EXPECT_GT(small->GetCapacity(), smallCapacity);
        if (c.decodesInPlace) {
            EXPECT_EQ(small->GetCapacity(), small->GetDibSize());
        }
    }
}

// The rows a decode never reached read as zero in a reused block: a PNG cut
// in its image data keeps the rows that arrived (top first, so the lowest
// stored rows are missing), a cancelled JPEG has none, a TGA whose run-length
// data stop keeps the rows before the cut.
TEST(DecodeReuse, RowsNotReachedReadAsZero)
{
    {
        // Noise, so the image data span several of libpng's reads and rows
        // arrive before the cut.
        CImagePNG noise;
        ASSERT_TRUE(noise.Create(200, 120, 24));
        uint32_t state = 7;
        for (uint32_t i = 0; i < noise.GetImageSize(); ++i) {
            state = state * 1664525u + 1013904223u;
            noise.GetBits()[i] = static_cast<BYTE>(state >> 24);
        }
        CMemoryStream stream;
        ASSERT_EQ(noise.Encode(&stream), kResultOk);
        const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
        const Bytes png(data, data + stream.GetSize());

        CImagePNG image;
        HoldEarlierPicture(image, 0xAB);
        const Outcome cut = Decode(image, Cut(png, 60));
        ASSERT_EQ(cut.result, kResultOk);
        ASSERT_EQ(image.GetHeight(), 120);
        EXPECT_TRUE(RowsAreZero(image, 0, 40));
        EXPECT_FALSE(RowsAreZero(image, 119, 1));
    }
    {
        const Bytes jpeg = Encoded<CImageJPG>(24, [](CImageJPG& c, Stream* s) { return c.Encode(s, 90); });
        CImageJPG image;
        HoldEarlierPicture(image, 0xAB);
        image.SetCancelled(true);
        CMemoryStream stream(const_cast<uint8_t*>(jpeg.data()), static_cast<uint32_t>(jpeg.size()));
        ASSERT_EQ(image.Decode(&stream, 0), kResultCancelled);
        ASSERT_EQ(image.GetHeight(), kHeight);
        EXPECT_TRUE(RowsAreZero(image, 0, kHeight));
    }
    {
        // 4 x 3 grey, run-length: one run of four 0xFF pixels, then nothing.
        const Bytes tga = {0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 3, 0, 8, 0, 0x83, 0xFF};
        CImageTGA image;
        HoldEarlierPicture(image, 0xAB);
        const Outcome cut = Decode(image, tga);
        ASSERT_EQ(cut.result, kResultUnreadable);
        ASSERT_EQ(image.GetHeight(), 3);
        EXPECT_EQ(image.GetPixelIndex(3, 0), 0xFF);
        EXPECT_TRUE(RowsAreZero(image, 1, 2));
    }
}
