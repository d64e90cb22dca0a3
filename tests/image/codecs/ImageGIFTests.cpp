#include "base/core/Platform.h"

#include "image/codecs/ImageGIF.h"

#include "base/streams/MemoryStream.h"
#include "image/raster/ImageArray.h"
#include "base/core/Result.h"
#include "image/codecs/CodecTestFiles.h"
#include "support/TestStreams.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test::Bytes;
using test::PutLe16;

struct Lcg
{
    uint32_t state;
    explicit Lcg(uint32_t seed) : state(seed) {}
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// ---- GIF files put together byte by byte ----

// Codes packed least significant bit first, each `width` bits wide.
struct BitWriter
{
    Bytes bytes;
    uint32_t accumulator = 0;
    int bits = 0;
    void Put(int code, int width)
    {
        accumulator |= static_cast<uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            bytes.push_back(static_cast<uint8_t>(accumulator));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    Bytes Finish()
    {
        if (bits > 0)
            bytes.push_back(static_cast<uint8_t>(accumulator));
        bits = 0;
        return bytes;
    }
};

// The code size byte, the data in blocks of at most 255 bytes, the
// terminator.
Bytes ImageData(int codeSize, const Bytes& data)
{
    Bytes out = {static_cast<uint8_t>(codeSize)};
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + i, data.begin() + i + n);
    }
    out.push_back(0);
    return out;
}

// The given codes, all codeSize + 1 bits wide (the caller keeps the table
// small enough for that).
Bytes Codes(int codeSize, const std::vector<int>& codes)
{
    BitWriter writer;
    for (int code : codes)
        writer.Put(code, codeSize + 1);
    return ImageData(codeSize, writer.Finish());
}

// LZW data any GIF decoder reads back as the pixels: every pixel is its own
// code, and a clear code comes before the table would reach the next code
// width, so every code has the starting width.
Bytes LiteralLzw(const Bytes& pixels, int codeSize, bool withEnd = true)
{
    const int clear = 1 << codeSize;
    const int perClear = (1 << codeSize) - 2;
    std::vector<int> codes = {clear};
    int run = 0;
    for (uint8_t p : pixels) {
        if (run == perClear) {
            codes.push_back(clear);
            run = 0;
        }
        codes.push_back(p);
        ++run;
    }
    if (withEnd)
        codes.push_back(clear + 1);
    return Codes(codeSize, codes);
}

int TableBits(size_t entries)
{
    int bits = 1;
    while ((size_t{1} << bits) < entries)
        ++bits;
    return bits;
}

void PutTable(Bytes& out, const std::vector<uint32_t>& colors)
{
    const size_t entries = size_t{1} << TableBits(colors.size());
    for (size_t i = 0; i < entries; ++i) {
        const uint32_t c = i < colors.size() ? colors[i] : 0;
        out.push_back(static_cast<uint8_t>(c >> 16));
        out.push_back(static_cast<uint8_t>(c >> 8));
        out.push_back(static_cast<uint8_t>(c));
    }
}

struct Frame
{
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    // Top-down rows, one index per pixel.
    Bytes pixels;
    // 0xRRGGBB entries of a local table; none: the global table.
    std::vector<uint32_t> local;
    bool interlaced = false;
    // 0: the table's bit count, at least 2.
    int codeSize = 0;
    // Replaces the LZW data when set.
    Bytes data;
};

struct Gif
{
    Bytes bytes;
    int globalBits = 1;

    // global: 0xRRGGBB entries; none: no global table.
    Gif(int width, int height, const std::vector<uint32_t>& global, int background = 0)
    {
        const char* signature = "GIF89a";
        bytes.assign(signature, signature + 6);
        PutLe16(bytes, width);
        PutLe16(bytes, height);
        globalBits = TableBits(global.size());
        bytes.push_back(static_cast<uint8_t>(global.empty() ? 0 : 0x80 | (globalBits - 1)));
        bytes.push_back(static_cast<uint8_t>(background));
        bytes.push_back(0);
        if (!global.empty())
            PutTable(bytes, global);
    }
    Gif& Raw(const Bytes& raw)
    {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    Gif& Control(int disposal, int delay, int transparent = -1)
    {
        return Raw({0x21, 0xF9, 0x04, static_cast<uint8_t>((disposal << 2) | (transparent >= 0 ? 1 : 0)),
                    static_cast<uint8_t>(delay), static_cast<uint8_t>(delay >> 8),
                    static_cast<uint8_t>(transparent >= 0 ? transparent : 0), 0x00});
    }
    Gif& Comment(const std::string& text)
    {
        Bytes raw = {0x21, 0xFE, static_cast<uint8_t>(text.size())};
        raw.insert(raw.end(), text.begin(), text.end());
        if (!text.empty())
            raw.push_back(0);
        return Raw(raw);
    }
    // An application extension with the given data blocks (an empty first
    // block is its own terminator).
    Gif& Application(const std::string& id, const std::vector<Bytes>& blocks, int idSize = 11)
    {
        Bytes raw = {0x21, 0xFF, static_cast<uint8_t>(idSize)};
        raw.insert(raw.end(), id.begin(), id.end());
        for (const Bytes& block : blocks) {
            raw.push_back(static_cast<uint8_t>(block.size()));
            raw.insert(raw.end(), block.begin(), block.end());
        }
        if (blocks.empty() || !blocks.front().empty())
            raw.push_back(0);
        return Raw(raw);
    }
    Gif& Netscape(int loops)
    {
        return Application("NETSCAPE2.0", {{1, uint8_t(loops), uint8_t(loops >> 8)}});
    }
    Gif& Image(const Frame& f)
    {
        bytes.push_back(0x2C);
        PutLe16(bytes, f.left);
        PutLe16(bytes, f.top);
        PutLe16(bytes, f.width);
        PutLe16(bytes, f.height);
        const int tableBits = f.local.empty() ? globalBits : TableBits(f.local.size());
        bytes.push_back(
            static_cast<uint8_t>((f.local.empty() ? 0 : 0x80 | (tableBits - 1)) | (f.interlaced ? 0x40 : 0)));
        if (!f.local.empty())
            PutTable(bytes, f.local);
        if (!f.data.empty())
            return Raw(f.data);
        Bytes order = f.pixels;
        if (f.interlaced) {
            order.clear();
            const int starts[4] = {0, 4, 2, 1};
            const int steps[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass) {
                for (int y = starts[pass]; y < f.height; y += steps[pass])
                    order.insert(order.end(), f.pixels.begin() + y * f.width,
                                 f.pixels.begin() + (y + 1) * f.width);
            }
        }
        return Raw(LiteralLzw(order, f.codeSize ? f.codeSize : std::max(2, tableBits)));
    }
    Gif& Trailer() { return Raw({0x3B}); }
};

Frame Solid(int left, int top, int width, int height, uint8_t index)
{
    Frame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.pixels.assign(static_cast<size_t>(width) * height, index);
    return f;
}

const std::vector<uint32_t> kFour = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// ---- Decoding and looking at pictures ----

int Decode(CImageGIF& image, const Bytes& bytes, uint32_t flags = 0, CImageArray* frames = nullptr)
{
    Bytes copy = bytes;
    CMemoryStream stream(copy.empty() ? nullptr : copy.data(), static_cast<uint32_t>(copy.size()));
    return image.DecodeFrames(&stream, flags, frames);
}

int DecodeFrame(CImageGIF& image, const Bytes& bytes, int index)
{
    image.SetFrameIndex(index);
    return Decode(image, bytes);
}

// Index at top-down (x, y).
int Index(const CImage& image, int x, int y)
{
    return image.GetPixelIndex(x, image.GetHeight() - 1 - y);
}

// 0xAARRGGBB at top-down (x, y); alpha 0 at the transparent index.
uint32_t Color(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, true);
}

std::vector<uint32_t> Colors(const CImage& image)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            out.push_back(Color(image, x, y));
    return out;
}

// What a viewer would show: transparent pixels are all alike.
std::vector<uint32_t> Visible(const CImage& image)
{
    std::vector<uint32_t> out = Colors(image);
    for (uint32_t& c : out)
        c = (c >> 24) == 0 ? 0 : c;
    return out;
}

Bytes Fixture(const std::string& name)
{
    return test::ReadFileBytes(test::TestData("gif/" + name));
}

// Every pixel against ImageMagick's picture (top-down RGBA): transparent
// there, transparent here; opaque there, the same colour and opaque here.
void ExpectLikeReference(const CImage& frame, const uint8_t* reference)
{
    int mismatches = 0;
    for (int y = 0; y < frame.GetHeight(); ++y) {
        for (int x = 0; x < frame.GetWidth(); ++x) {
            const uint8_t* r = reference + 4 * (static_cast<size_t>(y) * frame.GetWidth() + x);
            const uint32_t c = Color(frame, x, y);
            const uint32_t alpha = c >> 24;
            const bool same = r[3] == 0 ? alpha == 0
                                        : alpha == 255 && ((c >> 16) & 255) == r[0] &&
                                              ((c >> 8) & 255) == r[1] && (c & 255) == r[2];
            if (!same && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": got " << std::hex << c << ", ImageMagick "
                              << int(r[0]) << " " << int(r[1]) << " " << int(r[2]) << " " << int(r[3]);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// ================= Frames against ImageMagick's coalesced frames =================

struct ReferenceCase
{
    const char* name;
    int frames;
    // Expected bit count of each frame; empty: not checked.
    std::vector<int> bits;
};

TEST(ImageGIFReference, EveryFrameIsComposedAsImageMagickComposesIt)
{
    const ReferenceCase cases[] = {
        // Disposal none, background, previous and unspecified, transparency
        // and local tables.
        {"disposal", 5, {}},
        // Interlaced frames of heights 9, 5, 3, 2, 1 and 4.
        {"interlaced", 6, {}},
        // 150 + 150 colours: the canvas turns true colour, then takes alpha.
        {"truecolour-canvas", 3, {8, 24, 32}},
        {"single", 1, {4}},
        // Two 1-bit frames with different tables make a 4-bit picture.
        {"twocolour", 2, {1, 4}},
        // The second frame paints the first one's transparent index opaque.
        {"opaque-index", 2, {4, 8}},
    };
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes gif = Fixture(std::string(c.name) + ".gif");
        const Bytes reference = Fixture(std::string(c.name) + ".rgba");
        ASSERT_FALSE(gif.empty());
        CImageGIF image;
        CImageArray frames;
        ASSERT_EQ(Decode(image, gif, 0, &frames), kResultOk);
        ASSERT_EQ(frames.GetSize(), c.frames);
        const int width = image.GetDeclaredWidth();
        const int height = image.GetDeclaredHeight();
        const size_t frameBytes = static_cast<size_t>(width) * height * 4;
        ASSERT_EQ(reference.size(), frameBytes * c.frames);
        for (int i = 0; i < c.frames; ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            const CImage& frame = *frames[i];
            ASSERT_EQ(frame.GetWidth(), width);
            ASSERT_EQ(frame.GetHeight(), height);
            if (!c.bits.empty()) {
                EXPECT_EQ(frame.GetBitCount(), c.bits[i]);
            }
            ExpectLikeReference(frame, reference.data() + frameBytes * i);
        }
        // This image holds the last frame.
        EXPECT_EQ(Visible(image), Visible(*frames[c.frames - 1]));
    }
}

// A plain decode of frame i composes the frames before it the same way.
TEST(ImageGIFReference, DecodingOneFrameGivesTheListsFrame)
{
    for (const char* name : {"disposal", "interlaced", "truecolour-canvas", "twocolour", "opaque-index"}) {
        SCOPED_TRACE(name);
        const Bytes gif = Fixture(std::string(name) + ".gif");
        CImageGIF all;
        CImageArray frames;
        ASSERT_EQ(Decode(all, gif, 0, &frames), kResultOk);
        for (int i = 0; i < frames.GetSize(); ++i) {
            SCOPED_TRACE(i);
            CImageGIF one;
            ASSERT_EQ(DecodeFrame(one, gif, i), kResultOk);
            EXPECT_EQ(one.GetFrameIndex(), i);
            EXPECT_EQ(one.GetFrameCount(), frames.GetSize());
            EXPECT_EQ(Visible(one), Visible(*frames[i]));
        }
    }
}

// True-colour tiles: each frame is the tiles so far; the last tile's
// transparent pixels keep the first tile's colours. Where no tile has been
// painted the canvas is black (ImageMagick shows white: without a global
// table a GIF has no background colour).
TEST(ImageGIFReference, TrueColourTilesArePaintedOneAfterAnother)
{
    const Bytes gif = Fixture("tiles.gif");
    const Bytes reference = Fixture("tiles.rgba");
    const RECT tiles[5] = {{0, 0, 4, 3}, {4, 0, 8, 3}, {0, 3, 4, 6}, {4, 3, 8, 6}, {2, 1, 6, 4}};
    const int bits[5] = {24, 24, 24, 24, 32};
    CImageGIF image;
    CImageArray frames;
    ASSERT_EQ(Decode(image, gif, 0, &frames), kResultOk);
    ASSERT_EQ(frames.GetSize(), 5);
    ASSERT_EQ(reference.size(), 5u * 8 * 6 * 4);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(testing::Message() << "frame " << k);
        const CImage& frame = *frames[k];
        EXPECT_EQ(frame.GetBitCount(), bits[k]);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool painted = false;
                for (int t = 0; t <= k; ++t) {
                    const POINT p = {x, y};
                    painted = painted || PtInRect(&tiles[t], p);
                }
                const uint8_t* r = reference.data() + 4 * ((k * 6 + y) * 8 + x);
                const uint32_t expected =
                    painted ? 0xFF000000u | (r[0] << 16) | (r[1] << 8) | r[2] : 0xFF000000u;
                EXPECT_EQ(Color(frame, x, y), expected) << x << "," << y;
            }
        }
    }
    // Whatever frame is asked for, the finished picture comes.
    for (int index : {0, 2, 4}) {
        CImageGIF one;
        ASSERT_EQ(DecodeFrame(one, gif, index), kResultOk);
        EXPECT_EQ(Visible(one), Visible(*frames[4]));
    }
}

TEST(ImageGIFReference, DelaysLoopCountAndComment)
{
    const Bytes gif = Fixture("metadata.gif");
    CImageGIF image;
    CImageArray frames;
    ASSERT_EQ(Decode(image, gif, 0, &frames), kResultOk);
    EXPECT_EQ(frames.GetSize(), 3);
    // ImageMagick stores "-loop 5" as 4 repeats ("netscape loop 4" in
    // gifbuild -d); the count is the stored one.
    EXPECT_EQ(image.GetLoopCount(), 4);
    EXPECT_EQ(image.GetDelay(), 20);
    EXPECT_EQ(image.GetDelays(), (std::vector<int32_t>{10, 10, 20}));
    wchar_t comment[CImageGIF::kCommentChars];
    image.GetComment(comment);
    EXPECT_STREQ(comment, L"Pixavon comment");
    const int delays[] = {10, 10, 20};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<CImageGIF*>(frames[i])->GetDelay(), delays[i]);
}

// ================= Decoding: layout and composition =================

TEST(ImageGIFDecode, ASingleFrameLiesOnTheScreenFilledWithTheBackgroundOrTransparentIndex)
{
    struct Case
    {
        const char* name;
        int transparent;
        int fill;
    };
    const Case cases[] = {{"background index", -1, 2}, {"transparent index", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gif gif(5, 4, kFour, 2);
        if (c.transparent >= 0)
            gif.Control(0, 0, c.transparent);
        Frame f = Solid(1, 2, 3, 1, 0);
        f.pixels = {0, 1, 3};
        gif.Image(f).Trailer();
        CImageGIF image;
        ASSERT_EQ(Decode(image, gif.bytes), kResultOk);
        EXPECT_EQ(image.GetWidth(), 5);
        EXPECT_EQ(image.GetHeight(), 4);
        EXPECT_EQ(image.GetDeclaredWidth(), 5);
        EXPECT_EQ(image.GetBitCount(), 4);
        EXPECT_EQ(image.GetTransparentIndex(), c.transparent);
        EXPECT_EQ(image.GetFrameCount(), 1);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                const bool inside = y == 2 && x >= 1 && x < 4;
                const int expected = inside ? f.pixels[x - 1] : c.fill;
                EXPECT_EQ(Index(image, x, y), expected) << x << "," << y;
            }
        }
        // The frame's own transparent pixel shows the fill beneath.
        if (c.transparent >= 0)
            EXPECT_EQ(Color(image, 3, 2) >> 24, 0u);
        else
            EXPECT_EQ(Color(image, 3, 2), 0xFFFFFFFFu);
    }
}

// Frame 1 covers (1,1)-(2,2) with disposal d; frame 2 is a single pixel
// elsewhere, so its picture shows what the disposal left.
TEST(ImageGIFDecode, EveryDisposalLeavesWhatItShould)
{
    struct Case
    {
        const char* name;
        int disposal;
        int firstTransparent;
        int expected; // index frame 2 shows at frame 1's place
    };
    const Case cases[] = {
        {"0 unspecified: kept", 0, -1, 1},
        {"1 none: kept", 1, -1, 1},
        {"2 background: the background index", 2, -1, 3},
        {"2 background: the transparent index", 2, 3, 3},
        {"3 previous: the picture before", 3, -1, 0},
        {"3 previous, with transparency", 3, 3, 0},
        {"5 reserved: kept", 5, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gif gif(6, 4, kFour, 3);
        Frame first = Solid(0, 0, 6, 4, 0);
        first.pixels[5] = 3; // one pixel of the fill's colour, so index 3 is in use
        gif.Control(1, 10, c.firstTransparent).Image(first);
        gif.Control(c.disposal, 10).Image(Solid(1, 1, 2, 2, 1));
        gif.Control(1, 10).Image(Solid(5, 3, 1, 1, 2)).Trailer();

        CImageGIF image;
        CImageArray frames;
        ASSERT_EQ(Decode(image, gif.bytes, 0, &frames), kResultOk);
        ASSERT_EQ(frames.GetSize(), 3);
        // Frame 1 itself always shows its rectangle.
        EXPECT_EQ(Index(*frames[1], 1, 1), 1);
        EXPECT_EQ(Index(*frames[1], 0, 0), 0);
        const CImage& last = *frames[2];
        for (int y = 1; y <= 2; ++y)
            for (int x = 1; x <= 2; ++x)
                EXPECT_EQ(Index(last, x, y), c.expected) << x << "," << y;
        EXPECT_EQ(Index(last, 0, 0), 0);
        EXPECT_EQ(Index(last, 5, 3), 2);
        if (c.expected == 3 && c.firstTransparent == 3) {
            EXPECT_EQ(Color(last, 1, 1) >> 24, 0u);
        }

        // Decoding frame 2 alone composes the same way.
        CImageGIF alone;
        ASSERT_EQ(DecodeFrame(alone, gif.bytes, 2), kResultOk);
        EXPECT_EQ(Visible(alone), Visible(last));
    }
}

TEST(ImageGIFDecode, AFrameWithoutControlExtensionReusesTheLastDisposalAndDelayButNotTransparency)
{
    Gif gif(4, 2, kFour, 3);
    gif.Control(2, 30, 2).Image(Solid(0, 0, 1, 1, 0));
    // No control extension: disposal 2 and delay 30 carry over, while index 2
    // is not transparent in this frame.
    Frame second = Solid(1, 0, 2, 1, 1);
    second.pixels = {1, 2};
    gif.Image(second);
    gif.Control(1, 40).Image(Solid(3, 1, 1, 1, 1)).Trailer();

    CImageGIF image;
    CImageArray frames;
    ASSERT_EQ(Decode(image, gif.bytes, 0, &frames), kResultOk);
    ASSERT_EQ(frames.GetSize(), 3);
    EXPECT_EQ(Color(*frames[0], 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Color(*frames[1], 0, 0) >> 24, 0u) << "frame 0 was disposed of";
    EXPECT_EQ(Color(*frames[1], 1, 0), 0xFF00FF00u);
    EXPECT_EQ(Color(*frames[1], 2, 0), 0xFF0000FFu) << "index 2 is opaque blue in frame 1";
    // Frame 1's rectangle was cleared to the fill (the transparent index 2).
    for (int x = 1; x <= 2; ++x) {
        EXPECT_EQ(Index(*frames[2], x, 0), 2);
        EXPECT_EQ(Color(*frames[2], x, 0) >> 24, 0u);
    }
    EXPECT_EQ(Color(*frames[2], 3, 1), 0xFF00FF00u);
    EXPECT_EQ(static_cast<CImageGIF*>(frames[1])->GetDisposal(), 2);
    EXPECT_EQ(static_cast<CImageGIF*>(frames[1])->GetDelay(), 30);
    EXPECT_EQ(image.GetDelays(), (std::vector<int32_t>{30, 30, 40}));
}

TEST(ImageGIFDecode, InterlacedRowsFollowTheFourPasses)
{
    std::vector<uint32_t> grey(256);
    for (int i = 0; i < 256; ++i)
        grey[i] = 0x010101u * i;
    for (int height : {1, 2, 3, 4, 5, 8, 9, 17}) {
        SCOPED_TRACE(height);
        Frame f = Solid(0, 0, 3, height, 0);
        for (int y = 0; y < height; ++y)
            std::fill(f.pixels.begin() + y * 3, f.pixels.begin() + (y + 1) * 3, static_cast<uint8_t>(10 + y));
        f.interlaced = true;
        Gif gif(3, height, grey);
        gif.Image(f).Trailer();
        CImageGIF image;
        ASSERT_EQ(Decode(image, gif.bytes), kResultOk);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(Index(image, x, y), 10 + y) << x << "," << y;
    }
}

TEST(ImageGIFDecode, TheDelaysListHoldsEachChange)
{
    struct Case
    {
        std::vector<int> delays;
        std::vector<int32_t> list;
    };
    const Case cases[] = {
        {{10, 10, 20}, {10, 10, 20}},
        {{10, 10, 10}, {10}},
        {{0, 0, 5}, {0, 0, 5}},
        {{5, 0}, {5, 0}},
        {{0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.delays));
        Gif gif(2, 2, kFour);
        for (int delay : c.delays)
            gif.Control(1, delay).Image(Solid(0, 0, 2, 2, 1));
        gif.Trailer();
        CImageGIF image;
        CImageArray frames;
        ASSERT_EQ(Decode(image, gif.bytes, 0, &frames), kResultOk);
        EXPECT_EQ(image.GetDelays(), c.list);
        EXPECT_EQ(image.GetDelay(), c.delays.back());
    }
}

TEST(ImageGIFDecode, LoopCountAndCommentExtensions)
{
    Gif gif(2, 1, kFour);
    gif.Netscape(5).Comment("first").Comment("second comment").Image(Solid(0, 0, 2, 1, 1)).Trailer();
    CImageGIF image;
    ASSERT_EQ(Decode(image, gif.bytes), kResultOk);
    EXPECT_EQ(image.GetLoopCount(), 5);
    wchar_t comment[CImageGIF::kCommentChars];
    image.GetComment(comment);
    EXPECT_STREQ(comment, L"second comment");

    // Comments are 8-bit text of the ANSI code page.
    const std::string ansi = "caf\xE9 \xA9";
    Gif accented(2, 1, kFour);
    accented.Comment(ansi).Image(Solid(0, 0, 2, 1, 1)).Trailer();
    CImageGIF other;
    ASSERT_EQ(Decode(other, accented.bytes), kResultOk);
    wchar_t expected[32] = {};
    ASSERT_GT(MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, expected, 32), 0);
    other.GetComment(comment);
    EXPECT_STREQ(comment, expected);
}

// A zero-size first block is the extension's terminator; the frame behind it
// must still be found.
TEST(ImageGIFDecode, ExtensionsWhoseFirstBlockIsEmpty)
{
    Gif gif(2, 1, kFour);
    gif.Comment("").Application("NETSCAPE2.0", {{}}).Image(Solid(0, 0, 2, 1, 2)).Trailer();
    CImageGIF image;
    ASSERT_EQ(Decode(image, gif.bytes), kResultOk);
    EXPECT_EQ(Index(image, 1, 0), 2);
    wchar_t comment[CImageGIF::kCommentChars];
    image.GetComment(comment);
    EXPECT_STREQ(comment, L"");
    EXPECT_EQ(image.GetLoopCount(), 0);
}

TEST(ImageGIFDecode, ABrokenApplicationExtensionEndsDecoding)
{
    Gif gif(2, 1, kFour);
    gif.Image(Solid(0, 0, 2, 1, 1))
        .Application("NETSCAPE2.", {{1, 5, 0}}, 10)
        .Image(Solid(0, 0, 2, 1, 2))
        .Trailer();
    CImageGIF image;
    CImageArray frames;
    EXPECT_EQ(Decode(image, gif.bytes, 0, &frames), kResultOk);
    EXPECT_EQ(frames.GetSize(), 1);
    EXPECT_EQ(image.GetLoopCount(), 0);
    // The file declares two frames; the second is never reached.
    EXPECT_EQ(image.GetFrameCount(), 2);
    CImageGIF second;
    EXPECT_EQ(DecodeFrame(second, gif.bytes, 1), kResultUnreadable);
}

TEST(ImageGIFDecode, FramesOutsideTheScreenAreSkippedButCounted)
{
    Gif gif(4, 4, kFour);
    gif.Image(Solid(0, 0, 4, 4, 0));
    gif.Image(Solid(2, 2, 3, 1, 1)); // one column too wide
    gif.Image(Solid(1, 1, 1, 1, 2)).Trailer();
    CImageGIF image;
    CImageArray frames;
    ASSERT_EQ(Decode(image, gif.bytes, 0, &frames), kResultOk);
    EXPECT_EQ(image.GetFrameCount(), 3);
    ASSERT_EQ(frames.GetSize(), 2);
    EXPECT_EQ(Index(*frames[1], 1, 1), 2);
    EXPECT_EQ(Index(*frames[1], 2, 2), 0);
    // Frame indices count delivered frames.
    CImageGIF one;
    ASSERT_EQ(DecodeFrame(one, gif.bytes, 1), kResultOk);
    EXPECT_EQ(Index(one, 1, 1), 2);
    CImageGIF past;
    EXPECT_EQ(DecodeFrame(past, gif.bytes, 2), kResultUnreadable);
}

TEST(ImageGIFDecode, ListElementsCarryTheirFrameFields)
{
    Gif gif(3, 2, kFour);
    gif.Control(1, 7).Image(Solid(0, 0, 3, 2, 0));
    gif.Control(2, 9).Image(Solid(1, 0, 1, 1, 1)).Trailer();
    CImageGIF image;
    CImageArray frames;
    ASSERT_EQ(Decode(image, gif.bytes, 0, &frames), kResultOk);
    ASSERT_EQ(frames.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto* frame = static_cast<const CImageGIF*>(frames[i]);
        EXPECT_EQ(frame->GetFrameIndex(), i);
        EXPECT_EQ(frame->GetFrameCount(), 2);
        EXPECT_EQ(frame->GetDeclaredWidth(), 3);
        EXPECT_EQ(frame->GetDeclaredHeight(), 2);
        EXPECT_EQ(frame->GetDelay(), i == 0 ? 7 : 9);
        EXPECT_EQ(frame->GetDisposal(), i == 0 ? 1 : 2);
    }
    // Appending keeps what the list held.
    ASSERT_EQ(Decode(image, gif.bytes, 0, &frames), kResultOk);
    EXPECT_EQ(frames.GetSize(), 4);
}

TEST(ImageGIFDecode, HeaderOnlyReadsTheScreenSize)
{
    Gif gif(300, 200, kFour);
    gif.Image(Solid(0, 0, 1, 1, 1)).Trailer();
    CImageGIF image;
    EXPECT_EQ(Decode(image, gif.bytes, kDecodeHeaderOnly), kResultOk);
    EXPECT_EQ(image.GetDeclaredWidth(), 300);
    EXPECT_EQ(image.GetDeclaredHeight(), 200);
    EXPECT_FALSE(image.IsValid());

    // An empty screen has no picture to promise.
    Gif empty(0, 200, kFour);
    empty.Image(Solid(0, 0, 1, 1, 1)).Trailer();
    CImageGIF none;
    EXPECT_EQ(Decode(none, empty.bytes, kDecodeHeaderOnly), kResultUnreadable);
}

TEST(ImageGIFDecode, ArgumentsAndSignature)
{
    const Bytes tiny = Fixture("tiny.gif");
    ASSERT_FALSE(tiny.empty());
    CImageGIF image;
    EXPECT_EQ(image.Decode(nullptr, 0), kResultMissingArgument);
    EXPECT_EQ(DecodeFrame(image, tiny, 1), kResultMissingArgument);
    EXPECT_EQ(DecodeFrame(image, tiny, -1), kResultMissingArgument);
    EXPECT_FALSE(image.IsValid());

    Bytes gif87 = tiny;
    gif87[4] = '7';
    EXPECT_EQ(DecodeFrame(image, gif87, 0), kResultOk);
    Bytes other = tiny;
    other[3] = '9';
    EXPECT_EQ(DecodeFrame(image, other, 0), kResultUnreadable);
    EXPECT_EQ(Decode(image, Bytes(tiny.begin(), tiny.begin() + 12)), kResultUnreadable);
}

TEST(ImageGIFDecode, TheStreamPositionIsTheStartOfTheFile)
{
    const Bytes tiny = Fixture("tiny.gif");
    Bytes data = {1, 2, 3, 4, 5};
    data.insert(data.end(), tiny.begin(), tiny.end());
    CMemoryStream stream(data.data(), static_cast<uint32_t>(data.size()));
    ASSERT_TRUE(stream.Seek(5, 0, nullptr));
    CImageGIF image;
    ASSERT_EQ(image.Decode(&stream, 0), kResultOk);
    EXPECT_EQ(Index(image, 1, 0), 1);
    EXPECT_EQ(Index(image, 1, 1), 0);
}

TEST(ImageGIFDecode, IccProfileIsKeptOnlyWhenAsked)
{
    const Bytes first(200, 0x11);
    const Bytes second = {1, 2, 3};
    Gif gif(2, 1, kFour);
    gif.Application("ICCRGBG1012", {first, second}).Image(Solid(0, 0, 2, 1, 1)).Trailer();

    CImageGIF image;
    ASSERT_EQ(Decode(image, gif.bytes), kResultOk);
    EXPECT_EQ(image.GetProfileStream(), nullptr);
    ASSERT_EQ(Decode(image, gif.bytes, kDecodeKeepIcc), kResultOk);
    CMemoryStream* profile = image.GetProfileStream();
    ASSERT_NE(profile, nullptr);
    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    ASSERT_EQ(profile->GetSize(), expected.size());
    EXPECT_EQ(std::memcmp(profile->GetBuffer(), expected.data(), expected.size()), 0);

    // A new decode with the flag starts a new profile; one without keeps it.
    Gif plain(2, 1, kFour);
    plain.Image(Solid(0, 0, 2, 1, 1)).Trailer();
    ASSERT_EQ(Decode(image, plain.bytes), kResultOk);
    EXPECT_NE(image.GetProfileStream(), nullptr);
    ASSERT_EQ(Decode(image, plain.bytes, kDecodeKeepIcc), kResultOk);
    EXPECT_EQ(image.GetProfileStream(), nullptr);
}

// Tables that do not fit one palette turn the canvas true colour; the
// colours stay exact.
TEST(ImageGIFDecode, PalettesThatDoNotFitBecomeTrueColour)
{
    std::vector<uint32_t> first(256), second(256);
    for (int i = 0; i < 256; ++i) {
        first[i] = 0x000100u * i + 0x10;
        second[i] = 0x010000u * i + 0x20;
    }
    Frame a = Solid(0, 0, 16, 16, 0);
    for (int i = 0; i < 256; ++i)
        a.pixels[i] = static_cast<uint8_t>(i);
    Frame b = Solid(4, 4, 4, 2, 0);
    b.local = second;
    for (int i = 0; i < 8; ++i)
        b.pixels[i] = static_cast<uint8_t>(200 + i);
    Gif gif(16, 16, first);
    gif.Image(a).Control(1, 0, 201).Image(b).Trailer();

    CImageGIF image;
    CImageArray frames;
    ASSERT_EQ(Decode(image, gif.bytes, 0, &frames), kResultOk);
    ASSERT_EQ(frames.GetSize(), 2);
    const CImage& picture = *frames[1];
    EXPECT_EQ(picture.GetBitCount(), 32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 4 && x < 8 && y >= 4 && y < 6;
            const int local = (y - 4) * 4 + (x - 4);
            uint32_t expected = 0xFF000000u | first[y * 16 + x];
            if (inside && local != 1)
                expected = 0xFF000000u | second[200 + local];
            EXPECT_EQ(Color(picture, x, y), expected) << x << "," << y;
        }
    }
}

// ================= Frames never delivered, rows never decoded, opaque pixels =================

// A frame that is asked for but never delivered is a failure, not an empty
// success.
TEST(ImageGIFDecode, ARequestedFrameThatNeverComesIsUnreadable)
{
    struct Case
    {
        const char* name;
        Bytes file;
        int index;
    };
    std::vector<Case> cases;
    {
        Gif gif(2, 2, kFour);
        gif.Image(Solid(1, 0, 2, 2, 1)).Trailer();
        cases.push_back({"the only frame is outside the screen", gif.bytes, 0});
    }
    {
        Gif gif(2, 2, kFour);
        gif.Raw({0x21, 0xF9, 0x05, 0, 0, 0, 0, 0, 0}).Image(Solid(0, 0, 2, 2, 1)).Trailer();
        cases.push_back({"a control extension of the wrong size", gif.bytes, 0});
    }
    {
        Gif gif(2, 2, kFour);
        gif.Image(Solid(0, 0, 2, 2, 1))
            .Application("NETSCAPE2.", {{1, 0, 0}}, 10)
            .Image(Solid(0, 0, 2, 2, 2));
        gif.Trailer();
        cases.push_back({"a broken extension before the second frame", gif.bytes, 1});
    }
    {
        // The skipped frame's data hold a zero byte and then 0x3B: stepping
        // over them, the reader meets that byte as the trailer, while the
        // count found the next frame.
        Gif gif(2, 2, kFour);
        Frame outside = Solid(0, 0, 3, 1, 0);
        outside.data = {0x02, 0x02, 0x00, 0x3B, 0x00};
        gif.Image(outside).Image(Solid(0, 0, 2, 2, 1)).Trailer();
        cases.push_back({"an early trailer", gif.bytes, 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageGIF image;
        image.SetFrameIndex(c.index);
        EXPECT_EQ(Decode(image, c.file), kResultUnreadable);
        EXPECT_FALSE(image.IsValid());
        EXPECT_GT(image.GetFrameCount(), c.index);
    }
    // With a list: nothing delivered at all.
    CImageGIF image;
    CImageArray frames;
    EXPECT_EQ(Decode(image, cases[0].file, 0, &frames), kResultUnreadable);
    EXPECT_TRUE(frames.IsEmpty());
}

// Rows the LZW data never reach are index 0, not what the heap held before.
TEST(ImageGIFDecode, RowsNotDecodedAreZeroNotStaleHeap)
{
    const int side = 64;
    std::vector<uint32_t> colors(256);
    for (int i = 0; i < 256; ++i)
        colors[i] = 0x010101u * i;
    Frame f = Solid(0, 0, side, side, 7);
    // Two and a half rows of data, then the end code.
    f.data = LiteralLzw(Bytes(side * 5 / 2, 7), 8);
    Gif gif(side, side, colors, 9);
    gif.Image(f).Trailer();

    // The blocks of the frame's size are filled with a marker and freed just
    // before the decode (into an image whose workspace already exists), so a
    // frame block taken without clearing would show it.
    const size_t dibSize = 40 + 256 * 4 + static_cast<size_t>(side) * side;
    CImageGIF image;
    ASSERT_EQ(Decode(image, gif.bytes), kResultOk);
    for (int attempt = 0; attempt < 3; ++attempt) {
        void* stale[16];
        for (void*& block : stale) {
            block = std::malloc(dibSize);
            ASSERT_NE(block, nullptr);
            std::memset(block, 0xA5, dibSize);
        }
        for (void* block : stale)
            std::free(block);
        ASSERT_EQ(Decode(image, gif.bytes), kResultOk);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int decoded = y * side + x < side * 5 / 2;
                ASSERT_EQ(Index(image, x, y), decoded ? 7 : 0) << x << "," << y;
            }
        }
    }
}

// A frame that paints the canvas's transparent index as an opaque colour
// keeps that colour opaque.
TEST(ImageGIFDecode, AnOpaqueUseOfTheCanvasTransparentIndexStaysOpaque)
{
    Gif gif(3, 1, kFour);
    gif.Control(1, 0, 0).Image(Solid(0, 0, 3, 1, 0));
    gif.Control(1, 0).Image(Solid(1, 0, 1, 1, 0)).Trailer();
    CImageGIF image;
    CImageArray frames;
    ASSERT_EQ(Decode(image, gif.bytes, 0, &frames), kResultOk);
    ASSERT_EQ(frames.GetSize(), 2);
    EXPECT_EQ(Color(*frames[0], 1, 0) >> 24, 0u);
    EXPECT_EQ(Color(*frames[1], 0, 0) >> 24, 0u);
    EXPECT_EQ(Color(*frames[1], 1, 0), 0xFFFF0000u);
    EXPECT_EQ(Color(*frames[1], 2, 0) >> 24, 0u);
}

// ================= Hostile files =================

TEST(ImageGIFHostile, NamedRegressionsFailCleanly)
{
    const std::filesystem::path folder = test::TestData("gif/hostile");
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const Bytes file = test::ReadFileBytes(entry.path().string());
        ASSERT_FALSE(file.empty());
        ++count;
        CImageGIF plain;
        EXPECT_EQ(Decode(plain, file), kResultUnreadable);
        EXPECT_FALSE(plain.IsValid());
        CImageGIF listed;
        CImageArray frames;
        EXPECT_EQ(Decode(listed, file, 0, &frames), kResultUnreadable);
        EXPECT_TRUE(frames.IsEmpty());
    }
    EXPECT_GE(count, 15);

    // The base every one of them breaks is fine.
    CImageGIF image;
    ASSERT_EQ(Decode(image, Fixture("tiny.gif")), kResultOk);
    EXPECT_EQ(Index(image, 0, 0), 0);
    EXPECT_EQ(Index(image, 1, 0), 1);
    EXPECT_EQ(Index(image, 0, 1), 1);
    EXPECT_EQ(Index(image, 1, 1), 0);
}

TEST(ImageGIFHostile, BrokenLzwDataIsUnreadable)
{
    struct Case
    {
        const char* name;
        Bytes data;
    };
    const Case cases[] = {
        {"code size 0", {0x00, 0x01, 0x00, 0x00}},
        {"code size 12", {0x0C, 0x02, 0x00, 0x10, 0x00}},
        {"code size 200", {0xC8, 0x01, 0x00, 0x00}},
        {"a code past the next slot", Codes(2, {4, 0, 7, 5})},
        {"a table code before any pixel", Codes(2, {4, 6, 5})},
        {"a table code with no clear code first", Codes(2, {6, 5})},
        {"data blocks without a terminator", {0x02, 0x05, 0x44, 0x18}},
        {"no code size byte", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gif gif(2, 2, kFour);
        gif.Raw({0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0}).Raw(c.data);
        CImageGIF image;
        EXPECT_EQ(Decode(image, gif.bytes), kResultUnreadable);
        EXPECT_FALSE(image.IsValid());
    }
    // A code naming the slot about to be filled is valid (the previous string
    // plus its own first pixel), and data without a leading clear code too.
    Gif valid(4, 1, kFour);
    valid.Raw({0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0}).Raw(Codes(2, {1, 6, 0, 5})).Trailer();
    CImageGIF image;
    ASSERT_EQ(Decode(image, valid.bytes), kResultOk);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Index(image, x, 0), 1) << x;
    EXPECT_EQ(Index(image, 3, 0), 0);
}

// Cutting a file anywhere gives the frames up to the cut or a clean -25.
TEST(ImageGIFHostile, TruncatedAtEveryLength)
{
    for (const char* name : {"tiny", "single", "twocolour", "disposal", "interlaced", "tiles"}) {
        SCOPED_TRACE(name);
        const Bytes gif = Fixture(std::string(name) + ".gif");
        CImageGIF whole;
        CImageArray all;
        ASSERT_EQ(Decode(whole, gif, 0, &all), kResultOk);
        CImageGIF firstWhole;
        ASSERT_EQ(DecodeFrame(firstWhole, gif, 0), kResultOk);
        bool sawFirst = false;
        for (size_t length = 0; length < gif.size(); ++length) {
            SCOPED_TRACE(length);
            const Bytes cut(gif.begin(), gif.begin() + length);
            CImageGIF first;
            const int result = Decode(first, cut);
            ASSERT_TRUE(result == kResultOk || result == kResultUnreadable) << result;
            if (length < 13) {
                ASSERT_EQ(result, kResultUnreadable);
            }
            // Once the first frame is complete, a longer file cannot lose it.
            // (Tiles are the exception: a cut that leaves one tile is read as
            // a plain picture, two or more as tiles, and then the last one
            // is asked for.)
            if (sawFirst && std::string(name) != "tiles") {
                ASSERT_EQ(result, kResultOk);
            }
            sawFirst = result == kResultOk;
            if (length + 1 == gif.size()) {
                ASSERT_EQ(result, kResultOk) << "only the trailer is missing";
            }
            if (result == kResultOk && std::string(name) != "tiles") {
                ASSERT_EQ(Visible(first), Visible(firstWhole));
            }

            CImageGIF listed;
            CImageArray frames;
            const int listResult = Decode(listed, cut, 0, &frames);
            ASSERT_TRUE(listResult == kResultOk || listResult == kResultUnreadable) << listResult;
            ASSERT_LE(frames.GetSize(), all.GetSize());
            for (int i = 0; i < frames.GetSize(); ++i)
                ASSERT_EQ(Visible(*frames[i]), Visible(*all[i])) << "frame " << i;
        }
    }
}

// Random damage anywhere in real files: a clear answer every time.
TEST(ImageGIFHostile, RandomDamageNeverCrashes)
{
    Lcg lcg(2024);
    for (const char* name : {"disposal", "interlaced", "truecolour-canvas", "tiles"}) {
        SCOPED_TRACE(name);
        const Bytes gif = Fixture(std::string(name) + ".gif");
        for (int round = 0; round < 400; ++round) {
            Bytes damaged = gif;
            const int changes = 1 + static_cast<int>(lcg.Next() % 4);
            for (int i = 0; i < changes; ++i)
                damaged[lcg.Next() % damaged.size()] = static_cast<uint8_t>(lcg.Next());
            CImageGIF image;
            CImageArray frames;
            const int result = Decode(image, damaged, 0, &frames);
            ASSERT_TRUE(result == kResultOk || result == kResultUnreadable)
                << "round " << round << ": " << result;
            CImageGIF one;
            const int single = DecodeFrame(one, damaged, 0);
            ASSERT_TRUE(single == kResultOk || single == kResultUnreadable)
                << "round " << round << ": " << single;
        }
    }
}

// Screens beyond 2^24 pixels need data that could have painted them; the
// refusal comes before any canvas is allocated.
TEST(ImageGIFHostile, HugeScreensNeedTheDataToFillThem)
{
    struct Case
    {
        int width;
        int height;
        int result;
    };
    const Case cases[] = {
        {4096, 4096, kResultOk},
        {4097, 4096, kResultUnreadable},
        {65535, 65535, kResultUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Gif gif(c.width, c.height, kFour);
        gif.Image(Solid(0, 0, 2, 1, 1)).Trailer();
        CImageGIF image;
        EXPECT_EQ(Decode(image, gif.bytes), c.result);
        EXPECT_EQ(image.IsValid(), c.result == kResultOk);
        CImageGIF header;
        EXPECT_EQ(Decode(header, gif.bytes, kDecodeHeaderOnly), kResultOk);
        EXPECT_EQ(header.GetDeclaredWidth(), c.width);
    }
}

TEST(ImageGIFHostile, AFailedDecodeKeepsThePreviousPicture)
{
    CImageGIF image;
    ASSERT_EQ(Decode(image, Fixture("single.gif")), kResultOk);
    const std::vector<uint32_t> before = Colors(image);
    EXPECT_EQ(Decode(image, Fixture("hostile/code-past-table.gif")), kResultUnreadable);
    EXPECT_EQ(Colors(image), before);
}

// A stream that sets the image's cancel flag when the reader fetches the LZW
// data (its only large read), as another thread would in the middle of a
// frame.
class CancellingStream : public CMemoryStream
{
public:
    CancellingStream(Bytes& bytes, CImage& image)
        : CMemoryStream(bytes.data(), static_cast<uint32_t>(bytes.size())), m_image(image)
    {}
    uint32_t Read(void* buffer, uint32_t count) override
    {
        if (count > 1000)
            m_image.SetCancelled(true);
        return CMemoryStream::Read(buffer, count);
    }

private:
    CImage& m_image;
};

TEST(ImageGIFDecode, CancelStopsBeforeTheNextFrameOrRow)
{
    Bytes gif = Fixture("disposal.gif");
    CImageGIF before;
    before.SetCancelled(true);
    EXPECT_EQ(Decode(before, gif), kResultCancelled);

    // Cancelled while the first frame's data are read.
    CImageGIF during;
    CancellingStream stream(gif, during);
    EXPECT_EQ(during.Decode(&stream, 0), kResultCancelled);
    EXPECT_TRUE(during.IsCancelled());
}

// ================= Encoding =================

void MakeIndexed(CImageGIF& image, int width, int height, int bits, uint32_t seed)
{
    image.Create(width, height, bits);
    Lcg lcg(seed);
    RGBQUAD palette[256];
    for (RGBQUAD& entry : palette) {
        const uint32_t c = lcg.Next();
        entry = RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
    }
    image.SetPalette(palette, image.GetPaletteCount());
    const int colors = 1 << bits;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            image.SetPixelIndex(x, row, static_cast<uint8_t>(lcg.Next() % colors));
}

Bytes EncodeToBytes(CImageGIF& image, int* result = nullptr)
{
    CMemoryStream stream(nullptr, 0);
    const int code = image.Encode(&stream);
    if (result)
        *result = code;
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

TEST(ImageGIFEncode, RoundTripsIndicesAndPalette)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        int bits;
        bool smooth;
    };
    const Case cases[] = {
        {"1 bit noise", 97, 41, 1, false},
        {"4 bit noise", 130, 60, 4, false},
        // Noise fills the 4096-entry table many times over: clear codes.
        {"8 bit noise", 300, 200, 8, false},
        // Long runs make long strings and 12-bit codes.
        {"8 bit runs", 640, 480, 8, true},
        {"1 x 1", 1, 1, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageGIF image;
        MakeIndexed(image, c.width, c.height, c.bits, 99);
        if (c.smooth) {
            for (int row = 0; row < c.height; ++row)
                for (int x = 0; x < c.width; ++x)
                    image.SetPixelIndex(x, row, static_cast<uint8_t>((x / 37 + row / 23) % 7));
        }
        const std::vector<uint32_t> colors = Colors(image);
        int result = -99;
        const Bytes gif = EncodeToBytes(image, &result);
        ASSERT_EQ(result, kResultOk);
        CImageGIF decoded;
        ASSERT_EQ(Decode(decoded, gif), kResultOk);
        EXPECT_EQ(decoded.GetBitCount(), c.bits);
        ASSERT_EQ(decoded.GetWidth(), c.width);
        ASSERT_EQ(decoded.GetHeight(), c.height);
        EXPECT_TRUE(decoded.IsSamePalette(image, false));
        for (int row = 0; row < c.height; ++row)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(decoded.GetPixelIndex(x, row), image.GetPixelIndex(x, row)) << x << "," << row;
        EXPECT_EQ(Colors(decoded), colors);
    }
}

// The file's layout, block by block.
TEST(ImageGIFEncode, WritesOneFrameWithItsControlExtension)
{
    struct Case
    {
        int bits;
        uint8_t packed;
        size_t entries;
        uint8_t codeSize;
    };
    const Case cases[] = {{1, 0x80, 2, 2}, {4, 0xE3, 16, 4}, {8, 0xE7, 256, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        CImageGIF image;
        MakeIndexed(image, 200, 150, c.bits, 5);
        image.SetDelay(0x1234);
        image.SetDisposal(2);
        image.SetTransparentIndex(1);
        const Bytes gif = EncodeToBytes(image);
        ASSERT_GT(gif.size(), 13u);
        EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
        EXPECT_EQ(gif[6] | (gif[7] << 8), 200);
        EXPECT_EQ(gif[8] | (gif[9] << 8), 150);
        EXPECT_EQ(gif[10], c.packed);
        EXPECT_EQ(gif[11], 0);
        EXPECT_EQ(gif[12], 0);
        size_t p = 13;
        for (size_t i = 0; i < c.entries; ++i, p += 3) {
            const RGBQUAD entry = image.GetPalette()[i];
            ASSERT_EQ(gif[p], entry.rgbRed);
            ASSERT_EQ(gif[p + 1], entry.rgbGreen);
            ASSERT_EQ(gif[p + 2], entry.rgbBlue);
        }
        const Bytes control = {0x21, 0xF9, 0x04, (2 << 2) | 1, 0x34, 0x12, 0x01, 0x00};
        ASSERT_EQ(Bytes(gif.begin() + p, gif.begin() + p + 8), control);
        p += 8;
        const Bytes descriptor = {0x2C, 0, 0, 0, 0, 200, 0, 150, 0, 0, c.codeSize};
        ASSERT_EQ(Bytes(gif.begin() + p, gif.begin() + p + 11), descriptor);
        p += 11;
        int packets = 0;
        while (p < gif.size() && gif[p] != 0) {
            EXPECT_LE(gif[p], 254);
            p += 1 + gif[p];
            ++packets;
        }
        EXPECT_GT(packets, 1);
        ASSERT_EQ(p + 2, gif.size());
        EXPECT_EQ(gif[p + 1], 0x3B);

        CImageGIF decoded;
        ASSERT_EQ(Decode(decoded, gif), kResultOk);
        EXPECT_EQ(decoded.GetDelay(), 0x1234);
        EXPECT_EQ(decoded.GetDisposal(), 2);
        EXPECT_EQ(decoded.GetTransparentIndex(), 1);
    }
}

// More than 8 bits: an octree-quantized 8-bit copy is written and the image
// is left as it was. Up to 256 colours whose channels are even come back
// exactly (the tree merges colours differing only in the lowest bit); a
// gradient of many colours comes back within 24 per channel.
TEST(ImageGIFEncode, TrueColourIsQuantizedOnACopy)
{
    struct Case
    {
        const char* name;
        bool few;
        int tolerance;
    };
    for (const Case& c : {Case{"200 even colours", true, 0}, Case{"gradient", false, 24}}) {
        SCOPED_TRACE(c.name);
        CImageGIF image;
        ASSERT_TRUE(image.Create(120, 90, 24));
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 120; ++x) {
                uint32_t color;
                if (c.few) {
                    const int i = (x / 6 + (y / 9) * 20) % 200;
                    color = static_cast<uint32_t>(((i * 2) % 256) | (((i * 6) % 256) << 8) |
                                                  ((i % 16) * 16 << 16));
                } else {
                    color = static_cast<uint32_t>((x * 2) | ((y * 2) << 8) | (((x + y) % 256) << 16));
                }
                image.SetPixelColor(x, 89 - y, color, false);
            }
        }
        const Bytes dibBefore(reinterpret_cast<const uint8_t*>(image.GetDib()),
                              reinterpret_cast<const uint8_t*>(image.GetDib()) + image.GetDibSize());
        const Bytes gif = EncodeToBytes(image);
        EXPECT_EQ(gif[10], 0xE7);
        EXPECT_EQ(Bytes(reinterpret_cast<const uint8_t*>(image.GetDib()),
                        reinterpret_cast<const uint8_t*>(image.GetDib()) + image.GetDibSize()),
                  dibBefore);
        CImageGIF decoded;
        ASSERT_EQ(Decode(decoded, gif), kResultOk);
        EXPECT_EQ(decoded.GetBitCount(), 8);
        int worst = 0;
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 120; ++x) {
                const uint32_t a = Color(image, x, y);
                const uint32_t b = Color(decoded, x, y);
                for (int shift = 0; shift <= 16; shift += 8)
                    worst = std::max(worst, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
            }
        }
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(ImageGIFEncode, AlphaBecomesATransparentIndex)
{
    CImageGIF image;
    ASSERT_TRUE(image.Create(20, 10, 32));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            image.SetPixelColor(x, 9 - y, x < 5 ? 0x00000000u : 0xFF000000u | (x * 10) << 8, true);
    const Bytes gif = EncodeToBytes(image);
    CImageGIF decoded;
    ASSERT_EQ(Decode(decoded, gif), kResultOk);
    ASSERT_GE(decoded.GetTransparentIndex(), 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const uint32_t c = Color(decoded, x, y);
            if (x < 5)
                EXPECT_EQ(c >> 24, 0u) << x << "," << y;
            else
                EXPECT_EQ(c, 0xFF000000u | (x * 10) << 8) << x << "," << y;
        }
    }
}

// A write that comes up short is a failure.
TEST(ImageGIFEncode, ShortWritesFail)
{
    CImageGIF image;
    MakeIndexed(image, 60, 40, 8, 3);
    const Bytes full = EncodeToBytes(image);
    for (uint32_t budget = 0; budget < full.size(); ++budget) {
        test::CShortStream stream(budget);
        ASSERT_EQ(image.Encode(&stream), kResultFail) << budget;
    }
    test::CShortStream enough(static_cast<uint32_t>(full.size()));
    EXPECT_EQ(image.Encode(&enough), kResultOk);
}

TEST(ImageGIFEncode, MissingStreamPixelsOrRoom)
{
    CImageGIF empty;
    CMemoryStream stream(nullptr, 0);
    EXPECT_EQ(empty.Encode(&stream), kResultFail);
    CImageGIF image;
    MakeIndexed(image, 4, 4, 8, 1);
    EXPECT_EQ(image.Encode(nullptr), kResultFail);
    // The 16-bit size fields cannot hold it.
    CImageGIF wide;
    ASSERT_TRUE(wide.Create(70000, 1, 8));
    EXPECT_EQ(wide.Encode(&stream), kResultFail);
    EXPECT_EQ(stream.GetSize(), 0u);
}

// ================= Comments =================

TEST(ImageGIFComment, IsStoredAsAnsiAndCutTo255Bytes)
{
    CImageGIF image;
    wchar_t buffer[CImageGIF::kCommentChars];
    image.GetComment(buffer);
    EXPECT_STREQ(buffer, L"");

    image.SetComment(L"caf\u00e9");
    image.GetComment(buffer);
    EXPECT_STREQ(buffer, L"caf\u00e9");

    image.SetComment(std::wstring(300, L'x').c_str());
    image.GetComment(buffer);
    EXPECT_EQ(std::wstring(buffer), std::wstring(255, L'x'));

    wchar_t small[4];
    image.GetComment(small, 4);
    EXPECT_STREQ(small, L"xxx");
    image.GetComment(nullptr);

    image.SetComment(nullptr);
    image.GetComment(buffer);
    EXPECT_STREQ(buffer, L"");
}

} // namespace
