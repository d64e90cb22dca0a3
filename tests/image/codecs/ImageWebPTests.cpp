#include "base/core/Platform.h"

#include "image/codecs/ImageWebP.h"

#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"
#include "base/core/Result.h"
#include "image/codecs/CodecTestFiles.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::Bytes;

// ---- Reference pictures written by dwebp and ImageMagick ----

// A binary PPM (P6) or PAM (P7) file: top row first, RGB or RGBA samples.
struct Pnm
{
    int width = 0;
    int height = 0;
    int channels = 0;
    Bytes samples;

    const uint8_t* At(int x, int y) const
    {
        return samples.data() + (static_cast<size_t>(y) * width + x) * channels;
    }
};

// Next whitespace-separated token of a PNM header, skipping comments.
std::string NextToken(const Bytes& file, size_t& pos)
{
    while (pos < file.size()) {
        if (file[pos] == '#') {
            while (pos < file.size() && file[pos] != '\n')
                ++pos;
        } else if (std::isspace(file[pos])) {
            ++pos;
        } else {
            break;
        }
    }
    std::string token;
    while (pos < file.size() && !std::isspace(file[pos]))
        token += static_cast<char>(file[pos++]);
    return token;
}

Pnm ReadPnm(const std::string& path)
{
    Pnm pnm;
    const Bytes file = test::ReadFileBytes(path);
    size_t pos = 0;
    const std::string magic = NextToken(file, pos);
    if (magic == "P6") {
        pnm.width = std::atoi(NextToken(file, pos).c_str());
        pnm.height = std::atoi(NextToken(file, pos).c_str());
        NextToken(file, pos); // maxval 255
        pnm.channels = 3;
    } else if (magic == "P7") {
        for (std::string key = NextToken(file, pos); !key.empty() && key != "ENDHDR";
             key = NextToken(file, pos)) {
            const std::string value = NextToken(file, pos);
            if (key == "WIDTH")
                pnm.width = std::atoi(value.c_str());
            else if (key == "HEIGHT")
                pnm.height = std::atoi(value.c_str());
            else if (key == "DEPTH")
                pnm.channels = std::atoi(value.c_str());
        }
    } else {
        return Pnm{};
    }
    ++pos; // the single whitespace byte after the header
    const size_t size = static_cast<size_t>(pnm.width) * pnm.height * pnm.channels;
    if (pnm.width <= 0 || pnm.height <= 0 || pos + size > file.size())
        return Pnm{};
    pnm.samples.assign(file.begin() + static_cast<std::ptrdiff_t>(pos),
                       file.begin() + static_cast<std::ptrdiff_t>(pos + size));
    return pnm;
}

// Every pixel of the image against the reference, the image's top row
// against the reference's first. A reference without alpha stands for
// alpha 255 in a 32-bit image. With hiddenRgbFree, pixels whose alpha is 0 in
// both only need to agree on alpha. tolerance allows that much difference in
// each colour sample.
::testing::AssertionResult MatchesReference(const CImage& image, const Pnm& ref, bool hiddenRgbFree = false,
                                            int tolerance = 0)
{
    if (ref.samples.empty())
        return ::testing::AssertionFailure() << "reference missing or unreadable";
    if (!image.IsValid() || image.GetWidth() != ref.width || image.GetHeight() != ref.height)
        return ::testing::AssertionFailure() << "image is " << image.GetWidth() << "x" << image.GetHeight()
                                             << ", reference " << ref.width << "x" << ref.height;
    const bool alpha = image.GetBitCount() == 32;
    for (int y = 0; y < ref.height; ++y) {
        for (int x = 0; x < ref.width; ++x) {
            const uint8_t* want = ref.At(x, y);
            const uint8_t* got = image.GetPixelAddress(x, ref.height - 1 - y);
            const uint8_t wantAlpha = ref.channels == 4 ? want[3] : 255;
            const uint8_t gotAlpha = alpha ? got[3] : 255;
            const bool hidden = hiddenRgbFree && wantAlpha == 0 && gotAlpha == 0;
            const bool rgbOff = std::abs(got[2] - want[0]) > tolerance ||
                                std::abs(got[1] - want[1]) > tolerance ||
                                std::abs(got[0] - want[2]) > tolerance;
            if (gotAlpha != wantAlpha || (!hidden && rgbOff))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") from the top: BGRA " << int(got[0]) << " "
                       << int(got[1]) << " " << int(got[2]) << " " << int(gotAlpha) << ", reference RGBA "
                       << int(want[0]) << " " << int(want[1]) << " " << int(want[2]) << " " << int(wantAlpha);
        }
    }
    return ::testing::AssertionSuccess();
}

Bytes Fixture(const std::string& name)
{
    return test::ReadFileBytes(test::TestData("webp/" + name));
}

Pnm FixtureRef(const std::string& name)
{
    return ReadPnm(test::TestData("webp/" + name));
}

int DecodeBytes(CImageWebP& image, const Bytes& bytes, uint32_t flags = 0)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return image.Decode(&stream, flags);
}

// The image's pixel block, for checking that an operation left it alone.
Bytes PixelsOf(const CImage& image)
{
    if (!image.IsValid())
        return {};
    const BYTE* bits = image.GetBits();
    return Bytes(bits, bits + image.GetImageSize());
}

// A stream over a vector that reports whatever size it is told to.
class CClaimingStream : public CStream
{
public:
    CClaimingStream(Bytes bytes, uint32_t claimedSize) : m_bytes(std::move(bytes)), m_claimed(claimedSize) {}

    uint32_t GetSize() override { return m_claimed; }
    uint32_t GetPosition() override { return m_position; }
    bool IsEOF() override { return m_position >= m_bytes.size(); }
    bool Seek(int64_t, int, uint64_t*) override { return false; }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        if (m_position >= m_bytes.size())
            return 0;
        const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(m_bytes.size() - m_position));
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    bool ReadByte(uint8_t* value) override { return Read(value, 1) == 1; }
    bool WriteByte(uint8_t) override { return false; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override { return false; }
    bool Close() override { return true; }

private:
    Bytes m_bytes;
    uint32_t m_claimed;
    uint32_t m_position = 0;
};

// ---- Files put together byte by byte ----

void PutLE(Bytes& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void SetLE(Bytes& out, size_t at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

Bytes Chunk(const char* fourcc, const Bytes& payload)
{
    Bytes out(fourcc, fourcc + 4);
    PutLE(out, static_cast<uint32_t>(payload.size()), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    if (payload.size() & 1)
        out.push_back(0);
    return out;
}

Bytes Riff(const std::vector<Bytes>& chunks)
{
    Bytes body = {'W', 'E', 'B', 'P'};
    for (const Bytes& chunk : chunks)
        body.insert(body.end(), chunk.begin(), chunk.end());
    Bytes out = {'R', 'I', 'F', 'F'};
    PutLE(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

constexpr uint8_t kVp8xAnimation = 0x02;
constexpr uint8_t kVp8xAlpha = 0x10;

Bytes Vp8x(uint8_t flags, uint32_t canvasWidth, uint32_t canvasHeight)
{
    Bytes payload = {flags, 0, 0, 0};
    PutLE(payload, canvasWidth - 1, 3);
    PutLE(payload, canvasHeight - 1, 3);
    return Chunk("VP8X", payload);
}

Bytes Anim(uint32_t background, uint16_t loops)
{
    Bytes payload;
    PutLE(payload, background, 4);
    PutLE(payload, loops, 2);
    return Chunk("ANIM", payload);
}

Bytes Anmf(uint32_t x, uint32_t y, uint32_t width, uint32_t height, uint32_t duration,
           const Bytes& frameChunk)
{
    Bytes payload;
    PutLE(payload, x / 2, 3);
    PutLE(payload, y / 2, 3);
    PutLE(payload, width - 1, 3);
    PutLE(payload, height - 1, 3);
    PutLE(payload, duration, 3);
    payload.push_back(0);
    payload.insert(payload.end(), frameChunk.begin(), frameChunk.end());
    return Chunk("ANMF", payload);
}

// A VP8L chunk whose header declares the size, followed by 16 zero bytes in
// place of the picture data, which libwebp refuses.
Bytes BrokenVp8l(uint32_t width, uint32_t height)
{
    Bytes payload = {0x2f};
    PutLE(payload, (width - 1) | ((height - 1) << 14), 4);
    payload.resize(payload.size() + 16, 0);
    return Chunk("VP8L", payload);
}

// The VP8L chunk of a real lossless 1x1 picture, made by libwebp.
Bytes TinyVp8l()
{
    const uint8_t pixel[4] = {10, 20, 30, 255};
    uint8_t* out = nullptr;
    const size_t size = WebPEncodeLosslessBGRA(pixel, 1, 1, 4, &out);
    Bytes file(out, out + size);
    WebPFree(out);
    // RIFF header (12 bytes), then the one VP8L chunk.
    return Bytes(file.begin() + 12, file.end());
}

// ---- Pictures to encode ----

uint8_t Channel(int x, int y, int c)
{
    switch (c) {
    case 0:
        return static_cast<uint8_t>(x * 4);
    case 1:
        return static_cast<uint8_t>(y * 5);
    default:
        return static_cast<uint8_t>((x + y) * 2);
    }
}

// Smooth gradients; at 32 bits the left quarter is transparent and alpha
// falls towards the bottom elsewhere.
void MakeTrueColour(CImage& image, int bits, bool opaque)
{
    ASSERT_TRUE(image.Create(64, 48, static_cast<uint32_t>(bits)));
    for (int row = 0; row < 48; ++row) {
        for (int x = 0; x < 64; ++x) {
            BYTE* p = image.GetPixelAddress(x, row);
            for (int c = 0; c < 3; ++c)
                p[c] = Channel(x, row, c);
            if (bits == 32)
                p[3] = opaque ? 255 : x < 16 ? 0 : static_cast<uint8_t>(255 - (47 - row) * 3);
        }
    }
}

// Flat 8x8 blocks of a 16-colour ramp, neighbouring blocks one step apart
// (sharp colour edges would be smeared by the halved chroma resolution of
// lossy WebP); entry 3 can be made transparent.
void MakePalette(CImage& image, int transparentIndex)
{
    ASSERT_TRUE(image.Create(64, 48, 8));
    for (uint32_t i = 0; i < 16; ++i)
        image.SetPaletteEntry(i, static_cast<BYTE>(i * 16), static_cast<BYTE>(255 - i * 12),
                              static_cast<BYTE>(i * 10), 0);
    for (int row = 0; row < 48; ++row)
        for (int x = 0; x < 64; ++x)
            image.SetPixelIndex(x, row, static_cast<uint8_t>(x / 8 + row / 8));
    image.SetTransparentIndex(transparentIndex);
}

// The written file through libwebp itself: its features and its pixels as
// BGRA rows, top row first.
struct Written
{
    bool ok = false;
    bool hasAlpha = false;
    int width = 0;
    int height = 0;
    Bytes bgra;
};

Written DecodeWithLibwebp(const Bytes& file)
{
    Written w;
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK)
        return w;
    uint8_t* pixels = WebPDecodeBGRA(file.data(), file.size(), &w.width, &w.height);
    if (!pixels)
        return w;
    w.bgra.assign(pixels, pixels + static_cast<size_t>(w.width) * w.height * 4);
    WebPFree(pixels);
    w.hasAlpha = features.has_alpha != 0;
    w.ok = true;
    return w;
}

// ======================================================================
// Still files
// ======================================================================

struct StillCase
{
    const char* name;
    std::string file;
    std::string reference;
    int bits;
    int tolerance;
};

std::vector<StillCase> StillCases()
{
    const std::string data = test::TestData("webp/");
    return {
        {"lossy", data + "lossy.webp", data + "lossy.ppm", 24, 0},
        {"lossless", data + "lossless.webp", data + "lossless.ppm", 24, 0},
        {"lossy with alpha", data + "lossy_alpha.webp", data + "lossy_alpha.pam", 32, 0},
        {"lossy with uncompressed alpha", data + "lossy_alpha_raw.webp", data + "lossy_alpha_raw.pam", 32, 0},
        {"lossless with alpha", data + "lossless_alpha.webp", data + "lossless_alpha.pam", 32, 0},
        {"ICC chunk before the image", data + "icc.webp", data + "lossy.ppm", 24, 0},
        // Its reference was written by an older release whose colour
        // conversion rounded differently: within 1.
        {"libwebp's sample", test::ReferenceImage("webp/test.webp"),
         test::ReferenceImage("webp/test_ref.ppm"), 24, 1},
    };
}

TEST(ImageWebPDecode, StillFilesMatchTheToolsDecode)
{
    for (const StillCase& c : StillCases()) {
        SCOPED_TRACE(c.name);
        const Bytes file = test::ReadFileBytes(c.file);
        ASSERT_FALSE(file.empty()) << c.file;
        CImageWebP image;
        ASSERT_EQ(DecodeBytes(image, file), kResultOk);
        EXPECT_EQ(image.GetBitCount(), c.bits);
        EXPECT_EQ(image.GetTransparentIndex(), -1);
        EXPECT_EQ(image.GetDeclaredWidth(), image.GetWidth());
        EXPECT_EQ(image.GetDeclaredHeight(), image.GetHeight());
        EXPECT_EQ(image.GetFrameCount(), 1);
        EXPECT_TRUE(MatchesReference(image, ReadPnm(c.reference), false, c.tolerance));
    }
}

TEST(ImageWebPDecode, HeaderOnlyGivesTheDeclaredSizeWithoutPixels)
{
    const struct
    {
        const char* file;
        int width;
        int height;
    } cases[] = {
        {"lossy.webp", 61, 37}, {"lossless_alpha.webp", 61, 37}, {"icc.webp", 61, 37},
        {"anim.webp", 40, 30},  {"anim_gif.webp", 32, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CImageWebP image;
        ASSERT_EQ(DecodeBytes(image, Fixture(c.file), kDecodeHeaderOnly), kResultOk);
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(image.GetDeclaredWidth(), c.width);
        EXPECT_EQ(image.GetDeclaredHeight(), c.height);
    }
}

// The feature query is asked again with 1024 more bytes each time until it
// has the headers. A RIFF file's extended header tells the features within
// the first piece, even with a large ICC chunk after it; image data without
// the RIFF wrapping (an alpha chunk, then the VP8 chunk, as inside an
// animation frame) need the whole alpha chunk first: 2274 bytes here, so the
// query runs after 1024, 2048 and 3072 bytes.
TEST(ImageWebPDecode, ProbesInPiecesUntilTheHeadersAreIn)
{
    const Bytes icc = Fixture("icc.webp");
    ASSERT_GT(icc.size(), 3000u);
    test::CCountingStream iccHeader(icc);
    CImageWebP image;
    ASSERT_EQ(image.Decode(&iccHeader, kDecodeHeaderOnly), kResultOk);
    EXPECT_EQ(iccHeader.readCalls, 1);
    EXPECT_EQ(iccHeader.GetPosition(), 1024u);
    EXPECT_EQ(image.GetDeclaredWidth(), 61);
    EXPECT_EQ(image.GetDeclaredHeight(), 37);
    EXPECT_FALSE(image.IsValid());

    test::CCountingStream iccWhole(icc);
    ASSERT_EQ(image.Decode(&iccWhole, 0), kResultOk);
    EXPECT_EQ(iccWhole.readCalls, 2);
    EXPECT_TRUE(MatchesReference(image, FixtureRef("lossy.ppm")));

    const Bytes file = Fixture("lossy_alpha_raw.webp");
    ASSERT_GT(file.size(), 30u);
    ASSERT_EQ(std::memcmp(file.data() + 30, "ALPH", 4), 0);
    Bytes bare(file.begin() + 30, file.end());
    bare.resize(bare.size() + 2000, 0);

    test::CCountingStream header(bare);
    CImageWebP declared;
    ASSERT_EQ(declared.Decode(&header, kDecodeHeaderOnly), kResultOk);
    EXPECT_EQ(header.readCalls, 3);
    EXPECT_EQ(header.GetPosition(), 3072u);
    EXPECT_EQ(declared.GetDeclaredWidth(), 61);
    EXPECT_EQ(declared.GetDeclaredHeight(), 37);

    test::CCountingStream whole(bare);
    ASSERT_EQ(declared.Decode(&whole, 0), kResultOk);
    EXPECT_EQ(whole.readCalls, 4);
    EXPECT_EQ(declared.GetBitCount(), 32);
    EXPECT_TRUE(MatchesReference(declared, FixtureRef("lossy_alpha_raw.pam")));
}

// The file starts at the stream's position; what follows the RIFF size
// (another file in a container) is not read beyond the first piece.
TEST(ImageWebPDecode, StartsAtTheStreamPositionAndStopsAtTheRiffEnd)
{
    const Bytes file = Fixture("lossy_alpha_raw.webp");
    Bytes container(37, 0xA5);
    container.insert(container.end(), file.begin(), file.end());
    container.resize(container.size() + 5000, 0x5A);

    CMemoryStream stream(container.data(), static_cast<uint32_t>(container.size()));
    ASSERT_TRUE(stream.Seek(37, test::kBegin, nullptr));
    CImageWebP image;
    ASSERT_EQ(image.Decode(&stream, 0), kResultOk);
    EXPECT_TRUE(MatchesReference(image, FixtureRef("lossy_alpha_raw.pam")));
    EXPECT_EQ(stream.GetPosition(), 37u + file.size());

    ASSERT_TRUE(stream.Seek(37, test::kBegin, nullptr));
    CImageWebPAnimator animator;
    ASSERT_TRUE(animator.Open(&stream));
    EXPECT_EQ(stream.GetPosition(), 37u + file.size());
    EXPECT_EQ(animator.GetInfo().frameCount, 1u);
    CImageWebP frame;
    ASSERT_EQ(animator.GetNextFrame(&frame, nullptr), kResultOk);
    EXPECT_TRUE(MatchesReference(frame, FixtureRef("lossy_alpha_raw.pam")));
}

// Streams whose size is not the truth. The decoder reads its first piece in
// full, so a stream that claims more than it has fails there; the animator
// reads the RIFF header first and then no more than the RIFF size. Garbage
// fails at the first bytes, before a buffer of the claimed size is asked for.
TEST(ImageWebPDecode, StreamSizesThatLie)
{
    const Bytes file = Fixture("lossy.webp");
    const uint32_t huge = 0xFFFFFFF0u;
    const struct
    {
        const char* name;
        Bytes bytes;
        uint32_t claimed;
        int decoded;
        bool opened;
    } cases[] = {
        {"whole file, huge claim", file, huge, kResultUnreadable, true},
        {"half the file, its size claimed", Bytes(file.begin(), file.begin() + 200),
         static_cast<uint32_t>(file.size()), kResultUnreadable, false},
        {"garbage, huge claim", test::Pattern(3000), huge, kResultUnreadable, false},
        {"garbage, nearly 4 GiB claimed", test::Pattern(3000), 0xF0000000u, kResultUnreadable, false},
        {"file, nothing claimed", file, 0, kResultUnreadable, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CClaimingStream stream(c.bytes, c.claimed);
        CImageWebP image;
        EXPECT_EQ(image.Decode(&stream, 0), c.decoded);

        CClaimingStream again(c.bytes, c.claimed);
        CImageWebPAnimator animator;
        EXPECT_EQ(animator.Open(&again), c.opened);
        if (c.opened) {
            CImageWebP frame;
            ASSERT_EQ(animator.GetNextFrame(&frame, nullptr), kResultOk);
            EXPECT_TRUE(MatchesReference(frame, FixtureRef("lossy.ppm")));
        }
    }
}

TEST(ImageWebPDecode, MissingOrEmptyStreamAndCancel)
{
    CImageWebP image;
    EXPECT_EQ(image.Decode(nullptr, 0), kResultMissingArgument);
    CMemoryStream empty;
    EXPECT_EQ(image.Decode(&empty, 0), kResultUnreadable);
    EXPECT_EQ(image.Decode(&empty, kDecodeHeaderOnly), kResultUnreadable);

    image.SetCancelled(true);
    EXPECT_EQ(DecodeBytes(image, Fixture("lossy.webp")), kResultCancelled);
    EXPECT_FALSE(image.IsValid());
    image.SetCancelled(false);
    EXPECT_EQ(DecodeBytes(image, Fixture("lossy.webp")), kResultOk);
}

// One object decodes one file after another, of other sizes and kinds.
TEST(ImageWebPDecode, AnObjectIsReusedAcrossFilesOfOtherSizes)
{
    CImageWebP image;
    ASSERT_EQ(DecodeBytes(image, Fixture("lossless_alpha.webp")), kResultOk);
    image.SetTransparentIndex(5);
    ASSERT_EQ(DecodeBytes(image, Fixture("anim.webp")), kResultOk);
    EXPECT_EQ(image.GetTransparentIndex(), -1);
    EXPECT_EQ(image.GetFrameCount(), 4);
    EXPECT_TRUE(MatchesReference(image, FixtureRef("anim_f1.pam")));
    ASSERT_EQ(DecodeBytes(image, Fixture("lossy.webp")), kResultOk);
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(image.GetFrameCount(), 1);
    EXPECT_TRUE(MatchesReference(image, FixtureRef("lossy.ppm")));
    ASSERT_EQ(DecodeBytes(image, Fixture("lossy.webp")), kResultOk);
    EXPECT_TRUE(MatchesReference(image, FixtureRef("lossy.ppm")));
}

// ======================================================================
// Animations
// ======================================================================

struct AnimationCase
{
    const char* file;
    uint32_t width;
    uint32_t height;
    uint32_t loops;
    uint32_t background;
    std::vector<int> timestamps;
    std::vector<const char*> references;
    bool hiddenRgbFree;
};

std::vector<AnimationCase> AnimationCases()
{
    return {
        {"anim.webp",
         40,
         30,
         3,
         0xFFFFFFFFu,
         {70, 190, 230, 320},
         {"anim_f1.pam", "anim_f2.pam", "anim_f3.pam", "anim_f4.pam"},
         false},
        // Composed from sub-rectangles over a half-transparent first frame;
        // ImageMagick leaves transparent pixels' colour undefined.
        {"anim_gif.webp",
         32,
         24,
         2,
         0xFFC02020u,
         {100, 300, 600},
         {"anim_gif_f1.pam", "anim_gif_f2.pam", "anim_gif_f3.pam"},
         true},
    };
}

TEST(ImageWebPDecode, AnimatedFileGivesItsFirstComposedFrame)
{
    for (const AnimationCase& c : AnimationCases()) {
        SCOPED_TRACE(c.file);
        CImageWebP image;
        ASSERT_EQ(DecodeBytes(image, Fixture(c.file)), kResultOk);
        EXPECT_EQ(image.GetBitCount(), 32);
        EXPECT_EQ(image.GetWidth(), static_cast<int>(c.width));
        EXPECT_EQ(image.GetHeight(), static_cast<int>(c.height));
        EXPECT_EQ(image.GetFrameCount(), static_cast<int>(c.references.size()));
        EXPECT_EQ(image.GetFrameIndex(), 0);
        EXPECT_TRUE(MatchesReference(image, FixtureRef(c.references[0]), c.hiddenRgbFree));
    }
}

TEST(ImageWebPAnimator, PlaysEveryFrameWithItsEndTimeThenStopsUntilReset)
{
    for (const AnimationCase& c : AnimationCases()) {
        SCOPED_TRACE(c.file);
        const Bytes file = Fixture(c.file);
        CMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
        CImageWebPAnimator animator;
        ASSERT_TRUE(animator.Open(&stream));
        const WebPAnimationInfo& info = animator.GetInfo();
        EXPECT_EQ(info.canvasWidth, c.width);
        EXPECT_EQ(info.canvasHeight, c.height);
        EXPECT_EQ(info.loopCount, c.loops);
        EXPECT_EQ(info.backgroundColor, c.background);
        EXPECT_EQ(info.frameCount, c.references.size());

        CImageWebP target;
        for (size_t i = 0; i < c.references.size(); ++i) {
            SCOPED_TRACE(c.references[i]);
            int timestamp = -1;
            ASSERT_EQ(animator.GetNextFrame(&target, &timestamp), kResultOk);
            EXPECT_EQ(timestamp, c.timestamps[i]);
            EXPECT_EQ(target.GetBitCount(), 32);
            EXPECT_TRUE(MatchesReference(target, FixtureRef(c.references[i]), c.hiddenRgbFree));
        }
        const Bytes last = PixelsOf(target);
        int timestamp = -1;
        EXPECT_EQ(animator.GetNextFrame(&target, &timestamp), kResultUnreadable);
        EXPECT_EQ(animator.GetNextFrame(&target, nullptr), kResultUnreadable);
        EXPECT_EQ(timestamp, -1);
        EXPECT_EQ(PixelsOf(target), last);

        ASSERT_TRUE(animator.Reset());
        ASSERT_EQ(animator.GetNextFrame(&target, &timestamp), kResultOk);
        EXPECT_EQ(timestamp, c.timestamps[0]);
        EXPECT_TRUE(MatchesReference(target, FixtureRef(c.references[0]), c.hiddenRgbFree));
    }
}

TEST(ImageWebPAnimator, StillFileIsOneFrame)
{
    const Bytes file = Fixture("lossless.webp");
    CImageWebPAnimator animator;
    ASSERT_TRUE(animator.OpenMemory(file.data(), static_cast<uint32_t>(file.size())));
    EXPECT_EQ(animator.GetInfo().frameCount, 1u);
    EXPECT_EQ(animator.GetInfo().canvasWidth, 61u);
    CImageWebP target;
    ASSERT_EQ(animator.GetNextFrame(&target, nullptr), kResultOk);
    EXPECT_TRUE(MatchesReference(target, FixtureRef("lossless.ppm")));
    EXPECT_EQ(animator.GetNextFrame(&target, nullptr), kResultUnreadable);
}

TEST(ImageWebPAnimator, TargetsOfAnotherShapeAreRefusedUnchanged)
{
    const Bytes file = Fixture("anim.webp");
    CImageWebPAnimator animator;
    ASSERT_TRUE(animator.OpenMemory(file.data(), static_cast<uint32_t>(file.size())));

    const struct
    {
        const char* name;
        uint32_t width;
        uint32_t height;
        uint32_t bits;
    } cases[] = {
        {"narrower", 39, 30, 32},
        {"taller", 40, 31, 32},
        {"24 bits", 40, 30, 24},
        {"8 bits", 40, 30, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CImageWebP target;
        ASSERT_TRUE(target.CreateZeroed(c.width, c.height, c.bits));
        const Bytes before = PixelsOf(target);
        int timestamp = -1;
        EXPECT_EQ(animator.GetNextFrame(&target, &timestamp), kResultUnreadable);
        EXPECT_EQ(timestamp, -1);
        EXPECT_EQ(target.GetWidth(), static_cast<int>(c.width));
        EXPECT_EQ(target.GetBitCount(), static_cast<int>(c.bits));
        EXPECT_EQ(PixelsOf(target), before);
    }
    // None of the refusals used up a frame.
    CImageWebP target;
    int timestamp = 0;
    ASSERT_EQ(animator.GetNextFrame(&target, &timestamp), kResultOk);
    EXPECT_EQ(timestamp, 70);
    EXPECT_EQ(animator.GetNextFrame(nullptr, &timestamp), kResultMissingArgument);
}

TEST(ImageWebPAnimator, NothingOpenAndFailedOpens)
{
    CImageWebPAnimator animator;
    CImageWebP target;
    EXPECT_EQ(animator.GetNextFrame(&target, nullptr), kResultMissingArgument);
    EXPECT_FALSE(animator.Reset());
    EXPECT_FALSE(animator.Open(nullptr));
    CMemoryStream empty;
    EXPECT_FALSE(animator.Open(&empty));
    EXPECT_FALSE(animator.OpenMemory(nullptr, 10));

    const Bytes file = Fixture("anim.webp");
    EXPECT_FALSE(animator.OpenMemory(file.data(), 0));
    ASSERT_TRUE(animator.OpenMemory(file.data(), static_cast<uint32_t>(file.size())));
    EXPECT_TRUE(animator.IsOpen());
    // A failed open keeps neither the old decoder nor its information.
    const Bytes garbage = test::Pattern(200);
    EXPECT_FALSE(animator.OpenMemory(garbage.data(), static_cast<uint32_t>(garbage.size())));
    EXPECT_FALSE(animator.IsOpen());
    EXPECT_EQ(animator.GetInfo().frameCount, 0u);
    EXPECT_EQ(animator.GetInfo().canvasWidth, 0u);
    EXPECT_EQ(animator.GetNextFrame(&target, nullptr), kResultMissingArgument);
    EXPECT_FALSE(target.IsValid());
}

// ======================================================================
// Hostile input
// ======================================================================

struct HostileCase
{
    std::string name;
    Bytes bytes;
    // Also played through the animator. libwebp clears the whole canvas
    // before the first frame, which for 16383 x 16383 takes seconds under
    // Wine; Decode already takes the animated one through the same code.
    bool animator = true;
};

std::vector<HostileCase> HostileCases()
{
    std::vector<HostileCase> cases;
    const Bytes lossy = Fixture("lossy.webp");
    const Bytes anim = Fixture("anim.webp");
    const Bytes gif = Fixture("anim_gif.webp");
    const Bytes tiny = TinyVp8l();
    const uint32_t fileSize = static_cast<uint32_t>(lossy.size()) - 8;

    auto patched = [](Bytes bytes, size_t at, uint32_t value, int width) {
        SetLE(bytes, at, value, width);
        return bytes;
    };

    cases.push_back({"not WebP", test::Pattern(600)});
    cases.push_back({"RIFF without WEBP", patched(lossy, 8, 0x45564157, 4)});
    cases.push_back({"RIFF size past the data", patched(lossy, 4, fileSize + 2, 4)});
    cases.push_back({"RIFF size far past the data", patched(lossy, 4, 0x7FFFFFF0u, 4)});
    cases.push_back({"RIFF size of the largest value", patched(lossy, 4, 0xFFFFFFFFu, 4)});
    cases.push_back({"RIFF size cutting the image chunk", patched(lossy, 4, fileSize - 100, 4)});
    cases.push_back({"RIFF size zero", patched(lossy, 4, 0, 4)});
    cases.push_back({"VP8 chunk size past the RIFF", patched(lossy, 16, fileSize, 4)});
    cases.push_back({"ANMF chunk size past the RIFF", patched(anim, 48, 0x00FFFFF0u, 4)});

    // A still canvas of 16383 x 16383 with a few bytes of data.
    cases.push_back({"16383 x 16383 still, tiny payload", Riff({BrokenVp8l(16383, 16383)}), false});
    // The same as an animation: one frame covering the canvas.
    cases.push_back({"16383 x 16383 animation, tiny payload",
                     Riff({Vp8x(kVp8xAnimation | kVp8xAlpha, 16383, 16383), Anim(0, 0),
                           Anmf(0, 0, 16383, 16383, 100, BrokenVp8l(16383, 16383))}),
                     false});
    // A canvas libwebp accepts but no CImage can hold (2^24 x 255, nearly
    // 2^32 pixels), with a real 1x1 frame.
    cases.push_back({"canvas beyond the image limits",
                     Riff({Vp8x(kVp8xAnimation, 1u << 24, 255), Anim(0, 0), Anmf(0, 0, 1, 1, 100, tiny)})});
    cases.push_back(
        {"canvas of the largest declarable size",
         Riff({Vp8x(kVp8xAnimation, 1u << 24, 1u << 24), Anim(0, 0), Anmf(0, 0, 1, 1, 100, tiny)})});
    cases.push_back({"canvas of 2 GiB, within the image limits",
                     Riff({Vp8x(kVp8xAnimation, 1u << 24, 30), Anim(0, 0), Anmf(0, 0, 1, 1, 100, tiny)})});

    // Frame rectangles outside the canvas (32 x 24; frame 2 is 10 x 8 at
    // 18, 4 and its ANMF payload starts at byte 102).
    cases.push_back({"frame past the right edge", patched(gif, 102, 30 / 2, 3)});
    cases.push_back({"frame past the bottom edge", patched(gif, 105, 20 / 2, 3)});
    cases.push_back({"frame at the largest offset", patched(gif, 102, 0xFFFFFF, 3)});
    cases.push_back({"1x1 frame outside a 4x4 canvas",
                     Riff({Vp8x(kVp8xAnimation, 4, 4), Anim(0, 0), Anmf(4, 0, 1, 1, 100, tiny)})});

    // Zero frames: the animation's headers and nothing after them.
    cases.push_back({"animation without frames", Riff({Vp8x(kVp8xAnimation, 40, 30), Anim(0, 0)})});
    {
        Bytes headersOnly(anim.begin(), anim.begin() + 44);
        SetLE(headersOnly, 4, 36, 4);
        cases.push_back({"fixture cut after ANIM", headersOnly});
    }
    cases.push_back(
        {"animation flag over a still image", Riff({Vp8x(kVp8xAnimation, 1, 1), Anim(0, 0), tiny})});
    cases.push_back({"frame chunk without image data",
                     Riff({Vp8x(kVp8xAnimation, 4, 4), Anim(0, 0), Anmf(0, 0, 1, 1, 100, Bytes())})});
    return cases;
}

TEST(ImageWebPHostile, MalformedFilesFailCleanly)
{
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        CImageWebP image;
        EXPECT_EQ(DecodeBytes(image, c.bytes), kResultUnreadable);
        if (!c.animator)
            continue;
        CImageWebPAnimator animator;
        CMemoryStream stream(const_cast<uint8_t*>(c.bytes.data()), static_cast<uint32_t>(c.bytes.size()));
        if (animator.Open(&stream)) {
            // Only frame data libwebp cannot decode get this far.
            CImageWebP target;
            EXPECT_EQ(animator.GetNextFrame(&target, nullptr), kResultUnreadable);
        }
    }
}

// The canvas an animation declares is judged before libwebp allocates it: no
// larger in area than the largest single WebP picture (16383 x 16383), which
// also keeps it within what a CImage can hold. Each file has one real 1x1
// frame at the top left corner.
TEST(ImageWebPHostile, CanvasLargerThanAnyPictureIsRefusedBeforeDecoding)
{
    const Bytes tiny = TinyVp8l();
    const struct
    {
        const char* name;
        uint32_t width;
        uint32_t height;
        bool opens;
    } cases[] = {
        {"2^24 x 255, nearly 2^32 pixels", 1u << 24, 255, false},
        {"2^24 x 30", 1u << 24, 30, false},
        {"16384 x 16384", 16384, 16384, false},
        {"16383 x 16384", 16383, 16384, false},
        {"16383 x 16383", 16383, 16383, true},
        {"65535 x 16, wider than a picture", 65535, 16, true},
        {"1 x 16384", 1, 16384, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file =
            Riff({Vp8x(kVp8xAnimation, c.width, c.height), Anim(0, 0), Anmf(0, 0, 1, 1, 100, tiny)});
        CImageWebPAnimator animator;
        EXPECT_EQ(animator.OpenMemory(file.data(), static_cast<uint32_t>(file.size())), c.opens);
        EXPECT_EQ(animator.IsOpen(), c.opens);

        CImageWebP header;
        EXPECT_EQ(DecodeBytes(header, file, kDecodeHeaderOnly), kResultOk);
        EXPECT_EQ(header.GetDeclaredWidth(), static_cast<int>(c.width));
        EXPECT_EQ(header.GetDeclaredHeight(), static_cast<int>(c.height));
        // libwebp clears a whole canvas before the first frame: decoding the
        // largest one would cost seconds under Wine, so it is only opened.
        if (c.opens && c.width * static_cast<uint64_t>(c.height) > 16 * 1024 * 1024)
            continue;
        CImageWebP image;
        const int result = DecodeBytes(image, file);
        if (!c.opens) {
            EXPECT_EQ(result, kResultUnreadable);
            EXPECT_FALSE(image.IsValid());
            continue;
        }
        ASSERT_EQ(result, kResultOk);
        ASSERT_EQ(image.GetWidth(), static_cast<int>(c.width));
        ASSERT_EQ(image.GetHeight(), static_cast<int>(c.height));
        const int top = static_cast<int>(c.height) - 1;
        EXPECT_EQ(image.GetPixelColor(0, top, true), 0xFF1E140Au);
        EXPECT_EQ(image.GetPixelColor(static_cast<int>(c.width) - 1, 0, true), 0u);
    }

    // The frame lands at its offset on a small canvas.
    const Bytes offset = Riff({Vp8x(kVp8xAnimation, 3, 2), Anim(0, 0), Anmf(2, 0, 1, 1, 100, tiny)});
    CImageWebP image;
    ASSERT_EQ(DecodeBytes(image, offset), kResultOk);
    ASSERT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetPixelColor(2, 1, true), 0xFF1E140Au);
    EXPECT_EQ(image.GetPixelColor(0, 1, true), 0u);
}

TEST(ImageWebPHostile, EveryTruncationFailsCleanly)
{
    for (const char* name : {"lossy.webp", "lossless_alpha.webp", "anim.webp", "anim_gif.webp"}) {
        SCOPED_TRACE(name);
        const Bytes file = Fixture(name);
        ASSERT_FALSE(file.empty());
        for (size_t size = 0; size < file.size(); ++size) {
            SCOPED_TRACE(size);
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
            CImageWebP image;
            ASSERT_EQ(DecodeBytes(image, cut), kResultUnreadable);
            CImageWebPAnimator animator;
            if (animator.OpenMemory(cut.data(), static_cast<uint32_t>(cut.size()))) {
                CImageWebP target;
                for (int frame = 0; frame < 8; ++frame)
                    if (animator.GetNextFrame(&target, nullptr) != kResultOk)
                        break;
            }
        }
    }
}

// Cuts of simple files whose RIFF and image chunk sizes are patched to the
// cut, so libwebp gets past the container and meets a bitstream that ends
// early.
TEST(ImageWebPHostile, EveryTruncationWithConsistentSizesFailsCleanly)
{
    for (const char* name : {"lossy.webp", "lossless_alpha.webp", "lossless.webp"}) {
        SCOPED_TRACE(name);
        const Bytes file = Fixture(name);
        ASSERT_GT(file.size(), 30u);
        const uint32_t chunkSize = file[16] | (file[17] << 8) | (file[18] << 16) | (uint32_t(file[19]) << 24);
        ASSERT_EQ(chunkSize + 20 + (chunkSize & 1), file.size());
        for (size_t size = 21; size < 20 + chunkSize; ++size) {
            SCOPED_TRACE(size);
            Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
            SetLE(cut, 4, static_cast<uint32_t>(size - 8), 4);
            SetLE(cut, 16, static_cast<uint32_t>(size - 20), 4);
            CImageWebP image;
            const int result = DecodeBytes(image, cut);
            // libwebp's lossy decoder pads its last partition: a cut of the
            // final two bytes still decodes.
            if (size + 2 >= file.size() && std::strcmp(name, "lossy.webp") == 0 && result == kResultOk)
                continue;
            ASSERT_EQ(result, kResultUnreadable);
        }
    }
}

// Every byte of the files inverted in turn: each decode answers 0 or -25,
// and an image it answers 0 for has the declared size.
TEST(ImageWebPHostile, EveryCorruptedByteIsHandled)
{
    for (const char* name : {"lossy_alpha.webp", "lossless_alpha.webp", "anim.webp", "anim_gif.webp"}) {
        SCOPED_TRACE(name);
        const Bytes file = Fixture(name);
        ASSERT_FALSE(file.empty());
        for (size_t at = 0; at < file.size(); ++at) {
            SCOPED_TRACE(at);
            Bytes bad = file;
            bad[at] ^= 0xFF;
            CImageWebP image;
            const int result = DecodeBytes(image, bad);
            ASSERT_TRUE(result == kResultOk || result == kResultUnreadable) << result;
            if (result == kResultOk) {
                ASSERT_TRUE(image.IsValid());
                ASSERT_EQ(image.GetWidth(), image.GetDeclaredWidth());
                ASSERT_EQ(image.GetHeight(), image.GetDeclaredHeight());
            }
            CImageWebPAnimator animator;
            if (animator.OpenMemory(bad.data(), static_cast<uint32_t>(bad.size()))) {
                CImageWebP target;
                for (int frame = 0; frame < 8; ++frame)
                    if (animator.GetNextFrame(&target, nullptr) != kResultOk)
                        break;
            }
        }
    }
}

// A still file whose data break off after its header: the image is created,
// libwebp fails, and no row is left holding stale heap.
TEST(ImageWebPHostile, FailedStillDecodeLeavesZeroRows)
{
    const Bytes file = Fixture("lossless_alpha.webp");
    Bytes cut(file.begin(), file.begin() + 60);
    SetLE(cut, 4, static_cast<uint32_t>(cut.size()) - 8, 4);
    SetLE(cut, 16, static_cast<uint32_t>(cut.size()) - 20, 4);
    CImageWebP image;
    ASSERT_TRUE(image.Create(61, 37, 32));
    std::memset(image.GetBits(), 0xCD, image.GetImageSize());
    ASSERT_EQ(DecodeBytes(image, cut), kResultUnreadable);
    ASSERT_TRUE(image.IsValid());
    // The bottom row of the picture is the last a decode would reach.
    const BYTE* bottom = image.GetRow(0);
    EXPECT_TRUE(std::all_of(bottom, bottom + image.GetStride(), [](BYTE b) { return b == 0; }));
}

// ======================================================================
// Writing
// ======================================================================

struct EncodeCase
{
    const char* name;
    std::function<void(CImage&)> make;
    int decodedBits;
    bool fileHasAlpha;
};

// Mean absolute difference per colour sample over pixels that are not fully
// transparent, and the largest single one; alpha must come back exactly.
struct Difference
{
    double mean = 0;
    int largest = 0;
    int alphaMismatches = 0;
};

Difference Compare(const CImage& original, const CImage& decoded)
{
    Difference d;
    uint64_t sum = 0;
    uint64_t samples = 0;
    for (int row = 0; row < original.GetHeight(); ++row) {
        for (int x = 0; x < original.GetWidth(); ++x) {
            const uint32_t want = original.GetPixelColor(x, row, true);
            const uint32_t got = decoded.GetPixelColor(x, row, true);
            const int wantAlpha = original.HasTransparency() ? int(want >> 24) : 255;
            const int gotAlpha = decoded.GetBitCount() == 32 ? int(got >> 24) : 255;
            if (wantAlpha != gotAlpha)
                ++d.alphaMismatches;
            if (wantAlpha == 0)
                continue;
            for (int shift = 0; shift < 24; shift += 8) {
                const int diff = std::abs(int((want >> shift) & 255) - int((got >> shift) & 255));
                sum += static_cast<uint64_t>(diff);
                d.largest = std::max(d.largest, diff);
                ++samples;
            }
        }
    }
    d.mean = samples ? double(sum) / double(samples) : 0;
    return d;
}

// Quality 90 on these smooth or blocky pictures keeps every colour sample
// within 3 on average and 40 at worst; alpha is coded losslessly.
TEST(ImageWebPEncode, RoundTripStaysWithinStatedDifference)
{
    const EncodeCase cases[] = {
        {"24-bit", [](CImage& image) { MakeTrueColour(image, 24, true); }, 24, false},
        {"32-bit with alpha", [](CImage& image) { MakeTrueColour(image, 32, false); }, 32, true},
        {"32-bit all opaque", [](CImage& image) { MakeTrueColour(image, 32, true); }, 24, false},
        {"8-bit palette", [](CImage& image) { MakePalette(image, -1); }, 24, false},
        {"8-bit palette with a transparent index", [](CImage& image) { MakePalette(image, 3); }, 32, true},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImageWebP image;
        c.make(image);
        ASSERT_TRUE(image.IsValid());
        const Bytes before = PixelsOf(image);
        const int bitsBefore = image.GetBitCount();

        CMemoryStream out;
        ASSERT_EQ(image.Encode(&out, 90.0f), kResultOk);
        EXPECT_EQ(PixelsOf(image), before);
        EXPECT_EQ(image.GetBitCount(), bitsBefore);

        const Bytes file(static_cast<uint8_t*>(out.GetBuffer()),
                         static_cast<uint8_t*>(out.GetBuffer()) + out.GetSize());
        const Written written = DecodeWithLibwebp(file);
        ASSERT_TRUE(written.ok);
        EXPECT_EQ(written.hasAlpha, c.fileHasAlpha);
        EXPECT_EQ(written.width, 64);
        EXPECT_EQ(written.height, 48);
        EXPECT_EQ(std::memcmp(file.data() + 12, "VP8", 3), 0) << "lossy files start with VP8 or VP8X";
        EXPECT_NE(std::memcmp(file.data() + 12, "VP8L", 4), 0);

        CImageWebP decoded;
        ASSERT_EQ(DecodeBytes(decoded, file), kResultOk);
        EXPECT_EQ(decoded.GetBitCount(), c.decodedBits);
        // Both decodes are libwebp's; they must agree exactly.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint8_t* want = written.bgra.data() + (static_cast<size_t>(y) * 64 + x) * 4;
                const uint8_t* got = decoded.GetPixelAddress(x, 47 - y);
                ASSERT_TRUE(std::memcmp(want, got, 3) == 0) << x << ", " << y;
            }

        const Difference d = Compare(image, decoded);
        EXPECT_EQ(d.alphaMismatches, 0);
        EXPECT_LE(d.mean, 3.0);
        EXPECT_LE(d.largest, 40);
    }
}

TEST(ImageWebPEncode, QualityTradesSizeForFidelity)
{
    CImageWebP image;
    MakeTrueColour(image, 24, true);
    double previousMean = 1e9;
    uint32_t previousSize = 0;
    for (float quality : {0.0f, 30.0f, 75.0f, 100.0f}) {
        SCOPED_TRACE(quality);
        CMemoryStream out;
        ASSERT_EQ(image.Encode(&out, quality), kResultOk);
        const Bytes file(static_cast<uint8_t*>(out.GetBuffer()),
                         static_cast<uint8_t*>(out.GetBuffer()) + out.GetSize());
        CImageWebP decoded;
        ASSERT_EQ(DecodeBytes(decoded, file), kResultOk);
        const Difference d = Compare(image, decoded);
        EXPECT_GT(out.GetSize(), previousSize);
        EXPECT_LE(d.mean, previousMean);
        previousSize = out.GetSize();
        previousMean = d.mean;
    }
}

TEST(ImageWebPEncode, FailsWithoutStreamPixelsRoomOrValidQuality)
{
    CImageWebP image;
    MakeTrueColour(image, 24, true);
    CMemoryStream out;
    EXPECT_EQ(image.Encode(nullptr, 75.0f), kResultFail);
    CImageWebP empty;
    EXPECT_EQ(empty.Encode(&out, 75.0f), kResultFail);

    for (float quality :
         {-1.0f, 100.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(quality);
        CMemoryStream sink;
        EXPECT_EQ(image.Encode(&sink, quality), kResultFail);
        EXPECT_EQ(sink.GetSize(), 0u);
    }

    // Streams that stop taking bytes part of the way.
    CMemoryStream full;
    ASSERT_EQ(image.Encode(&full, 75.0f), kResultOk);
    ASSERT_GT(full.GetSize(), 30u);
    for (uint32_t budget : {0u, 1u, 30u, full.GetSize() - 1}) {
        SCOPED_TRACE(budget);
        test::CShortStream shortStream(budget);
        EXPECT_EQ(image.Encode(&shortStream, 75.0f), kResultFail);
    }

    // Wider than WebP can store.
    CImageWebP wide;
    ASSERT_TRUE(wide.CreateZeroed(WEBP_MAX_DIMENSION + 1, 1, 24));
    EXPECT_EQ(wide.Encode(&out, 75.0f), kResultFail);
    CImageWebP widest;
    ASSERT_TRUE(widest.CreateZeroed(WEBP_MAX_DIMENSION, 2, 24));
    EXPECT_EQ(widest.Encode(&out, 75.0f), kResultOk);
}

TEST(ImageWebPEncode, CancelStopsTheEncoder)
{
    CImageWebP image;
    MakeTrueColour(image, 32, false);
    image.SetCancelled(true);
    CMemoryStream out;
    EXPECT_EQ(image.Encode(&out, 75.0f), kResultCancelled);
    image.SetCancelled(false);
    CMemoryStream again;
    EXPECT_EQ(image.Encode(&again, 75.0f), kResultOk);
}

} // namespace
