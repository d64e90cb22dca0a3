#include "base/core/Platform.h"

#include "image/codecs/ImageJPG.h"

#include "base/streams/MemoryStream.h"
#include "base/core/Result.h"
#include "image/codecs/CodecTestFiles.h"
#include "image/codecs/LibjpegReference.h"
#include "support/ByteWriter.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using test::Bytes;

// ---- Direct library calls, the reference the codec is held against ----

struct EncodeOptions
{
    J_COLOR_SPACE input = JCS_RGB;
    // JCS_UNKNOWN keeps the library's default for the input.
    J_COLOR_SPACE stored = JCS_UNKNOWN;
    int quality = 90;
    bool progressive = false;
    bool jfif = true;
    int densityUnit = 0;
    int xDensity = 1;
    int yDensity = 1;
};

Bytes EncodeWithLibjpeg(const Bytes& pixels, int width, int height, int components,
                        const EncodeOptions& options = {})
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = options.input;
    jpeg_set_defaults(&info);
    if (options.stored != JCS_UNKNOWN)
        jpeg_set_colorspace(&info, options.stored);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive)
        jpeg_simple_progression(&info);
    info.write_JFIF_header = options.jfif ? TRUE : FALSE;
    info.density_unit = static_cast<UINT8>(options.densityUnit);
    info.X_density = static_cast<UINT16>(options.xDensity);
    info.Y_density = static_cast<UINT16>(options.yDensity);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(pixels.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

// Rows top-down in the library's order (R, G, B for colour).
using Decoded = test::LibjpegDecoded;
using test::DecodeWithLibjpeg;

struct HeaderFacts
{
    int components = 0;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    int densityUnit = 0;
    int xDensity = 0;
    int yDensity = 0;
};

HeaderFacts ReadHeaderWithLibjpeg(const Bytes& bytes)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    HeaderFacts facts{info.num_components, info.jpeg_color_space, info.density_unit, info.X_density,
                      info.Y_density};
    jpeg_destroy_decompress(&info);
    return facts;
}

// ---- Codec calls ----

int ReadJpeg(const Bytes& bytes, CImageJPG& image, uint32_t flags = 0, int targetWidth = 0,
             int targetHeight = 0)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return image.Read(&stream, flags, targetWidth, targetHeight);
}

Bytes Encode(const CImageJPG& image, int quality, uint32_t background = 0xFFFFFFFFu, int* result = nullptr)
{
    CMemoryStream stream(nullptr, 0);
    const int code = image.Encode(&stream, quality, background);
    if (result)
        *result = code;
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return code == kResultOk ? Bytes(data, data + stream.GetSize()) : Bytes();
}

// Colour at picture coordinates (y = 0 is the top row), blue in the low byte.
uint32_t ColorAt(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

bool Near(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return false;
    }
    return true;
}

// Leaves a freed block of this size full of 0xFF on the heap, where the next
// image of the same size is likely to land: rows a decoder never wrote then
// show up as stale bytes instead of happening to be zero.
void DirtyTheHeap(uint32_t width, uint32_t height, uint32_t bits)
{
    CImage dirty;
    if (dirty.Create(width, height, bits))
        std::memset(dirty.GetBits(), 0xFF, dirty.GetImageSize());
}

bool AllPixelsZero(const CImage& image)
{
    const BYTE* bits = image.GetBits();
    for (uint32_t i = 0; i < image.GetImageSize(); ++i) {
        if (bits[i] != 0)
            return false;
    }
    return true;
}

Bytes ReadFixture(const std::string& name)
{
    Bytes bytes = test::ReadFileBytes(test::ReferenceImage(name));
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

// Deterministic content with detail at every scale: gradients plus noise.
Bytes PhotoLikeRgb(int width, int height, uint32_t seed)
{
    Bytes pixels(static_cast<size_t>(width) * height * 3);
    uint32_t state = seed;
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = static_cast<int>((state >> 24) & 31) - 16;
            const int base[3] = {x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height) + 64};
            for (int c = 0; c < 3; ++c) {
                const int v = base[c] + noise;
                pixels[i++] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            }
        }
    }
    return pixels;
}

// ---- Marker surgery for hostile files ----

// Offset of the first segment with this marker before the image data, or
// of the first start-of-scan; npos when there is none.
size_t FindHeaderMarker(const Bytes& jpeg, uint8_t marker)
{
    size_t pos = 2;
    while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF) {
        if (jpeg[pos + 1] == marker)
            return pos;
        if (jpeg[pos + 1] == 0xDA)
            return std::string::npos;
        pos += 2 + (static_cast<size_t>(jpeg[pos + 2]) << 8 | jpeg[pos + 3]);
    }
    return std::string::npos;
}

// The end of the first start-of-scan segment: the header ends there.
size_t HeaderEnd(const Bytes& jpeg)
{
    const size_t sos = FindHeaderMarker(jpeg, 0xDA);
    return sos + 2 + (static_cast<size_t>(jpeg[sos + 2]) << 8 | jpeg[sos + 3]);
}

Bytes WithFrameSize(Bytes jpeg, uint8_t sofMarker, uint16_t width, uint16_t height)
{
    const size_t sof = FindHeaderMarker(jpeg, sofMarker);
    EXPECT_NE(sof, std::string::npos);
    if (sof == std::string::npos)
        return jpeg;
    jpeg[sof + 5] = static_cast<uint8_t>(height >> 8);
    jpeg[sof + 6] = static_cast<uint8_t>(height);
    jpeg[sof + 7] = static_cast<uint8_t>(width >> 8);
    jpeg[sof + 8] = static_cast<uint8_t>(width);
    return jpeg;
}

// A progressive file whose last scan header asks for coefficients past the
// end of the block: the library gives up after reading the earlier scans.
Bytes WithBrokenLastScan(Bytes jpeg)
{
    size_t last = std::string::npos;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            last = i;
    }
    EXPECT_NE(last, std::string::npos);
    const size_t components = jpeg[last + 4];
    const size_t se = last + 5 + 2 * components + 1;
    jpeg[se] = 0xFF;
    return jpeg;
}

// Reads stop raising the image's cancel flag once `after` bytes have gone.
class CCancellingStream : public CMemoryStream
{
public:
    CCancellingStream(const Bytes& bytes, CImage& image, uint32_t after)
        : CMemoryStream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size())),
          m_image(image), m_after(after)
    {}

    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint32_t n = CMemoryStream::Read(buffer, count);
        if (GetPosition() >= m_after)
            m_image.SetCancelled(true);
        return n;
    }

private:
    CImage& m_image;
    uint32_t m_after;
};

} // namespace

// ---- Reading ----

TEST(ImageJPGRead, MatchesTheLibrarysOwnDecode)
{
    struct Case
    {
        const char* file;
        unsigned denom;
        int targetWidth;
        int targetHeight;
    };
    // testorig.jpg is 227 x 149: the boxes pick 1/2, 1/4 and 1/8. The
    // progressive file is made here at the same size.
    EncodeOptions options;
    options.progressive = true;
    const Bytes progressive = EncodeWithLibjpeg(PhotoLikeRgb(227, 149, 12), 227, 149, 3, options);
    const Case cases[] = {
        {"jpeg/testorig.jpg", 1, 0, 0},   {"jpeg/testorig.jpg", 2, 113, 74},
        {"jpeg/testorig.jpg", 4, 56, 37}, {"jpeg/testorig.jpg", 8, 28, 18},
        {"jpeg/testimgint.jpg", 1, 0, 0}, {"jpeg/testimgint.jpg", 4, 56, 37},
        {"jpeg/testimgari.jpg", 1, 0, 0}, {"jpeg/testimgari.jpg", 8, 28, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " 1/" + std::to_string(c.denom));
        const Bytes bytes = std::strcmp(c.file, "progressive") == 0 ? progressive : ReadFixture(c.file);
        const Decoded expected = DecodeWithLibjpeg(bytes, c.denom);
        CImageJPG image;
        ASSERT_EQ(ReadJpeg(bytes, image, 0, c.targetWidth, c.targetHeight), kResultOk);
        EXPECT_EQ(image.GetDeclaredWidth(), 227);
        EXPECT_EQ(image.GetDeclaredHeight(), 149);
        ASSERT_EQ(image.GetWidth(), expected.width);
        ASSERT_EQ(image.GetHeight(), expected.height);
        ASSERT_EQ(image.GetBitCount(), 24);
        ASSERT_EQ(expected.components, 3);
        int mismatches = 0;
        for (int y = 0; y < expected.height; ++y) {
            const uint8_t* want = expected.pixels.data() + static_cast<size_t>(y) * expected.width * 3;
            const BYTE* got = image.GetRow(expected.height - 1 - y);
            for (int x = 0; x < expected.width; ++x) {
                if (got[3 * x] != want[3 * x + 2] || got[3 * x + 1] != want[3 * x + 1] ||
                    got[3 * x + 2] != want[3 * x])
                    ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(ImageJPGRead, BaselineFileIsCloseToItsOriginalPixels)
{
    const Bytes ppm = ReadFixture("jpeg/testorig.ppm");
    int width = 0, height = 0, maxValue = 0, headerLength = 0;
    ASSERT_EQ(std::sscanf(reinterpret_cast<const char*>(ppm.data()), "P6 %d %d %d%n", &width, &height,
                          &maxValue, &headerLength),
              3);
    const uint8_t* original = ppm.data() + headerLength + 1;
    ASSERT_EQ(ppm.size(), static_cast<size_t>(headerLength + 1) + static_cast<size_t>(width) * height * 3);

    CImageJPG image;
    ASSERT_EQ(ReadJpeg(ReadFixture("jpeg/testorig.jpg"), image), kResultOk);
    ASSERT_EQ(image.GetWidth(), width);
    ASSERT_EQ(image.GetHeight(), height);
    uint64_t totalError = 0;
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t color = ColorAt(image, x, y);
            const uint8_t* rgb = original + (static_cast<size_t>(y) * width + x) * 3;
            const int errors[3] = {std::abs(static_cast<int>((color >> 16) & 0xFF) - rgb[0]),
                                   std::abs(static_cast<int>((color >> 8) & 0xFF) - rgb[1]),
                                   std::abs(static_cast<int>(color & 0xFF) - rgb[2])};
            for (int e : errors) {
                totalError += e;
                worst = e > worst ? e : worst;
            }
        }
    }
    // Lossy, but every pixel in place: rows upside down or red and blue
    // exchanged would be off by far more on this photograph.
    EXPECT_LT(static_cast<double>(totalError) / (3.0 * width * height), 4.0);
    EXPECT_LT(worst, 100);
}

TEST(ImageJPGRead, TargetBoxSelectsDctScale)
{
    static const Bytes big = [] {
        Bytes grey(4000 * 3000);
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = static_cast<uint8_t>((i % 4000) / 16 + (i / 4000) / 12);
        EncodeOptions options;
        options.input = JCS_GRAYSCALE;
        options.quality = 50;
        return EncodeWithLibjpeg(grey, 4000, 3000, 1, options);
    }();
    struct Case
    {
        int targetWidth;
        int targetHeight;
        int width;
        int height;
    };
    const Case cases[] = {
        {160, 120, 500, 375},                              // both axes allow 1/8
        {600, 600, 1000, 750},                             // the height decides: 4 x 600 <= 3000 < 8 x 600
        {500, 100, 500, 375},                              // the width decides
        {2000, 1500, 2000, 1500}, {100, 3000, 4000, 3000}, // the height needs every row
        {0, 120, 4000, 3000},                              // no box without both sides
        {160, 0, 4000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.targetWidth) + " x " + std::to_string(c.targetHeight));
        CImageJPG image;
        ASSERT_EQ(ReadJpeg(big, image, 0, c.targetWidth, c.targetHeight), kResultOk);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetDeclaredWidth(), 4000);
        EXPECT_EQ(image.GetDeclaredHeight(), 3000);
    }
}

TEST(ImageJPGRead, HeaderOnlyGivesSizeAndResolutionWithoutPixels)
{
    const Bytes bytes = EncodeWithLibjpeg(PhotoLikeRgb(40, 24, 1), 40, 24, 3,
                                          EncodeOptions{JCS_RGB, JCS_UNKNOWN, 90, false, true, 1, 300, 150});
    CImageJPG image;
    ASSERT_EQ(ReadJpeg(bytes, image, kDecodeHeaderOnly, 20, 12), kResultOk);
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetDeclaredWidth(), 40);
    EXPECT_EQ(image.GetDeclaredHeight(), 24);
    EXPECT_EQ(image.GetXDpi(), 300);
    EXPECT_EQ(image.GetYDpi(), 150);
}

TEST(ImageJPGRead, ColourModelsDecodeToTheirColours)
{
    // Four 16 x 16 quadrants: top-left, top-right, bottom-left, bottom-right.
    struct Case
    {
        const char* name;
        J_COLOR_SPACE input;
        J_COLOR_SPACE stored;
        int components;
        uint8_t samples[4][4]; // per quadrant, in the input's channel order
        uint32_t expected[4];  // blue in the low byte
        int bits;
    };
    const Case cases[] = {
        // Adobe's inverted CMYK: 255 is no ink, so red = C x K / 255.
        {"CMYK",
         JCS_CMYK,
         JCS_CMYK,
         4,
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 128}, {200, 100, 50, 255}},
         {0xFF0000, 0x00FF00, 0x808080, 0xC86432},
         24},
        {"YCCK",
         JCS_CMYK,
         JCS_YCCK,
         4,
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 128}, {200, 100, 50, 255}},
         {0xFF0000, 0x00FF00, 0x808080, 0xC86432},
         24},
        {"CMYK with black",
         JCS_CMYK,
         JCS_CMYK,
         4,
         {{200, 100, 50, 128}, {0, 0, 0, 255}, {255, 255, 255, 0}, {255, 255, 255, 255}},
         {0x643219, 0x000000, 0x000000, 0xFFFFFF},
         24},
        {"grey",
         JCS_GRAYSCALE,
         JCS_UNKNOWN,
         1,
         {{30}, {200}, {0}, {255}},
         {0x1E1E1E, 0xC8C8C8, 0x000000, 0xFFFFFF},
         8},
        {"RGB",
         JCS_RGB,
         JCS_UNKNOWN,
         3,
         {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 100, 50}},
         {0xFF0000, 0x00FF00, 0x0000FF, 0xC86432},
         24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes pixels(32 * 32 * c.components);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int quadrant = (y / 16) * 2 + x / 16;
                std::memcpy(&pixels[(y * 32 + x) * c.components], c.samples[quadrant], c.components);
            }
        }
        EncodeOptions options;
        options.input = c.input;
        options.stored = c.stored;
        options.quality = 100;
        const Bytes bytes = EncodeWithLibjpeg(pixels, 32, 32, c.components, options);
        CImageJPG image;
        ASSERT_EQ(ReadJpeg(bytes, image), kResultOk);
        ASSERT_EQ(image.GetBitCount(), c.bits);
        if (c.bits == 8)
            EXPECT_TRUE(image.IsGrayPalette(8));
        else
            EXPECT_FALSE(image.HasPalette());
        const int centres[4][2] = {{8, 8}, {24, 8}, {8, 24}, {24, 24}};
        for (int q = 0; q < 4; ++q) {
            const uint32_t got = ColorAt(image, centres[q][0], centres[q][1]);
            EXPECT_TRUE(Near(got, c.expected[q], 3))
                << "quadrant " << q << ": got " << std::hex << got << " want " << c.expected[q];
        }
    }
}

TEST(ImageJPGRead, DensityBecomesDotsPerInch)
{
    struct Case
    {
        bool jfif;
        int unit;
        int x;
        int y;
        int xDpi;
        int yDpi;
    };
    const Case cases[] = {
        {true, 2, 118, 59, 300, 150}, // dots per centimetre, rounded
        {true, 1, 72, 72, 72, 72},    {true, 1, 0, 0, 96, 96},
        {true, 0, 1, 1, 96, 96}, // an aspect ratio, not a resolution
        {true, 0, 3, 2, 96, 96},      {false, 0, 1, 1, 96, 96},
    };
    const Bytes pixels = PhotoLikeRgb(16, 8, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.unit) + " density " + std::to_string(c.x) + " x " +
                     std::to_string(c.y) + (c.jfif ? "" : " without JFIF"));
        EncodeOptions options;
        options.jfif = c.jfif;
        options.densityUnit = c.unit;
        options.xDensity = c.x;
        options.yDensity = c.y;
        const Bytes bytes = EncodeWithLibjpeg(pixels, 16, 8, 3, options);
        for (uint32_t flags : {0u, kDecodeHeaderOnly}) {
            CImageJPG image;
            // A resolution left from earlier must not survive the read.
            image.SetXDpi(600);
            image.SetYDpi(600);
            ASSERT_EQ(ReadJpeg(bytes, image, flags), kResultOk);
            EXPECT_EQ(image.GetXDpi(), c.xDpi);
            EXPECT_EQ(image.GetYDpi(), c.yDpi);
        }
    }
}

TEST(ImageJPGRead, HostileInputsFailCleanly)
{
    const Bytes baseline = ReadFixture("jpeg/testorig.jpg");
    EncodeOptions progressiveOptions;
    progressiveOptions.progressive = true;
    const Bytes progressive = EncodeWithLibjpeg(PhotoLikeRgb(32, 16, 11), 32, 16, 3, progressiveOptions);
    const Bytes progressiveGrey = EncodeWithLibjpeg(Bytes(32 * 16, 0x80), 32, 16, 1, [] {
        EncodeOptions o;
        o.input = JCS_GRAYSCALE;
        o.progressive = true;
        return o;
    }());

    Bytes garbage = {0xFF, 0xD8};
    uint32_t state = 7;
    for (int i = 0; i < 4000; ++i) {
        state = state * 1103515245u + 12345u;
        garbage.push_back(static_cast<uint8_t>(state >> 16));
    }
    struct Case
    {
        const char* name;
        Bytes bytes;
        int expected;
    };
    const Case cases[] = {
        {"empty stream", {}, kResultUnreadable},
        {"start-of-image only", {0xFF, 0xD8}, kResultUnreadable},
        {"garbage after start-of-image", garbage, kResultUnreadable},
        {"ends inside the header", Bytes(baseline.begin(), baseline.begin() + 200), kResultUnreadable},
        {"not a JPEG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, kResultUnreadable},
        {"12-bit samples", ReadFixture("jpeg/testorig12.jpg"), kResultUnreadable},
        {"zero width", WithFrameSize(baseline, 0xC0, 0, 149), kResultUnreadable},
        // Past the library's own limit of 65500.
        {"65535 x 65535 baseline", WithFrameSize(baseline, 0xC0, 65535, 65535), kResultUnreadable},
        {"65535 x 65535 progressive", WithFrameSize(progressive, 0xC2, 65535, 65535), kResultUnreadable},
        // Within the library's limit but more than an image may hold: refused
        // before the library allocates its whole-image buffers.
        {"65500 x 65500 baseline", WithFrameSize(baseline, 0xC0, 65500, 65500), kResultOutOfMemory},
        // A multi-scan picture whose coefficients alone would need gigabytes
        // is refused before the library or the image allocates anything,
        // also in grey, where the picture itself would fit an image. The
        // file is readable, only too large.
        {"65500 x 65500 progressive", WithFrameSize(progressive, 0xC2, 65500, 65500), kResultOutOfMemory},
        {"65500 x 65500 progressive grey", WithFrameSize(progressiveGrey, 0xC2, 65500, 65500),
         kResultOutOfMemory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageJPG image;
        EXPECT_EQ(ReadJpeg(c.bytes, image), c.expected);
        EXPECT_FALSE(image.IsValid());
    }

    CImageJPG image;
    EXPECT_EQ(image.Read(nullptr, 0, 0, 0), kResultMissingArgument);
    EXPECT_EQ(image.Decode(nullptr, kDecodeHeaderOnly), kResultMissingArgument);
}

TEST(ImageJPGRead, EveryTruncationOfABaselineFileEndsCleanly)
{
    const Bytes full = EncodeWithLibjpeg(PhotoLikeRgb(48, 32, 3), 48, 32, 3);
    const size_t headerEnd = HeaderEnd(full);
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const Bytes cut(full.begin(), full.begin() + length);
        CImageJPG image;
        const int result = ReadJpeg(cut, image);
        // Without the header nothing can be shown; after it, a cut file
        // shows what arrived. The scan header's last three bytes (spectral
        // selection and approximation) mean nothing to a sequential file, so
        // a cut among them may still read.
        if (length + 3 < headerEnd) {
            ASSERT_EQ(result, kResultUnreadable);
        } else if (length >= headerEnd) {
            ASSERT_EQ(result, kResultOk);
        }
        ASSERT_TRUE(result == kResultOk || result == kResultUnreadable) << result;
        if (result == kResultOk) {
            ASSERT_EQ(image.GetWidth(), 48);
            ASSERT_EQ(image.GetHeight(), 32);
        }
    }
}

TEST(ImageJPGRead, EveryTruncationOfAProgressiveFileEndsCleanly)
{
    EncodeOptions options;
    options.progressive = true;
    const Bytes full = EncodeWithLibjpeg(PhotoLikeRgb(40, 24, 4), 40, 24, 3, options);
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const Bytes cut(full.begin(), full.begin() + length);
        CImageJPG image;
        const int result = ReadJpeg(cut, image);
        ASSERT_TRUE(result == kResultOk || result == kResultUnreadable) << result;
        if (result == kResultOk) {
            ASSERT_EQ(image.GetWidth(), 40);
            ASSERT_EQ(image.GetHeight(), 24);
        }
    }
}

TEST(ImageJPGRead, RowsNotDecodedAreZero)
{
    // The rows of a failed multi-scan decode are never reached.
    {
        EncodeOptions options;
        options.progressive = true;
        const Bytes broken =
            WithBrokenLastScan(EncodeWithLibjpeg(PhotoLikeRgb(64, 48, 5), 64, 48, 3, options));
        CImageJPG image;
        DirtyTheHeap(64, 48, 24);
        EXPECT_EQ(ReadJpeg(broken, image), kResultUnreadable);
        ASSERT_TRUE(image.IsValid());
        EXPECT_TRUE(AllPixelsZero(image));
    }
    // Cancelled before the first row.
    {
        const Bytes bytes = ReadFixture("jpeg/testorig.jpg");
        CImageJPG image;
        image.SetCancelled(true);
        DirtyTheHeap(227, 149, 24);
        EXPECT_EQ(ReadJpeg(bytes, image), kResultCancelled);
        ASSERT_TRUE(image.IsValid());
        EXPECT_TRUE(AllPixelsZero(image));
    }
    // Cancelled while the library reads a progressive file's scans, before
    // any row comes out.
    {
        EncodeOptions options;
        options.progressive = true;
        options.quality = 98;
        const Bytes bytes = EncodeWithLibjpeg(PhotoLikeRgb(256, 512, 7), 256, 512, 3, options);
        ASSERT_GT(bytes.size(), 4u * 8192);
        CImageJPG image;
        CCancellingStream stream(bytes, image, static_cast<uint32_t>(bytes.size() / 2));
        DirtyTheHeap(256, 512, 24);
        EXPECT_EQ(image.Read(&stream, 0, 0, 0), kResultCancelled);
        // It stopped reading soon after the flag went up.
        EXPECT_LT(stream.GetPosition(), bytes.size() / 2 + 2 * 8192);
        ASSERT_TRUE(image.IsValid());
        EXPECT_TRUE(AllPixelsZero(image));
    }
    // Cancelled half-way: the top rows are there, the bottom ones zero.
    {
        const int width = 256, height = 512;
        EncodeOptions options;
        options.quality = 98;
        const Bytes bytes = EncodeWithLibjpeg(PhotoLikeRgb(width, height, 6), width, height, 3, options);
        ASSERT_GT(bytes.size(), 4u * 8192);
        const Decoded expected = DecodeWithLibjpeg(bytes);
        CImageJPG image;
        CCancellingStream stream(bytes, image, static_cast<uint32_t>(bytes.size() / 2));
        DirtyTheHeap(width, height, 24);
        EXPECT_EQ(image.Read(&stream, 0, 0, 0), kResultCancelled);
        ASSERT_TRUE(image.IsValid());
        const BYTE* top = image.GetRow(height - 1);
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(top[3 * x], expected.pixels[3 * x + 2]) << x;
            ASSERT_EQ(top[3 * x + 2], expected.pixels[3 * x]) << x;
        }
        const BYTE* bottom = image.GetRow(0);
        for (uint32_t i = 0; i < image.GetStride(); ++i)
            ASSERT_EQ(bottom[i], 0) << i;
    }
}

TEST(ImageJPGRead, SniffAcceptsJpegHeadersOnly)
{
    const Bytes jpeg = ReadFixture("jpeg/testorig.jpg");
    const Bytes ppm = ReadFixture("jpeg/testorig.ppm");
    EXPECT_TRUE(IsJpegData(jpeg.data(), jpeg.size()));
    EXPECT_TRUE(
        IsJpegData(ReadFixture("jpeg/testimgari.jpg").data(), ReadFixture("jpeg/testimgari.jpg").size()));
    EXPECT_TRUE(IsJpegData(jpeg.data(), HeaderEnd(jpeg)));
    EXPECT_FALSE(IsJpegData(jpeg.data(), 100));
    EXPECT_FALSE(IsJpegData(jpeg.data(), 0));
    EXPECT_FALSE(IsJpegData(nullptr, 10));
    EXPECT_FALSE(IsJpegData(ppm.data(), ppm.size()));
    const Bytes twelveBit = ReadFixture("jpeg/testorig12.jpg");
    EXPECT_FALSE(IsJpegData(twelveBit.data(), twelveBit.size()));
}

// ---- Writing ----

TEST(ImageJPGEncode, RoundTripStaysWithinStatedDifference)
{
    const int width = 64, height = 48;
    const Bytes rgb = PhotoLikeRgb(width, height, 8);
    CImageJPG image;
    ASSERT_TRUE(image.Create(width, height, 24));
    for (int y = 0; y < height; ++y) {
        BYTE* row = image.GetRow(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[(y * width + x) * 3];
            row[3 * x] = p[2];
            row[3 * x + 1] = p[1];
            row[3 * x + 2] = p[0];
        }
    }
    int result = 0;
    const Bytes bytes = Encode(image, 95, 0xFFFFFFFFu, &result);
    ASSERT_EQ(result, kResultOk);
    EXPECT_EQ(ReadHeaderWithLibjpeg(bytes).components, 3);
    CImageJPG back;
    ASSERT_EQ(ReadJpeg(bytes, back), kResultOk);
    ASSERT_EQ(back.GetWidth(), width);
    ASSERT_EQ(back.GetHeight(), height);
    uint64_t total = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t a = ColorAt(image, x, y);
            const uint32_t b = ColorAt(back, x, y);
            EXPECT_TRUE(Near(b, a, 40)) << x << "," << y;
            for (int shift = 0; shift < 24; shift += 8)
                total +=
                    std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        }
    }
    EXPECT_LT(static_cast<double>(total) / (3.0 * width * height), 6.0);
}

TEST(ImageJPGEncode, ConvertsOnACopyByKindOfImage)
{
    // 32 x 32 images in four 16 x 16 quadrants (top-left, top-right,
    // bottom-left, bottom-right), each filled with one colour or index.
    struct Case
    {
        const char* name;
        std::function<void(CImageJPG&)> make;
        uint32_t background;
        int components;
        uint32_t expected[4];
    };
    auto quadrants = [](CImageJPG& image, const uint32_t values[4]) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const uint32_t v = values[(y / 16) * 2 + x / 16];
                const int row = 31 - y;
                if (image.GetBitCount() <= 8)
                    image.SetPixelIndex(x, row, static_cast<uint8_t>(v));
                else
                    image.SetPixelColor(x, row, v, true);
            }
        }
    };
    auto colourPalette = [](CImageJPG& image) {
        image.SetPaletteColor(0, 0xFF0000);
        image.SetPaletteColor(1, 0x00FF00);
        image.SetPaletteColor(2, 0x0000FF);
        image.SetPaletteColor(3, 0xC86432);
    };
    const Case cases[] = {
        {"24-bit",
         [&](CImageJPG& image) {
             image.Create(32, 32, 24);
             const uint32_t v[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xC86432};
             quadrants(image, v);
         },
         0xFFFFFFFFu,
         3,
         {0xFF0000, 0x00FF00, 0x0000FF, 0xC86432}},
        {"8-bit grey palette",
         [&](CImageJPG& image) {
             image.Create(32, 32, 8);
             image.SetGrayPalette();
             const uint32_t v[4] = {0, 80, 160, 255};
             quadrants(image, v);
         },
         0xFFFFFFFFu,
         1,
         {0x000000, 0x505050, 0xA0A0A0, 0xFFFFFF}},
        {"8-bit colour palette keeps its colours",
         [&](CImageJPG& image) {
             image.Create(32, 32, 8);
             colourPalette(image);
             const uint32_t v[4] = {0, 1, 2, 3};
             quadrants(image, v);
         },
         0xFFFFFFFFu,
         3,
         {0xFF0000, 0x00FF00, 0x0000FF, 0xC86432}},
        {"4-bit colour palette keeps its colours",
         [&](CImageJPG& image) {
             image.Create(32, 32, 4);
             colourPalette(image);
             const uint32_t v[4] = {3, 2, 1, 0};
             quadrants(image, v);
         },
         0xFFFFFFFFu,
         3,
         {0xC86432, 0x0000FF, 0x00FF00, 0xFF0000}},
        {"1-bit black and white stays grey",
         [&](CImageJPG& image) {
             image.Create(32, 32, 1);
             image.SetGrayPalette();
             const uint32_t v[4] = {0, 1, 1, 0};
             quadrants(image, v);
         },
         0xFFFFFFFFu,
         1,
         {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}},
        {"grey palette with a transparent index over white",
         [&](CImageJPG& image) {
             image.Create(32, 32, 8);
             image.SetGrayPalette();
             image.SetTransparentIndex(80);
             const uint32_t v[4] = {0, 80, 160, 80};
             quadrants(image, v);
         },
         0xFFFFFFFFu,
         1,
         {0x000000, 0xFFFFFF, 0xA0A0A0, 0xFFFFFF}},
        {"colour palette with a transparent index over black",
         [&](CImageJPG& image) {
             image.Create(32, 32, 8);
             colourPalette(image);
             image.SetTransparentIndex(2);
             const uint32_t v[4] = {0, 1, 2, 3};
             quadrants(image, v);
         },
         0xFF000000u,
         3,
         {0xFF0000, 0x00FF00, 0x000000, 0xC86432}},
        {"32-bit over the background",
         [&](CImageJPG& image) {
             image.Create(32, 32, 32);
             const uint32_t v[4] = {0xFFFF0000, 0x0000FF00, 0xFF0000FF, 0x00C86432};
             quadrants(image, v);
         },
         0xFF00FF00u,
         3,
         {0xFF0000, 0x00FF00, 0x0000FF, 0x00FF00}},
        {"32-bit over white by default",
         [&](CImageJPG& image) {
             image.Create(32, 32, 32);
             const uint32_t v[4] = {0xFFFF0000, 0x0000FF00, 0xFF0000FF, 0x00C86432};
             quadrants(image, v);
         },
         0xFFFFFFFFu,
         3,
         {0xFF0000, 0xFFFFFF, 0x0000FF, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageJPG image;
        c.make(image);
        ASSERT_TRUE(image.IsValid());
        const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(image.GetDib()),
                                          reinterpret_cast<const uint8_t*>(image.GetDib()) +
                                              image.GetDibSize());
        const int bitsBefore = image.GetBitCount();
        const int transparentBefore = image.GetTransparentIndex();

        int result = 0;
        const Bytes bytes = Encode(image, 100, c.background, &result);
        ASSERT_EQ(result, kResultOk);

        // The image written is left as it was.
        ASSERT_EQ(image.GetBitCount(), bitsBefore);
        EXPECT_EQ(image.GetTransparentIndex(), transparentBefore);
        ASSERT_EQ(image.GetDibSize(), before.size());
        EXPECT_EQ(std::memcmp(image.GetDib(), before.data(), before.size()), 0);

        EXPECT_EQ(ReadHeaderWithLibjpeg(bytes).components, c.components);
        CImageJPG back;
        ASSERT_EQ(ReadJpeg(bytes, back), kResultOk);
        const int centres[4][2] = {{8, 8}, {24, 8}, {8, 24}, {24, 24}};
        for (int q = 0; q < 4; ++q) {
            const uint32_t got = ColorAt(back, centres[q][0], centres[q][1]);
            EXPECT_TRUE(Near(got, c.expected[q], 3))
                << "quadrant " << q << ": got " << std::hex << got << " want " << c.expected[q];
        }
    }
}

TEST(ImageJPGEncode, QualityZeroMeansNinetyAndIsCappedAtHundred)
{
    CImageJPG image;
    ASSERT_TRUE(image.Create(48, 32, 24));
    const Bytes rgb = PhotoLikeRgb(48, 32, 9);
    std::memcpy(image.GetBits(), rgb.data(),
                rgb.size() < image.GetImageSize() ? rgb.size() : image.GetImageSize());
    const Bytes q90 = Encode(image, 90);
    const Bytes q100 = Encode(image, 100);
    ASSERT_FALSE(q90.empty());
    EXPECT_NE(q90, q100);
    EXPECT_EQ(Encode(image, 0), q90);
    EXPECT_EQ(Encode(image, 250), q100);
    EXPECT_EQ(Encode(image, -5), q100);
}

TEST(ImageJPGEncode, WritesResolutionInDotsPerInch)
{
    struct Case
    {
        int xDpi;
        int yDpi;
        int xDensity;
        int yDensity;
    };
    const Case cases[] = {
        {96, 96, 96, 96},
        {300, 150, 300, 150},
        // The field holds 16 bits; a larger value must not wrap to a small one.
        {70000, 72, 65535, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xDpi) + " x " + std::to_string(c.yDpi));
        CImageJPG image;
        ASSERT_TRUE(image.CreateZeroed(8, 8, 24));
        image.SetXDpi(c.xDpi);
        image.SetYDpi(c.yDpi);
        const Bytes bytes = Encode(image, 90);
        ASSERT_FALSE(bytes.empty());
        const HeaderFacts facts = ReadHeaderWithLibjpeg(bytes);
        EXPECT_EQ(facts.densityUnit, 1);
        EXPECT_EQ(facts.xDensity, c.xDensity);
        EXPECT_EQ(facts.yDensity, c.yDensity);
        CImageJPG back;
        ASSERT_EQ(ReadJpeg(bytes, back, kDecodeHeaderOnly), kResultOk);
        EXPECT_EQ(back.GetXDpi(), c.xDensity);
        EXPECT_EQ(back.GetYDpi(), c.yDensity);
    }
}

TEST(ImageJPGEncode, RefusesWhatItCannotWrite)
{
    CMemoryStream stream(nullptr, 0);
    CImageJPG empty;
    EXPECT_EQ(empty.Encode(&stream, 90), kResultMissingArgument);

    CImageJPG image;
    ASSERT_TRUE(image.CreateZeroed(8, 8, 24));
    EXPECT_EQ(image.Encode(nullptr, 90), kResultMissingArgument);
    EXPECT_EQ(image.Compress(nullptr, 90), kResultFail);

    // Compress takes only what can be written as it is.
    CImageJPG alpha;
    ASSERT_TRUE(alpha.CreateZeroed(8, 8, 32));
    EXPECT_EQ(alpha.Compress(&stream, 90), kResultFail);
    CImageJPG palette;
    ASSERT_TRUE(palette.CreateZeroed(8, 8, 8));
    palette.SetStandardPalette();
    EXPECT_EQ(palette.Compress(&stream, 90), kResultFail);
    EXPECT_EQ(stream.GetSize(), 0u);
}

TEST(ImageJPGEncode, ShortWritesFail)
{
    CImageJPG image;
    ASSERT_TRUE(image.Create(160, 120, 24));
    const Bytes rgb = PhotoLikeRgb(160, 120, 10);
    std::memcpy(image.GetBits(), rgb.data(), image.GetImageSize());
    const Bytes whole = Encode(image, 95);
    ASSERT_GT(whole.size(), 8192u + 100);
    const uint32_t size = static_cast<uint32_t>(whole.size());

    // A full buffer, the last partial buffer, and nothing at all.
    for (uint32_t limit : {0u, 100u, 8191u, 8192u, 8300u, size - 1}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        test::CShortStream stream(limit);
        EXPECT_EQ(image.Encode(&stream, 95), kResultFail);
    }
    test::CShortStream stream(size);
    EXPECT_EQ(image.Encode(&stream, 95), kResultOk);
    EXPECT_EQ(stream.GetSize(), size);
}
