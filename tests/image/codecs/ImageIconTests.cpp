#include "base/core/Platform.h"

#include "image/codecs/ImageIcon.h"

#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"
#include "image/raster/ImageArray.h"
#include "base/core/Result.h"
#include "image/codecs/CodecTestFiles.h"
#include "image/codecs/ImagePNG.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::Bytes;
using test::GetLe16;
using test::GetLe32;
using test::PutLe16;
using test::PutLe32;
using PixelFn = std::function<uint32_t(int x, int row)>;

// ---- Building entries and files byte by byte ----

// Rows bottom-up, padded to 4 bytes: palette indices for 1, 4 and 8 bits,
// 0x7FFF-style words for 16, blue-green-red(-alpha) for 24 and 32.
Bytes PackRows(int bits, int width, int height, const PixelFn& value)
{
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    Bytes out(stride * height, 0);
    for (int row = 0; row < height; ++row) {
        uint8_t* line = out.data() + stride * row;
        for (int x = 0; x < width; ++x) {
            const uint32_t v = value(x, row);
            switch (bits) {
            case 1:
                line[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
                break;
            case 4:
                line[x / 2] |= static_cast<uint8_t>((v & 15) << (x % 2 ? 0 : 4));
                break;
            case 8:
                line[x] = static_cast<uint8_t>(v);
                break;
            default:
                for (int i = 0; i < bits / 8; ++i)
                    line[static_cast<size_t>(x) * (bits / 8) + i] = static_cast<uint8_t>(v >> (8 * i));
                break;
            }
        }
    }
    return out;
}

Bytes MaskRows(int width, int height, const std::function<bool(int x, int row)>& set)
{
    return PackRows(1, width, height, [&](int x, int row) { return set(x, row) ? 1u : 0u; });
}

// The data of a bitmap entry.
struct Dib
{
    int32_t width = 4;
    int32_t height = 4;
    uint16_t bits = 8;
    int64_t headerHeight = -1;     // -1: twice the height, as the format wants
    std::vector<uint32_t> palette; // 0x00RRGGBB, written blue, green, red, 0
    Bytes pixels;
    Bytes mask; // empty: none written
};

Bytes BuildDib(const Dib& dib)
{
    Bytes out;
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(dib.width));
    PutLe32(out, static_cast<uint32_t>(dib.headerHeight >= 0 ? dib.headerHeight : 2 * dib.height));
    PutLe16(out, 1);
    PutLe16(out, dib.bits);
    PutLe32(out, 0);
    PutLe32(out, static_cast<uint32_t>(dib.pixels.size()));
    for (int i = 0; i < 4; ++i)
        PutLe32(out, 0);
    for (uint32_t color : dib.palette)
        PutLe32(out, color & 0xFFFFFF);
    out.insert(out.end(), dib.pixels.begin(), dib.pixels.end());
    out.insert(out.end(), dib.mask.begin(), dib.mask.end());
    return out;
}

// A palette of distinct colours, none of them grey.
std::vector<uint32_t> ColourPalette(int count)
{
    std::vector<uint32_t> palette(count);
    for (int i = 0; i < count; ++i)
        palette[i] =
            (static_cast<uint32_t>(i) << 16) | (static_cast<uint32_t>(255 - i) << 8) | ((i * 7 + 3) & 0xFF);
    return palette;
}

struct IcoEntry
{
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t colors = 0;
    uint16_t field4 = 1;
    uint16_t field6 = 32;
    Bytes data;
    int64_t size = -1;   // -1: the data's size
    int64_t offset = -1; // -1: where the data land
};

IcoEntry EntryFor(const Dib& dib)
{
    IcoEntry entry;
    entry.width = static_cast<uint8_t>(dib.width);
    entry.height = static_cast<uint8_t>(dib.height);
    entry.field6 = dib.bits;
    entry.data = BuildDib(dib);
    return entry;
}

Bytes BuildIco(const std::vector<IcoEntry>& entries, uint16_t type = 1, uint16_t reserved = 0)
{
    Bytes out;
    PutLe16(out, reserved);
    PutLe16(out, type);
    PutLe16(out, static_cast<uint32_t>(entries.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (const IcoEntry& e : entries) {
        out.push_back(e.width);
        out.push_back(e.height);
        out.push_back(e.colors);
        out.push_back(0);
        PutLe16(out, e.field4);
        PutLe16(out, e.field6);
        PutLe32(out, static_cast<uint32_t>(e.size >= 0 ? e.size : static_cast<int64_t>(e.data.size())));
        PutLe32(out, static_cast<uint32_t>(e.offset >= 0 ? e.offset : offset));
        offset += static_cast<uint32_t>(e.data.size());
    }
    for (const IcoEntry& e : entries)
        out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

// A small 8-bit entry: index (x + row) % 4 of a four-colour palette, with a
// mask over the lower left corner.
Dib SmallDib(int width = 4, int height = 4)
{
    Dib dib;
    dib.width = width;
    dib.height = height;
    dib.bits = 8;
    dib.palette = ColourPalette(256);
    dib.pixels =
        PackRows(8, width, height, [](int x, int row) { return static_cast<uint32_t>((x + row) % 4); });
    dib.mask = MaskRows(width, height, [](int x, int row) { return x < 2 && row < 2; });
    return dib;
}

Bytes PngBytes(const CImage& image)
{
    CImagePNG png;
    EXPECT_TRUE(png.Copy(image, true, true));
    CMemoryStream stream;
    EXPECT_EQ(png.Encode(&stream), kResultOk);
    const uint8_t* p = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(p, p + stream.GetSize());
}

// ---- Reading ----

// Decodes the file placed after `prefix` junk bytes, from a stream that
// stands at the file's first byte. index -1 runs Decode.
int DecodeIcon(CImageIcon& icon, const Bytes& file, int index = -1, uint32_t flags = 0, size_t prefix = 0)
{
    Bytes block(prefix, 0xA5);
    block.insert(block.end(), file.begin(), file.end());
    CMemoryStream stream(block.empty() ? nullptr : block.data(), static_cast<uint32_t>(block.size()));
    if (!stream.Seek(static_cast<int64_t>(prefix), 0, nullptr))
        return INT_MIN;
    return index < 0 ? icon.Decode(&stream, flags) : icon.DecodeEntry(&stream, flags, index);
}

int DecodeAll(CImageArray& images, const Bytes& file, CImageIcon* decoder = nullptr)
{
    CImageIcon own;
    CMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
    return (decoder ? decoder : &own)->DecodeEntries(&stream, &images);
}

// Colour with alpha of a pixel given top-down.
uint32_t PixelAt(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, true);
}

// Same size, same alpha everywhere and the same colour wherever the pixel
// shows at all.
void ExpectSamePicture(const CImage& actual, const CImage& expected, const std::string& what)
{
    ASSERT_TRUE(actual.IsValid()) << what;
    ASSERT_EQ(actual.GetWidth(), expected.GetWidth()) << what;
    ASSERT_EQ(actual.GetHeight(), expected.GetHeight()) << what;
    int mismatches = 0;
    for (int y = 0; y < expected.GetHeight(); ++y) {
        for (int x = 0; x < expected.GetWidth(); ++x) {
            const uint32_t a = PixelAt(actual, x, y);
            const uint32_t e = PixelAt(expected, x, y);
            const bool same = (a >> 24) == (e >> 24) && ((e >> 24) == 0 || (a & 0xFFFFFF) == (e & 0xFFFFFF));
            if (!same && ++mismatches <= 5) {
                ADD_FAILURE() << what << ": at x " << x << ", y " << y << " (top row 0) got " << std::hex << a
                              << ", expected " << e;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << what;
}

bool LoadPng(const std::string& path, CImagePNG& png)
{
    Bytes bytes = test::ReadFileBytes(path);
    if (bytes.empty())
        return false;
    CMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return png.Decode(&stream, 0) == kResultOk;
}

// ---- GDI as an independent reader of bitmap entries ----

// The picture GDI makes of one bitmap entry: colours top-down and whether
// the AND mask is set. For 32-bit entries whose colour bitmap keeps its
// fourth byte, alpha carries it.
struct GdiPicture
{
    bool ok = false;
    std::vector<uint32_t> color;
    std::vector<bool> andMask;
};

std::vector<uint32_t> GdiBits(HDC dc, HBITMAP bitmap, int width, int height)
{
    std::vector<uint32_t> bits(static_cast<size_t>(width) * height);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (GetDIBits(dc, bitmap, 0, height, bits.data(), &info, DIB_RGB_COLORS) != height)
        bits.clear();
    return bits;
}

GdiPicture GdiDecode(const Bytes& data, int width, int height)
{
    GdiPicture picture;
    HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size()),
                                          TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
    if (!icon)
        return picture;
    ICONINFO info = {};
    if (GetIconInfo(icon, &info)) {
        HDC dc = CreateCompatibleDC(nullptr);
        if (info.hbmColor) {
            picture.color = GdiBits(dc, info.hbmColor, width, height);
            const std::vector<uint32_t> mask = GdiBits(dc, info.hbmMask, width, height);
            for (uint32_t m : mask)
                picture.andMask.push_back((m & 0xFFFFFF) != 0);
        } else {
            // Monochrome: the AND half above the XOR half in one bitmap.
            const std::vector<uint32_t> both = GdiBits(dc, info.hbmMask, width, 2 * height);
            if (!both.empty()) {
                const size_t half = static_cast<size_t>(width) * height;
                for (size_t i = 0; i < half; ++i) {
                    picture.andMask.push_back((both[i] & 0xFFFFFF) != 0);
                    picture.color.push_back(both[half + i] & 0xFFFFFF);
                }
            }
        }
        picture.ok = !picture.color.empty() && picture.andMask.size() == picture.color.size();
        DeleteDC(dc);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    DestroyIcon(icon);
    return picture;
}

// Where GDI's mask is clear the decoded pixel shows GDI's colour, opaque (or
// with the entry's own alpha when it has one); where it is set the decoded
// pixel is transparent. headerBits 32: alpha comes from GDI's colour.
void ExpectMatchesGdi(const CImage& image, const Bytes& entryData, int headerBits, const std::string& what)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const GdiPicture gdi = GdiDecode(entryData, width, height);
    ASSERT_TRUE(gdi.ok) << what << ": GDI did not read the entry";
    bool gdiHasAlpha = false;
    if (headerBits == 32) {
        for (uint32_t c : gdi.color)
            gdiHasAlpha = gdiHasAlpha || (c >> 24) != 0;
    }
    int mismatches = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const uint32_t ours = PixelAt(image, x, y);
            uint32_t expectedAlpha = gdi.andMask[i] ? 0 : 255;
            if (gdiHasAlpha)
                expectedAlpha = gdi.color[i] >> 24;
            bool same = (ours >> 24) == expectedAlpha;
            if (same && expectedAlpha != 0)
                same = (ours & 0xFFFFFF) == (gdi.color[i] & 0xFFFFFF);
            if (!same && ++mismatches <= 5) {
                ADD_FAILURE() << what << ": at x " << x << ", y " << y << " ours " << std::hex << ours
                              << ", GDI " << gdi.color[i] << (gdi.andMask[i] ? " masked" : "");
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << what;
}

// The bytes of one entry of a file, as its directory gives them.
Bytes EntryBytes(const Bytes& file, int index)
{
    const size_t at = 6 + 16 * static_cast<size_t>(index);
    const uint32_t size = GetLe32(file, at + 8);
    const uint32_t offset = GetLe32(file, at + 12);
    return Bytes(file.begin() + offset, file.begin() + offset + size);
}

// ---- Images made in the test ----

// A picture with every kind of pixel of its depth: palette images cycle
// through their palette (a colour one) and, with transparentIndex >= 0, mark
// that index transparent; 32-bit images run alpha through 0..255.
std::unique_ptr<CImage> MakeImage(int width, int height, int bits, int transparentIndex = -1)
{
    auto image = std::make_unique<CImage>();
    if (!image->Create(width, height, bits, false, true))
        return nullptr;
    if (bits <= 8) {
        const int colors = 1 << bits;
        const std::vector<uint32_t> palette = ColourPalette(colors);
        for (int i = 0; i < colors; ++i)
            image->SetPaletteColor(i, palette[i]);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x)
                image->SetPixelIndex(x, row, static_cast<uint8_t>((x * 3 + row * 5) % colors));
        }
        image->SetTransparentIndex(transparentIndex);
    } else {
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                const uint32_t color = (static_cast<uint32_t>((x * 7 + row) & 0xFF) << 16) |
                                       (static_cast<uint32_t>((row * 3) & 0xFF) << 8) | ((x ^ row) & 0xFF) |
                                       (static_cast<uint32_t>((x * 11 + row * 13) & 0xFF) << 24);
                image->SetPixelColor(x, row, color, true);
            }
        }
    }
    return image;
}

Bytes EncodeIcon(const CImage& image, int type = CImageIcon::kTypeIcon, uint16_t hotX = 0, uint16_t hotY = 0)
{
    CImageIcon icon;
    EXPECT_TRUE(icon.Copy(image, true, true));
    CMemoryStream stream;
    EXPECT_EQ(icon.Encode(&stream, type, hotX, hotY), kResultOk);
    const uint8_t* p = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(p, p + stream.GetSize());
}

// ===================================================================
// Files made by ImageMagick: every entry against the picture that went in
// ===================================================================

struct FixtureEntry
{
    const char* file;
    int index;
    int size;
    int bits; // the decoded image's depth
};

const FixtureEntry kFixtureEntries[] = {
    // 1 bit: two colours without mask; then one colour and transparency,
    // which leaves no free index, so the mask becomes alpha.
    {"bits1", 0, 16, 1},
    {"bits1", 1, 32, 32},
    {"bits1", 2, 48, 32},
    // 4 and 8 bits keep their palette, a free index taking the mask.
    {"bits4", 0, 16, 4},
    {"bits4", 1, 32, 4},
    {"bits4", 2, 48, 4},
    {"bits8", 0, 16, 8},
    {"bits8", 1, 32, 8},
    {"bits8", 2, 48, 8},
    // 24 bits with a mask become 32 bits with alpha.
    {"bits24", 0, 16, 32},
    {"bits24", 1, 32, 32},
    {"bits24", 2, 48, 32},
    {"bits32", 0, 16, 32},
    {"bits32", 1, 32, 32},
    {"bits32", 2, 48, 32},
    {"png256", 0, 32, 32},
    {"png256", 1, 256, 32},
    {"bmp256", 0, 256, 8},
    {"cursor", 0, 16, 8},
    // All sixteen indices in use: the mask becomes alpha.
    {"cursor", 1, 32, 32},
};

std::string FixturePath(const FixtureEntry& entry)
{
    return test::TestData(std::string("ico/") + entry.file +
                          (std::strcmp(entry.file, "cursor") == 0 ? ".cur" : ".ico"));
}

TEST(ImageIconFixtures, EveryEntryDecodesToThePictureThatWentIn)
{
    for (const FixtureEntry& entry : kFixtureEntries) {
        const std::string what = std::string(entry.file) + " entry " + std::to_string(entry.index);
        const Bytes file = test::ReadFileBytes(FixturePath(entry));
        ASSERT_FALSE(file.empty()) << what;
        CImageIcon icon;
        ASSERT_EQ(DecodeIcon(icon, file, entry.index), kResultOk) << what;
        EXPECT_EQ(icon.GetWidth(), entry.size) << what;
        EXPECT_EQ(icon.GetHeight(), entry.size) << what;
        EXPECT_EQ(icon.GetBitCount(), entry.bits) << what;
        EXPECT_EQ(icon.GetFrameIndex(), entry.index) << what;
        EXPECT_EQ(icon.GetFrameCount(), static_cast<int>(GetLe16(file, 4))) << what;

        CImagePNG reference;
        ASSERT_TRUE(LoadPng(
            test::TestData(std::string("ico/") + entry.file + "-" + std::to_string(entry.index) + ".png"),
            reference))
            << what;
        ExpectSamePicture(icon, reference, what);
    }
}

TEST(ImageIconFixtures, BitmapEntriesMatchWhatGdiMakesOfThem)
{
    for (const FixtureEntry& entry : kFixtureEntries) {
        const Bytes file = test::ReadFileBytes(FixturePath(entry));
        ASSERT_FALSE(file.empty());
        const Bytes data = EntryBytes(file, entry.index);
        if (data.size() >= 8 && data[0] == 0x89)
            continue; // PNG entries: GDI is no independent reader of those
        CImageIcon icon;
        ASSERT_EQ(DecodeIcon(icon, file, entry.index), kResultOk);
        ExpectMatchesGdi(icon, data, GetLe16(data, 14),
                         std::string(entry.file) + " entry " + std::to_string(entry.index));
    }
}

TEST(ImageIconFixtures, DecodeTakesTheSizeByteZeroEntryAndDecodeEntriesTakesAll)
{
    const Bytes file = test::ReadFileBytes(test::TestData("ico/png256.ico"));
    ASSERT_FALSE(file.empty());
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, file), kResultOk);
    EXPECT_EQ(icon.GetFrameIndex(), 1);
    EXPECT_EQ(icon.GetWidth(), 256);

    const Bytes eight = test::ReadFileBytes(test::TestData("ico/bits8.ico"));
    CImageArray images;
    ASSERT_EQ(DecodeAll(images, eight), kResultOk);
    ASSERT_EQ(images.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(images[i]->GetWidth(), 16 * (i + 1));
        EXPECT_EQ(images[i]->GetFrameIndex(), i);
        EXPECT_EQ(images[i]->GetFrameCount(), 3);
    }
}

TEST(ImageIconFixtures, CursorHotSpotsAreReadAndTheLargerEntryIsTheBest)
{
    const Bytes file = test::ReadFileBytes(test::TestData("ico/cursor.cur"));
    ASSERT_FALSE(file.empty());
    CMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
    int x = -1;
    int y = -1;
    ASSERT_TRUE(CImageIcon::GetHotSpot(&stream, 0, &x, &y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 14);
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    ASSERT_TRUE(CImageIcon::GetHotSpot(&stream, 1, &x, &y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 9);

    // The first entry's hot spot row (14) is larger than the second's (9);
    // the row says nothing about quality, so the 32×32 entry wins.
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, file), kResultOk);
    EXPECT_EQ(icon.GetFrameIndex(), 1);
    EXPECT_EQ(icon.GetWidth(), 32);

    const Bytes ico = test::ReadFileBytes(test::TestData("ico/bits8.ico"));
    CMemoryStream icoStream(const_cast<uint8_t*>(ico.data()), static_cast<uint32_t>(ico.size()));
    EXPECT_FALSE(CImageIcon::GetHotSpot(&icoStream, 0, &x, &y));
}

// ===================================================================
// Choosing the best entry
// ===================================================================

TEST(ImageIconDecode, BestEntryRules)
{
    struct Candidate
    {
        int side;     // the bitmap's size
        int sizeByte; // the directory's width and height bytes
        int bits;
        uint16_t field6; // bit count (icons) or hot spot row (cursors)
    };
    struct Case
    {
        const char* name;
        uint16_t type;
        std::vector<Candidate> entries;
        int expected;
    };
    const Case cases[] = {
        {"deeper wins over larger", 1, {{16, 16, 8, 8}, {32, 32, 8, 8}, {32, 32, 32, 32}}, 2},
        {"equal depth: larger area", 1, {{16, 16, 32, 32}, {32, 32, 32, 32}, {24, 24, 32, 32}}, 1},
        {"equal depth and area: earlier", 1, {{8, 8, 8, 8}, {8, 8, 8, 8}}, 0},
        {"size byte 0 wins at once", 1, {{16, 16, 32, 32}, {8, 0, 1, 1}, {48, 48, 32, 32}}, 1},
        {"first of two size-0 entries", 1, {{4, 0, 8, 8}, {8, 0, 32, 32}}, 0},
        {"cursor: hot spot row ignored", 2, {{16, 16, 8, 14}, {32, 32, 8, 3}, {24, 24, 8, 9}}, 1},
    };
    for (const Case& c : cases) {
        std::vector<IcoEntry> entries;
        for (const Candidate& candidate : c.entries) {
            Dib dib = SmallDib(candidate.side, candidate.side);
            dib.bits = static_cast<uint16_t>(candidate.bits);
            dib.palette = candidate.bits <= 8 ? ColourPalette(1 << candidate.bits) : std::vector<uint32_t>{};
            dib.pixels = PackRows(candidate.bits, candidate.side, candidate.side, [](int x, int row) {
                return 0xFF000000u | static_cast<uint32_t>(x + row);
            });
            IcoEntry entry = EntryFor(dib);
            // A size-0 entry keeps its width byte: one zero byte is enough.
            entry.width = static_cast<uint8_t>(candidate.sizeByte == 0 ? candidate.side : candidate.sizeByte);
            entry.height = static_cast<uint8_t>(candidate.sizeByte);
            entry.field6 = candidate.field6;
            entries.push_back(entry);
        }
        CImageIcon icon;
        ASSERT_EQ(DecodeIcon(icon, BuildIco(entries, c.type)), kResultOk) << c.name;
        EXPECT_EQ(icon.GetFrameIndex(), c.expected) << c.name;
        EXPECT_EQ(icon.GetWidth(), c.entries[c.expected].side) << c.name;
        EXPECT_EQ(icon.GetFrameCount(), static_cast<int>(c.entries.size())) << c.name;
    }
}

// ===================================================================
// Masks
// ===================================================================

// 16×16 8-bit entries whose pixels use every index (or all but one).
Dib FullPaletteDib(bool leaveOneFree)
{
    Dib dib;
    dib.width = 16;
    dib.height = 16;
    dib.bits = 8;
    dib.palette = ColourPalette(256);
    dib.pixels = PackRows(8, 16, 16, [leaveOneFree](int x, int row) {
        const uint32_t index = static_cast<uint32_t>(row * 16 + x);
        return leaveOneFree && index == 77 ? 78u : index;
    });
    dib.mask = MaskRows(16, 16, [](int x, int row) { return (x + row) % 5 == 0; });
    return dib;
}

TEST(ImageIconMask, EightBitWithAFreeIndexKeepsItsPalette)
{
    const Dib dib = FullPaletteDib(true);
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)})), kResultOk);
    ASSERT_EQ(icon.GetBitCount(), 8);
    EXPECT_EQ(icon.GetTransparentIndex(), 77);
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            const bool masked = (x + row) % 5 == 0;
            const int original = row * 16 + x == 77 ? 78 : row * 16 + x;
            EXPECT_EQ(icon.GetPixelIndex(x, row), masked ? 77 : original) << x << "," << row;
        }
    }
    ExpectMatchesGdi(icon, BuildDib(dib), 8, "255 indices in use");
}

TEST(ImageIconMask, EightBitUsingEveryIndexBecomesAlpha)
{
    const Dib dib = FullPaletteDib(false);
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)})), kResultOk);
    ASSERT_EQ(icon.GetBitCount(), 32);
    EXPECT_EQ(icon.GetTransparentIndex(), -1);
    const std::vector<uint32_t> palette = ColourPalette(256);
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            const bool masked = (x + row) % 5 == 0;
            const uint32_t color = icon.GetPixelColor(x, row, true);
            EXPECT_EQ(color >> 24, masked ? 0u : 255u) << x << "," << row;
            EXPECT_EQ(color & 0xFFFFFF, palette[row * 16 + x]) << x << "," << row;
        }
    }
    ExpectMatchesGdi(icon, BuildDib(dib), 8, "all 256 indices in use");
}

struct MaskCase
{
    const char* name;
    int bits;
    int width;
    int height;
    int expectedBits;
};

TEST(ImageIconMask, EveryDepthAndWidthAgreesWithGdi)
{
    // Widths around the 32-pixel mask words and the byte boundaries of the
    // colour rows.
    const MaskCase cases[] = {
        {"1 bit, both indices in use", 1, 7, 3, 32},
        {"4 bits", 4, 9, 5, 4},
        {"4 bits, 33 wide", 4, 33, 4, 4},
        {"8 bits", 8, 31, 6, 8},
        {"16 bits", 16, 5, 5, 32},
        {"24 bits", 24, 17, 9, 32},
        {"24 bits, 32 wide", 24, 32, 2, 32},
        {"24 bits, 1 wide", 24, 1, 1, 32},
        {"32 bits", 32, 13, 7, 32},
    };
    for (const MaskCase& c : cases) {
        Dib dib;
        dib.width = c.width;
        dib.height = c.height;
        dib.bits = static_cast<uint16_t>(c.bits);
        if (c.bits <= 8)
            dib.palette = ColourPalette(1 << c.bits);
        dib.pixels = PackRows(c.bits, c.width, c.height, [&](int x, int row) -> uint32_t {
            if (c.bits <= 8)
                return static_cast<uint32_t>((x + 2 * row) % (c.bits == 1 ? 2 : 3));
            if (c.bits == 16)
                return static_cast<uint32_t>((x * 3) << 10 | (row * 5) << 5 | (x + row));
            return 0x80000000u | static_cast<uint32_t>(x * 20) << 16 | static_cast<uint32_t>(row * 30) << 8 |
                   0x40;
        });
        dib.mask = MaskRows(c.width, c.height, [](int x, int row) { return (x * 7 + row) % 3 == 0; });
        CImageIcon icon;
        ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)})), kResultOk) << c.name;
        EXPECT_EQ(icon.GetBitCount(), c.expectedBits) << c.name;
        for (int row = 0; row < c.height && c.bits != 32; ++row) {
            for (int x = 0; x < c.width; ++x) {
                const bool masked = (x * 7 + row) % 3 == 0;
                EXPECT_EQ(icon.GetAlpha(x, row), masked ? 0 : 255) << c.name << " at " << x << "," << row;
            }
        }
        ExpectMatchesGdi(icon, BuildDib(dib), c.bits, c.name);
    }
}

TEST(ImageIconMask, ThirtyTwoBitEntriesKeepTheirAlphaWhateverTheMaskSays)
{
    Dib dib;
    dib.width = 8;
    dib.height = 8;
    dib.bits = 32;
    dib.pixels = PackRows(
        32, 8, 8, [](int x, int row) { return static_cast<uint32_t>(x * 32 + row) << 24 | 0x123456; });
    dib.mask = MaskRows(8, 8, [](int x, int) { return x < 4; });
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)})), kResultOk);
    for (int row = 0; row < 8; ++row) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(icon.GetPixelColor(x, row, true), static_cast<uint32_t>(x * 32 + row) << 24 | 0x123456);
    }
}

TEST(ImageIconMask, ThirtyTwoBitEntriesWithoutAnyAlphaTakeTheMask)
{
    // Icons from before alpha channels: the fourth byte is 0 everywhere and
    // only the mask tells the shape. GDI draws them through the mask.
    Dib dib;
    dib.width = 8;
    dib.height = 8;
    dib.bits = 32;
    dib.pixels =
        PackRows(32, 8, 8, [](int x, int row) { return static_cast<uint32_t>(x * 30) << 8 | row * 20; });
    dib.mask = MaskRows(8, 8, [](int x, int row) { return x + row < 5; });
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)})), kResultOk);
    for (int row = 0; row < 8; ++row) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(icon.GetAlpha(x, row), x + row < 5 ? 0 : 255) << x << "," << row;
    }
    ExpectMatchesGdi(icon, BuildDib(dib), 24, "32 bits without alpha");

    // Without a mask at all such an entry is opaque.
    dib.mask.clear();
    CImageIcon bare;
    ASSERT_EQ(DecodeIcon(bare, BuildIco({EntryFor(dib)})), kResultOk);
    EXPECT_EQ(bare.GetAlpha(0, 0), 255);
    EXPECT_EQ(bare.GetAlpha(7, 7), 255);
}

TEST(ImageIconMask, AMaskOfOnlyOnesInvertsTheColours)
{
    struct Case
    {
        int bits;
        int expectedTransparent;
    };
    for (const Case c : {Case{4, 0}, Case{8, 0}, Case{24, -1}}) {
        Dib dib;
        dib.width = 5; // padding bits in the mask rows, also all ones
        dib.height = 3;
        dib.bits = static_cast<uint16_t>(c.bits);
        if (c.bits <= 8)
            dib.palette = ColourPalette(1 << c.bits);
        dib.pixels = PackRows(c.bits, 5, 3, [](int x, int row) -> uint32_t {
            return static_cast<uint32_t>(x + row) | 0x203000u;
        });
        dib.mask.assign(4 * 3, 0xFF);
        CImageIcon icon;
        ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)})), kResultOk) << c.bits;
        EXPECT_EQ(icon.GetBitCount(), c.bits);
        EXPECT_EQ(icon.GetTransparentIndex(), c.expectedTransparent) << c.bits;
        for (int row = 0; row < 3; ++row) {
            for (int x = 0; x < 5; ++x) {
                uint32_t stored = static_cast<uint32_t>(x + row) | 0x203000u;
                if (c.bits <= 8)
                    stored = ColourPalette(1 << c.bits)[stored & ((1u << c.bits) - 1) & 0xFF];
                EXPECT_EQ(icon.GetPixelColor(x, row, false), ~stored & 0xFFFFFF)
                    << c.bits << " " << x << "," << row;
            }
        }
    }
    // A mask that is all ones but for its padding is an ordinary mask.
    Dib dib = SmallDib(5, 3);
    dib.mask = MaskRows(5, 3, [](int, int) { return true; });
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)})), kResultOk);
    EXPECT_EQ(icon.GetTransparentIndex(), 4);
    EXPECT_EQ(icon.GetPixelColor(0, 0, false), ColourPalette(256)[4]);
}

TEST(ImageIconMask, AShortMaskLeavesTheEntryWithoutTransparency)
{
    Dib dib = SmallDib(4, 4);
    dib.mask.resize(dib.mask.size() - 1);
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)})), kResultOk);
    EXPECT_EQ(icon.GetBitCount(), 8);
    EXPECT_EQ(icon.GetTransparentIndex(), -1);
    EXPECT_EQ(icon.GetPixelIndex(0, 0), 0);
}

TEST(ImageIconMask, MaskBytesPastTheEntryAreNotRead)
{
    // The first entry's size ends with its colour rows; the bytes after it
    // (the second entry's data, here all ones) are not its mask.
    Dib first = SmallDib(4, 4);
    first.mask.clear();
    IcoEntry a = EntryFor(first);
    IcoEntry b;
    b.width = b.height = 4;
    b.data.assign(64, 0xFF);
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({a, b}), 0), kResultOk);
    EXPECT_EQ(icon.GetTransparentIndex(), -1);
    EXPECT_EQ(icon.GetPixelColor(0, 0, true), 0xFF000000u | ColourPalette(256)[0]);
}

// ===================================================================
// Entry kinds and header-only reads
// ===================================================================

TEST(ImageIconDecode, PngEntriesAreDecodedThroughThePngCodec)
{
    const std::unique_ptr<CImage> source = MakeImage(20, 12, 32);
    ASSERT_TRUE(source);
    IcoEntry entry;
    entry.width = 20;
    entry.height = 12;
    entry.data = PngBytes(*source);

    for (uint8_t sizeByte : {uint8_t(20), uint8_t(0)}) {
        entry.width = entry.height = sizeByte;
        CImageIcon icon;
        ASSERT_EQ(DecodeIcon(icon, BuildIco({entry})), kResultOk);
        ExpectSamePicture(icon, *source, "PNG entry");

        CImageIcon header;
        ASSERT_EQ(DecodeIcon(header, BuildIco({entry}), 0, kDecodeHeaderOnly), kResultOk);
        EXPECT_FALSE(header.IsValid());
        EXPECT_EQ(header.GetDeclaredWidth(), 20);
        EXPECT_EQ(header.GetDeclaredHeight(), 12);
    }

    // Broken PNG data announced by non-zero size bytes.
    entry.width = entry.height = 20;
    entry.data.resize(30);
    CImageIcon broken;
    EXPECT_EQ(DecodeIcon(broken, BuildIco({entry})), kResultUnreadable);
}

TEST(ImageIconDecode, SizeByteZeroEntriesFallBackToTheBitmapReader)
{
    IcoEntry entry = EntryFor(SmallDib(6, 5));
    entry.width = entry.height = 0;
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({entry})), kResultOk);
    EXPECT_EQ(icon.GetWidth(), 6);
    EXPECT_EQ(icon.GetHeight(), 5);
}

TEST(ImageIconDecode, HeaderOnlyGivesTheBitmapsDeclaredSize)
{
    Dib dib = SmallDib(7, 3);
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)}), -1, kDecodeHeaderOnly), kResultOk);
    EXPECT_FALSE(icon.IsValid());
    EXPECT_EQ(icon.GetDeclaredWidth(), 7);
    EXPECT_EQ(icon.GetDeclaredHeight(), 3);
    EXPECT_EQ(icon.GetFrameCount(), 1);
}

TEST(ImageIconDecode, SixteenBitEntriesAreFiveFiveFive)
{
    Dib dib;
    dib.width = 3;
    dib.height = 2;
    dib.bits = 16;
    dib.pixels = PackRows(16, 3, 2, [](int x, int row) -> uint32_t {
        const uint32_t words[2][3] = {{0x7C00, 0x03E0, 0x001F}, {0x7FFF, 0x0000, 0x4210}};
        return words[row][x];
    });
    dib.mask = MaskRows(3, 2, [](int, int) { return false; });
    CImageIcon icon;
    ASSERT_EQ(DecodeIcon(icon, BuildIco({EntryFor(dib)})), kResultOk);
    ASSERT_EQ(icon.GetBitCount(), 24);
    EXPECT_EQ(icon.GetPixelColor(0, 0, false), 0xFF0000u);
    EXPECT_EQ(icon.GetPixelColor(1, 0, false), 0x00FF00u);
    EXPECT_EQ(icon.GetPixelColor(2, 0, false), 0x0000FFu);
    EXPECT_EQ(icon.GetPixelColor(0, 1, false), 0xFFFFFFu);
    EXPECT_EQ(icon.GetPixelColor(1, 1, false), 0x000000u);
    ExpectMatchesGdi(icon, BuildDib(dib), 16, "16 bits");
}

TEST(ImageIconDecode, ReadsFromTheStreamsPositionAndKeepsEntryOffsetsRelative)
{
    const Bytes file = BuildIco({EntryFor(SmallDib(4, 4)), EntryFor(SmallDib(8, 8))});
    for (size_t prefix : {size_t(1), size_t(37)}) {
        CImageIcon icon;
        ASSERT_EQ(DecodeIcon(icon, file, 1, 0, prefix), kResultOk);
        EXPECT_EQ(icon.GetWidth(), 8);

        Bytes block(prefix, 0);
        block.insert(block.end(), file.begin(), file.end());
        CMemoryStream stream(block.data(), static_cast<uint32_t>(block.size()));
        ASSERT_TRUE(stream.Seek(static_cast<int64_t>(prefix), 0, nullptr));
        EXPECT_EQ(CImageIcon::GetEntryCount(&stream), 2);
        EXPECT_EQ(stream.GetPosition(), prefix);
        CImageArray images;
        EXPECT_EQ(icon.DecodeEntries(&stream, &images), kResultOk);
        EXPECT_EQ(images.GetSize(), 2);
    }
}

TEST(ImageIconDecode, DecodeEntriesSkipsBrokenEntriesAndStopsWhenCancelled)
{
    IcoEntry broken = EntryFor(SmallDib(4, 4));
    broken.data.resize(50); // header and some palette only
    const Bytes file = BuildIco({EntryFor(SmallDib(4, 4)), broken, EntryFor(SmallDib(8, 8))});

    CImageArray images;
    EXPECT_EQ(DecodeAll(images, file), kResultOk);
    ASSERT_EQ(images.GetSize(), 2);
    EXPECT_EQ(images[0]->GetFrameIndex(), 0);
    EXPECT_EQ(images[1]->GetFrameIndex(), 2);

    // The result is the last entry's.
    CImageArray endsBroken;
    EXPECT_EQ(DecodeAll(endsBroken, BuildIco({EntryFor(SmallDib(4, 4)), broken})), kResultUnreadable);
    EXPECT_EQ(endsBroken.GetSize(), 1);

    CImageIcon cancelled;
    cancelled.SetCancelled(true);
    CImageArray none;
    EXPECT_EQ(DecodeAll(none, file, &cancelled), kResultCancelled);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(ImageIconDecode, EntryCountOfValidAndInvalidHeaders)
{
    const Bytes good = BuildIco({EntryFor(SmallDib()), EntryFor(SmallDib()), EntryFor(SmallDib())});
    CMemoryStream stream(const_cast<uint8_t*>(good.data()), static_cast<uint32_t>(good.size()));
    EXPECT_EQ(CImageIcon::GetEntryCount(&stream), 3);
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_EQ(CImageIcon::GetEntryCount(nullptr), 0);
    for (const Bytes& bad : {Bytes{0, 0, 3, 0, 1, 0}, Bytes{1, 0, 1, 0, 1, 0}, Bytes{0, 0, 1}}) {
        CMemoryStream s(const_cast<uint8_t*>(bad.data()), static_cast<uint32_t>(bad.size()));
        EXPECT_EQ(CImageIcon::GetEntryCount(&s), 0);
    }
}

// ===================================================================
// Hostile input
// ===================================================================

TEST(ImageIconHostile, TruncationAtEveryOffset)
{
    // One bitmap entry: directory, header, palette, rows, mask.
    const Dib dib = SmallDib(5, 3);
    const Bytes file = BuildIco({EntryFor(dib)});
    const size_t maskStart = file.size() - dib.mask.size();
    for (size_t length = 0; length <= file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + length);
        CImageIcon icon;
        const int result = DecodeIcon(icon, cut);
        if (length < maskStart) {
            EXPECT_EQ(result, kResultUnreadable) << length;
        } else {
            ASSERT_EQ(result, kResultOk) << length;
            EXPECT_EQ(icon.GetTransparentIndex(), length == file.size() ? 4 : -1) << length;
        }
        CImageArray images;
        EXPECT_EQ(DecodeAll(images, cut), length < maskStart ? kResultUnreadable : kResultOk) << length;
    }

    // A PNG entry: any cut is a clean answer.
    IcoEntry png;
    png.width = png.height = 9;
    png.data = PngBytes(*MakeImage(9, 9, 32));
    const Bytes pngFile = BuildIco({png});
    for (size_t length = 0; length <= pngFile.size(); ++length) {
        CImageIcon icon;
        const int result = DecodeIcon(icon, Bytes(pngFile.begin(), pngFile.begin() + length));
        EXPECT_TRUE(result == kResultOk || result == kResultUnreadable) << length << ": " << result;
        if (length < 22 + 33) { // signature and header chunk
            EXPECT_EQ(result, kResultUnreadable) << length;
        }
    }
}

TEST(ImageIconHostile, BadFilesGiveCleanResults)
{
    const IcoEntry good = EntryFor(SmallDib(4, 4));
    struct Case
    {
        const char* name;
        std::function<Bytes()> build;
        int expected;
    };
    const auto withEntry = [&](std::function<void(IcoEntry&)> change) {
        return [=]() {
            IcoEntry entry = good;
            change(entry);
            return BuildIco({entry});
        };
    };
    const auto withDib = [&](std::function<void(Dib&)> change,
                             std::function<void(IcoEntry&)> entryChange = {}) {
        return [=]() {
            Dib dib = SmallDib(4, 4);
            change(dib);
            IcoEntry entry = EntryFor(dib);
            if (entryChange)
                entryChange(entry);
            return BuildIco({entry});
        };
    };
    const Case cases[] = {
        {"empty", [] { return Bytes{}; }, kResultUnreadable},
        {"type 3", [&] { return BuildIco({good}, 3); }, kResultUnreadable},
        {"type 0", [&] { return BuildIco({good}, 0); }, kResultUnreadable},
        {"reserved not 0", [&] { return BuildIco({good}, 1, 1); }, kResultUnreadable},
        {"zero entries", [] { return Bytes{0, 0, 1, 0, 0, 0}; }, kResultUnreadable},
        {"65535 entries in a short file",
         [&] {
             Bytes file = BuildIco({good});
             file[4] = file[5] = 0xFF;
             return file;
         },
         kResultUnreadable},
        {"count one more than the directory holds",
         [&] {
             Bytes file = BuildIco({good});
             file.resize(6 + 16);
             file[4] = 2;
             return file;
         },
         kResultUnreadable},
        {"offset past the end", withEntry([](IcoEntry& e) { e.offset = 0x7FFFFFF0; }), kResultUnreadable},
        {"offset 0xFFFFFFFF", withEntry([](IcoEntry& e) { e.offset = 0xFFFFFFFF; }), kResultUnreadable},
        {"offset at the end exactly", withEntry([&](IcoEntry& e) { e.offset = 22 + good.data.size(); }),
         kResultUnreadable},
        {"offset and size wrapping 32 bits", withEntry([](IcoEntry& e) {
             e.offset = 22;
             e.size = 0xFFFFFFF0;
         }),
         kResultOk},
        {"size 0", withEntry([](IcoEntry& e) { e.size = 0; }), kResultUnreadable},
        {"size ending in the rows", withEntry([](IcoEntry& e) { e.size = 40 + 1024 + 5; }),
         kResultUnreadable},
        {"size far past the end", withEntry([](IcoEntry& e) { e.size = 0xFFFFFFFF; }), kResultOk},
        {"header 100000 × 100000", withDib([](Dib& d) {
             d.width = 100000;
             d.headerHeight = 200000;
         }),
         kResultUnreadable},
        {"header 65535 × 65535 at 32 bits", withDib([](Dib& d) {
             d.width = 65535;
             d.headerHeight = 131070;
             d.bits = 32;
         }),
         kResultUnreadable},
        {"header width 0", withDib([](Dib& d) { d.width = 0; }), kResultUnreadable},
        {"header width negative", withDib([](Dib& d) { d.width = -4; }), kResultUnreadable},
        {"header height negative", withDib([](Dib& d) { d.headerHeight = 0xFFFFFFF8; }), kResultUnreadable},
        {"header height 1 (half is 0)", withDib([](Dib& d) { d.headerHeight = 1; }), kResultUnreadable},
        {"header height INT_MIN", withDib([](Dib& d) { d.headerHeight = 0x80000000; }), kResultUnreadable},
        {"header bit count 32 over 8-bit data", withDib([](Dib& d) { d.bits = 32; }), kResultOk},
        {"header bit count 64 (read as 32)", withDib([](Dib& d) { d.bits = 64; }), kResultOk},
        {"header bit count 0 (read as 1 bit)", withDib([](Dib& d) { d.bits = 0; }), kResultOk},
        {"directory says 200×200, header 4×4",
         withDib([](Dib&) {}, [](IcoEntry& e) { e.width = e.height = 200; }), kResultOk},
        {"short bitmap header", withEntry([](IcoEntry& e) { e.data.resize(39); }), kResultUnreadable},
        {"short palette", withEntry([](IcoEntry& e) { e.data.resize(40 + 1023); }), kResultUnreadable},
    };
    for (const Case& c : cases) {
        const Bytes file = c.build();
        CImageIcon icon;
        EXPECT_EQ(DecodeIcon(icon, file), c.expected) << c.name;
        CImageIcon entry;
        EXPECT_EQ(DecodeIcon(entry, file, 0), c.expected) << c.name;
        CImageArray images;
        EXPECT_EQ(DecodeAll(images, file), c.expected) << c.name;
        EXPECT_EQ(images.GetSize(), c.expected == kResultOk ? 1 : 0) << c.name;
    }
}

TEST(ImageIconHostile, MissingArgumentsAndIndicesOutsideTheDirectory)
{
    CImageIcon icon;
    EXPECT_EQ(icon.Decode(nullptr, 0), kResultMissingArgument);
    EXPECT_EQ(icon.DecodeEntry(nullptr, 0, 0), kResultMissingArgument);
    CImageArray images;
    EXPECT_EQ(icon.DecodeEntries(nullptr, &images), kResultMissingArgument);
    const Bytes file = BuildIco({EntryFor(SmallDib())});
    CMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
    EXPECT_EQ(icon.DecodeEntries(&stream, nullptr), kResultMissingArgument);
    EXPECT_EQ(DecodeIcon(icon, file, 1), kResultMissingArgument);
    EXPECT_EQ(DecodeIcon(icon, file, INT_MAX), kResultMissingArgument);
    CImageIcon other;
    EXPECT_EQ(other.DecodeEntry(&stream, 0, -1), kResultMissingArgument);
    EXPECT_FALSE(CImageIcon::GetHotSpot(nullptr, 0, nullptr, nullptr));
}

// ===================================================================
// Writing
// ===================================================================

TEST(ImageIconEncode, RoundTripsEveryDepthAndSize)
{
    struct Case
    {
        int width;
        int height;
        int bits;
        int transparentIndex;
        bool png;
    };
    const Case cases[] = {
        {1, 1, 1, -1, false},    {16, 16, 1, 0, false},     {17, 5, 4, -1, false},   {32, 32, 4, 3, false},
        {48, 48, 8, 200, false}, {33, 7, 8, -1, false},     {16, 16, 24, -1, false}, {31, 9, 24, -1, false},
        {32, 32, 32, -1, false}, {255, 255, 32, -1, false}, {255, 3, 8, 5, false},   {256, 256, 32, -1, true},
        {256, 256, 8, 9, true},  {300, 40, 24, -1, true},   {40, 300, 4, 2, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "×" + std::to_string(c.height) + " at " +
                                 std::to_string(c.bits) + " bits";
        const std::unique_ptr<CImage> source = MakeImage(c.width, c.height, c.bits, c.transparentIndex);
        ASSERT_TRUE(source) << what;
        const Bytes file = EncodeIcon(*source);
        ASSERT_GE(file.size(), 22u) << what;
        EXPECT_EQ(GetLe16(file, 2), 1) << what;
        EXPECT_EQ(GetLe16(file, 4), 1) << what;
        EXPECT_EQ(file[6], c.png ? 0 : c.width) << what;
        EXPECT_EQ(file[7], c.png ? 0 : c.height) << what;
        EXPECT_EQ(file[8], c.bits <= 4 ? (1 << c.bits) : 0) << what;
        EXPECT_EQ(GetLe16(file, 10), 0) << what;
        EXPECT_EQ(GetLe16(file, 12), c.bits) << what;
        EXPECT_EQ(GetLe32(file, 14), file.size() - 22) << what;
        EXPECT_EQ(GetLe32(file, 18), 22u) << what;
        EXPECT_EQ(file[22] == 0x89, c.png) << what;

        CImageIcon decoded;
        ASSERT_EQ(DecodeIcon(decoded, file), kResultOk) << what;
        ExpectSamePicture(decoded, *source, what);
        if (!c.png && (c.bits == 24 || (c.bits <= 8 && c.transparentIndex < 0))) {
            EXPECT_EQ(decoded.GetBitCount(), c.bits) << what;
        }
        if (!c.png)
            ExpectMatchesGdi(decoded, EntryBytes(file, 0), c.bits, what);
    }
}

TEST(ImageIconEncode, BitmapEntryLayout)
{
    // 48×48 at 8 bits with a transparent index: the mask marks that index.
    const std::unique_ptr<CImage> source = MakeImage(48, 48, 8, 7);
    ASSERT_TRUE(source);
    const Bytes file = EncodeIcon(*source);
    const uint32_t maskStride = 8;
    ASSERT_EQ(file.size(), 22u + 40 + 1024 + 48 * 48 + maskStride * 48);
    EXPECT_EQ(GetLe32(file, 22), 40u);
    EXPECT_EQ(GetLe32(file, 26), 48u);
    EXPECT_EQ(GetLe32(file, 30), 96u);
    EXPECT_EQ(GetLe16(file, 34), 1);
    EXPECT_EQ(GetLe16(file, 36), 8);
    EXPECT_EQ(GetLe32(file, 38), 0u);
    EXPECT_EQ(GetLe32(file, 42), 48u * 48);
    EXPECT_EQ(GetLe32(file, 54), 0u);
    EXPECT_EQ(GetLe32(file, 58), 0u);
    const size_t pixels = 22 + 40 + 1024;
    const size_t mask = pixels + 48 * 48;
    EXPECT_TRUE(std::equal(file.begin() + pixels, file.begin() + mask, source->GetBits()));
    for (int row = 0; row < 48; ++row) {
        for (int x = 0; x < 64; ++x) {
            const bool bit = (file[mask + row * maskStride + x / 8] >> (7 - x % 8)) & 1;
            EXPECT_EQ(bit, x < 48 && source->GetPixelIndex(x, row) == 7) << x << "," << row;
        }
    }

    // A 32-bit image: bits where alpha is 0; colours written as they are.
    const std::unique_ptr<CImage> alpha = MakeImage(3, 2, 32);
    alpha->SetPixelColor(1, 0, 0x00ABCDEF, true);
    const Bytes alphaFile = EncodeIcon(*alpha);
    const size_t alphaMask = 22 + 40 + 3 * 2 * 4;
    EXPECT_EQ(GetLe32(alphaFile, 22 + 40 + 4), 0x00ABCDEFu);
    // Alpha in row 0 is 0, 0 (set above), 22; in row 1 13, 24, 35.
    EXPECT_EQ(alphaFile[alphaMask], 0xC0);
    EXPECT_EQ(alphaFile[alphaMask + 4], 0x00);

    // 24 bits: no mask bit at all.
    const Bytes plain = EncodeIcon(*MakeImage(5, 5, 24));
    EXPECT_TRUE(std::all_of(plain.end() - 4 * 5, plain.end(), [](uint8_t b) { return b == 0; }));
}

TEST(ImageIconEncode, TransparentPaletteEntryIsWrittenBlackSoGdiShowsTheBackground)
{
    // Windows draws a set mask bit as the screen XOR the pixel's colour; a
    // transparent entry left white would show the background inverted.
    std::unique_ptr<CImage> source = MakeImage(8, 8, 4, 2);
    source->SetPaletteColor(2, 0xFFFFFF);
    const Bytes file = EncodeIcon(*source);
    EXPECT_EQ(GetLe32(file, 22 + 40 + 2 * 4), 0u);
    EXPECT_EQ(source->GetPaletteEntry(2) & 0xFFFFFF, 0xFFFFFFu); // the image itself is unchanged

    const Bytes data = EntryBytes(file, 0);
    HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size()),
                                          TRUE, 0x00030000, 8, 8, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = -8;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(target, nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    uint32_t* pixels = static_cast<uint32_t*>(bits);
    std::fill(pixels, pixels + 64, 0x00336699u);
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL));
    GdiFlush();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int row = 7 - y;
            const uint32_t expected =
                source->GetPixelIndex(x, row) == 2 ? 0x336699u : source->GetPixelColor(x, row, false);
            EXPECT_EQ(pixels[y * 8 + x] & 0xFFFFFF, expected) << x << "," << y;
        }
    }
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    DestroyIcon(icon);
}

TEST(ImageIconEncode, CursorsCarryTypeTwoAndTheirHotSpot)
{
    const std::unique_ptr<CImage> source = MakeImage(32, 32, 8, 4);
    const Bytes plain = EncodeIcon(*source, CImageIcon::kTypeCursor);
    EXPECT_EQ(GetLe16(plain, 2), 2);
    EXPECT_EQ(GetLe16(plain, 10), 0);
    EXPECT_EQ(GetLe16(plain, 12), 0);
    EXPECT_EQ(GetLe16(plain, 22 + 14), 8); // the bitmap header keeps the bit count

    const Bytes file = EncodeIcon(*source, CImageIcon::kTypeCursor, 7, 30);
    CMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
    int x = 0;
    int y = 0;
    ASSERT_TRUE(CImageIcon::GetHotSpot(&stream, 0, &x, &y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 30);
    CImageIcon decoded;
    ASSERT_EQ(DecodeIcon(decoded, file), kResultOk);
    ExpectSamePicture(decoded, *source, "cursor");

    // Written back with the hot spot read from the fixture.
    const Bytes cursor = test::ReadFileBytes(test::TestData("ico/cursor.cur"));
    CMemoryStream in(const_cast<uint8_t*>(cursor.data()), static_cast<uint32_t>(cursor.size()));
    ASSERT_TRUE(CImageIcon::GetHotSpot(&in, 1, &x, &y));
    ASSERT_TRUE(in.Seek(0, 0, nullptr));
    CImageIcon entry;
    ASSERT_EQ(entry.DecodeEntry(&in, 0, 1), kResultOk);
    const Bytes again =
        EncodeIcon(entry, CImageIcon::kTypeCursor, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    CMemoryStream back(const_cast<uint8_t*>(again.data()), static_cast<uint32_t>(again.size()));
    int x2 = 0;
    int y2 = 0;
    ASSERT_TRUE(CImageIcon::GetHotSpot(&back, 0, &x2, &y2));
    EXPECT_EQ(x2, 5);
    EXPECT_EQ(y2, 9);
    CImageIcon reread;
    ASSERT_EQ(DecodeIcon(reread, again), kResultOk);
    ExpectSamePicture(reread, entry, "cursor written back");
}

TEST(ImageIconEncode, EncodeEntriesWritesEveryImageInListOrder)
{
    CImageArray list;
    const int shapes[][3] = {{16, 16, 1},  {32, 32, 4},    {48, 48, 8},
                             {20, 10, 24}, {256, 256, 32}, {24, 24, 32}};
    for (const auto& shape : shapes)
        ASSERT_TRUE(list.Add(MakeImage(shape[0], shape[1], shape[2], shape[2] == 4 ? 1 : -1).release()));
    CImageIcon encoder;
    CMemoryStream stream;
    ASSERT_EQ(encoder.EncodeEntries(&stream, &list), kResultOk);
    const uint8_t* p = static_cast<const uint8_t*>(stream.GetBuffer());
    const Bytes file(p, p + stream.GetSize());

    EXPECT_EQ(GetLe16(file, 2), 1);
    ASSERT_EQ(GetLe16(file, 4), 6);
    uint32_t expectedOffset = 6 + 16 * 6;
    for (int i = 0; i < 6; ++i) {
        const size_t at = 6 + 16 * i;
        EXPECT_EQ(file[at], shapes[i][0] > 255 ? 0 : shapes[i][0]) << i;
        EXPECT_EQ(GetLe16(file, at + 4), 0) << i;
        EXPECT_EQ(GetLe16(file, at + 6), shapes[i][2]) << i;
        EXPECT_EQ(GetLe32(file, at + 12), expectedOffset) << i;
        expectedOffset += GetLe32(file, at + 8);
    }
    EXPECT_EQ(expectedOffset, file.size());

    CImageArray decoded;
    ASSERT_EQ(DecodeAll(decoded, file), kResultOk);
    ASSERT_EQ(decoded.GetSize(), 6);
    for (int i = 0; i < 6; ++i)
        ExpectSamePicture(*decoded[i], *list[i], "list entry " + std::to_string(i));
}

TEST(ImageIconEncode, FailuresAreMinusOne)
{
    const std::unique_ptr<CImage> image = MakeImage(8, 8, 8, 1);
    CImageIcon icon;
    ASSERT_TRUE(icon.Copy(*image, true, true));
    CMemoryStream stream;
    EXPECT_EQ(icon.Encode(nullptr, CImageIcon::kTypeIcon), kResultFail);
    EXPECT_EQ(icon.Encode(&stream, 3), kResultFail);
    EXPECT_EQ(icon.Encode(&stream, 0), kResultFail);
    CImageIcon empty;
    EXPECT_EQ(empty.Encode(&stream, CImageIcon::kTypeIcon), kResultFail);

    CImageArray list;
    EXPECT_EQ(icon.EncodeEntries(&stream, &list), kResultFail);
    EXPECT_EQ(icon.EncodeEntries(&stream, nullptr), kResultFail);
    ASSERT_TRUE(list.Add(MakeImage(4, 4, 24).release()));
    EXPECT_EQ(icon.EncodeEntries(nullptr, &list), kResultFail);
    ASSERT_TRUE(list.Add(nullptr));
    EXPECT_EQ(icon.EncodeEntries(&stream, &list), kResultFail);
    list.RemoveAt(1);
    ASSERT_TRUE(list.Add(new CImage));
    EXPECT_EQ(icon.EncodeEntries(&stream, &list), kResultFail);
    list.RemoveAt(1);
    EXPECT_EQ(stream.GetSize(), 0u); // nothing written for lists refused up front

    CImageIcon cancelled;
    cancelled.SetCancelled(true);
    EXPECT_EQ(cancelled.EncodeEntries(&stream, &list), kResultFail);
    cancelled.SetCancelled(false);
    EXPECT_EQ(cancelled.EncodeEntries(&stream, &list), kResultOk);
}

TEST(ImageIconEncode, AFullDiskAtAnyByteFailsCleanly)
{
    CImageArray list;
    ASSERT_TRUE(list.Add(MakeImage(5, 3, 4, 2).release()));
    ASSERT_TRUE(list.Add(MakeImage(260, 2, 32).release()));
    CImageIcon encoder;
    CMemoryStream full;
    ASSERT_EQ(encoder.EncodeEntries(&full, &list), kResultOk);
    const uint32_t total = full.GetSize();
    for (uint32_t budget = 0; budget < total; ++budget) {
        test::CShortStream shortStream(budget);
        EXPECT_EQ(encoder.EncodeEntries(&shortStream, &list), kResultFail) << budget;
    }
    test::CShortStream enough(total);
    EXPECT_EQ(encoder.EncodeEntries(&enough, &list), kResultOk);

    CImageIcon single;
    ASSERT_TRUE(single.Copy(*list[0], true, true));
    CMemoryStream one;
    ASSERT_EQ(single.Encode(&one, CImageIcon::kTypeIcon), kResultOk);
    for (uint32_t budget = 0; budget < one.GetSize(); ++budget) {
        test::CShortStream shortStream(budget);
        EXPECT_EQ(single.Encode(&shortStream, CImageIcon::kTypeIcon), kResultFail) << budget;
    }
}

TEST(ImageIconEncode, WritingLeavesTheImageAsItWas)
{
    const std::unique_ptr<CImage> source = MakeImage(300, 20, 8, 3);
    CImageIcon icon;
    ASSERT_TRUE(icon.Copy(*source, true, true));
    CMemoryStream stream;
    ASSERT_EQ(icon.Encode(&stream, CImageIcon::kTypeIcon), kResultOk);
    EXPECT_EQ(icon.GetBitCount(), 8);
    EXPECT_EQ(icon.GetTransparentIndex(), 3);
    EXPECT_EQ(std::memcmp(icon.GetDib(), source->GetDib(), source->GetDibSize()), 0);
}

} // namespace
