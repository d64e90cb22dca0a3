#include "base/core/Platform.h"

#include "image/codecs/ImagePNG.h"

#include "base/streams/MemoryStream.h"
#include "base/core/Result.h"
#include "image/codecs/CodecTestFiles.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace {

using test::Bytes;
using test::GetBe32;
using test::PutBe32;

// ---- Small deterministic data ----

struct Lcg
{
    uint32_t state;
    explicit Lcg(uint32_t seed) : state(seed) {}
    uint8_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<uint8_t>(state >> 24);
    }
};

// ---- Files made through libpng's writer ----

struct PngRecipe
{
    uint32_t width = 1;
    uint32_t height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    // Top-down rows in the file's own layout (16-bit samples big-endian).
    Bytes rows;
    std::vector<png_color> palette;
    Bytes transAlpha;
    bool hasTransColor = false;
    png_color_16 transColor = {};
    bool hasPhys = false;
    png_uint_32 physX = 0;
    png_uint_32 physY = 0;
    int physUnit = 0;
    Bytes icc;
    // Above 0: the most deflate bytes one IDAT chunk carries.
    size_t idatChunk = 0;
};

size_t RowBytes(const PngRecipe& recipe)
{
    int channels = 1;
    switch (recipe.colorType) {
    case PNG_COLOR_TYPE_RGB:
        channels = 3;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        channels = 2;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        channels = 4;
        break;
    default:
        break;
    }
    return (static_cast<size_t>(recipe.width) * channels * recipe.bitDepth + 7) / 8;
}

// Noise rows for a recipe whose geometry is set. Palette and low-depth grey
// samples stay inside their range because every bit pattern is valid there.
void FillNoise(PngRecipe& recipe, uint32_t seed)
{
    Lcg lcg(seed);
    recipe.rows.resize(RowBytes(recipe) * recipe.height);
    for (uint8_t& b : recipe.rows)
        b = lcg.Next();
}

void PNGCBAPI SinkWrite(png_structp png, png_bytep data, size_t length)
{
    auto* sink = static_cast<CMemoryStream*>(png_get_io_ptr(png));
    if (sink->Write(data, static_cast<uint32_t>(length)) != length)
        png_error(png, "sink");
}

void PNGCBAPI SinkFlush(png_structp) {}

struct RecipeWriter
{
    const PngRecipe* recipe;
    CMemoryStream* sink;
    png_structp png;
    png_infop info;
};

// Holds the jump target; no local with a destructor.
bool WriteRecipeGlue(RecipeWriter* w)
{
    if (setjmp(png_jmpbuf(w->png)))
        return false;
    const PngRecipe& recipe = *w->recipe;
    png_set_write_fn(w->png, w->sink, SinkWrite, SinkFlush);
    if (recipe.idatChunk > 0)
        png_set_compression_buffer_size(w->png, recipe.idatChunk);
    png_set_IHDR(w->png, w->info, recipe.width, recipe.height, recipe.bitDepth, recipe.colorType,
                 recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!recipe.palette.empty())
        png_set_PLTE(w->png, w->info, recipe.palette.data(), static_cast<int>(recipe.palette.size()));
    if (!recipe.transAlpha.empty() || recipe.hasTransColor)
        png_set_tRNS(w->png, w->info, recipe.transAlpha.empty() ? nullptr : recipe.transAlpha.data(),
                     recipe.transAlpha.empty() ? 1 : static_cast<int>(recipe.transAlpha.size()),
                     recipe.hasTransColor ? &recipe.transColor : nullptr);
    if (recipe.hasPhys)
        png_set_pHYs(w->png, w->info, recipe.physX, recipe.physY, recipe.physUnit);
    if (!recipe.icc.empty())
        png_set_iCCP(w->png, w->info, "test", 0, recipe.icc.data(),
                     static_cast<png_uint_32>(recipe.icc.size()));
    png_write_info(w->png, w->info);
    const int passes = png_set_interlace_handling(w->png);
    const size_t rowBytes = RowBytes(recipe);
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t y = 0; y < recipe.height; ++y)
            png_write_row(w->png, recipe.rows.data() + y * rowBytes);
    }
    png_write_end(w->png, w->info);
    return true;
}

Bytes MakePng(const PngRecipe& recipe)
{
    CMemoryStream sink(nullptr, 0);
    RecipeWriter w = {&recipe, &sink, nullptr, nullptr};
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    w.info = png_create_info_struct(w.png);
    const bool ok = WriteRecipeGlue(&w);
    png_destroy_write_struct(&w.png, &w.info);
    if (!ok)
        return {};
    const auto* data = static_cast<const uint8_t*>(sink.GetBuffer());
    return Bytes(data, data + sink.GetSize());
}

// ---- Files put together chunk by chunk, for what libpng would not write ----

Bytes Chunk(const char* type, const Bytes& data)
{
    Bytes out;
    PutBe32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    PutBe32(out, static_cast<uint32_t>(crc));
    return out;
}

const Bytes kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

Bytes Ihdr(uint32_t width, uint32_t height, int depth, int colorType)
{
    Bytes data;
    PutBe32(data, width);
    PutBe32(data, height);
    data.push_back(static_cast<uint8_t>(depth));
    data.push_back(static_cast<uint8_t>(colorType));
    data.push_back(0);
    data.push_back(0);
    data.push_back(0);
    return Chunk("IHDR", data);
}

Bytes Zlib(const Bytes& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    out.resize(size);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Offset of the first chunk of this type, or 0.
size_t FindChunk(const Bytes& png, const char* type)
{
    size_t at = 8;
    while (at + 12 <= png.size()) {
        if (std::memcmp(&png[at + 4], type, 4) == 0)
            return at;
        at += 12 + GetBe32(&png[at]);
    }
    return 0;
}

Bytes ChunkData(const Bytes& png, const char* type)
{
    const size_t at = FindChunk(png, type);
    if (at == 0)
        return {};
    return Bytes(png.begin() + at + 8, png.begin() + at + 8 + GetBe32(&png[at]));
}

Bytes InsertBeforeIdat(const Bytes& png, const Bytes& chunk)
{
    Bytes out = png;
    out.insert(out.begin() + FindChunk(png, "IDAT"), chunk.begin(), chunk.end());
    return out;
}

// A small RGB display profile that libpng's checks accept: the 128-byte
// header and one tag. The tag holds noise because libpng refuses an iCCP
// chunk shorter than 92 bytes, which a profile of zeros would compress to.
Bytes SmallRgbProfile()
{
    Bytes p(400, 0);
    auto put = [&p](size_t at, const char* text) { std::memcpy(&p[at], text, 4); };
    p[2] = 400 >> 8;
    p[3] = 400 & 255;
    p[8] = 0x02;
    p[9] = 0x10;
    put(12, "mntr");
    put(16, "RGB ");
    put(20, "XYZ ");
    put(36, "acsp");
    // D50 illuminant.
    const uint8_t d50[12] = {0, 0, 0xF6, 0xD6, 0, 1, 0, 0, 0, 0, 0xD3, 0x2D};
    std::memcpy(&p[68], d50, sizeof d50);
    p[131] = 1; // one tag, 'cprt', 256 bytes at 144
    put(132, "cprt");
    p[139] = 144;
    p[142] = 1;
    put(144, "text");
    Lcg lcg(77);
    for (size_t i = 152; i < p.size(); ++i)
        p[i] = lcg.Next();
    return p;
}

// ---- Decoding through the codec ----

int Decode(CImagePNG& image, const Bytes& bytes, uint32_t flags = 0)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return image.Decode(&stream, flags);
}

// Top-down BGRA, from the image's own colour reading (palette entries and the
// transparent index included).
std::vector<uint32_t> Pixels(const CImage& image)
{
    std::vector<uint32_t> out;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out.push_back(image.GetPixelColor(x, height - 1 - y, true));
    }
    return out;
}

uint32_t PixelAt(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, true);
}

// The DIB and every field a writer could disturb.
Bytes Snapshot(const CImage& image)
{
    const auto* dib = reinterpret_cast<const uint8_t*>(image.GetDib());
    Bytes out(dib, dib + image.GetDibSize());
    out.push_back(static_cast<uint8_t>(image.GetTransparentIndex()));
    out.push_back(static_cast<uint8_t>(image.GetImportantColors()));
    return out;
}

Bytes Encode(const CImagePNG& image, int* result)
{
    CMemoryStream stream(nullptr, 0);
    *result = image.Encode(&stream);
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

// A stream over a copy of some bytes that can run a hook as reads pass an
// offset, and accept only so many written bytes before writes fail.
class CTestStream : public CStream
{
public:
    explicit CTestStream(Bytes data = {}) : m_data(std::move(data)) {}

    std::function<void(uint32_t position)> onRead;
    uint32_t writeBudget = UINT32_MAX;

    uint32_t GetSize() override { return static_cast<uint32_t>(m_data.size()); }
    uint32_t GetPosition() override { return m_position; }
    bool IsEOF() override { return m_position >= m_data.size(); }
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override
    {
        uint32_t target = 0;
        if (!GetSeekTarget(offset, origin, m_position, GetSize(), &target))
            return false;
        m_position = target;
        if (newPosition)
            *newPosition = target;
        return true;
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint32_t n = m_position >= m_data.size()
                               ? 0
                               : std::min<uint32_t>(count, static_cast<uint32_t>(m_data.size()) - m_position);
        std::memcpy(buffer, m_data.data() + m_position, n);
        m_position += n;
        if (onRead)
            onRead(m_position);
        return n;
    }
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        if (count > writeBudget)
            return 0;
        writeBudget -= count;
        const auto* p = static_cast<const uint8_t*>(buffer);
        m_data.insert(m_data.end(), p, p + count);
        m_position = static_cast<uint32_t>(m_data.size());
        return count;
    }
    bool ReadByte(uint8_t* value) override { return Read(value, 1) == 1; }
    bool WriteByte(uint8_t value) override { return Write(&value, 1) == 1; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override
    {
        m_data.resize(m_position);
        return true;
    }
    bool Close() override { return true; }

private:
    Bytes m_data;
    uint32_t m_position = 0;
};

// ---- libpng's own decodes, the references ----

struct Reference
{
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> bgra;
};

// The simplified API, as asked: BGRA, no background, no colour map. 16-bit
// files without gAMA are taken as sRGB-coded so that no linear-to-sRGB
// conversion happens; the library then rounds 16 to 8 bits where the codec
// keeps the high byte.
Reference SimplifiedDecode(const Bytes& bytes)
{
    Reference ref;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return ref;
    image.format = PNG_FORMAT_BGRA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    ref.width = image.width;
    ref.height = image.height;
    ref.bgra.resize(static_cast<size_t>(image.width) * image.height);
    ref.ok = png_image_finish_read(&image, nullptr, ref.bgra.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ref;
}

struct MemoryReader
{
    const uint8_t* data;
    size_t size;
    size_t position;
    png_structp png;
    png_infop info;
    uint32_t* out;
    bool sized;
    png_uint_32 width;
    png_uint_32 height;
    bool gammaNotSrgb;
};

void PNGCBAPI MemoryRead(png_structp png, png_bytep data, size_t length)
{
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > r->size - r->position)
        png_error(png, "eof");
    std::memcpy(data, r->data + r->position, length);
    r->position += length;
}

// The low-level API with exactly the codec's arithmetic: palette and tRNS
// expanded, grey to RGB, 16-bit samples cut to their high byte, no gamma.
// With out null it only reads the header. Holds the jump target.
bool LowLevelGlue(MemoryReader* r)
{
    if (setjmp(png_jmpbuf(r->png)))
        return false;
    png_set_read_fn(r->png, r, MemoryRead);
    png_read_info(r->png, r->info);
    r->width = png_get_image_width(r->png, r->info);
    r->height = png_get_image_height(r->png, r->info);
    double gamma = 0;
    r->gammaNotSrgb = png_get_valid(r->png, r->info, PNG_INFO_sRGB) == 0 &&
                      png_get_gAMA(r->png, r->info, &gamma) != 0 && (gamma < 0.44 || gamma > 0.465);
    if (!r->out)
        return true;
    png_set_expand(r->png);
    png_set_strip_16(r->png);
    png_set_gray_to_rgb(r->png);
    png_set_bgr(r->png);
    png_set_add_alpha(r->png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(r->png);
    png_read_update_info(r->png, r->info);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < r->height; ++y)
            png_read_row(r->png, reinterpret_cast<png_bytep>(r->out + static_cast<size_t>(y) * r->width),
                         nullptr);
    }
    png_read_end(r->png, nullptr);
    return true;
}

bool RunLowLevel(MemoryReader* r)
{
    r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    r->info = png_create_info_struct(r->png);
    const bool ok = LowLevelGlue(r);
    png_destroy_read_struct(&r->png, &r->info, nullptr);
    return ok;
}

Reference LowLevelDecode(const Bytes& bytes)
{
    Reference ref;
    MemoryReader header = {bytes.data(), bytes.size(), 0, nullptr, nullptr, nullptr, false, 0, 0, false};
    if (!RunLowLevel(&header))
        return ref;
    ref.bgra.resize(static_cast<size_t>(header.width) * header.height);
    MemoryReader r = header;
    r.position = 0;
    r.out = ref.bgra.data();
    ref.ok = RunLowLevel(&r);
    ref.width = header.width;
    ref.height = header.height;
    return ref;
}

bool HasForeignGamma(const Bytes& bytes)
{
    MemoryReader header = {bytes.data(), bytes.size(), 0, nullptr, nullptr, nullptr, false, 0, 0, false};
    return RunLowLevel(&header) && header.gammaNotSrgb;
}

// Alpha within tolerance everywhere, colour within tolerance where the
// reference is not fully transparent. Names the first few mismatches.
int CountMismatches(const std::vector<uint32_t>& ours, const Reference& ref, int tolerance,
                    const std::string& name)
{
    int mismatches = 0;
    for (size_t i = 0; i < ref.bgra.size() && i < ours.size(); ++i) {
        const uint32_t a = ours[i];
        const uint32_t b = ref.bgra[i];
        bool same = std::abs(int(a >> 24) - int(b >> 24)) <= tolerance;
        if ((b >> 24) != 0) {
            for (int shift = 0; shift < 24; shift += 8)
                same = same && std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) <= tolerance;
        }
        if (!same && ++mismatches <= 3)
            ADD_FAILURE() << name << " pixel " << i % ref.width << "," << i / ref.width << ": got "
                          << std::hex << a << " want " << b;
    }
    return mismatches;
}

std::vector<std::string> ListPngs(const std::string& directory)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".png")
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// ================= Real files against libpng's own decode =================

TEST(ImagePNGReference, EveryReferenceFileDecodesLikeLibpng)
{
    std::vector<std::string> files;
    for (const char* dir : {"pngsuite", "pngsuite/interlaced", "testpngs"}) {
        const auto found = ListPngs(test::ReferenceImage(dir));
        EXPECT_FALSE(found.empty()) << dir;
        files.insert(files.end(), found.begin(), found.end());
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Bytes bytes = test::ReadFileBytes(file);
        ASSERT_FALSE(bytes.empty());
        CImagePNG image;
        ASSERT_EQ(Decode(image, bytes), kResultOk);
        ASSERT_TRUE(image.IsValid());

        // The simplified API is the reference for files of up to 8 bits per
        // sample without a gamma other than sRGB's: exact. It is no reference
        // elsewhere: it applies a file's gamma, which the codec ignores, and
        // turns 16-bit samples into 8 bits by rounding (the codec keeps the
        // high byte) and, for interlaced 16-bit files, even away from the
        // stored samples. Those files are held against the low-level decode
        // with libpng's own expansion and 16-bit cut: exact as well.
        const bool simplified = bytes[24] <= 8 && !HasForeignGamma(bytes);
        const Reference ref = simplified ? SimplifiedDecode(bytes) : LowLevelDecode(bytes);
        ASSERT_TRUE(ref.ok);
        ASSERT_EQ(static_cast<uint32_t>(image.GetWidth()), ref.width);
        ASSERT_EQ(static_cast<uint32_t>(image.GetHeight()), ref.height);
        EXPECT_EQ(CountMismatches(Pixels(image), ref, 0, file), 0);
    }
}

TEST(ImagePNGReference, ColourTypesGiveTheirBitCounts)
{
    struct Case
    {
        const char* file;
        int bits;
    };
    const Case cases[] = {
        {"basn0g01.png", 1},  {"basn0g02.png", 4},  {"basn0g04.png", 4},  {"basn0g08.png", 8},
        {"basn0g16.png", 8},  {"basn2c08.png", 24}, {"basn2c16.png", 24}, {"basn3p01.png", 1},
        {"basn3p02.png", 4},  {"basn3p04.png", 4},  {"basn3p08.png", 8},  {"basn4a08.png", 32},
        {"basn4a16.png", 32}, {"basn6a08.png", 32}, {"basn6a16.png", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CImagePNG image;
        ASSERT_EQ(Decode(image, test::ReadFileBytes(test::ReferenceImage(std::string("pngsuite/") + c.file))),
                  kResultOk);
        EXPECT_EQ(image.GetBitCount(), c.bits);
        EXPECT_EQ(image.GetInterlaced(), 0);
        EXPECT_EQ(image.GetTransparentIndex(), -1);
    }

    // 2-bit grey: four grey levels at the head of a 16-entry palette.
    CImagePNG grey2;
    ASSERT_EQ(Decode(grey2, test::ReadFileBytes(test::ReferenceImage("pngsuite/basn0g02.png"))), kResultOk);
    const uint8_t levels[4] = {0, 85, 170, 255};
    for (uint8_t i = 0; i < 4; ++i) {
        BYTE r = 1, g = 1, b = 1;
        ASSERT_TRUE(grey2.GetPaletteRGB(i, &r, &g, &b));
        EXPECT_EQ(r, levels[i]);
        EXPECT_EQ(g, levels[i]);
        EXPECT_EQ(b, levels[i]);
    }
}

// ================= Decoding details =================

TEST(ImagePNGDecode, SixteenBitSamplesKeepTheirHighByte)
{
    PngRecipe recipe;
    recipe.width = 2;
    recipe.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    recipe.bitDepth = 16;
    recipe.rows = {0x12, 0xFF, 0x34, 0x01, 0x56, 0x80, 0x78, 0x7F, // R G B A
                   0xFE, 0x00, 0x01, 0xFF, 0x00, 0x00, 0xFF, 0xFF};
    CImagePNG image;
    ASSERT_EQ(Decode(image, MakePng(recipe)), kResultOk);
    ASSERT_EQ(image.GetBitCount(), 32);
    EXPECT_EQ(PixelAt(image, 0, 0), 0x78123456u);
    EXPECT_EQ(PixelAt(image, 1, 0), 0xFFFE0100u);
}

TEST(ImagePNGDecode, PaletteTransparency)
{
    struct Case
    {
        const char* name;
        Bytes trns;
        int bits;
        int transparentIndex;
        // Expected alpha of pixels holding index 0 and index 1.
        uint8_t alpha0;
        uint8_t alpha1;
    };
    const Case cases[] = {
        {"one entry, alpha 0", {0}, 8, 0, 0, 255},
        {"one entry, alpha 255", {255}, 8, -1, 255, 255},
        {"one entry, alpha 128", {128}, 32, -1, 128, 255},
        {"several entries", {10, 20, 0}, 32, -1, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngRecipe recipe;
        recipe.width = 4;
        recipe.colorType = PNG_COLOR_TYPE_PALETTE;
        recipe.palette = {{200, 100, 50}, {1, 2, 3}, {9, 8, 7}, {40, 50, 60}};
        recipe.rows = {0, 1, 2, 3};
        recipe.transAlpha = c.trns;
        CImagePNG image;
        ASSERT_EQ(Decode(image, MakePng(recipe)), kResultOk);
        EXPECT_EQ(image.GetBitCount(), c.bits);
        EXPECT_EQ(image.GetTransparentIndex(), c.transparentIndex);
        const uint32_t p0 = PixelAt(image, 0, 0);
        const uint32_t p1 = PixelAt(image, 1, 0);
        EXPECT_EQ(p0 >> 24, c.alpha0);
        EXPECT_EQ(p1 >> 24, c.alpha1);
        if (c.alpha0 != 0) {
            EXPECT_EQ(p0 & 0xFFFFFF, 0xC86432u);
        }
        EXPECT_EQ(p1 & 0xFFFFFF, 0x010203u);
        EXPECT_EQ(PixelAt(image, 3, 0), 0xFF28323Cu);
    }

    // Sixteen entries: a 32-bit image with those alphas.
    PngRecipe recipe;
    recipe.width = 16;
    recipe.colorType = PNG_COLOR_TYPE_PALETTE;
    for (int i = 0; i < 16; ++i) {
        recipe.palette.push_back({static_cast<png_byte>(i * 16), 7, 9});
        recipe.transAlpha.push_back(static_cast<uint8_t>(i * 17));
        recipe.rows.push_back(static_cast<uint8_t>(i));
    }
    CImagePNG image;
    ASSERT_EQ(Decode(image, MakePng(recipe)), kResultOk);
    ASSERT_EQ(image.GetBitCount(), 32);
    for (int i = 0; i < 16; ++i) {
        const uint32_t p = PixelAt(image, i, 0);
        EXPECT_EQ(p >> 24, uint32_t(i * 17));
        if (i > 0) {
            EXPECT_EQ(p & 0xFFFFFF, (uint32_t(i * 16) << 16) | 0x0709u);
        }
    }
}

TEST(ImagePNGDecode, GreyAndColourKeys)
{
    // 8-bit grey key: a transparent index.
    {
        PngRecipe recipe;
        recipe.width = 3;
        recipe.colorType = PNG_COLOR_TYPE_GRAY;
        recipe.rows = {7, 8, 6};
        recipe.hasTransColor = true;
        recipe.transColor.gray = 7;
        CImagePNG image;
        ASSERT_EQ(Decode(image, MakePng(recipe)), kResultOk);
        EXPECT_EQ(image.GetBitCount(), 8);
        EXPECT_EQ(image.GetTransparentIndex(), 7);
        EXPECT_EQ(PixelAt(image, 0, 0) >> 24, 0u);
        EXPECT_EQ(PixelAt(image, 1, 0), 0xFF080808u);
    }
    // 16-bit grey key: index 7, and a sample that shares the key's high
    // byte without being the key stays visible one level up.
    {
        PngRecipe recipe;
        recipe.width = 3;
        recipe.colorType = PNG_COLOR_TYPE_GRAY;
        recipe.bitDepth = 16;
        recipe.rows = {0x07, 0x00, 0x07, 0x01, 0x90, 0x00};
        recipe.hasTransColor = true;
        recipe.transColor.gray = 0x0700;
        CImagePNG image;
        ASSERT_EQ(Decode(image, MakePng(recipe)), kResultOk);
        EXPECT_EQ(image.GetBitCount(), 8);
        EXPECT_EQ(image.GetTransparentIndex(), 7);
        EXPECT_EQ(image.GetPixelIndex(0, 0), 7);
        EXPECT_EQ(image.GetPixelIndex(1, 0), 8);
        EXPECT_EQ(image.GetPixelIndex(2, 0), 0x90);
    }
    // RGB key: alpha 0 exactly at the key colour.
    for (int depth : {8, 16}) {
        SCOPED_TRACE(depth);
        PngRecipe recipe;
        recipe.width = 3;
        recipe.bitDepth = depth;
        if (depth == 8) {
            recipe.rows = {10, 20, 30, 10, 20, 31, 0, 0, 0};
            recipe.transColor = {0, 10, 20, 30, 0};
        } else {
            // The second pixel differs from the key only in a low byte.
            recipe.rows = {10, 1, 20, 2, 30, 3, 10, 1, 20, 2, 30, 4, 0, 0, 0, 0, 0, 0};
            recipe.transColor = {0, 0x0A01, 0x1402, 0x1E03, 0};
        }
        recipe.hasTransColor = true;
        CImagePNG image;
        ASSERT_EQ(Decode(image, MakePng(recipe)), kResultOk);
        ASSERT_EQ(image.GetBitCount(), 32);
        EXPECT_EQ(PixelAt(image, 0, 0) >> 24, 0u);
        EXPECT_EQ(PixelAt(image, 1, 0), depth == 8 ? 0xFF0A141Fu : 0xFF0A141Eu);
        EXPECT_EQ(PixelAt(image, 2, 0), 0xFF000000u);
    }
}

TEST(ImagePNGDecode, OutOfRangeKeysAreIgnored)
{
    // libpng only warns about tRNS samples beyond the bit depth; they match
    // no pixel and must not turn into an index past the palette or a key
    // that wraps onto a real colour.
    PngRecipe grey;
    grey.width = 8;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    grey.bitDepth = 1;
    grey.rows = {0xA5};
    Bytes greyKey;
    greyKey.push_back(0);
    greyKey.push_back(5);
    CImagePNG greyImage;
    ASSERT_EQ(Decode(greyImage, InsertBeforeIdat(MakePng(grey), Chunk("tRNS", greyKey))), kResultOk);
    EXPECT_EQ(greyImage.GetBitCount(), 1);
    EXPECT_EQ(greyImage.GetTransparentIndex(), -1);

    PngRecipe rgb;
    rgb.width = 1;
    rgb.rows = {10, 20, 30};
    const Bytes rgbKey = {0x01, 10, 0, 20, 0, 30}; // red 266
    CImagePNG rgbImage;
    ASSERT_EQ(Decode(rgbImage, InsertBeforeIdat(MakePng(rgb), Chunk("tRNS", rgbKey))), kResultOk);
    EXPECT_EQ(PixelAt(rgbImage, 0, 0) >> 24, 255u);
}

TEST(ImagePNGDecode, InterlacedFilesMatchTheirTwins)
{
    struct Case
    {
        const char* name;
        int colorType;
        int depth;
    };
    const Case cases[] = {
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 2", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette 4", PNG_COLOR_TYPE_PALETTE, 4},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16},
        {"grey alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    };
    // Odd sizes leave partial Adam7 blocks at the right and bottom edges.
    for (const Case& c : cases) {
        for (uint32_t width : {1u, 3u, 13u}) {
            SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width));
            PngRecipe recipe;
            recipe.width = width;
            recipe.height = 11;
            recipe.colorType = c.colorType;
            recipe.bitDepth = c.depth;
            if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
                for (int i = 0; i < (1 << c.depth); ++i)
                    recipe.palette.push_back(
                        {static_cast<png_byte>(i * 50), static_cast<png_byte>(255 - i), 3});
            }
            FillNoise(recipe, width * 31 + c.depth);
            if (c.colorType == PNG_COLOR_TYPE_RGB) {
                // A key that some pixel matches, to exercise the keyed paths.
                recipe.hasTransColor = true;
                const uint8_t* p = recipe.rows.data() + (c.depth / 8) * 3;
                recipe.transColor.red = c.depth == 16 ? png_uint_16(p[0] << 8 | p[1]) : p[0];
                recipe.transColor.green = c.depth == 16 ? png_uint_16(p[2] << 8 | p[3]) : p[1];
                recipe.transColor.blue = c.depth == 16 ? png_uint_16(p[4] << 8 | p[5]) : p[2];
            }
            CImagePNG plain;
            ASSERT_EQ(Decode(plain, MakePng(recipe)), kResultOk);
            recipe.interlaced = true;
            CImagePNG interlaced;
            ASSERT_EQ(Decode(interlaced, MakePng(recipe)), kResultOk);
            EXPECT_EQ(plain.GetInterlaced(), 0);
            EXPECT_EQ(interlaced.GetInterlaced(), 1);
            ASSERT_EQ(plain.GetBitCount(), interlaced.GetBitCount());
            EXPECT_EQ(Pixels(plain), Pixels(interlaced));
        }
    }
}

TEST(ImagePNGDecode, Resolution)
{
    struct Case
    {
        const char* name;
        bool phys;
        png_uint_32 x;
        png_uint_32 y;
        int unit;
        int xDpi;
        int yDpi;
    };
    const Case cases[] = {
        {"3780 per metre", true, 3780, 3780, PNG_RESOLUTION_METER, 96, 96},
        {"300 x 150 dpi", true, 11811, 5906, PNG_RESOLUTION_METER, 300, 150},
        // 71.98 and 95.99 dpi: rounded, where cutting would give 71 and 95.
        {"2834 x 3779 per metre", true, 2834, 3779, PNG_RESOLUTION_METER, 72, 96},
        // Unit 0 is an aspect ratio, not a resolution.
        {"aspect ratio only", true, 1, 1, PNG_RESOLUTION_UNKNOWN, 96, 96},
        {"aspect ratio 3:2", true, 3, 2, PNG_RESOLUTION_UNKNOWN, 96, 96},
        {"no pHYs", false, 0, 0, 0, 96, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngRecipe recipe;
        recipe.width = 5;
        recipe.height = 3;
        FillNoise(recipe, 1);
        recipe.hasPhys = c.phys;
        recipe.physX = c.x;
        recipe.physY = c.y;
        recipe.physUnit = c.unit;
        const Bytes png = MakePng(recipe);
        for (uint32_t flags : {0u, kDecodeHeaderOnly}) {
            CImagePNG image;
            ASSERT_EQ(Decode(image, png, flags), kResultOk);
            EXPECT_EQ(image.GetXDpi(), c.xDpi);
            EXPECT_EQ(image.GetYDpi(), c.yDpi);
            EXPECT_EQ(image.GetDeclaredWidth(), 5);
            EXPECT_EQ(image.GetDeclaredHeight(), 3);
            // The header alone allocates no pixels.
            EXPECT_EQ(image.IsValid(), flags == 0);
        }
    }
}

TEST(ImagePNGDecode, IccProfileIsKeptOnlyWhenAsked)
{
    PngRecipe recipe;
    recipe.width = 2;
    recipe.height = 2;
    FillNoise(recipe, 3);
    recipe.icc = SmallRgbProfile();
    const Bytes withProfile = MakePng(recipe);
    ASSERT_NE(FindChunk(withProfile, "iCCP"), 0u);

    recipe.icc.clear();
    const Bytes withoutProfile = MakePng(recipe);

    CImagePNG image;
    ASSERT_EQ(Decode(image, withProfile), kResultOk);
    EXPECT_EQ(image.GetIccProfile(), nullptr);

    ASSERT_EQ(Decode(image, withProfile, kDecodeKeepIcc), kResultOk);
    CMemoryStream* profile = image.GetIccProfile();
    ASSERT_NE(profile, nullptr);
    const Bytes expected = SmallRgbProfile();
    ASSERT_EQ(profile->GetSize(), expected.size());
    EXPECT_EQ(std::memcmp(profile->GetBuffer(), expected.data(), expected.size()), 0);
    Bytes readBack(expected.size());
    EXPECT_EQ(profile->Read(readBack.data(), static_cast<uint32_t>(readBack.size())), expected.size());

    // The next decode that asks drops the old profile even when the new file
    // has none.
    ASSERT_EQ(Decode(image, withoutProfile, kDecodeKeepIcc), kResultOk);
    EXPECT_EQ(image.GetIccProfile(), nullptr);

    ASSERT_EQ(Decode(image, withProfile, kDecodeKeepIcc), kResultOk);
    EXPECT_NE(image.GetIccProfile(), nullptr);
    image.ReleaseIccProfile();
    EXPECT_EQ(image.GetIccProfile(), nullptr);
}

TEST(ImagePNGDecode, CancelStopsBeforeTheNextRow)
{
    PngRecipe recipe;
    recipe.width = 256;
    recipe.height = 256;
    FillNoise(recipe, 5);
    const Bytes png = MakePng(recipe);

    CImagePNG before;
    before.SetCancelled(true);
    EXPECT_EQ(Decode(before, png), kResultCancelled);

    for (bool interlaced : {false, true}) {
        recipe.interlaced = interlaced;
        const Bytes file = MakePng(recipe);
        const uint32_t idat = static_cast<uint32_t>(FindChunk(file, "IDAT"));
        CImagePNG image;
        CTestStream stream(file);
        // Once the reader is well into the image data, ask it to stop.
        stream.onRead = [&image, idat](uint32_t position) {
            if (position > idat + 50000)
                image.SetCancelled(true);
        };
        EXPECT_EQ(image.Decode(&stream, 0), kResultCancelled);
    }
}

TEST(ImagePNGDecode, NoStream)
{
    CImagePNG image;
    EXPECT_EQ(image.Decode(nullptr, 0), kResultMissingArgument);
}

// ================= Broken and hostile files =================

// Truncation at every length: a clear answer each time, and whatever rows
// came out are either the real ones or zero, never left-over heap bytes.
TEST(ImagePNGHostile, TruncatedAtEveryLength)
{
    struct Case
    {
        const char* name;
        int colorType;
        int depth;
        bool interlaced;
    };
    const Case cases[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false},
        {"grey alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"grey 2 interlaced", PNG_COLOR_TYPE_GRAY, 2, true},
        {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngRecipe recipe;
        recipe.width = 24;
        recipe.height = 16;
        recipe.colorType = c.colorType;
        recipe.bitDepth = c.depth;
        recipe.interlaced = c.interlaced;
        // Many small IDAT chunks: libpng reads image data chunk by chunk, so
        // a cut inside the image data leaves some rows decoded.
        recipe.idatChunk = 64;
        FillNoise(recipe, 11);
        // No zero samples, so a zero row can only be a row never decoded.
        for (uint8_t& b : recipe.rows)
            b = b == 0 ? 1 : b;
        if (c.depth == 2) {
            for (uint8_t& b : recipe.rows)
                b |= 0x55;
        }
        const Bytes png = MakePng(recipe);
        CImagePNG full;
        ASSERT_EQ(Decode(full, png), kResultOk);
        const std::vector<uint32_t> fullPixels = Pixels(full);
        const size_t firstData = FindChunk(png, "IDAT") + 8;

        bool sawPartial = false;
        for (size_t length = 0; length < png.size(); ++length) {
            SCOPED_TRACE(length);
            const Bytes cut(png.begin(), png.begin() + length);
            CImagePNG image;
            const int result = Decode(image, cut);
            if (length <= firstData) {
                EXPECT_EQ(result, kResultUnreadable);
                continue;
            }
            ASSERT_TRUE(result == kResultOk || result == kResultUnreadable) << result;
            if (result != kResultOk)
                continue;
            ASSERT_TRUE(image.IsValid());
            for (int y = 0; y < image.GetHeight(); ++y) {
                const BYTE* row = image.GetRow(image.GetHeight() - 1 - y);
                const bool zero = std::all_of(row, row + image.GetStride(), [](BYTE b) { return b == 0; });
                if (zero) {
                    sawPartial = true;
                    continue;
                }
                if (c.interlaced)
                    continue;
                // A non-interlaced row is either complete or untouched (the
                // unfinished alpha step leaves grey+alpha files at 8 bits).
                if (image.GetBitCount() == full.GetBitCount()) {
                    for (int x = 0; x < image.GetWidth(); ++x)
                        ASSERT_EQ(PixelAt(image, x, y), fullPixels[y * image.GetWidth() + x])
                            << x << "," << y;
                }
            }
            if (c.interlaced && c.depth == 2) {
                // Every 2-bit pixel was widened to a 4-bit index below 4.
                for (int y = 0; y < image.GetHeight(); ++y)
                    for (int x = 0; x < image.GetWidth(); ++x)
                        ASSERT_LT(image.GetPixelIndex(x, y), 4);
            }
        }
        EXPECT_TRUE(sawPartial);
    }
}

TEST(ImagePNGHostile, UnreadRowsAreZeroNotStaleHeap)
{
    PngRecipe recipe;
    recipe.width = 256;
    recipe.height = 256;
    FillNoise(recipe, 21);
    for (uint8_t& b : recipe.rows)
        b = b == 0 ? 1 : b;
    const Bytes png = MakePng(recipe);
    const Bytes cut(png.begin(), png.begin() + png.size() / 2);

    // Leave a freed block of the DIB's size full of a pattern, so that an
    // uncleared allocation would show it.
    const size_t dibSize = 40 + static_cast<size_t>(256 * 3) * 256;
    for (int attempt = 0; attempt < 3; ++attempt) {
        void* dirty = std::malloc(dibSize);
        ASSERT_NE(dirty, nullptr);
        std::memset(dirty, 0xA5, dibSize);
        std::free(dirty);
        CImagePNG image;
        ASSERT_EQ(Decode(image, cut), kResultOk);
        const BYTE* bottom = image.GetRow(0);
        EXPECT_TRUE(std::all_of(bottom, bottom + image.GetStride(), [](BYTE b) { return b == 0; }));
        const BYTE* top = image.GetRow(255);
        EXPECT_FALSE(std::all_of(top, top + image.GetStride(), [](BYTE b) { return b == 0; }));
    }
}

// libpng's files of deliberate damage. Only the file whose damage libpng
// itself treats as benign (empty ancillary chunks) decodes; the others are
// unreadable there too (libpng's own decode refuses them): bad CRC, bad
// Adler-32, a malformed iCCP and chunk lengths of 1 GB in a 57-byte file.
TEST(ImagePNGHostile, CrashersFailCleanly)
{
    const auto files = ListPngs(test::ReferenceImage("pngcrashers"));
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Bytes bytes = test::ReadFileBytes(file);
        const bool benign = file.find("empty_ancillary_chunks.png") != std::string::npos;
        for (uint32_t flags : {0u, kDecodeKeepIcc}) {
            CImagePNG image;
            ASSERT_EQ(Decode(image, bytes, flags), benign ? kResultOk : kResultUnreadable);
            if (benign) {
                const Reference ref = SimplifiedDecode(bytes);
                ASSERT_TRUE(ref.ok);
                EXPECT_EQ(CountMismatches(Pixels(image), ref, 0, file), 0);
            }
        }
    }
}

// 16 x 16 grey noise in IDAT chunks of 6 bytes, too few for one row each.
Bytes SmallGreyPng()
{
    PngRecipe recipe;
    recipe.width = 16;
    recipe.height = 16;
    recipe.colorType = PNG_COLOR_TYPE_GRAY;
    recipe.idatChunk = 6;
    FillNoise(recipe, 7);
    return MakePng(recipe);
}

TEST(ImagePNGHostile, MalformedFilesAreUnreadable)
{
    const Bytes good = SmallGreyPng();
    const size_t idat = FindChunk(good, "IDAT");
    const Bytes firstIdat = ChunkData(good, "IDAT");
    ASSERT_EQ(firstIdat.size(), 6u);

    Bytes badIhdrCrc = good;
    badIhdrCrc[8 + 8 + 13] ^= 1;
    Bytes badIdatCrc = good;
    badIdatCrc[idat + 8 + firstIdat.size()] ^= 0x40;
    Bytes badZlibHeader = firstIdat;
    badZlibHeader[1] ^= 0xFF;
    Bytes badSignature = good;
    badSignature[1] = 'Q';
    const Bytes tinyIdat = Chunk("IDAT", Zlib(Bytes(16, 0)));
    const Bytes iend = Chunk("IEND", {});

    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"signature only", kSignature},
        {"bad signature", badSignature},
        {"bad IHDR CRC", badIhdrCrc},
        {"bad CRC on the first IDAT", badIdatCrc},
        {"bad zlib header, CRC correct",
         Concat({Bytes(good.begin(), good.begin() + idat), Chunk("IDAT", badZlibHeader),
                 Bytes(good.begin() + idat + 18, good.end())})},
        {"colour type 5", Concat({kSignature, Ihdr(4, 4, 8, 5), tinyIdat, iend})},
        {"bit depth 3", Concat({kSignature, Ihdr(4, 4, 3, 0), tinyIdat, iend})},
        {"RGB at 4 bits", Concat({kSignature, Ihdr(4, 4, 4, 2), tinyIdat, iend})},
        {"zero width", Concat({kSignature, Ihdr(0, 4, 8, 0), tinyIdat, iend})},
        {"palette without PLTE", Concat({kSignature, Ihdr(4, 4, 8, 3), tinyIdat, iend})},
        {"no IDAT", Concat({kSignature, Ihdr(4, 4, 8, 0), iend})},
        {"IDAT without data", Concat({kSignature, Ihdr(4, 4, 8, 0), Chunk("IDAT", {}), iend})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImagePNG image;
        EXPECT_EQ(Decode(image, c.bytes), kResultUnreadable);
    }
}

// Damage found only after the last row: the picture is complete, so the
// decode answers 0 with all of it, the steps after the rows (alpha from a
// colour key or from grey+alpha samples, 2-bit widening) included. libpng
// notices a bad CRC or missing bytes of the last IDAT inside the call that
// reads the last row, after handing that row over.
TEST(ImagePNGHostile, DamageAfterTheLastRowKeepsThePicture)
{
    struct Kind
    {
        const char* name;
        int colorType;
        int depth;
        bool interlaced;
        int bits;
    };
    const Kind kinds[] = {
        {"rgb with key", PNG_COLOR_TYPE_RGB, 8, false, 32},
        {"grey alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 32},
        {"grey alpha interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, 32},
        {"grey 2 interlaced", PNG_COLOR_TYPE_GRAY, 2, true, 4},
    };
    for (const Kind& k : kinds) {
        PngRecipe recipe;
        recipe.width = 8;
        recipe.height = 7;
        recipe.colorType = k.colorType;
        recipe.bitDepth = k.depth;
        recipe.interlaced = k.interlaced;
        FillNoise(recipe, 9);
        if (k.colorType == PNG_COLOR_TYPE_RGB) {
            recipe.hasTransColor = true;
            recipe.transColor = {0, recipe.rows[3], recipe.rows[4], recipe.rows[5], 0};
        }
        const Bytes good = MakePng(recipe);
        CImagePNG full;
        ASSERT_EQ(Decode(full, good), kResultOk);
        const size_t iend = FindChunk(good, "IEND");

        Bytes badIdatCrc = good;
        badIdatCrc[iend - 1] ^= 0x10;
        Bytes badIendCrc = good;
        badIendCrc.back() ^= 0x10;
        Bytes garbageAfterIdat(good.begin(), good.begin() + iend);
        garbageAfterIdat.insert(garbageAfterIdat.end(), 5, 0xEE);
        struct Damage
        {
            const char* name;
            Bytes bytes;
        };
        const Damage damages[] = {
            {"bad CRC on the last IDAT", badIdatCrc},
            {"cut inside the last IDAT's CRC", Bytes(good.begin(), good.begin() + iend - 2)},
            {"no IEND", Bytes(good.begin(), good.begin() + iend)},
            {"bad IEND CRC", badIendCrc},
            {"garbage after the IDAT", garbageAfterIdat},
        };
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(k.name) + ": " + d.name);
            CImagePNG image;
            ASSERT_EQ(Decode(image, d.bytes), kResultOk);
            EXPECT_EQ(image.GetBitCount(), k.bits);
            EXPECT_EQ(Pixels(image), Pixels(full));
        }
    }
}

TEST(ImagePNGHostile, HugeDeclaredSizesAreRefusedBeforeAllocating)
{
    const Bytes tinyIdat = Chunk("IDAT", Zlib(Bytes(64, 0)));
    const Bytes iend = Chunk("IEND", {});
    struct Case
    {
        const char* name;
        uint32_t width;
        uint32_t height;
        int depth;
        int colorType;
    };
    const Case cases[] = {
        {"100000 x 100000 RGBA", 100000, 100000, 8, 6},
        // Within what an image may hold (400 MB), but far more than a few
        // bytes of deflate data can produce.
        {"20000 x 20000 grey", 20000, 20000, 8, 0},
        {"1000000 x 1 RGB 16", 1000000, 1, 16, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes png = Concat({kSignature, Ihdr(c.width, c.height, c.depth, c.colorType), tinyIdat, iend});
        CImagePNG image;
        EXPECT_EQ(Decode(image, png), kResultUnreadable);
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(image.GetDeclaredWidth(), static_cast<int>(c.width));

        // The header alone is still readable.
        CImagePNG header;
        EXPECT_EQ(Decode(header, png, kDecodeHeaderOnly), kResultOk);
        EXPECT_EQ(header.GetDeclaredHeight(), static_cast<int>(c.height));
    }

    // Beyond libpng's dimension limit: refused while reading the header.
    CImagePNG image;
    EXPECT_EQ(Decode(image, Concat({kSignature, Ihdr(2000000, 1, 1, 0), tinyIdat, iend})), kResultUnreadable);
}

TEST(ImagePNGHostile, DeflateBombStopsAtTheDeclaredSize)
{
    // 16 x 16 grey declared, 64 MB of zeros inflated from the IDAT.
    const size_t inflated = 64u << 20;
    z_stream z = {};
    ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_RLE), Z_OK);
    Bytes compressed(1 << 20);
    Bytes zeros(1 << 20, 0);
    z.next_out = compressed.data();
    z.avail_out = static_cast<uInt>(compressed.size());
    for (size_t fed = 0; fed < inflated; fed += zeros.size()) {
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(zeros.size());
        ASSERT_EQ(deflate(&z, fed + zeros.size() >= inflated ? Z_FINISH : Z_NO_FLUSH),
                  fed + zeros.size() >= inflated ? Z_STREAM_END : Z_OK);
    }
    compressed.resize(z.total_out);
    deflateEnd(&z);

    const Bytes png = Concat({kSignature, Ihdr(16, 16, 8, 0), Chunk("IDAT", compressed), Chunk("IEND", {})});
    CImagePNG image;
    const int result = Decode(image, png);
    ASSERT_TRUE(result == kResultOk || result == kResultUnreadable) << result;
    EXPECT_EQ(SimplifiedDecode(png).ok, result == kResultOk);
    if (result == kResultOk) {
        EXPECT_EQ(image.GetWidth(), 16);
        EXPECT_EQ(image.GetHeight(), 16);
        EXPECT_EQ(PixelAt(image, 15, 15), 0xFF000000u);
    }
}

// ================= Writing =================

struct WriteCase
{
    const char* name;
    int bits;
    // 0 colour palette, 1 the grey ramp of the depth, 2 none.
    int paletteKind;
    bool interlaced;
    int colorType;
};

void MakeImage(CImagePNG& image, const WriteCase& c, uint32_t seed)
{
    image.Create(13, 7, c.bits, false, true);
    Lcg lcg(seed);
    if (c.paletteKind == 0) {
        for (uint32_t i = 0; i < image.GetPaletteCount(); ++i)
            image.SetPaletteEntry(i, lcg.Next(), lcg.Next(), lcg.Next(), 255);
    } else if (c.paletteKind == 1) {
        image.SetGrayPalette();
    }
    for (int row = 0; row < image.GetHeight(); ++row) {
        BYTE* p = image.GetRow(row);
        for (uint32_t i = 0; i < image.GetStride(); ++i)
            p[i] = lcg.Next();
    }
    image.SetInterlaced(c.interlaced ? 1 : 0);
}

TEST(ImagePNGWrite, RoundTripsEveryDepth)
{
    const WriteCase cases[] = {
        {"1-bit colour palette", 1, 0, false, PNG_COLOR_TYPE_PALETTE},
        {"1-bit black and white", 1, 1, false, PNG_COLOR_TYPE_GRAY},
        {"4-bit colour palette", 4, 0, false, PNG_COLOR_TYPE_PALETTE},
        {"4-bit grey ramp", 4, 1, false, PNG_COLOR_TYPE_GRAY},
        {"8-bit colour palette", 8, 0, false, PNG_COLOR_TYPE_PALETTE},
        {"8-bit grey ramp", 8, 1, false, PNG_COLOR_TYPE_GRAY},
        {"24-bit", 24, 2, false, PNG_COLOR_TYPE_RGB},
        {"32-bit", 32, 2, false, PNG_COLOR_TYPE_RGB_ALPHA},
        {"4-bit colour palette, interlaced", 4, 0, true, PNG_COLOR_TYPE_PALETTE},
        {"24-bit, interlaced", 24, 2, true, PNG_COLOR_TYPE_RGB},
        {"32-bit, interlaced", 32, 2, true, PNG_COLOR_TYPE_RGB_ALPHA},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImagePNG image;
        MakeImage(image, c, 99);
        const Bytes before = Snapshot(image);
        int result = -99;
        const Bytes png = Encode(image, &result);
        ASSERT_EQ(result, kResultOk);
        EXPECT_EQ(Snapshot(image), before);
        ASSERT_GT(png.size(), 29u);
        EXPECT_EQ(png[24], c.bits > 8 ? 8 : c.bits);
        EXPECT_EQ(png[25], c.colorType);
        EXPECT_EQ(png[28], c.interlaced ? 1 : 0);

        CImagePNG back;
        ASSERT_EQ(Decode(back, png), kResultOk);
        EXPECT_EQ(back.GetBitCount(), c.bits);
        EXPECT_EQ(back.GetInterlaced(), c.interlaced ? 1 : 0);
        EXPECT_EQ(Pixels(back), Pixels(image));
    }
}

TEST(ImagePNGWrite, NearBlackTwoEntryPaletteIsNotTakenForGrey)
{
    // Entries (0,0,0) and (1,1,1) are an identity ramp, but a 1-bit grey
    // file would show index 1 as white.
    CImagePNG image;
    ASSERT_TRUE(image.Create(9, 2, 1, false, true));
    image.SetPaletteEntry(0, 0, 0, 0, 255);
    image.SetPaletteEntry(1, 1, 1, 1, 255);
    image.SetPixelIndex(3, 1, 1);
    int result = -99;
    const Bytes png = Encode(image, &result);
    ASSERT_EQ(result, kResultOk);
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_PALETTE);
    CImagePNG back;
    ASSERT_EQ(Decode(back, png), kResultOk);
    EXPECT_EQ(Pixels(back), Pixels(image));
}

TEST(ImagePNGWrite, ImportantColoursBoundThePalette)
{
    CImagePNG image;
    ASSERT_TRUE(image.Create(20, 10, 8, false, true));
    for (uint32_t i = 0; i < 256; ++i)
        image.SetPaletteEntry(i, static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 77, 255);
    for (int row = 0; row < 10; ++row)
        for (int x = 0; x < 20; ++x)
            image.SetPixelIndex(x, row, static_cast<uint8_t>((x * 10 + row) % 200));
    image.SetImportantColors(200);
    int result = -99;
    const Bytes png = Encode(image, &result);
    ASSERT_EQ(result, kResultOk);
    EXPECT_EQ(ChunkData(png, "PLTE").size(), 600u);
    CImagePNG back;
    ASSERT_EQ(Decode(back, png), kResultOk);
    EXPECT_EQ(back.GetImportantColors(), 200u);
    EXPECT_EQ(Pixels(back), Pixels(image));
}

TEST(ImagePNGWrite, TransparentIndexBecomesIndexZero)
{
    CImagePNG image;
    ASSERT_TRUE(image.Create(6, 3, 8, false, true));
    for (uint32_t i = 0; i < 256; ++i)
        image.SetPaletteEntry(i, static_cast<BYTE>(i * 3), static_cast<BYTE>(i), static_cast<BYTE>(i ^ 0x55),
                              255);
    for (int x = 0; x < 6; ++x) {
        image.SetPixelIndex(x, 0, 5);
        image.SetPixelIndex(x, 1, 0);
        image.SetPixelIndex(x, 2, static_cast<uint8_t>(x + 1));
    }
    image.SetTransparentIndex(5);
    image.SetImportantColors(16);
    const Bytes before = Snapshot(image);

    int result = -99;
    const Bytes png = Encode(image, &result);
    ASSERT_EQ(result, kResultOk);
    EXPECT_EQ(Snapshot(image), before);

    const Bytes plte = ChunkData(png, "PLTE");
    ASSERT_EQ(plte.size(), 48u);
    EXPECT_EQ(plte[0], 15); // old entry 5: red 15, green 5, blue 5 ^ 0x55
    EXPECT_EQ(plte[1], 5);
    EXPECT_EQ(plte[2], 5 ^ 0x55);
    EXPECT_EQ(plte[15], 0); // old entry 0 in place 5
    EXPECT_EQ(ChunkData(png, "tRNS"), Bytes{0});

    CImagePNG back;
    ASSERT_EQ(Decode(back, png), kResultOk);
    EXPECT_EQ(back.GetTransparentIndex(), 0);
    EXPECT_EQ(Pixels(back), Pixels(image));
}

TEST(ImagePNGWrite, TransparentIndexBeyondTheImportantColours)
{
    // The transparent entry sits past the important colours (as the least
    // used index often does) while pixels use index 0: after the exchange
    // those pixels point past the important colours, so the PLTE must reach
    // them.
    CImagePNG image;
    ASSERT_TRUE(image.Create(8, 2, 8, false, true));
    for (uint32_t i = 0; i < 256; ++i)
        image.SetPaletteEntry(i, static_cast<BYTE>(i), 10, 20, 255);
    for (int x = 0; x < 8; ++x) {
        image.SetPixelIndex(x, 0, 0);
        image.SetPixelIndex(x, 1, x < 4 ? 200 : 3);
    }
    image.SetImportantColors(200);
    image.SetTransparentIndex(200);

    int result = -99;
    const Bytes png = Encode(image, &result);
    ASSERT_EQ(result, kResultOk);
    EXPECT_EQ(ChunkData(png, "PLTE").size(), 3u * 201);
    CImagePNG back;
    ASSERT_EQ(Decode(back, png), kResultOk);
    EXPECT_EQ(Pixels(back), Pixels(image));
    const Reference ref = SimplifiedDecode(png);
    ASSERT_TRUE(ref.ok);
    EXPECT_EQ(CountMismatches(Pixels(image), ref, 0, "written"), 0);
}

TEST(ImagePNGWrite, ResolutionIsWrittenInPixelsPerMetre)
{
    // Pixels per metre are rounded to the nearest, on each axis: 300 dpi is
    // 11811.02 and comes out the same cut or rounded, so each axis also gets
    // a row where cutting would be off by one (96 dpi is 3779.53, 72 dpi is
    // 2834.65).
    struct Case
    {
        int xDpi;
        int yDpi;
        uint32_t xPerMetre;
        uint32_t yPerMetre;
    };
    const Case cases[] = {
        {300, 72, 11811, 2835},
        {96, 300, 3780, 11811},
        {96, 96, 3780, 3780},
        {72, 150, 2835, 5906},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xDpi) + " x " + std::to_string(c.yDpi));
        CImagePNG image;
        ASSERT_TRUE(image.Create(2, 2, 24, false, true));
        image.SetXDpi(c.xDpi);
        image.SetYDpi(c.yDpi);
        int result = -99;
        const Bytes png = Encode(image, &result);
        ASSERT_EQ(result, kResultOk);
        const Bytes phys = ChunkData(png, "pHYs");
        ASSERT_EQ(phys.size(), 9u);
        EXPECT_EQ(GetBe32(&phys[0]), c.xPerMetre);
        EXPECT_EQ(GetBe32(&phys[4]), c.yPerMetre);
        EXPECT_EQ(phys[8], 1);
        CImagePNG back;
        ASSERT_EQ(Decode(back, png), kResultOk);
        EXPECT_EQ(back.GetXDpi(), c.xDpi);
        EXPECT_EQ(back.GetYDpi(), c.yDpi);
    }
}

// A failed write leaves the image as it was, whatever stopped it.
TEST(ImagePNGWrite, FailedWritesLeaveTheImageUnchanged)
{
    CImagePNG image;
    ASSERT_TRUE(image.Create(40, 30, 4, false, true));
    for (uint32_t i = 0; i < 16; ++i)
        image.SetPaletteEntry(i, static_cast<BYTE>(i * 16), 1, 2, 255);
    Lcg lcg(4);
    for (int row = 0; row < 30; ++row)
        for (int x = 0; x < 40; ++x)
            image.SetPixelIndex(x, row, lcg.Next() & 15);
    image.SetTransparentIndex(5);
    const Bytes before = Snapshot(image);

    int full = -99;
    const Bytes complete = Encode(image, &full);
    ASSERT_EQ(full, kResultOk);

    for (uint32_t budget : {0u, 8u, 33u, 100u, static_cast<uint32_t>(complete.size()) - 13,
                            static_cast<uint32_t>(complete.size()) - 1}) {
        SCOPED_TRACE(budget);
        CTestStream stream;
        stream.writeBudget = budget;
        EXPECT_EQ(image.Encode(&stream), kResultFail);
        EXPECT_EQ(Snapshot(image), before);
    }

    std::atomic<bool> cancel{true};
    CTestStream stream;
    EXPECT_EQ(image.Write(&stream, &cancel), kResultCancelled);
    EXPECT_EQ(Snapshot(image), before);

    image.SetCancelled(true);
    EXPECT_EQ(image.Encode(&stream), kResultCancelled);
    image.SetCancelled(false);
    EXPECT_EQ(Snapshot(image), before);

    // Write with its own flag clear ignores the image's.
    cancel = false;
    image.SetCancelled(true);
    CMemoryStream sink(nullptr, 0);
    EXPECT_EQ(image.Write(&sink, &cancel), kResultOk);
    EXPECT_EQ(image.Write(&sink, nullptr), kResultOk);
}

TEST(ImagePNGWrite, MissingStreamOrPixels)
{
    CImagePNG empty;
    CMemoryStream sink(nullptr, 0);
    EXPECT_EQ(empty.Encode(&sink), kResultMissingArgument);
    CImagePNG image;
    ASSERT_TRUE(image.Create(1, 1, 24));
    EXPECT_EQ(image.Encode(nullptr), kResultMissingArgument);
    EXPECT_EQ(image.Write(nullptr, nullptr), kResultMissingArgument);
}

} // namespace
