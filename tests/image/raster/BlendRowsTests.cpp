// BlendImage on 24- and 32-bit images goes through the vector row loops; the
// per-pixel formulas below are the ones those loops must reproduce bit for
// bit, for every pair of alphas, colours at the edges of the byte range, any
// row length (the last pixels of a row take the scalar path) and any
// alignment of the source rows. Each case runs on the SSE2 loops and on the
// AVX2 ones (skipped where the processor has no AVX2).
#include "base/core/Platform.h"

#include "image/raster/BlendRows.h"
#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

uint32_t Div255(uint32_t x)
{
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

uint32_t Div255Wide(uint32_t x)
{
    return (x + 127) / 255;
}

// Straight-alpha "over" into a 32-bit pixel.
void ExpectedOver(BYTE* d, const BYTE* s, int sourceBytes, uint32_t opacity)
{
    const uint32_t w = Div255((sourceBytes == 4 ? s[3] : 255u) * opacity);
    const uint32_t ad = d[3];
    const uint32_t b = w + ad - Div255(ad * w);
    if (b == 0) {
        std::memset(d, 0, 4);
        return;
    }
    for (int k = 0; k < 3; ++k) {
        const uint32_t c = (Div255Wide(d[k] * ad * (255 - w)) + w * s[k]) / b;
        d[k] = static_cast<BYTE>(c > 255 ? 255 : c);
    }
    d[3] = static_cast<BYTE>(b);
}

// Mixing into an opaque 24-bit pixel.
void ExpectedOnto(BYTE* d, const BYTE* s, int sourceBytes, uint32_t opacity)
{
    const uint32_t c = sourceBytes == 4 ? Div255(s[3] * opacity) : opacity;
    if (c == 0)
        return;
    for (int k = 0; k < 3; ++k)
        d[k] = c == 255 ? s[k] : static_cast<BYTE>((s[k] * c + d[k] * (255 - c)) >> 8);
}

const BYTE kEdges[] = {0, 1, 2, 127, 128, 129, 170, 171, 253, 254, 255};

// Pixel p of an image: the alphas run through all 256 x 256 pairs (source
// alpha fastest), the colours through the edge values and then a generator.
void FillBytes(CImage& image, uint32_t seed, bool isSource)
{
    const int bytes = static_cast<int>(image.GetBitCount() / 8);
    uint32_t state = seed;
    uint32_t p = 0;
    for (int row = 0; row < image.GetHeight(); ++row) {
        BYTE* pixel = image.GetRow(row);
        for (int x = 0; x < image.GetWidth(); ++x, pixel += bytes, ++p) {
            const uint32_t pass = p >> 16;
            for (int k = 0; k < 3; ++k) {
                state = state * 1664525u + 1013904223u;
                const size_t edge =
                    (pass * 3 + static_cast<uint32_t>(k) + (isSource ? p : p >> 3)) % (sizeof(kEdges));
                pixel[k] = pass < 4 ? kEdges[edge] : static_cast<BYTE>(state >> 24);
            }
            if (bytes == 4)
                pixel[3] = static_cast<BYTE>(isSource ? p : p >> 8);
        }
    }
}

struct BlendCase
{
    uint32_t targetBits;
    uint32_t sourceBits;
};

const BlendCase kBlendCases[] = {{32, 32}, {32, 24}, {24, 32}, {24, 24}};
const int kOpacities[] = {255, 254, 200, 128, 77, 1, 0};

// Blends source at (x, y) into a copy of target and compares every byte with
// the per-pixel formula.
void CheckBlend(const CImage& target, const CImage& source, int x, int y, int opacity)
{
    CImage blended(target, true, false);
    ASSERT_TRUE(blended.BlendImage(source, x, y, opacity));
    CImage expected(target, true, false);
    const int targetBytes = static_cast<int>(target.GetBitCount() / 8);
    const int sourceBytes = static_cast<int>(source.GetBitCount() / 8);
    for (int py = 0; py < target.GetHeight(); ++py) {
        const int sy = py - y;
        if (sy < 0 || sy >= source.GetHeight())
            continue;
        BYTE* out = expected.GetRow(target.GetHeight() - 1 - py);
        const BYTE* in = source.GetRow(source.GetHeight() - 1 - sy);
        for (int px = 0; px < target.GetWidth(); ++px) {
            const int sx = px - x;
            if (sx < 0 || sx >= source.GetWidth())
                continue;
            BYTE* d = out + static_cast<size_t>(px) * targetBytes;
            const BYTE* s = in + static_cast<size_t>(sx) * sourceBytes;
            if (targetBytes == 4)
                ExpectedOver(d, s, sourceBytes, static_cast<uint32_t>(opacity));
            else
                ExpectedOnto(d, s, sourceBytes, static_cast<uint32_t>(opacity));
        }
    }
    for (int row = 0; row < target.GetHeight(); ++row) {
        const BYTE* got = blended.GetRow(row);
        const BYTE* want = expected.GetRow(row);
        const size_t length = static_cast<size_t>(target.GetWidth()) * targetBytes;
        if (std::memcmp(got, want, length) != 0) {
            for (size_t i = 0; i < length; ++i) {
                ASSERT_EQ(got[i], want[i]) << "row " << row << " pixel " << i / targetBytes << " byte "
                                           << i % targetBytes << " opacity " << opacity;
            }
        }
    }
}

// Runs a test on each row loop in turn, restoring the choice afterwards.
class BlendRows : public testing::TestWithParam<BlendRowPath>
{
protected:
    void SetUp() override
    {
        m_previous = GetBlendRowPath();
        if (!ForceBlendRowPath(GetParam()))
            GTEST_SKIP() << "the processor or the system has no AVX2";
    }
    void TearDown() override { ForceBlendRowPath(m_previous); }

private:
    BlendRowPath m_previous = BlendRowPath::Sse2;
};

INSTANTIATE_TEST_SUITE_P(, BlendRows, testing::Values(BlendRowPath::Sse2, BlendRowPath::Avx2),
                         [](const testing::TestParamInfo<BlendRowPath>& info) {
                             return info.param == BlendRowPath::Sse2 ? "Sse2" : "Avx2";
                         });

TEST_P(BlendRows, EveryAlphaPairAndEdgeColourMatchesThePixelFormula)
{
    // 256 x 256 alpha pairs, eight times over: four passes of edge colours,
    // four of generated ones. A width of 257 leaves one pixel for the scalar
    // end of each row and shifts the pairs from row to row.
    constexpr int kWidth = 257;
    constexpr int kHeight = (8 << 16) / kWidth + 1;
    for (const BlendCase& c : kBlendCases) {
        CImage target(kWidth, kHeight, c.targetBits);
        CImage source(kWidth, kHeight, c.sourceBits);
        ASSERT_TRUE(target.IsValid() && source.IsValid());
        FillBytes(target, 7, false);
        FillBytes(source, 11, true);
        for (int opacity : kOpacities) {
            SCOPED_TRACE(testing::Message() << c.targetBits << " <- " << c.sourceBits);
            CheckBlend(target, source, 0, 0, opacity);
        }
    }
}

TEST_P(BlendRows, ShortRowsAndShiftedPositionsMatchThePixelFormula)
{
    // Every length from 1 to 13 covers no vector step, one, and each tail;
    // the offsets start the source rows at every alignment and clip them.
    const int kOffsets[][2] = {{0, 0}, {1, 0}, {-1, 1}, {2, -1}, {-3, 0}, {5, 2}};
    for (const BlendCase& c : kBlendCases) {
        CImage target(17, 5, c.targetBits);
        FillBytes(target, 3, false);
        for (int width = 1; width <= 13; ++width) {
            CImage source(width, 4, c.sourceBits);
            FillBytes(source, static_cast<uint32_t>(width), true);
            for (const auto& offset : kOffsets) {
                for (int opacity : {255, 128, 3}) {
                    SCOPED_TRACE(testing::Message() << c.targetBits << " <- " << c.sourceBits << " width "
                                                    << width << " at " << offset[0] << "," << offset[1]);
                    CheckBlend(target, source, offset[0], offset[1], opacity);
                }
            }
        }
    }
}

TEST_P(BlendRows, OpaqueAndClearRunsTakeTheirShortcutsExactly)
{
    // Whole vector steps of alpha 255, of alpha 0 over coloured pixels and of
    // alpha 0 over clear ones (which come out as 0 in all four bytes).
    CImage target(12, 3, 32);
    for (int row = 0; row < 3; ++row) {
        BYTE* d = target.GetRow(row);
        for (int x = 0; x < 12; ++x, d += 4) {
            d[0] = static_cast<BYTE>(10 * x + row);
            d[1] = 200;
            d[2] = 33;
            d[3] = row == 2 ? 0 : static_cast<BYTE>(255 - 20 * x);
        }
    }
    for (const BYTE alpha : {BYTE{255}, BYTE{0}}) {
        CImage source(12, 3, 32);
        for (int row = 0; row < 3; ++row) {
            BYTE* s = source.GetRow(row);
            for (int x = 0; x < 12; ++x, s += 4) {
                s[0] = static_cast<BYTE>(x);
                s[1] = 9;
                s[2] = static_cast<BYTE>(250 - x);
                s[3] = alpha;
            }
        }
        CheckBlend(target, source, 0, 0, 255);
    }
}

TEST_P(BlendRows, EveryColourPairAndAlphaOverOpaquePixelsMatchesThePixelFormula)
{
    // Over opaque targets the loops drop the division by the result alpha and
    // divide by 255 with a multiply and shifts; every source alpha with every
    // pair of source and target bytes shows that this is exact. The blue bytes
    // run through all pairs, green and red through mirrored ones. At 254 the
    // weights are not the alphas themselves.
    CImage target(256, 256, 32);
    CImage source(256, 256, 32);
    ASSERT_TRUE(target.IsValid() && source.IsValid());
    for (int opacity : {255, 254}) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int row = 0; row < 256; ++row) {
                BYTE* d = target.GetRow(row);
                BYTE* s = source.GetRow(row);
                for (int x = 0; x < 256; ++x, d += 4, s += 4) {
                    const BYTE pixel[] = {static_cast<BYTE>(row), static_cast<BYTE>(row),
                                          static_cast<BYTE>(255 - row), 255};
                    std::memcpy(d, pixel, 4);
                    const BYTE cover[] = {static_cast<BYTE>(x), static_cast<BYTE>(255 - x),
                                          static_cast<BYTE>(x), static_cast<BYTE>(alpha)};
                    std::memcpy(s, cover, 4);
                }
            }
            ASSERT_TRUE(target.BlendImage(source, 0, 0, opacity));
            for (int row = 0; row < 256; ++row) {
                const BYTE* got = target.GetRow(row);
                const BYTE* s = source.GetRow(row);
                for (int x = 0; x < 256; ++x, got += 4, s += 4) {
                    BYTE want[] = {static_cast<BYTE>(row), static_cast<BYTE>(row),
                                   static_cast<BYTE>(255 - row), 255};
                    ExpectedOver(want, s, 4, static_cast<uint32_t>(opacity));
                    if (std::memcmp(got, want, 4) != 0) {
                        ASSERT_EQ(std::vector<BYTE>(got, got + 4), std::vector<BYTE>(want, want + 4))
                            << "target byte " << row << " source byte " << x << " alpha " << alpha
                            << " opacity " << opacity;
                    }
                }
            }
        }
    }
}

TEST_P(BlendRows, AnImageLaidOverItselfReadsTheRowsAboveAsAlreadyBlended)
{
    // Laid one row lower over itself, each row takes the row above it as it
    // is after its own blend, going down the picture.
    for (const uint32_t bits : {32u, 24u}) {
        CImage image(20, 9, bits);
        FillBytes(image, 5, true);
        CImage expected(image, true, false);
        ASSERT_TRUE(image.BlendImage(image, 0, 1, 200));
        const int bytes = static_cast<int>(bits / 8);
        for (int py = 1; py < expected.GetHeight(); ++py) {
            BYTE* d = expected.GetRow(expected.GetHeight() - 1 - py);
            const BYTE* s = expected.GetRow(expected.GetHeight() - py);
            for (int x = 0; x < expected.GetWidth(); ++x, d += bytes, s += bytes) {
                if (bytes == 4)
                    ExpectedOver(d, s, bytes, 200);
                else
                    ExpectedOnto(d, s, bytes, 200);
            }
        }
        for (int row = 0; row < image.GetHeight(); ++row)
            ASSERT_EQ(std::memcmp(image.GetRow(row), expected.GetRow(row), static_cast<size_t>(20 * bytes)),
                      0)
                << bits << " bits, row " << row;
    }
}

TEST(BlendRowPath, AVX2IsChosenOnlyWhereTheProcessorHasItAndTheSystemSavesItsRegisters)
{
    constexpr uint32_t kOsXsave = 1u << 27;
    constexpr uint32_t kAvx = 1u << 28;
    constexpr uint32_t kAvx2 = 1u << 5;
    struct Case
    {
        const char* what;
        uint32_t highestLeaf;
        uint32_t leaf1Ecx;
        uint32_t leaf7Ebx;
        uint64_t xcr0;
        bool expected;
    };
    const Case cases[] = {
        {"everything", 7, kOsXsave | kAvx, kAvx2, 0x7, true},
        {"later leaves too", 0x20, kOsXsave | kAvx, kAvx2, 0xE7, true},
        {"no leaf 7", 6, kOsXsave | kAvx, kAvx2, 0x7, false},
        {"no AVX2 bit", 7, kOsXsave | kAvx, 0, 0x7, false},
        {"no AVX bit", 7, kOsXsave, kAvx2, 0x7, false},
        {"no XSAVE turned on", 7, kAvx, kAvx2, 0x7, false},
        {"upper halves not saved", 7, kOsXsave | kAvx, kAvx2, 0x3, false},
        {"XMM not saved", 7, kOsXsave | kAvx, kAvx2, 0x5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAvx2Processor(c.highestLeaf, c.leaf1Ecx, c.leaf7Ebx, c.xcr0), c.expected) << c.what;

    // A forced choice is only taken where it can run.
    const BlendRowPath previous = GetBlendRowPath();
    EXPECT_TRUE(ForceBlendRowPath(BlendRowPath::Sse2));
    EXPECT_EQ(GetBlendRowPath(), BlendRowPath::Sse2);
    const bool avx2 = ForceBlendRowPath(BlendRowPath::Avx2);
    EXPECT_EQ(GetBlendRowPath(), avx2 ? BlendRowPath::Avx2 : BlendRowPath::Sse2);
    EXPECT_TRUE(ForceBlendRowPath(previous));
}

} // namespace
