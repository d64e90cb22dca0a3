// The DC reader of progressive JPEG files, held against libjpeg's own 1/8
// decode of files libjpeg wrote, and fed hostile files made from them.
#include "base/core/Platform.h"

#include "image/codecs/JpegDcPreview.h"

#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/LibjpegReference.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using test::Bytes;

constexpr uint64_t kThumbnailMemory = uint64_t(80) << 20;

struct Layout
{
    int components = 3;
    // Luma sampling; chroma is 1 x 1.
    int h = 2;
    int v = 2;
    int restartRows = 0;
    int quality = 85;
    bool progressive = true;
};

// Smooth content, so that libjpeg's chroma upsampling and the reader's
// repetition of chroma blocks differ by a few levels only.
Bytes SmoothPixels(int width, int height, int components)
{
    Bytes pixels(static_cast<size_t>(width) * height * components);
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int values[3] = {x * 255 / width, y * 255 / height, (x + y) * 200 / (width + height) + 20};
            for (int c = 0; c < components; ++c)
                pixels[i++] = static_cast<uint8_t>(components == 1 ? (values[0] + values[1]) / 2 : values[c]);
        }
    }
    return pixels;
}

// Detail at every scale, for files whose later scans are large.
Bytes NoisyPixels(int width, int height, int components, uint32_t seed)
{
    Bytes pixels(static_cast<size_t>(width) * height * components);
    uint32_t state = seed;
    for (uint8_t& p : pixels) {
        state = state * 1664525u + 1013904223u;
        p = static_cast<uint8_t>(state >> 24);
    }
    return pixels;
}

Bytes EncodeWithLibjpeg(const Bytes& pixels, int width, int height, const Layout& layout)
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
    info.input_components = layout.components;
    info.in_color_space = layout.components == 1   ? JCS_GRAYSCALE
                          : layout.components == 4 ? JCS_CMYK
                                                   : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, layout.quality, TRUE);
    if (layout.components == 3) {
        info.comp_info[0].h_samp_factor = layout.h;
        info.comp_info[0].v_samp_factor = layout.v;
    }
    info.restart_in_rows = layout.restartRows;
    if (layout.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * layout.components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) + info.next_scanline * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

using Decoded = test::LibjpegDecoded;
using test::DecodeWithLibjpeg;

int Preview(const Bytes& bytes, CImage& image, uint64_t memoryLimit = kThumbnailMemory)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return DecodeJpegDcPreview(&stream, &image, memoryLimit);
}

// The largest difference of any channel between the image and libjpeg's
// rows (RGB or grey, top row first), and the mean.
struct Difference
{
    int worst = 0;
    double mean = 0;
};

Difference Compare(const CImage& image, const Decoded& expected)
{
    Difference d;
    uint64_t total = 0;
    for (int y = 0; y < expected.height; ++y) {
        const uint8_t* want =
            expected.pixels.data() + static_cast<size_t>(y) * expected.width * expected.components;
        const BYTE* got = image.GetRow(expected.height - 1 - y);
        for (int x = 0; x < expected.width; ++x) {
            for (int c = 0; c < expected.components; ++c) {
                // The image holds blue, green, red.
                const int g = expected.components == 1 ? got[x] : got[3 * x + 2 - c];
                const int e = std::abs(g - want[expected.components * x + c]);
                d.worst = e > d.worst ? e : d.worst;
                total += static_cast<uint64_t>(e);
            }
        }
    }
    const double samples = double(expected.width) * expected.height * expected.components;
    d.mean = samples > 0 ? double(total) / samples : 0;
    return d;
}

// ---- Marker surgery ----

// Offset of the n-th (0-based) marker of that kind, found by walking the
// segments and stepping over entropy-coded data; npos when there is none.
size_t FindMarker(const Bytes& jpeg, uint8_t marker, int nth = 0)
{
    for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] != 0xFF || jpeg[i + 1] == 0 || jpeg[i + 1] == 0xFF)
            continue;
        if (jpeg[i + 1] == marker && nth-- == 0)
            return i;
    }
    return std::string::npos;
}

size_t SegmentEnd(const Bytes& jpeg, size_t at)
{
    return at + 2 + (static_cast<size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]);
}

// The segment at `at` with its payload replaced.
Bytes WithPayload(const Bytes& jpeg, size_t at, const Bytes& payload)
{
    Bytes out(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(at) + 2);
    const size_t length = payload.size() + 2;
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(SegmentEnd(jpeg, at)), jpeg.end());
    return out;
}

Bytes Payload(const Bytes& jpeg, size_t at)
{
    return Bytes(jpeg.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                 jpeg.begin() + static_cast<std::ptrdiff_t>(SegmentEnd(jpeg, at)));
}

// A segment put just before the first scan.
Bytes WithSegmentBeforeFirstScan(const Bytes& jpeg, uint8_t marker, const Bytes& payload)
{
    const size_t sos = FindMarker(jpeg, 0xDA);
    Bytes out(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(sos));
    out.push_back(0xFF);
    out.push_back(marker);
    const size_t length = payload.size() + 2;
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(sos), jpeg.end());
    return out;
}

// A definition of DC table 0 with these counts per length and symbols.
Bytes DcTable(const std::vector<int>& counts, int symbolCount, uint8_t symbol = 0)
{
    Bytes payload = {0x00};
    for (int i = 0; i < 16; ++i)
        payload.push_back(static_cast<uint8_t>(i < static_cast<int>(counts.size()) ? counts[i] : 0));
    for (int i = 0; i < symbolCount; ++i)
        payload.push_back(symbol);
    return payload;
}

Bytes WithFrameSize(Bytes jpeg, uint16_t width, uint16_t height)
{
    const size_t sof = FindMarker(jpeg, 0xC2);
    jpeg[sof + 5] = static_cast<uint8_t>(height >> 8);
    jpeg[sof + 6] = static_cast<uint8_t>(height);
    jpeg[sof + 7] = static_cast<uint8_t>(width >> 8);
    jpeg[sof + 8] = static_cast<uint8_t>(width);
    return jpeg;
}

Bytes Cut(const Bytes& jpeg, size_t length)
{
    return Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(length));
}

// The bytes between the first scan header and the next marker.
size_t FirstScanDataStart(const Bytes& jpeg)
{
    return SegmentEnd(jpeg, FindMarker(jpeg, 0xDA));
}

// Restart markers taken out of the entropy-coded data.
Bytes WithoutRestartMarkers(const Bytes& jpeg)
{
    Bytes out;
    for (size_t i = 0; i < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && i + 1 < jpeg.size() && jpeg[i + 1] >= 0xD0 && jpeg[i + 1] <= 0xD7) {
            ++i;
            continue;
        }
        out.push_back(jpeg[i]);
    }
    return out;
}

// A grey file whose frame names two more components that no scan ever
// carries.
Bytes WithComponentsNeverScanned(const Bytes& grey)
{
    const size_t sof = FindMarker(grey, 0xC2);
    Bytes payload = Payload(grey, sof);
    payload[5] = 3;
    payload.insert(payload.end(), {2, 0x11, 0, 3, 0x11, 0});
    return WithPayload(grey, sof, payload);
}

// ---- Tests ----

TEST(JpegDcPreview, MatchesTheLibrarysOwnEighthScaleDecode)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        Layout layout;
        // Grey and 4:4:4 are the library's own numbers; subsampled chroma is
        // repeated here where the library interpolates.
        int worst;
        double mean;
    };
    const Case cases[] = {
        {"grey, odd size", 203, 157, {1, 1, 1, 0, 85, true}, 0, 0.0},
        {"grey, restart every row", 211, 99, {1, 1, 1, 1, 85, true}, 0, 0.0},
        {"grey, one block", 5, 3, {1, 1, 1, 0, 85, true}, 0, 0.0},
        {"colour 4:4:4, odd size", 97, 61, {3, 1, 1, 0, 90, true}, 2, 0.5},
        {"colour 4:2:0, odd size", 211, 133, {3, 2, 2, 0, 90, true}, 10, 4.0},
        {"colour 4:2:0, restart every row", 250, 170, {3, 2, 2, 1, 80, true}, 10, 4.0},
        {"colour 4:2:2, restarts", 130, 77, {3, 2, 1, 2, 85, true}, 10, 4.0},
        {"colour 4:1:1 (4 x 1 luma)", 301, 45, {3, 4, 1, 0, 85, true}, 10, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes jpeg = EncodeWithLibjpeg(SmoothPixels(c.width, c.height, c.layout.components), c.width,
                                             c.height, c.layout);
        const Decoded expected = DecodeWithLibjpeg(jpeg, 8);
        CImage image;
        ASSERT_EQ(Preview(jpeg, image), kResultOk);
        ASSERT_EQ(image.GetWidth(), (c.width + 7) / 8);
        ASSERT_EQ(image.GetHeight(), (c.height + 7) / 8);
        ASSERT_EQ(expected.width, image.GetWidth());
        ASSERT_EQ(expected.height, image.GetHeight());
        EXPECT_EQ(image.GetBitCount(), c.layout.components == 1 ? 8u : 24u);
        EXPECT_EQ(image.GetDeclaredWidth(), c.width);
        EXPECT_EQ(image.GetDeclaredHeight(), c.height);
        const Difference d = Compare(image, expected);
        EXPECT_LE(d.worst, c.worst);
        EXPECT_LE(d.mean, c.mean);
    }
}

TEST(JpegDcPreview, TheCodecsEighthScaleReadOfAProgressiveFileIsTheDcPicture)
{
    // Through the codec with a box that asks for 1/8, with a memory cap
    // far below what the library would keep for this file's coefficients
    // (4000 x 3000 grey: 24 MB).
    const Layout layout{1, 1, 1, 0, 60, true};
    const Bytes jpeg = EncodeWithLibjpeg(SmoothPixels(4000, 3000, 1), 4000, 3000, layout);
    const Decoded expected = DecodeWithLibjpeg(jpeg, 8);
    CImageJPG image;
    image.SetMemoryLimit(uint64_t(8) << 20);
    CMemoryStream stream(const_cast<uint8_t*>(jpeg.data()), static_cast<uint32_t>(jpeg.size()));
    ASSERT_EQ(image.Read(&stream, 0, 160, 120), kResultOk);
    ASSERT_EQ(image.GetWidth(), 500);
    ASSERT_EQ(image.GetHeight(), 375);
    EXPECT_EQ(image.GetDeclaredWidth(), 4000);
    EXPECT_EQ(image.GetDeclaredHeight(), 3000);
    EXPECT_EQ(Compare(image, expected).worst, 0);

    // Only 1/8 goes the DC way: at 1/4 the cap still holds.
    CImageJPG quarter;
    quarter.SetMemoryLimit(uint64_t(8) << 20);
    CMemoryStream again(const_cast<uint8_t*>(jpeg.data()), static_cast<uint32_t>(jpeg.size()));
    EXPECT_EQ(quarter.Read(&again, 0, 600, 600), kResultOutOfMemory);
}

TEST(JpegDcPreview, FilesTheReaderDeclinesStillReadThroughTheLibrary)
{
    // Cut in its first scan, the DC reader finds it broken; the library
    // shows what arrived. A sequential file never goes the DC way at all.
    const Bytes progressive =
        EncodeWithLibjpeg(NoisyPixels(160, 120, 3, 9), 160, 120, Layout{3, 2, 2, 0, 90, true});
    const Bytes baseline =
        EncodeWithLibjpeg(SmoothPixels(160, 120, 3), 160, 120, Layout{3, 2, 2, 0, 90, false});
    const struct
    {
        const char* name;
        Bytes bytes;
        int directAnswer;
    } cases[] = {
        {"cut in the first DC scan", Cut(progressive, FirstScanDataStart(progressive) + 20),
         kResultUnreadable},
        {"sequential", baseline, kResultNotSupported},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CImage direct;
        EXPECT_EQ(Preview(c.bytes, direct), c.directAnswer);
        CImageJPG image;
        CMemoryStream stream(const_cast<uint8_t*>(c.bytes.data()), static_cast<uint32_t>(c.bytes.size()));
        ASSERT_EQ(image.Read(&stream, 0, 20, 15), kResultOk);
        EXPECT_EQ(image.GetWidth(), 20);
        EXPECT_EQ(image.GetHeight(), 15);
    }
}

TEST(JpegDcPreview, StopsReadingOnceTheDcCoefficientsAreComplete)
{
    // Grey simple progression sends its DC refinement before the last AC
    // refinement, the largest scan of a noisy picture.
    const Bytes jpeg = EncodeWithLibjpeg(NoisyPixels(768, 768, 1, 3), 768, 768, Layout{1, 1, 1, 0, 95, true});
    const size_t lastScan = FindMarker(jpeg, 0xDA, 5);
    ASSERT_NE(lastScan, std::string::npos);
    ASSERT_GT(jpeg.size() - lastScan, 48u * 1024);
    CMemoryStream stream(const_cast<uint8_t*>(jpeg.data()), static_cast<uint32_t>(jpeg.size()));
    CImage image;
    ASSERT_EQ(DecodeJpegDcPreview(&stream, &image, kThumbnailMemory), kResultOk);
    // The stream is read in chunks of 16 KiB.
    EXPECT_LE(stream.GetPosition(), lastScan + 16 * 1024);
}

TEST(JpegDcPreview, AFileCutInItsAcScansStillGivesItsPicture)
{
    const Layout layout{3, 2, 2, 0, 90, true};
    const Bytes jpeg = EncodeWithLibjpeg(SmoothPixels(120, 88, 3), 120, 88, layout);
    const Decoded expected = DecodeWithLibjpeg(jpeg, 8);
    // After the first DC scan and the second scan (AC of luma) begins: the
    // DC is known to all but its last bit.
    const size_t secondScan = FindMarker(jpeg, 0xDA, 1);
    ASSERT_NE(secondScan, std::string::npos);
    CImage image;
    ASSERT_EQ(Preview(Cut(jpeg, secondScan + 40), image), kResultOk);
    ASSERT_EQ(image.GetWidth(), 15);
    ASSERT_EQ(image.GetHeight(), 11);
    // One bit of DC, dequantised, is a few levels at most.
    EXPECT_LE(Compare(image, expected).worst, 16);
}

TEST(JpegDcPreview, HostileFilesAnswerACodeAndNeverCrash)
{
    const Layout colour{3, 2, 2, 0, 85, true};
    const Bytes jpeg = EncodeWithLibjpeg(NoisyPixels(64, 48, 3, 5), 64, 48, colour);
    const Bytes grey = EncodeWithLibjpeg(NoisyPixels(64, 48, 1, 6), 64, 48, Layout{1, 1, 1, 0, 85, true});
    const Bytes restarts = EncodeWithLibjpeg(NoisyPixels(64, 48, 1, 7), 64, 48, Layout{1, 1, 1, 1, 85, true});
    const Bytes cmyk = EncodeWithLibjpeg(NoisyPixels(32, 16, 4, 8), 32, 16, Layout{4, 1, 1, 0, 85, true});
    const size_t sof = FindMarker(jpeg, 0xC2);
    const size_t firstScan = FindMarker(jpeg, 0xDA);

    Bytes zeroComponents = Payload(jpeg, sof);
    zeroComponents.resize(6);
    zeroComponents[5] = 0;
    Bytes unknownComponent = jpeg;
    unknownComponent[firstScan + 5] = 0x77;
    Bytes twelveBit = jpeg;
    twelveBit[sof + 4] = 12;
    Bytes arithmetic = jpeg;
    arithmetic[sof + 1] = 0xCA;
    Bytes badSampling = jpeg;
    badSampling[sof + 11] = 0x52;
    Bytes notAJpeg = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

    struct Case
    {
        const char* name;
        Bytes bytes;
        int expected;
    };
    const Case cases[] = {
        // Truncation and garbage.
        {"empty", {}, kResultUnreadable},
        {"not a JPEG", notAJpeg, kResultUnreadable},
        {"start of image only", {0xFF, 0xD8}, kResultUnreadable},
        {"cut in the frame header", Cut(jpeg, sof + 8), kResultUnreadable},
        {"cut in the first DC scan", Cut(jpeg, FirstScanDataStart(jpeg) + 10), kResultUnreadable},
        // Huffman tables the library would refuse as well.
        {"over-subscribed DC table", WithSegmentBeforeFirstScan(jpeg, 0xC4, DcTable({2, 1}, 3)),
         kResultUnreadable},
        {"complete code (no all-ones left)", WithSegmentBeforeFirstScan(jpeg, 0xC4, DcTable({1, 2}, 3)),
         kResultUnreadable},
        {"table without codes", WithSegmentBeforeFirstScan(jpeg, 0xC4, DcTable({}, 0)), kResultUnreadable},
        {"more than 256 symbols",
         WithSegmentBeforeFirstScan(jpeg, 0xC4, DcTable({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 2}, 257)),
         kResultUnreadable},
        {"DC symbol past 15", WithSegmentBeforeFirstScan(jpeg, 0xC4, DcTable({0, 3}, 3, 16)),
         kResultUnreadable},
        {"table longer than its segment", WithSegmentBeforeFirstScan(jpeg, 0xC4, DcTable({0, 9}, 3)),
         kResultUnreadable},
        // Frames and scans.
        {"65535 x 65535 colour", WithFrameSize(jpeg, 65535, 65535), kResultTooLarge},
        {"65535 x 65535 grey", WithFrameSize(grey, 65535, 65535), kResultTooLarge},
        {"zero width", WithFrameSize(jpeg, 0, 48), kResultUnreadable},
        {"zero components", WithPayload(jpeg, sof, zeroComponents), kResultUnreadable},
        {"sampling factor 5", badSampling, kResultUnreadable},
        {"scan names an unknown component", unknownComponent, kResultUnreadable},
        {"restart markers missing", WithoutRestartMarkers(restarts), kResultUnreadable},
        // Left to the library.
        {"12-bit samples", twelveBit, kResultNotSupported},
        {"arithmetic coding", arithmetic, kResultNotSupported},
        {"four components", cmyk, kResultNotSupported},
        {"a component never scanned", WithComponentsNeverScanned(grey), kResultNotSupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage image;
        EXPECT_EQ(Preview(c.bytes, image), c.expected);
        EXPECT_FALSE(image.IsValid());
    }

    CImage image;
    EXPECT_EQ(DecodeJpegDcPreview(nullptr, &image, 0), kResultMissingArgument);
}

TEST(JpegDcPreview, EveryCutOfAProgressiveFileEndsCleanly)
{
    const Bytes jpeg = EncodeWithLibjpeg(NoisyPixels(40, 24, 3, 4), 40, 24, Layout{3, 2, 2, 1, 85, true});
    // The first scan's data ends at the first marker after it that is not a
    // restart marker (the next scan's tables).
    size_t firstScanEnd = FirstScanDataStart(jpeg);
    while (firstScanEnd + 1 < jpeg.size() &&
           !(jpeg[firstScanEnd] == 0xFF && jpeg[firstScanEnd + 1] != 0 &&
             (jpeg[firstScanEnd + 1] < 0xD0 || jpeg[firstScanEnd + 1] > 0xD7)))
        ++firstScanEnd;
    for (size_t length = 0; length <= jpeg.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        CImage image;
        const int result = Preview(Cut(jpeg, length), image);
        // Every component's DC is in the first scan, whose last byte holds
        // bits of its last blocks.
        if (length >= firstScanEnd)
            ASSERT_EQ(result, kResultOk);
        else
            ASSERT_EQ(result, kResultUnreadable);
        ASSERT_EQ(image.IsValid(), result == kResultOk);
        if (result == kResultOk) {
            ASSERT_EQ(image.GetWidth(), 5);
            ASSERT_EQ(image.GetHeight(), 3);
        }
    }
}

TEST(JpegDcPreview, FlippedBytesGiveAnAnswerNotACrash)
{
    const Bytes jpeg = EncodeWithLibjpeg(NoisyPixels(48, 40, 3, 2), 48, 40, Layout{3, 2, 2, 1, 85, true});
    uint32_t state = 11;
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = jpeg;
        for (int flips = 0; flips < 1 + round % 4; ++flips) {
            state = state * 1103515245u + 12345u;
            const size_t at = (state >> 8) % bytes.size();
            state = state * 1103515245u + 12345u;
            bytes[at] = static_cast<uint8_t>(state >> 16);
        }
        CImage image;
        const int result = Preview(bytes, image);
        ASSERT_TRUE(result == kResultOk || result == kResultNotSupported || result == kResultTooLarge ||
                    result == kResultUnreadable)
            << "round " << round << ": " << result;
    }
}

TEST(JpegDcPreview, ACancelledImageStopsTheRead)
{
    const Bytes jpeg = EncodeWithLibjpeg(SmoothPixels(400, 300, 1), 400, 300, Layout{1, 1, 1, 0, 85, true});
    CImage image;
    image.SetCancelled(true);
    EXPECT_EQ(Preview(jpeg, image), kResultCancelled);
    EXPECT_FALSE(image.IsValid());
}

} // namespace
