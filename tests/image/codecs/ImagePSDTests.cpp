#include "base/core/Platform.h"

#include "image/codecs/ImagePSD.h"

#include "base/streams/MemoryStream.h"
#include "image/color/ColorMath.h"
#include "base/core/Result.h"
#include "image/codecs/CodecTestFiles.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test::Bytes;
using test::PutBe16;
using test::PutBe32;
using test::PutBytes;

// A document put together field by field, so that each field can lie. The
// section lengths are those of the contents unless overridden.
struct Psd
{
    std::string signature = "8BPS";
    uint16_t version = 1;
    uint16_t channels = 3;
    uint32_t height = 1;
    uint32_t width = 1;
    uint16_t depth = 8;
    uint16_t mode = 3;
    Bytes colourModeData = {};
    int64_t colourModeLength = -1;
    Bytes resources = {};
    int64_t resourcesLength = -1;
    Bytes layers = {};
    int64_t layersLength = -1;
    bool hasCompression = true;
    uint16_t compression = 0;
    Bytes imageData = {};
};

Bytes Build(const Psd& psd)
{
    Bytes out(psd.signature.begin(), psd.signature.end());
    PutBe16(out, psd.version);
    out.insert(out.end(), 6, 0);
    PutBe16(out, psd.channels);
    PutBe32(out, psd.height);
    PutBe32(out, psd.width);
    PutBe16(out, psd.depth);
    PutBe16(out, psd.mode);
    PutBe32(out, static_cast<uint32_t>(psd.colourModeLength >= 0 ? psd.colourModeLength
                                                                 : int64_t(psd.colourModeData.size())));
    PutBytes(out, psd.colourModeData);
    PutBe32(out, static_cast<uint32_t>(psd.resourcesLength >= 0 ? psd.resourcesLength
                                                                : int64_t(psd.resources.size())));
    PutBytes(out, psd.resources);
    PutBe32(out,
            static_cast<uint32_t>(psd.layersLength >= 0 ? psd.layersLength : int64_t(psd.layers.size())));
    PutBytes(out, psd.layers);
    if (psd.hasCompression)
        PutBe16(out, psd.compression);
    PutBytes(out, psd.imageData);
    return out;
}

// One "8BIM" block; size overrides the data size field.
Bytes Resource(uint16_t id, const Bytes& data, int64_t size = -1, const std::string& name = "")
{
    Bytes out = {'8', 'B', 'I', 'M'};
    PutBe16(out, id);
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    if ((name.size() + 1) % 2 != 0)
        out.push_back(0);
    PutBe32(out, static_cast<uint32_t>(size >= 0 ? size : int64_t(data.size())));
    PutBytes(out, data);
    if (data.size() % 2 != 0)
        out.push_back(0);
    return out;
}

Bytes PascalStrings(const std::vector<std::string>& names)
{
    Bytes out;
    for (const std::string& name : names) {
        out.push_back(static_cast<uint8_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }
    return out;
}

Bytes Concat(const std::vector<Bytes>& parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        PutBytes(out, part);
    return out;
}

// PackBits: runs of three or more as repeat packets, the rest as literals.
Bytes PackBits(const Bytes& row)
{
    Bytes out;
    size_t i = 0;
    while (i < row.size()) {
        size_t run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 3) {
            out.push_back(static_cast<uint8_t>(257 - run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        size_t start = i;
        while (i < row.size() && i - start < 128) {
            if (i + 2 < row.size() && row[i] == row[i + 1] && row[i] == row[i + 2])
                break;
            ++i;
        }
        out.push_back(static_cast<uint8_t>(i - start - 1));
        out.insert(out.end(), row.begin() + start, row.begin() + i);
    }
    return out;
}

// The run-length image data of planes of rowBytes-wide rows: the row table,
// then the packed rows.
Bytes RleData(const std::vector<Bytes>& planes, size_t rowBytes)
{
    Bytes table;
    Bytes rows;
    for (const Bytes& plane : planes) {
        for (size_t at = 0; at < plane.size(); at += rowBytes) {
            Bytes packed = PackBits(Bytes(plane.begin() + at, plane.begin() + at + rowBytes));
            PutBe16(table, static_cast<uint32_t>(packed.size()));
            PutBytes(rows, packed);
        }
    }
    PutBytes(table, rows);
    return table;
}

Bytes Zip(const Bytes& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// Byte differences along each row, as the prediction filter stores them.
Bytes Differences8(const Bytes& plane, size_t rowBytes)
{
    Bytes out = plane;
    for (size_t at = 0; at < plane.size(); at += rowBytes)
        for (size_t x = rowBytes - 1; x > 0; --x)
            out[at + x] = static_cast<uint8_t>(plane[at + x] - plane[at + x - 1]);
    return out;
}

int Decode(CImagePSD& image, const Bytes& file, uint32_t flags = 0)
{
    Bytes copy = file;
    CMemoryStream stream(copy.empty() ? nullptr : copy.data(), static_cast<uint32_t>(copy.size()));
    return image.Decode(&stream, flags);
}

// 0xAARRGGBB of the pixel at (x, y) counted from the top; alpha 0xFF for
// 24-bit images.
uint32_t PixelAt(const CImage& image, int x, int y)
{
    const BYTE* p = image.GetPixelAddress(x, image.GetHeight() - 1 - y);
    const uint32_t alpha = image.GetBitCount() == 32 ? p[3] : 0xFF;
    return (alpha << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

uint32_t Argb(int alpha, int red, int green, int blue)
{
    return (uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(blue);
}

std::vector<uint32_t> Pixels(const CImage& image)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            out.push_back(PixelAt(image, x, y));
    return out;
}

uint32_t FromCmyk(int c, int m, int y, int k, int alpha)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    CMYKToRGB(c, m, y, k, &red, &green, &blue);
    return Argb(alpha, red, green, blue);
}

uint32_t FromLab(int l, int a, int b, int alpha)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    LabToRGB(l, a, b, &red, &green, &blue);
    return Argb(alpha, red, green, blue);
}

// ---- Files written by ImageMagick ----

struct Fixture
{
    const char* name;
    int bits;
    bool cmyk;
};

void PrintTo(const Fixture& fixture, std::ostream* out)
{
    *out << fixture.name;
}

// The reference holds what went into ImageMagick: 16-bit big-endian RGBA, or
// CMYKA ink amounts, whose high bytes are what the reader keeps.
std::vector<uint32_t> Expected(const Fixture& fixture, const Bytes& reference)
{
    std::vector<uint32_t> out;
    const size_t samples = fixture.cmyk ? 5 : 4;
    for (size_t at = 0; at + samples * 2 <= reference.size(); at += samples * 2) {
        auto high = [&](size_t i) { return int(reference[at + 2 * i]); };
        const int alpha = fixture.bits == 32 ? high(samples - 1) : 255;
        if (fixture.cmyk)
            out.push_back(FromCmyk(high(0), high(1), high(2), high(3), alpha));
        else
            out.push_back(Argb(alpha, high(0), high(1), high(2)));
    }
    return out;
}

class ImagePSDFixtures : public testing::TestWithParam<Fixture>
{};

TEST_P(ImagePSDFixtures, DecodesWhatImageMagickPutIn)
{
    const Fixture& fixture = GetParam();
    const Bytes file = test::ReadFileBytes(test::TestData(std::string("psd/") + fixture.name + ".psd"));
    const Bytes reference = test::ReadFileBytes(test::TestData(std::string("psd/") + fixture.name + ".ref"));
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(reference.size(), 7u * 5 * (fixture.cmyk ? 10 : 8));

    CImagePSD image;
    ASSERT_EQ(Decode(image, file), kResultOk);
    EXPECT_EQ(image.GetWidth(), 7);
    EXPECT_EQ(image.GetHeight(), 5);
    EXPECT_EQ(image.GetDeclaredWidth(), 7);
    EXPECT_EQ(image.GetDeclaredHeight(), 5);
    EXPECT_EQ(image.GetBitCount(), fixture.bits);
    EXPECT_EQ(image.GetTransparentIndex(), -1);
    EXPECT_EQ(Pixels(image), Expected(fixture, reference));
}

TEST_P(ImagePSDFixtures, HeaderOnlyGivesTheSizeAndNoPixels)
{
    const Bytes file = test::ReadFileBytes(test::TestData(std::string("psd/") + GetParam().name + ".psd"));
    CImagePSD image;
    ASSERT_EQ(Decode(image, file, kDecodeHeaderOnly), kResultOk);
    EXPECT_EQ(image.GetDeclaredWidth(), 7);
    EXPECT_EQ(image.GetDeclaredHeight(), 5);
    EXPECT_FALSE(image.IsValid());
}

// Every proper prefix of the file stops short somewhere: inside the header,
// a section, the row table or the rows. None may be taken for a picture.
TEST_P(ImagePSDFixtures, EveryTruncationIsRefused)
{
    const Bytes file = test::ReadFileBytes(test::TestData(std::string("psd/") + GetParam().name + ".psd"));
    ASSERT_FALSE(file.empty());
    for (size_t length = 0; length < file.size(); ++length) {
        CImagePSD image;
        EXPECT_EQ(Decode(image, Bytes(file.begin(), file.begin() + length)), kResultUnreadable)
            << "length " << length;
    }
}

INSTANTIATE_TEST_SUITE_P(ImagePSDImageMagick, ImagePSDFixtures,
                         testing::Values(Fixture{"rgb8", 24, false}, Fixture{"rgb16", 24, false},
                                         Fixture{"rgba8", 32, false}, Fixture{"rgba16", 32, false},
                                         Fixture{"rgb8-raw", 24, false}, Fixture{"grey8", 24, false},
                                         Fixture{"grey16", 24, false}, Fixture{"greya8", 32, false},
                                         Fixture{"cmyk8", 24, true}, Fixture{"cmyk16", 24, true},
                                         Fixture{"cmyka8", 32, true}, Fixture{"indexed8", 32, false}),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST(ImagePSDDecode, StartsAtTheStreamPosition)
{
    Bytes file = {'j', 'u', 'n', 'k'};
    PutBytes(file, test::ReadFileBytes(test::TestData("psd/rgba8.psd")));
    CMemoryStream stream(file.data(), static_cast<uint32_t>(file.size()));
    ASSERT_TRUE(stream.Seek(4, 0, nullptr));
    CImagePSD image;
    ASSERT_EQ(image.Decode(&stream, 0), kResultOk);
    EXPECT_EQ(image.GetBitCount(), 32);
    EXPECT_EQ(image.GetWidth(), 7);
}

// ---- Colour modes built byte by byte ----

struct ModeCase
{
    const char* what;
    uint16_t mode;
    uint16_t depth;
    uint32_t width;
    uint32_t height;
    std::vector<Bytes> planes;
    Bytes colourModeData;
    Bytes resources;
    int bits;
    std::vector<uint32_t> expected; // top row first
};

std::vector<ModeCase> ModeCases()
{
    std::vector<ModeCase> cases;
    // Bitmap: most significant bit first, a set bit black; 10 pixels take two
    // bytes a row.
    cases.push_back({"bitmap", 0, 1, 10, 2, {{0xA5, 0x40, 0x00, 0xC0}}, {}, {}, 24, {}});
    {
        std::vector<uint32_t>& e = cases.back().expected;
        const int bits[2][10] = {{1, 0, 1, 0, 0, 1, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}};
        for (auto& row : bits)
            for (int bit : row)
                e.push_back(bit ? Argb(255, 0, 0, 0) : Argb(255, 255, 255, 255));
    }
    // Duotone reads like grey; its colour mode data (the inks and their
    // curves) are read and ignored.
    cases.push_back({"duotone 8",
                     8,
                     8,
                     3,
                     1,
                     {{0, 128, 255}},
                     Bytes(20, 7),
                     {},
                     24,
                     {Argb(255, 0, 0, 0), Argb(255, 128, 128, 128), Argb(255, 255, 255, 255)}});
    cases.push_back({"duotone 16 with alpha",
                     8,
                     16,
                     2,
                     1,
                     {{0x12, 0xFF, 0xAB, 0x01}, {0x80, 0x00, 0xFF, 0xFF}},
                     {},
                     {},
                     32,
                     {Argb(0x80, 0x12, 0x12, 0x12), Argb(0xFF, 0xAB, 0xAB, 0xAB)}});
    cases.push_back({"grey with alpha",
                     1,
                     8,
                     2,
                     1,
                     {{10, 20}, {0, 200}},
                     {},
                     {},
                     32,
                     {Argb(0, 10, 10, 10), Argb(200, 20, 20, 20)}});
    cases.push_back({"lab 8",
                     9,
                     8,
                     4,
                     1,
                     {{255, 0, 128, 200}, {128, 128, 200, 30}, {128, 128, 60, 220}},
                     {},
                     {},
                     24,
                     {FromLab(255, 0, 0, 255), FromLab(0, 0, 0, 255), FromLab(128, 72, -68, 255),
                      FromLab(200, -98, 92, 255)}});
    cases.push_back({"lab 16 with alpha",
                     9,
                     16,
                     1,
                     1,
                     {{0xC8, 0x11}, {0x1E, 0x22}, {0xDC, 0x33}, {0x7F, 0x44}},
                     {},
                     {},
                     32,
                     {FromLab(200, 30 - 128, 220 - 128, 0x7F)}});
    // Multichannel: four channels as stored (inverted) C, M, Y, K; three as
    // C, M, Y without black. Never alpha.
    cases.push_back({"multichannel 4",
                     7,
                     8,
                     2,
                     1,
                     {{255, 0}, {0, 100}, {0, 200}, {255, 50}},
                     {},
                     {},
                     24,
                     {FromCmyk(0, 255, 255, 0, 255), FromCmyk(255, 155, 55, 205, 255)}});
    cases.push_back({"multichannel 3",
                     7,
                     8,
                     2,
                     1,
                     {{255, 10}, {0, 20}, {255, 30}},
                     {},
                     {},
                     24,
                     {FromCmyk(0, 255, 0, 0, 255), FromCmyk(245, 235, 225, 0, 255)}});
    // Five multichannel channels of which one is named as an alpha channel:
    // the four others are C, M, Y, K and the fifth is still not alpha.
    cases.push_back({"multichannel 4 plus a named channel",
                     7,
                     8,
                     1,
                     1,
                     {{200}, {150}, {100}, {250}, {0}},
                     {},
                     Resource(1006, PascalStrings({"Spot"})),
                     24,
                     {FromCmyk(55, 105, 155, 5, 255)}});
    cases.push_back({"RGB 16 with alpha",
                     3,
                     16,
                     2,
                     1,
                     {{0x10, 0xEE, 0x20, 0x01},
                      {0x30, 0x80, 0x40, 0x7F},
                      {0x50, 0xFF, 0x60, 0x00},
                      {0xFF, 0x00, 0x01, 0xFF}},
                     {},
                     {},
                     32,
                     {Argb(0xFF, 0x10, 0x30, 0x50), Argb(0x01, 0x20, 0x40, 0x60)}});
    cases.push_back({"CMYK 8 with alpha",
                     4,
                     8,
                     2,
                     1,
                     {{0, 200}, {255, 150}, {255, 100}, {255, 50}, {9, 255}},
                     {},
                     {},
                     32,
                     {FromCmyk(255, 0, 0, 0, 9), FromCmyk(55, 105, 155, 205, 255)}});
    // Indexed: reds, then greens, then blues; resource 1047 and indices past
    // the table give white with alpha 0.
    {
        Bytes table;
        for (int channel = 0; channel < 3; ++channel)
            for (int i = 0; i < 6; ++i)
                table.push_back(static_cast<uint8_t>(i * 40 + channel * 3));
        cases.push_back(
            {"indexed with transparent index 5",
             2,
             8,
             4,
             2,
             {{0, 5, 4, 6, 5, 1, 255, 2}},
             table,
             Resource(1047, {0, 5}),
             32,
             {Argb(255, 0, 3, 6), Argb(0, 255, 255, 255), Argb(255, 160, 163, 166), Argb(0, 255, 255, 255),
              Argb(0, 255, 255, 255), Argb(255, 40, 43, 46), Argb(0, 255, 255, 255), Argb(255, 80, 83, 86)}});
    }
    cases.push_back({"indexed without colour table",
                     2,
                     8,
                     2,
                     1,
                     {{0, 1}},
                     {},
                     {},
                     32,
                     {Argb(0, 255, 255, 255), Argb(0, 255, 255, 255)}});
    return cases;
}

Psd RawPsd(const ModeCase& c)
{
    Psd psd;
    psd.mode = c.mode;
    psd.depth = c.depth;
    psd.width = c.width;
    psd.height = c.height;
    psd.channels = static_cast<uint16_t>(c.planes.size());
    psd.colourModeData = c.colourModeData;
    psd.resources = c.resources;
    psd.compression = 0;
    psd.imageData = Concat(c.planes);
    return psd;
}

TEST(ImagePSDDecode, ReadsEveryColourMode)
{
    for (const ModeCase& c : ModeCases()) {
        SCOPED_TRACE(c.what);
        CImagePSD image;
        ASSERT_EQ(Decode(image, Build(RawPsd(c))), kResultOk);
        EXPECT_EQ(image.GetBitCount(), c.bits);
        EXPECT_EQ(image.GetWidth(), int(c.width));
        EXPECT_EQ(image.GetHeight(), int(c.height));
        EXPECT_EQ(image.GetTransparentIndex(), -1);
        EXPECT_EQ(Pixels(image), c.expected);
    }
}

// The same planes, stored each way the format allows, give the same picture.
TEST(ImagePSDDecode, EveryCompressionGivesTheSamePicture)
{
    for (const ModeCase& c : ModeCases()) {
        SCOPED_TRACE(c.what);
        const Psd raw = RawPsd(c);
        const size_t rowBytes = c.depth == 1 ? (c.width + 7) / 8 : c.width * (c.depth / 8);
        const Bytes all = Concat(c.planes);

        Psd rle = raw;
        rle.compression = 1;
        rle.imageData = RleData(c.planes, rowBytes);
        Psd zip = raw;
        zip.compression = 2;
        zip.imageData = Zip(all);
        std::vector<std::pair<const char*, Psd>> files = {{"rle", rle}, {"zip", zip}};
        if (c.depth != 16) {
            Psd predicted = raw;
            predicted.compression = 3;
            predicted.imageData = Zip(Differences8(all, rowBytes));
            files.push_back({"zip with prediction", predicted});
        }
        for (const auto& [name, psd] : files) {
            SCOPED_TRACE(name);
            CImagePSD image;
            ASSERT_EQ(Decode(image, Build(psd)), kResultOk);
            EXPECT_EQ(image.GetBitCount(), c.bits);
            EXPECT_EQ(Pixels(image), c.expected);
        }
    }
}

TEST(ImagePSDDecode, PinnedColours)
{
    // Pure cyan ink, stored inverted: red 1, green and blue 255.
    Psd cmyk;
    cmyk.mode = 4;
    cmyk.channels = 4;
    cmyk.imageData = {0, 255, 255, 255};
    CImagePSD image;
    ASSERT_EQ(Decode(image, Build(cmyk)), kResultOk);
    EXPECT_EQ(PixelAt(image, 0, 0), Argb(255, 1, 255, 255));

    // Full black ink only.
    cmyk.imageData = {255, 255, 255, 0};
    ASSERT_EQ(Decode(image, Build(cmyk)), kResultOk);
    EXPECT_EQ(PixelAt(image, 0, 0), Argb(255, 0, 0, 0));
}

// 16-bit differences are summed as whole big-endian values: a carry out of
// the low byte reaches the high byte the reader keeps.
TEST(ImagePSDDecode, PredictionSums16BitValues)
{
    Psd psd;
    psd.mode = 1;
    psd.channels = 1;
    psd.depth = 16;
    psd.width = 5;
    psd.compression = 3;
    // Values 0x0100, 0x0200, 0x0100, 0x01FF, 0x0200.
    psd.imageData = Zip({0x01, 0x00, 0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x01});
    CImagePSD image;
    ASSERT_EQ(Decode(image, Build(psd)), kResultOk);
    const std::vector<uint32_t> grey = {Argb(255, 1, 1, 1), Argb(255, 2, 2, 2), Argb(255, 1, 1, 1),
                                        Argb(255, 1, 1, 1), Argb(255, 2, 2, 2)};
    EXPECT_EQ(Pixels(image), grey);

    // The differences 1, 1, -1 give 1, 2, 1.
    psd.width = 3;
    psd.compression = 3;
    psd.imageData = Zip({0x00, 0x01, 0x00, 0x01, 0xFF, 0xFF});
    Psd plain = psd;
    plain.compression = 0;
    plain.imageData = {0x00, 0x01, 0x00, 0x02, 0x00, 0x01};
    CImagePSD expected;
    ASSERT_EQ(Decode(image, Build(psd)), kResultOk);
    ASSERT_EQ(Decode(expected, Build(plain)), kResultOk);
    EXPECT_EQ(Pixels(image), Pixels(expected));
}

// 1-bit rows are (width + 7) / 8 bytes; summing width bytes would run into
// the next row and, on the last row, past the planes.
TEST(ImagePSDDecode, PredictionOnBitmapRowsStaysInTheRow)
{
    Psd psd;
    psd.mode = 0;
    psd.channels = 1;
    psd.depth = 1;
    psd.width = 9;
    psd.height = 2;
    psd.compression = 3;
    // Stored differences of rows {0x80, 0x80} and {0x01, 0x00}.
    psd.imageData = Zip({0x80, 0x00, 0x01, 0xFF});
    CImagePSD image;
    ASSERT_EQ(Decode(image, Build(psd)), kResultOk);
    std::vector<uint32_t> expected;
    const uint32_t black = Argb(255, 0, 0, 0);
    const uint32_t white = Argb(255, 255, 255, 255);
    for (int x = 0; x < 9; ++x)
        expected.push_back(x == 0 || x == 8 ? black : white);
    for (int x = 0; x < 9; ++x)
        expected.push_back(x == 7 ? black : white);
    EXPECT_EQ(Pixels(image), expected);
}

// ---- Alpha channels ----

TEST(ImagePSDDecode, AlphaChannelResourcesDecideWhetherTheExtraPlaneIsAlpha)
{
    struct Case
    {
        const char* what;
        uint16_t channels;
        Bytes resources;
        int bits;
    };
    const Case cases[] = {
        {"four channels, no resources", 4, {}, 32},
        {"one alpha name", 4, Resource(1006, PascalStrings({"Alpha 1"})), 24},
        {"one Unicode alpha name", 4, Resource(1045, {0, 0, 0, 2, 0, 'A', 0, 0}), 24},
        {"one alpha identifier", 4, Resource(1053, {0, 0, 0, 9}), 24},
        {"five channels, one alpha name", 5, Resource(1006, PascalStrings({"Spot"})), 32},
        {"five channels, no resources", 5, {}, 24},
        {"an empty name list first, then an identifier", 4,
         Concat({Resource(1006, {}), Resource(1053, {0, 0, 0, 1})}), 32},
        {"a named resource block", 4, Resource(1006, PascalStrings({"A"}), -1, "name"), 24},
        {"blocks after unknown ones and stray bytes", 4,
         Concat({Resource(1005, Bytes(16, 1)), Bytes{'x', 'x', 'x', 'x'}, Resource(1053, {0, 0, 0, 1})}), 24},
        // 65536 identifiers claimed (the data are not there): with a 16-bit
        // count 4 - 65536 would wrap to 4 and pass for "one alpha channel".
        {"a count that wraps 16 bits", 4, Resource(1053, {0, 0, 0, 1}, 65536 * 4), 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Psd psd;
        psd.channels = c.channels;
        psd.resources = c.resources;
        psd.imageData = Bytes{10, 20, 30, 40, 50};
        psd.imageData.resize(c.channels);
        CImagePSD image;
        ASSERT_EQ(Decode(image, Build(psd)), kResultOk);
        EXPECT_EQ(image.GetBitCount(), c.bits);
        EXPECT_EQ(PixelAt(image, 0, 0), Argb(c.bits == 32 ? 40 : 255, 10, 20, 30));
    }
}

TEST(ImagePSDDecode, AlphaResourcesThatFallShortAreRefused)
{
    const Bytes cases[] = {
        // A name longer than its block.
        Resource(1006, {5, 'a', 'b'}),
        // A Unicode name longer than its block, and a count cut short.
        Resource(1045, {0, 0, 0, 9, 0, 'a'}),
        Resource(1045, {0, 0}),
    };
    for (const Bytes& resources : cases) {
        Psd psd;
        psd.resources = resources;
        psd.imageData = {1, 2, 3};
        CImagePSD image;
        EXPECT_EQ(Decode(image, Build(psd)), kResultUnreadable);
    }
    // Names whose data the file does not hold.
    Psd psd;
    psd.resources = Resource(1045, {}, 1000);
    psd.resourcesLength = 1012;
    CImagePSD image;
    EXPECT_EQ(Decode(image, Build(psd)), kResultUnreadable);
}

// ---- Run-length details ----

TEST(ImagePSDDecode, RunLengthPackets)
{
    struct Case
    {
        const char* what;
        uint32_t width;
        Bytes row;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"repeat and no-op", 3, {0x80, 0xFE, 0x7F, 0x80}, {0x7F, 0x7F, 0x7F}},
        {"literal then repeat", 4, {0x01, 9, 8, 0xFF, 3}, {9, 8, 3, 3}},
        {"longest repeat", 128, {0x81, 6}, std::vector<int>(128, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Psd psd;
        psd.mode = 1;
        psd.channels = 1;
        psd.width = c.width;
        psd.compression = 1;
        PutBe16(psd.imageData, static_cast<uint32_t>(c.row.size()));
        PutBytes(psd.imageData, c.row);
        CImagePSD image;
        ASSERT_EQ(Decode(image, Build(psd)), kResultOk);
        std::vector<uint32_t> expected;
        for (int v : c.expected)
            expected.push_back(Argb(255, v, v, v));
        EXPECT_EQ(Pixels(image), expected);
    }
}

// Rows run on into each other; data that stop before the planes are full
// leave the rest zero.
TEST(ImagePSDDecode, RowsTheDataNeverReachAreZero)
{
    Psd psd;
    psd.mode = 3;
    psd.channels = 3;
    psd.width = 2;
    psd.height = 2;
    psd.compression = 1;
    // Red rows: the first row's packet also fills the start of the second;
    // every other row is empty.
    psd.imageData = {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 1, 2, 3};
    CImagePSD image;
    ASSERT_EQ(Decode(image, Build(psd)), kResultOk);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{Argb(255, 1, 0, 0), Argb(255, 2, 0, 0),
                                                    Argb(255, 3, 0, 0), Argb(255, 0, 0, 0)}));

    // A zip stream that ends after the first plane.
    psd.compression = 2;
    psd.imageData = Zip({9, 8, 7, 6});
    ASSERT_EQ(Decode(image, Build(psd)), kResultOk);
    EXPECT_EQ(Pixels(image), (std::vector<uint32_t>{Argb(255, 9, 0, 0), Argb(255, 8, 0, 0),
                                                    Argb(255, 7, 0, 0), Argb(255, 6, 0, 0)}));
}

// ---- Refused documents ----

TEST(ImagePSDDecode, RefusesHeadersOutsideTheFormat)
{
    struct Case
    {
        const char* what;
        std::function<void(Psd&)> change;
    };
    const Case cases[] = {
        {"signature", [](Psd& p) { p.signature = "8BPT"; }},
        {"version 2", [](Psd& p) { p.version = 2; }},
        {"no channels", [](Psd& p) { p.channels = 0; }},
        {"57 channels", [](Psd& p) { p.channels = 57; }},
        {"height 0", [](Psd& p) { p.height = 0; }},
        {"height 30001", [](Psd& p) { p.height = 30001; }},
        {"width 0", [](Psd& p) { p.width = 0; }},
        {"width 30001", [](Psd& p) { p.width = 30001; }},
        {"depth 4", [](Psd& p) { p.depth = 4; }},
        {"depth 32", [](Psd& p) { p.depth = 32; }},
        {"mode 5", [](Psd& p) { p.mode = 5; }},
        {"mode 6", [](Psd& p) { p.mode = 6; }},
        {"mode 10", [](Psd& p) { p.mode = 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Psd psd;
        psd.imageData = {1, 2, 3};
        c.change(psd);
        CImagePSD image;
        EXPECT_EQ(Decode(image, Build(psd)), kResultUnreadable);
        EXPECT_EQ(Decode(image, Build(psd), kDecodeHeaderOnly), kResultUnreadable);
        EXPECT_FALSE(image.IsValid());
    }
}

TEST(ImagePSDDecode, RefusesWhatCannotBeShown)
{
    struct Case
    {
        const char* what;
        uint16_t mode;
        uint16_t depth;
        uint16_t channels;
        uint16_t compression;
    };
    const Case cases[] = {
        {"multichannel at 16 bits", 7, 16, 3, 0},
        {"bitmap at 8 bits", 0, 8, 1, 0},
        {"grey at 1 bit", 1, 1, 1, 0},
        {"indexed at 16 bits", 2, 16, 1, 0},
        {"RGB at 1 bit", 3, 1, 3, 0},
        // Fewer channels than the mode's colour planes would be read past
        // the planes.
        {"RGB with two channels", 3, 8, 2, 0},
        {"CMYK with three channels", 4, 8, 3, 0},
        {"Lab with one channel", 9, 16, 1, 0},
        {"multichannel with two channels", 7, 8, 2, 0},
        {"compression 4", 3, 8, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Psd psd;
        psd.mode = c.mode;
        psd.depth = c.depth;
        psd.channels = c.channels;
        psd.compression = c.compression;
        psd.imageData = Bytes(64, 0);
        CImagePSD image;
        EXPECT_EQ(Decode(image, Build(psd)), kResultUnreadable);
        EXPECT_FALSE(image.IsValid());
        // The header alone is still fine.
        EXPECT_EQ(Decode(image, Build(psd), kDecodeHeaderOnly), kResultOk);
    }
}

TEST(ImagePSDDecode, HugeDimensions)
{
    Psd psd;
    psd.width = 30000;
    psd.height = 30000;
    CImagePSD image;
    ASSERT_EQ(Decode(image, Build(psd), kDecodeHeaderOnly), kResultOk);
    EXPECT_EQ(image.GetDeclaredWidth(), 30000);
    EXPECT_EQ(image.GetDeclaredHeight(), 30000);

    // Raw planes the file does not hold.
    psd.imageData = Bytes(4096, 1);
    EXPECT_EQ(Decode(image, Build(psd)), kResultUnreadable);

    // A complete row table of empty rows, and a tiny zip stream: neither could
    // fill 2.7 GB of planes.
    psd.compression = 1;
    psd.imageData = Bytes(3u * 30000 * 2, 0);
    EXPECT_EQ(Decode(image, Build(psd)), kResultUnreadable);
    psd.compression = 2;
    psd.imageData = Zip(Bytes(4096, 0));
    EXPECT_EQ(Decode(image, Build(psd)), kResultUnreadable);
    psd.compression = 3;
    EXPECT_EQ(Decode(image, Build(psd)), kResultUnreadable);
    EXPECT_FALSE(image.IsValid());
}

// Three 16-bit channels of 29861 x 23972 make 2^32 + 56 bytes: a 32-bit
// product would ask for 56 bytes, find them, and convert from far past them.
TEST(ImagePSDDecode, PlaneSizesAreNotComputedIn32Bits)
{
    Psd psd;
    psd.depth = 16;
    psd.width = 29861;
    psd.height = 23972;
    psd.imageData = Bytes(56, 0x55);
    CImagePSD image;
    EXPECT_EQ(Decode(image, Build(psd)), kResultUnreadable);
    EXPECT_FALSE(image.IsValid());
}

TEST(ImagePSDDecode, HostileSectionsAndData)
{
    struct Case
    {
        const char* what;
        std::function<void(Psd&)> change;
        int result;
    };
    auto rle = [](Psd& p, const Bytes& data) {
        p.compression = 1;
        p.imageData = data;
    };
    const Case cases[] = {
        {"colour mode data longer than the file", [](Psd& p) { p.colourModeLength = 0x7FFFFFF0; },
         kResultUnreadable},
        {"resources longer than the file", [](Psd& p) { p.resourcesLength = 0x7FFFFFF0; }, kResultUnreadable},
        {"a resource block longer than the file",
         [](Psd& p) {
             p.resources = Resource(1005, {}, 0x7FFFFFF0);
             p.resourcesLength = 0x7FFFFFFC;
         },
         kResultUnreadable},
        {"layer section longer than the file", [](Psd& p) { p.layersLength = 0x7FFFFFF0; },
         kResultUnreadable},
        {"layer section length with its top bit set", [](Psd& p) { p.layersLength = 0x80000004; },
         kResultUnreadable},
        // Layer info claiming 32767 layers and a 2 GB record area, inside a
        // section whose own length says 12 bytes: skipped whole.
        {"layer counts that lie",
         [](Psd& p) { p.layers = {0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}; },
         kResultOk},
        {"raw data short", [](Psd& p) { p.imageData.pop_back(); }, kResultUnreadable},
        {"no image data at all", [](Psd& p) { p.hasCompression = false, p.imageData.clear(); },
         kResultUnreadable},
        {"row counts summing past the data",
         [&](Psd& p) {
             rle(p, {0, 2, 0, 2, 0, 9, 0, 1, 0, 1, 0, 1});
         },
         kResultUnreadable},
        {"a literal running past its row",
         [&](Psd& p) {
             rle(p, {0, 2, 0, 2, 0, 2, 0x01, 1, 0x00, 2, 0x00, 3});
         },
         kResultUnreadable},
        {"a repeat without its byte",
         [&](Psd& p) {
             rle(p, {0, 1, 0, 2, 0, 2, 0xFF, 0, 1, 0, 3});
         },
         kResultUnreadable},
        {"packets producing more than the planes",
         [&](Psd& p) {
             rle(p, {0, 2, 0, 2, 0, 2, 0xFE, 1, 0x00, 2, 0x00, 3});
         },
         kResultUnreadable},
        {"a repeat producing more than the planes",
         [&](Psd& p) {
             rle(p, {0, 0, 0, 0, 0, 2, 0x81, 9});
         },
         kResultUnreadable},
        {"a row table cut short",
         [&](Psd& p) {
             rle(p, {0, 1, 0});
         },
         kResultUnreadable},
        {"zip data that inflate to more than the planes",
         [](Psd& p) {
             p.compression = 2;
             p.imageData = Zip({1, 2, 3, 4});
         },
         kResultUnreadable},
        {"zip data inflating far past the planes",
         [](Psd& p) {
             p.compression = 3;
             p.imageData = Zip(Bytes(100000, 1));
         },
         kResultUnreadable},
        {"zip data cut short",
         [](Psd& p) {
             p.compression = 2;
             p.imageData = Zip(Bytes(3, 1));
             p.imageData.resize(4);
         },
         kResultUnreadable},
        {"zip data that are not zlib",
         [](Psd& p) {
             p.compression = 2;
             p.imageData = {1, 2, 3, 4, 5, 6};
         },
         kResultUnreadable},
        {"zip with no data",
         [](Psd& p) {
             p.compression = 2;
             p.imageData.clear();
         },
         kResultUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Psd psd;
        psd.imageData = {1, 2, 3};
        c.change(psd);
        CImagePSD image;
        EXPECT_EQ(Decode(image, Build(psd)), c.result);
    }
}

// A small zip document cut at every length: refused while the cut lies
// before the compressed data; inside them, either refused or, once the planes
// are complete (only the stream's end and checksum lost), the full picture.
TEST(ImagePSDDecode, EveryTruncationOfAZipDocument)
{
    Psd psd;
    psd.mode = 3;
    psd.channels = 4;
    psd.width = 3;
    psd.height = 2;
    psd.resources = Concat({Resource(1005, Bytes(16, 0)), Resource(1006, PascalStrings({"A"}))});
    psd.layers = Bytes(10, 0);
    psd.compression = 3;
    Bytes planes;
    for (int i = 0; i < 24; ++i)
        planes.push_back(static_cast<uint8_t>(i * 7));
    psd.imageData = Zip(Differences8(planes, 3));
    const Bytes file = Build(psd);
    CImagePSD whole;
    ASSERT_EQ(Decode(whole, file), kResultOk);
    ASSERT_EQ(whole.GetBitCount(), 24);
    const size_t dataStart = file.size() - psd.imageData.size();
    for (size_t length = 0; length < file.size(); ++length) {
        CImagePSD image;
        const int result = Decode(image, Bytes(file.begin(), file.begin() + length));
        if (length <= dataStart + 2 || result != kResultOk)
            EXPECT_EQ(result, kResultUnreadable) << "length " << length;
        else
            EXPECT_EQ(Pixels(image), Pixels(whole)) << "length " << length;
    }
}

// ---- Calls ----

TEST(ImagePSDDecode, MissingStream)
{
    CImagePSD image;
    EXPECT_EQ(image.Decode(nullptr, 0), kResultMissingArgument);
}

TEST(ImagePSDDecode, CancelStopsAfterTheHeader)
{
    const Bytes file = test::ReadFileBytes(test::TestData("psd/rgb8.psd"));
    CImagePSD image;
    image.SetCancelled(true);
    EXPECT_EQ(Decode(image, file, kDecodeHeaderOnly), kResultOk);
    EXPECT_EQ(Decode(image, file), kResultCancelled);
    EXPECT_FALSE(image.IsValid());
    image.SetCancelled(false);
    EXPECT_EQ(Decode(image, file), kResultOk);
}

// Sets the image's cancel flag once the last byte has been read: the reading
// is then past every section, inside or after the image data.
class CCancellingStream : public CMemoryStream
{
public:
    CCancellingStream(Bytes& bytes, CImage& image)
        : CMemoryStream(bytes.data(), static_cast<uint32_t>(bytes.size())), m_image(image)
    {}
    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint32_t n = CMemoryStream::Read(buffer, count);
        if (GetPosition() >= GetSize())
            m_image.SetCancelled(true);
        return n;
    }

private:
    CImage& m_image;
};

// A cancel that comes while the image data are read or decompressed is a
// cancel for every kind of data, zip included, and no picture is made.
TEST(ImagePSDDecode, CancelDuringTheImageData)
{
    const Bytes planes = {1, 2, 3, 4, 5, 6};
    const Bytes payloads[] = {planes, RleData({{1, 2}, {3, 4}, {5, 6}}, 2), Zip(planes),
                              Zip(Differences8(planes, 2))};
    for (uint16_t compression = 0; compression < 4; ++compression) {
        SCOPED_TRACE(compression);
        Psd psd;
        psd.width = 2;
        psd.compression = compression;
        psd.imageData = payloads[compression];
        Bytes file = Build(psd);
        CImagePSD image;
        CCancellingStream stream(file, image);
        EXPECT_EQ(image.Decode(&stream, 0), kResultCancelled);
        EXPECT_FALSE(image.IsValid());
    }
}

// A second decode replaces the first picture; a failed one leaves no stale
// transparent index behind.
TEST(ImagePSDDecode, DecodesAgainIntoTheSameObject)
{
    CImagePSD image;
    ASSERT_EQ(Decode(image, test::ReadFileBytes(test::TestData("psd/indexed8.psd"))), kResultOk);
    EXPECT_EQ(image.GetBitCount(), 32);
    ASSERT_EQ(Decode(image, test::ReadFileBytes(test::TestData("psd/grey8.psd"))), kResultOk);
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(image.GetWidth(), 7);
    EXPECT_EQ(Decode(image, {'8', 'B', 'P', 'S'}), kResultUnreadable);
    EXPECT_EQ(image.GetTransparentIndex(), -1);
}

} // namespace
