#include "base/core/Platform.h"

#include "base/files/IconGroup.h"

#include "base/core/Result.h"
#include "support/ByteWriter.h"
#include "support/GuardedBlock.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test::Bytes;

using test::GuardedBlock;

Bytes Group(uint16_t count, size_t entriesPresent)
{
    Bytes out;
    test::PutLe16(out, 0);
    test::PutLe16(out, 1);
    test::PutLe16(out, count);
    for (size_t i = 0; i < entriesPresent; ++i) {
        const uint8_t entry[14] = {16, 16, 0, 0, 1, 0, 32, 0, 0x10, 0x27, 0, 0, static_cast<uint8_t>(7 + i),
                                   0};
        test::PutBytes(out, entry, sizeof entry);
    }
    return out;
}

// An icon image: the info header (height doubled), tableEntries colour
// entries, then rowBytes + maskBytes bytes of rows.
Bytes Image(int32_t width, int32_t height, uint16_t bits, uint32_t usedColors, size_t tableEntries,
            size_t rowBytes, uint32_t headerSize = 40)
{
    Bytes out;
    test::PutLe32(out, headerSize);
    test::PutLe32(out, static_cast<uint32_t>(width));
    test::PutLe32(out, static_cast<uint32_t>(height * 2));
    test::PutLe16(out, 1);
    test::PutLe16(out, bits);
    for (int i = 0; i < 4; ++i)
        test::PutLe32(out, 0);
    test::PutLe32(out, usedColors);
    test::PutLe32(out, 0);
    out.resize(out.size() + (headerSize > 40 ? headerSize - 40 : 0));
    out.resize(out.size() + tableEntries * 4 + rowBytes);
    return out;
}

Bytes WithHotSpot(uint16_t x, uint16_t y, const Bytes& image)
{
    Bytes out;
    test::PutLe16(out, x);
    test::PutLe16(out, y);
    test::PutBytes(out, image);
    return out;
}

// The image with its header-size field set to size, its bytes unchanged.
Bytes Resized(Bytes image, uint32_t size)
{
    image[0] = static_cast<uint8_t>(size);
    image[1] = static_cast<uint8_t>(size >> 8);
    image[2] = static_cast<uint8_t>(size >> 16);
    image[3] = static_cast<uint8_t>(size >> 24);
    return image;
}

CIconGroupEntry EntryOf(uint8_t width, uint8_t height)
{
    CIconGroupEntry entry;
    entry.width = width;
    entry.height = height;
    return entry;
}

TEST(IconGroupDirectory, CountMustFitTheResource)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        int result;
        size_t entries;
    };
    const Case cases[] = {
        {"whole", Group(2, 2), kResultOk, 2},
        {"no entries", Group(0, 0), kResultOk, 0},
        {"count past the entries", Group(50, 1), kResultFail, 0},
        {"one entry short by a byte",
         [] {
             Bytes b = Group(1, 1);
             b.pop_back();
             return b;
         }(),
         kResultFail, 0},
        {"cut inside the header", Bytes{0, 0, 1, 0}, kResultFail, 0},
        {"empty", Bytes{}, kResultFail, 0},
    };
    for (const Case& c : cases) {
        GuardedBlock block(c.bytes);
        std::vector<CIconGroupEntry> entries(3);
        EXPECT_EQ(ParseIconGroupDirectory(block.data(), c.bytes.size(), entries), c.result) << c.name;
        EXPECT_EQ(entries.size(), c.entries) << c.name;
    }
    const Bytes whole = Group(2, 2);
    std::vector<CIconGroupEntry> entries;
    ASSERT_EQ(ParseIconGroupDirectory(whole.data(), whole.size(), entries), kResultOk);
    EXPECT_EQ(entries[1].width, 16);
    EXPECT_EQ(entries[1].bitCount, 32);
    EXPECT_EQ(entries[1].bytes, 10000u);
    EXPECT_EQ(entries[1].id, 8);
}

TEST(IconGroupImage, LyingImagesAreRefusedWithoutAReadPastThem)
{
    struct Case
    {
        const char* name;
        bool cursor;
        Bytes bytes;
    };
    // 8 x 8 at 1 bit: rows and mask of 32 bytes each.
    const Case cases[] = {
        {"shorter than a header", false, Bytes(39)},
        {"header size past the end", false, Resized(Image(8, 8, 1, 0, 2, 64), 0x7FFF)},
        {"header size below a header's", false, Image(8, 8, 1, 0, 2, 64, 12)},
        {"256-colour table not there", false, Image(8, 8, 8, 0, 0, 64)},
        {"used colours past the end", false, Image(8, 8, 8, 200, 10, 64)},
        {"rows past the end", false, Image(0x10000, 1, 32, 0, 0, 64)},
        {"mask cut short", false, Image(8, 8, 1, 2, 2, 63)},
        {"negative width", false, Image(-8, 8, 1, 2, 2, 64)},
        {"zero height", false, Image(8, 0, 1, 2, 2, 64)},
        {"depth of 64", false, Image(8, 8, 64, 0, 0, 4096)},
        {"cursor shorter than its hot spot", true, Bytes{1, 0, 2}},
        {"cursor with a hot spot and half a header", true, WithHotSpot(1, 2, Bytes(20))},
        {"cursor whose mask is cut short", true, WithHotSpot(1, 2, Image(8, 8, 1, 2, 2, 40))},
        {"cursor PNG without its header chunk", true,
         WithHotSpot(1, 2, Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0})},
    };
    for (const Case& c : cases) {
        GuardedBlock block(c.bytes);
        CIconGroupEntry entry = EntryOf(8, 8);
        EXPECT_EQ(CheckIconGroupImage(block.data(), c.bytes.size(), c.cursor, entry), kResultFail) << c.name;
    }
}

TEST(IconGroupImage, FieldsComeFromTheImageAndColourCountsAreClamped)
{
    // 1 bit with a used-colour count of 1000: the table is two entries.
    const Bytes clamped = Image(8, 8, 1, 1000, 2, 64);
    GuardedBlock block(clamped);
    CIconGroupEntry entry = EntryOf(99, 99);
    entry.bytes = 16u * 1024 * 1024;
    ASSERT_EQ(CheckIconGroupImage(block.data(), clamped.size(), false, entry), kResultOk);
    EXPECT_EQ(entry.width, 8);
    EXPECT_EQ(entry.height, 8);
    EXPECT_EQ(entry.colorCount, 2);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bitCount, 1);
    EXPECT_EQ(entry.bytes, clamped.size());
    EXPECT_EQ(entry.colorOffset, 48u);
    EXPECT_EQ(entry.maskOffset, 80u);

    // A cursor: the hot spot takes the planes and bit count, four bytes
    // shorter.
    const Bytes cursor = WithHotSpot(5, 7, Image(32, 32, 32, 0, 0, 32 * 32 * 4 + 4 * 32));
    CIconGroupEntry cursorEntry = EntryOf(0, 0);
    ASSERT_EQ(CheckIconGroupImage(cursor.data(), cursor.size(), true, cursorEntry), kResultOk);
    EXPECT_EQ(cursorEntry.width, 32);
    EXPECT_EQ(cursorEntry.height, 32);
    EXPECT_EQ(cursorEntry.colorCount, 0);
    EXPECT_EQ(cursorEntry.planes, 5);
    EXPECT_EQ(cursorEntry.bitCount, 7);
    EXPECT_EQ(cursorEntry.bytes, cursor.size() - 4);
    EXPECT_EQ(cursorEntry.imageOffset, 4u);

    // A 256-pixel entry (width and height 0) is taken as it is.
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};
    CIconGroupEntry large = EntryOf(0, 0);
    large.colorCount = 3;
    large.planes = 1;
    large.bitCount = 32;
    ASSERT_EQ(CheckIconGroupImage(png.data(), png.size(), false, large), kResultOk);
    EXPECT_EQ(large.width, 0);
    EXPECT_EQ(large.colorCount, 3);
    EXPECT_EQ(large.bitCount, 32);
    EXPECT_EQ(large.bytes, png.size());

    // So is a smaller image stored as PNG, with the group's size.
    CIconGroupEntry small = EntryOf(48, 48);
    small.bitCount = 32;
    ASSERT_EQ(CheckIconGroupImage(png.data(), png.size(), false, small), kResultOk);
    EXPECT_EQ(small.width, 48);
    EXPECT_EQ(small.bitCount, 32);
    EXPECT_EQ(small.bytes, png.size());
}

TEST(IconDirectoryWriter, LaysOutEntriesAndStopsAtAShortWrite)
{
    std::vector<CIconGroupEntry> entries(2);
    entries[0].item = {9, 9, 9, 9, 'a', 'b', 'c'};
    entries[0].imageOffset = 4;
    entries[0].bytes = 3;
    entries[0].planes = 5;
    entries[0].bitCount = 6;
    entries[1].item = {'d', 'e'};
    entries[1].bytes = 2;
    test::CFailingStream out;
    ASSERT_EQ(WriteIconDirectory(entries, true, &out), kResultOk);
    const std::vector<uint8_t> file = out.Contents();
    ASSERT_EQ(file.size(), 6u + 32u + 5u);
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file[4], 2);
    EXPECT_EQ(file[6 + 4], 5);
    EXPECT_EQ(file[6 + 6], 6);
    EXPECT_EQ(file[6 + 12], 38);
    EXPECT_EQ(file[22 + 12], 41);
    EXPECT_EQ(std::string(file.begin() + 38, file.end()), "abcde");

    for (uint32_t budget : {0u, 5u, 20u, 40u}) {
        test::CShortStream full(budget);
        EXPECT_EQ(WriteIconDirectory(entries, false, &full), kResultFail) << budget;
    }
    test::CFailingStream empty;
    EXPECT_EQ(WriteIconDirectory({}, false, &empty), kResultFail);
}

} // namespace
