#include "base/core/Platform.h"

#include "image/codecs/ImageFormat.h"

#include "base/streams/MemoryStream.h"
#include "base/text/String.h"
#include "image/codecs/CodecTestFiles.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageGIF.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImageTGA.h"
#include "support/TestStreams.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using test::Bytes;

Bytes Of(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void Put32(Bytes& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes StreamBytes(CMemoryStream& stream)
{
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

struct IconEntry
{
    uint32_t size;
    uint32_t offset;
};

// An icon (type 1) or cursor (type 2) header and directory, then `data`
// bytes. The entries' picture fields are those of a 16 x 16 bitmap; only the
// data sizes and offsets vary.
Bytes IconFile(int type, const std::vector<IconEntry>& entries, size_t data, int count = -1)
{
    const size_t n = count < 0 ? entries.size() : static_cast<size_t>(count);
    Bytes out = {0, 0, static_cast<uint8_t>(type), 0, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
    for (const IconEntry& e : entries) {
        out.insert(out.end(), {16, 16, 0, 0, 1, 0, 32, 0});
        Put32(out, e.size);
        Put32(out, e.offset);
    }
    out.resize(out.size() + data, 0x5A);
    return out;
}

// A well-formed one-entry file: 40 bytes of data right after the directory.
Bytes OneEntryIcon(int type)
{
    return IconFile(type, {{40, 22}}, 40);
}

struct Detection
{
    bool found = false;
    int format = -1;
    uint32_t position = 0;
};

Detection Detect(const Bytes& bytes, uint32_t start = 0)
{
    test::CCountingStream stream(bytes);
    stream.Seek(start, test::kBegin, nullptr);
    Detection d;
    d.found = DetectImageFormat(&stream, &d.format);
    d.position = stream.GetPosition();
    return d;
}

struct Case
{
    const char* name;
    Bytes bytes;
    bool found;
    int format;   // -1: left untouched
    uint32_t end; // position afterwards
};

TEST(ImageFormatDetect, SignaturesFromTheFirstBytes)
{
    const Bytes riff = Of("RIFF");
    const Bytes size = {0x24, 0x10, 0x00, 0x00};
    const Case cases[] = {
        {"empty", {}, false, -1, 0},
        {"BMP", Cat(Of("BM"), {0x36, 0, 0, 0}), true, kImageFormatBmp, 2},
        {"BA is not a bitmap", Of("BA\x36"), false, -1, 2},
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0x00}, true, kImageFormatJpeg, 3},
        {"FF D8 without the next marker", {0xFF, 0xD8, 0x00}, false, -1, 3},
        {"GIF89a", Of("GIF89a"), true, kImageFormatGif, 4},
        {"GIF87a", Of("GIF87a"), true, kImageFormatGif, 4},
        {"GIF9", Of("GIF9a"), false, -1, 4},
        {"ICO", OneEntryIcon(1), true, kImageFormatIco, 22},
        {"CUR", OneEntryIcon(2), true, kImageFormatCur, 22},
        {"00 00 03 00", {0, 0, 3, 0}, false, -1, 4},
        {"00 01 01 00", {0, 1, 1, 0}, false, -1, 4},
        {"00 00 01 01", {0, 0, 1, 1}, false, -1, 4},
        {"PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, true, kImageFormatPng, 8},
        {"PNG with a damaged line end", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0D}, false, -1, 8},
        {"PCX from its first byte", {0x0A, 0x05, 0x01, 0x08}, true, kImageFormatPcx, 1},
        {"PCX alone", {0x0A}, true, kImageFormatPcx, 1},
        {"PSD", Cat(Of("8BPS"), {0, 1}), true, kImageFormatPsd, 4},
        {"VQD", Cat(Of("QOZM"), {0, 0, 0, 0}), true, kImageFormatVqd, 4},
        {"WebP", Cat(Cat(riff, size), Of("WEBPVP8 ")), true, kImageFormatWebp, 12},
        {"RIFF WAVE", Cat(Cat(riff, size), Of("WAVEfmt ")), false, -1, 12},
        {"RIFX stops after four bytes", Cat(Of("RIFX"), Cat(size, Of("WEBP"))), false, -1, 4},
        // Short reads: every branch needs its whole signature.
        {"B", Of("B"), false, -1, 1},
        {"GIF", Of("GIF"), false, -1, 3},
        {"00 00 01", {0, 0, 1}, false, -1, 3},
        {"PNG cut", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, false, -1, 7},
        {"RIFF then 7 bytes", Cat(Cat(riff, size), Of("WEB")), false, -1, 11},
        {"RIFF alone", riff, false, -1, 4},
        // No signature at the start: never recognised.
        {"TGA, run-length true colour", {0, 0, 10, 0, 0, 0, 0, 0}, false, -1, 4},
        {"WMF, placeable", {0xD7, 0xCD, 0xC6, 0x9A}, false, -1, 1},
        {"WMF, standard", {0x01, 0x00, 0x09, 0x00}, false, -1, 1},
        {"EMF", {0x01, 0x00, 0x00, 0x00, 0x6C, 0x00}, false, -1, 1},
        {"text", Of("hello"), false, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Detection d = Detect(c.bytes);
        EXPECT_EQ(d.found, c.found);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.position, c.end);
    }
}

// Four bytes of zeros, a one or two and a zero start many files, among them
// every uncompressed true-colour TGA; only a directory that fits the file
// makes them an icon or cursor.
TEST(ImageFormatDetect, IconsAndCursorsNeedADirectoryThatFits)
{
    struct IconCase
    {
        const char* name;
        Bytes bytes;
        bool found;
    };
    Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 3, 0, 24, 0};
    tga.resize(tga.size() + 4 * 3 * 3, 0x80);
    Bytes writtenTga;
    {
        CImageTGA image;
        ASSERT_TRUE(image.Create(16, 8, 24));
        CMemoryStream out(nullptr, 0);
        ASSERT_EQ(image.Encode(&out), 0);
        writtenTga = StreamBytes(out);
        ASSERT_EQ(writtenTga[2], 2);
    }
    const IconCase cases[] = {
        {"one entry", OneEntryIcon(1), true},
        {"cursor, one entry", OneEntryIcon(2), true},
        {"two entries, the data to the last byte", IconFile(1, {{40, 38}, {10, 78}}, 50), true},
        {"entries in any order", IconFile(2, {{10, 78}, {40, 38}}, 50), true},
        {"uncompressed true-colour TGA", tga, false},
        {"TGA written by the TGA codec", writtenTga, false},
        {"no entries", IconFile(1, {}, 40), false},
        {"count alone", {0, 0, 1, 0, 1, 0}, false},
        {"directory past the end", IconFile(1, {{10, 22}}, 10, 3), false},
        {"entry without data", IconFile(1, {{0, 22}}, 40), false},
        {"data inside the directory", IconFile(1, {{40, 21}}, 41), false},
        {"data past the end", IconFile(1, {{41, 22}}, 40), false},
        {"offset past the end", IconFile(1, {{1, 0xFFFFFFFF}}, 40), false},
        {"second entry outside", IconFile(1, {{40, 38}, {10, 80}}, 50), false},
        {"count byte missing", {0, 0, 1, 0, 1}, false},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Detection d = Detect(c.bytes);
        EXPECT_EQ(d.found, c.found);
        if (c.found)
            EXPECT_EQ(d.format, c.bytes[2] == 1 ? kImageFormatIco : kImageFormatCur);
        else
            EXPECT_EQ(d.format, -1);
    }

    // The directory counts from the stream position, not from its start.
    const Bytes inside = Cat(Of("junk"), OneEntryIcon(1));
    const Detection d = Detect(inside, 4);
    EXPECT_TRUE(d.found);
    EXPECT_EQ(d.format, kImageFormatIco);
    EXPECT_EQ(d.position, 26u);
}

// Each signature is taken in at most two reads after its first byte.
TEST(ImageFormatDetect, ReadsTheSignatureInItsParts)
{
    const Bytes webp = Cat(Cat(Of("RIFF"), {1, 2, 3, 4}), Of("WEBP"));
    test::CCountingStream stream(webp);
    int format = -1;
    ASSERT_TRUE(DetectImageFormat(&stream, &format));
    EXPECT_EQ(format, kImageFormatWebp);
    EXPECT_EQ(stream.readCalls, 3);

    test::CCountingStream png({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    ASSERT_TRUE(DetectImageFormat(&png, &format));
    EXPECT_EQ(png.readCalls, 2);
}

TEST(ImageFormatDetect, StartsAtTheStreamPosition)
{
    const Bytes data = Cat(Of("junkGIF89a"), {1, 0, 1, 0});
    const Detection inside = Detect(data, 4);
    EXPECT_TRUE(inside.found);
    EXPECT_EQ(inside.format, kImageFormatGif);
    EXPECT_EQ(inside.position, 8u);
    EXPECT_FALSE(Detect(data, 0).found);
}

TEST(ImageFormatDetect, NullStreamAndNullFormat)
{
    int format = 77;
    EXPECT_FALSE(DetectImageFormat(nullptr, &format));
    EXPECT_EQ(format, 77);
    test::CCountingStream stream(Of("BM"));
    EXPECT_TRUE(DetectImageFormat(&stream, nullptr));
}

// Files written by the codecs and files from elsewhere.
TEST(ImageFormatDetect, RealFiles)
{
    struct File
    {
        std::string name;
        Bytes bytes;
        int format;
    };
    std::vector<File> files = {
        {"libjpeg-turbo testorig.jpg", test::ReadFileBytes(test::ReferenceImage("jpeg/testorig.jpg")),
         kImageFormatJpeg},
        {"libjpeg-turbo vgl_6434_0018a.bmp",
         test::ReadFileBytes(test::ReferenceImage("jpeg/vgl_6434_0018a.bmp")), kImageFormatBmp},
        {"PngSuite basn0g01.png", test::ReadFileBytes(test::ReferenceImage("pngsuite/basn0g01.png")),
         kImageFormatPng},
        {"ImageMagick disposal.gif", test::ReadFileBytes(test::TestData("gif/disposal.gif")),
         kImageFormatGif},
    };
    for (const char* name :
         {"bits1.ico", "bits4.ico", "bits8.ico", "bits24.ico", "bits32.ico", "png256.ico", "bmp256.ico"})
        files.push_back({std::string("fixture ") + name,
                         test::ReadFileBytes(test::TestData(std::string("ico/") + name)), kImageFormatIco});
    files.push_back(
        {"fixture cursor.cur", test::ReadFileBytes(test::TestData("ico/cursor.cur")), kImageFormatCur});

    {
        CImageBMP bmp;
        ASSERT_TRUE(bmp.Create(16, 8, 24));
        CMemoryStream out(nullptr, 0);
        ASSERT_EQ(bmp.Encode(&out, false), 0);
        files.push_back({"CImageBMP", StreamBytes(out), kImageFormatBmp});
    }
    {
        CImagePNG png;
        ASSERT_TRUE(png.Create(16, 8, 24));
        CMemoryStream out(nullptr, 0);
        ASSERT_EQ(png.Encode(&out), 0);
        files.push_back({"CImagePNG", StreamBytes(out), kImageFormatPng});
    }
    {
        CImageGIF gif;
        ASSERT_TRUE(gif.Create(16, 8, 8));
        CMemoryStream out(nullptr, 0);
        ASSERT_EQ(gif.Encode(&out), 0);
        files.push_back({"CImageGIF", StreamBytes(out), kImageFormatGif});
    }
    {
        CImageIcon icon;
        ASSERT_TRUE(icon.Create(16, 8, 24));
        CMemoryStream out(nullptr, 0);
        ASSERT_EQ(icon.Encode(&out, CImageIcon::kTypeCursor), 0);
        files.push_back({"CImageIcon cursor", StreamBytes(out), kImageFormatCur});
    }
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        ASSERT_FALSE(f.bytes.empty());
        const Detection d = Detect(f.bytes);
        EXPECT_TRUE(d.found);
        EXPECT_EQ(d.format, f.format);
    }
}

TEST(ImageFormatExtension, NamesTheDetectedFormat)
{
    const struct
    {
        Bytes bytes;
        const wchar_t* extension;
    } cases[] = {
        {Of("BM"), L"bmp"},        {{0xFF, 0xD8, 0xFF}, L"jpg"},
        {Of("GIF8"), L"gif"},      {OneEntryIcon(1), L"ico"},
        {OneEntryIcon(2), L"cur"}, {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, L"png"},
        {{0x0A}, L"pcx"},          {Of("8BPS"), L"psd"},
        {Of("QOZM"), L"vqd"},      {Of("RIFF1234WEBP"), L"webp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.extension));
        test::CCountingStream stream(c.bytes);
        CString extension(L"old");
        ASSERT_TRUE(GetImageExtension(&stream, &extension));
        EXPECT_STREQ(extension.GetText(), c.extension);
    }

    test::CCountingStream unknown(Of("hello"));
    CString extension(L"old");
    EXPECT_FALSE(GetImageExtension(&unknown, &extension));
    EXPECT_STREQ(extension.GetText(), L"old");
    EXPECT_FALSE(GetImageExtension(nullptr, &extension));
    EXPECT_STREQ(extension.GetText(), L"old");
}

TEST(ImageFormatExtension, ByNumber)
{
    const wchar_t* expected[] = {L"bmp", L"jpg", L"gif", L"ico", L"cur",
                                 L"png", L"pcx", L"psd", L"vqd", L"webp"};
    for (int format = 0; format < 10; ++format)
        EXPECT_STREQ(GetImageFormatExtension(format), expected[format]) << format;
    EXPECT_EQ(GetImageFormatExtension(-1), nullptr);
    EXPECT_EQ(GetImageFormatExtension(10), nullptr);
}

} // namespace
