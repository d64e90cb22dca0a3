#include "base/core/Platform.h"

#include "image/metadata/ImageExif.h"

#include "image/metadata/ExifInfo.h"
#include "image/raster/Image.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using test::Bytes;

// An extra block around a big-endian TIFF block with one directory of the
// given entries (tag, type, count, four value bytes), data placed after it.
struct ImageExifEntry
{
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    Bytes value; // up to 4 bytes inline, more go to the data area
};

Bytes ImageExifBlock(const std::vector<ImageExifEntry>& entries, int declaredEntries = -1)
{
    Bytes tiff;
    test::PutText(tiff, "MM");
    test::PutBe16(tiff, 42);
    test::PutBe32(tiff, 8);
    test::PutBe16(tiff, declaredEntries < 0 ? static_cast<uint32_t>(entries.size()) : declaredEntries);
    Bytes data;
    const uint32_t dataStart = 8 + 2 + 12 * static_cast<uint32_t>(entries.size()) + 4;
    for (const ImageExifEntry& e : entries) {
        test::PutBe16(tiff, e.tag);
        test::PutBe16(tiff, e.type);
        test::PutBe32(tiff, e.count);
        if (e.value.size() <= 4) {
            Bytes inline4 = e.value;
            inline4.resize(4, 0);
            test::PutBytes(tiff, inline4);
        } else {
            test::PutBe32(tiff, dataStart + static_cast<uint32_t>(data.size()));
            test::PutBytes(data, e.value);
        }
    }
    test::PutBe32(tiff, 0);
    test::PutBytes(tiff, data);

    Bytes block;
    test::PutBe16(block, static_cast<uint32_t>(2 + 6 + tiff.size()));
    test::PutBytes(block, "Exif\0\0", 6);
    test::PutBytes(block, tiff);
    return block;
}

Bytes ImageExifBlockOf(const CImage& image)
{
    const uint8_t* block = image.GetExtraBlock();
    return block ? Bytes(block, block + image.GetExtraBlockSize()) : Bytes();
}

TEST(ImageExif, AWrittenRecordReadsBack)
{
    struct Case
    {
        const char* what;
        std::wstring comment;
        const char* software;
        int32_t customRendered;
    };
    const Case cases[] = {
        {"comment only", L"a layered picture", "", 0},
        {"software only", L"", "Pixavon Paint", 0},
        {"custom rendered only", L"", "", 1},
        {"non-Latin comment", L"Gr\u00fc\u00dfe \u6771\u4eac", "Pixavon", 1},
        {"longest comment and software", std::wstring(511, L'c'), std::string(254, 's').c_str(), 2},
        {"nothing", L"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExifInfo written{};
        std::wcsncpy(written.comment, c.comment.c_str(), 511);
        std::strncpy(written.software, c.software, 254);
        written.customRendered = c.customRendered;

        CImage image;
        ASSERT_TRUE(WriteImageExif(image, written));
        const Bytes block = ImageExifBlockOf(image);
        ASSERT_GE(block.size(), 8u);
        EXPECT_EQ(0, std::memcmp(block.data() + 2, "Exif\0\0", 6));

        ExifInfo read{};
        EXPECT_TRUE(ReadImageExif(image, &read));
        EXPECT_TRUE(read.hasExif);
        EXPECT_EQ(std::wstring(read.comment), c.comment);
        EXPECT_STREQ(read.software, c.software);
        EXPECT_EQ(read.customRendered, c.customRendered);
        EXPECT_EQ(read.thumbnail, nullptr);
    }
}

TEST(ImageExif, ReadingLeavesTheImagesOwnBlockAsItWas)
{
    // The parser blanks the orientation's tag number and the comment's
    // trailing spaces in the block it reads.
    Bytes comment;
    test::PutBytes(comment, "ASCII\0\0\0", 8);
    test::PutText(comment, "hi   ");
    const Bytes block = ImageExifBlock({
        {274, 3, 1, {0, 6}},
        {37510, 7, static_cast<uint32_t>(comment.size()), comment},
    });
    CImage image;
    ASSERT_TRUE(image.SetExtraBlock(block.data()));

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ExifInfo info{};
        EXPECT_TRUE(ReadImageExif(image, &info));
        EXPECT_EQ(info.orientation, 6);
        EXPECT_EQ(std::wstring(info.comment), L"hi");
        EXPECT_EQ(ImageExifBlockOf(image), block);
    }
}

TEST(ImageExif, ReadingRefusesMissingAndHostileBlocksWithAResetRecord)
{
    Bytes notExif;
    test::PutBe16(notExif, 12);
    test::PutBytes(notExif, "JFIF\0\0\0\0\0\0", 10);
    Bytes lengthOnly;
    test::PutBe16(lengthOnly, 2);
    // Five entries announced, one present.
    const Bytes truncated = ImageExifBlock({{274, 3, 1, {0, 6}}}, 5);
    // A text whose data offset points far past the block.
    Bytes farOffset = ImageExifBlock({{305, 2, 40, Bytes(40, 'x')}});
    test::SetBe16(farOffset, 2 + 6 + 8 + 2 + 8, 0x7FFF);

    struct Case
    {
        const char* what;
        Bytes block; // empty: no block at all
    };
    const Case cases[] = {
        {"no block", {}},
        {"length field only", lengthOnly},
        {"not EXIF", notExif},
        {"directory cut short", truncated},
        {"value offset past the end", farOffset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImage image;
        if (!c.block.empty()) {
            ASSERT_TRUE(image.SetExtraBlock(c.block.data()));
        }
        ExifInfo info{};
        info.customRendered = 7;
        std::strcpy(info.software, "stale");
        EXPECT_FALSE(ReadImageExif(image, &info));
        EXPECT_FALSE(info.hasExif);
        EXPECT_EQ(info.customRendered, 0);
        EXPECT_STREQ(info.software, "");
    }
    CImage image;
    EXPECT_FALSE(ReadImageExif(image, nullptr));
}

TEST(ImageExif, WritingReplacesTheBlockAndKeepsThePixels)
{
    CImage image;
    ASSERT_TRUE(image.Create(4, 3, 32, false, true));
    image.SetPixelColor(2, 1, 0x80112233u, true);
    const Bytes old = ImageExifBlock({{274, 3, 1, {0, 6}}, {271, 2, 6, Bytes{'M', 'a', 'k', 'e', 'r', 0}}});
    ASSERT_TRUE(image.SetExtraBlock(old.data()));

    ExifInfo written{};
    std::strcpy(written.software, "Pixavon Paint");
    ASSERT_TRUE(WriteImageExif(image, written));

    ExifInfo read{};
    ASSERT_TRUE(ReadImageExif(image, &read));
    EXPECT_STREQ(read.software, "Pixavon Paint");
    EXPECT_EQ(read.orientation, 0);
    EXPECT_STREQ(read.make, "");
    EXPECT_EQ(image.GetPixelColor(2, 1, true), 0x80112233u);
    EXPECT_EQ(image.GetWidth(), 4);
}

} // namespace
