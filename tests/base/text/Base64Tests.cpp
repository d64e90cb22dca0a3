#include "base/text/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kGuard = 0xCC;

std::string Encode(const std::string& bytes)
{
    std::vector<char> text(CBase64::GetEncodedSize(bytes.size()) + 1, char(kGuard));
    const size_t count = CBase64::Encode(bytes.data(), bytes.size(), text.data());
    EXPECT_EQ(count + 1, CBase64::GetEncodedSize(bytes.size())) << bytes;
    // Exactly GetEncodedSize bytes are written: the text and its NUL.
    EXPECT_EQ(text[count], '\0');
    EXPECT_EQ(uint8_t(text[count + 1]), kGuard);
    return std::string(text.data(), count);
}

// Decodes into a buffer as long as the text, filled with guard bytes, and
// checks that nothing after the reported bytes was touched.
std::string Decode(const std::string& text, size_t length)
{
    std::vector<uint8_t> bytes(text.size() + 4, kGuard);
    const size_t count = CBase64::Decode(text.c_str(), length, bytes.data());
    EXPECT_LE(count, text.size());
    for (size_t i = count; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], kGuard) << "byte " << i << " written past the result for \"" << text << '"';
    return std::string(reinterpret_cast<const char*>(bytes.data()), count);
}

std::string Decode(const std::string& text)
{
    return Decode(text, text.size());
}

TEST(Base64, Rfc4648VectorsAndEdgeGroupsRoundTrip)
{
    struct Case
    {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        // The last two letters of the alphabet and the bit order within a group.
        {"\xFB\xEF\xBE", "++++"},
        {"\xFF\xFF\xFF", "////"},
        {std::string("\0\0\0\0", 4), "AAAAAA=="},
        {std::string("\x00\x10\x83\x10\x51\x87", 6), "ABCDEFGH"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.bytes), c.text);
        EXPECT_EQ(Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, EveryByteValueRoundTrips)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    for (size_t length : {size_t(254), size_t(255), size_t(256)}) {
        const std::string part = bytes.substr(0, length);
        const std::string text = Encode(part);
        EXPECT_EQ(text.size(), 4 * ((length + 2) / 3));
        EXPECT_EQ(Decode(text), part) << length;
    }
}

TEST(Base64, EncodedSizeIsFourPerGroupPlusTheTerminator)
{
    struct Case
    {
        size_t length;
        size_t size;
    };
    const Case cases[] = {
        {0, 1},
        {1, 5},
        {2, 5},
        {3, 5},
        {4, 9},
        {6, 9},
        {7, 13},
        // Sizes past 4 GiB must not wrap: 32-bit arithmetic would give 1.
        {size_t(0xC0000000), size_t(0x100000001)},
        {size_t(0xFFFFFFFF), size_t(0x155555555)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBase64::GetEncodedSize(c.length), c.size) << c.length;
    // No buffer can be that large; 0 says so instead of a wrapped small size.
    EXPECT_EQ(CBase64::GetEncodedSize(SIZE_MAX), 0u);
    EXPECT_EQ(CBase64::GetEncodedSize(SIZE_MAX - 2), 0u);
}

TEST(Base64, DecodingSkipsCharactersOutsideTheAlphabet)
{
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += char(i * 7 + 3);
    const std::string text = Encode(bytes);
    ASSERT_GT(text.size(), 76u * 3);

    std::string wrapped;
    for (size_t i = 0; i < text.size(); i += 76)
        wrapped += text.substr(i, 76) + "\r\n";
    EXPECT_EQ(Decode(wrapped), bytes);

    // Blanks, other punctuation and bytes of 128 and above alike. 0xC1 would
    // read as "A" if the top bit were dropped.
    EXPECT_EQ(Decode(" Zm9v\tYm\xC1\xFF"
                     "Fy-_.*"),
              "foobar");
    EXPECT_EQ(Decode("\x80\xC1\xFF \r\n"), "");
}

TEST(Base64, DecodingStopsAtPaddingNulOrLength)
{
    // Characters after the first "=" are ignored.
    EXPECT_EQ(Decode("Zg==Zm9v"), "f");
    EXPECT_EQ(Decode("Zm8=Zm9v"), "fo");
    EXPECT_EQ(Decode("=Zm9v"), "");
    // A NUL ends the text even when the length goes further.
    const char withNul[] = "Zm9v\0Zm9v";
    std::vector<uint8_t> bytes(16, kGuard);
    EXPECT_EQ(CBase64::Decode(withNul, sizeof(withNul) - 1, bytes.data()), 3u);
    // SIZE_MAX reads a NUL-terminated text.
    EXPECT_EQ(Decode("Zm9vYmFy", SIZE_MAX), "foobar");
    // The length limits the characters read.
    EXPECT_EQ(Decode("Zm9vYmFy", 4), "foo");
    EXPECT_EQ(Decode("Zm9vYmFy", 0), "");
}

TEST(Base64, UnpaddedAndTruncatedTextGivesOnlyCompletedBytes)
{
    struct Case
    {
        const char* text;
        size_t count;
    };
    // Leftover bits never show up in the output, neither counted nor written.
    const Case cases[] = {
        {"Q", 0},     {"QU", 1},     {"QUI", 2},     {"QUJD", 3},
        {"QUJDA", 3}, {"QUJDRA", 4}, {"QUJDRA=", 4}, {"QQ==", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.text), std::string("ABCD").substr(0, c.count)) << c.text;
}

TEST(Base64, DecodeCharMapsTheAlphabetAndRejectsEverythingElse)
{
    struct Case
    {
        int character;
        uint8_t value;
    };
    const Case cases[] = {
        {'A', 0},   {'Z', 25},   {'a', 26},   {'z', 51},         {'0', 52},  {'9', 61},    {'+', 62},
        {'/', 63},  {'=', 255},  {' ', 255},  {'-', 255},        {'_', 255}, {0, 255},     {127, 255},
        {128, 255}, {0xC1, 255}, {0xFF, 255}, {char(0xC1), 255}, {-1, 255},  {0x141, 255}, {-128, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBase64::DecodeChar(c.character), c.value) << c.character;

    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(CBase64::DecodeChar(alphabet[i]), i);
}

TEST(Base64, NullBuffersWriteNothing)
{
    char text[8];
    memset(text, 'x', sizeof(text));
    EXPECT_EQ(CBase64::Encode(nullptr, 0, text), 0u);
    EXPECT_EQ(text[0], '\0');
    memset(text, 'x', sizeof(text));
    EXPECT_EQ(CBase64::Encode(nullptr, 3, text), 0u);
    EXPECT_EQ(text[0], 'x');
    EXPECT_EQ(CBase64::Encode("abc", 3, nullptr), 0u);

    uint8_t bytes[4] = {kGuard, kGuard, kGuard, kGuard};
    EXPECT_EQ(CBase64::Decode(nullptr, 4, bytes), 0u);
    EXPECT_EQ(bytes[0], kGuard);
    EXPECT_EQ(CBase64::Decode("Zm9v", 4, nullptr), 0u);
}

} // namespace
