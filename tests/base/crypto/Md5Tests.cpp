#include "base/crypto/Md5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string HexOfText(const std::string& text)
{
    char hex[kMd5HexSize];
    EXPECT_EQ(Md5HexOfText(text.c_str(), hex, sizeof(hex)), kMd5HexSize);
    return hex;
}

std::string HexOfBytes(const std::vector<uint8_t>& bytes)
{
    uint8_t digest[kMd5DigestSize];
    EXPECT_EQ(Md5Digest(bytes.data(), bytes.size(), digest), kMd5DigestSize);
    char hex[kMd5HexSize];
    EXPECT_EQ(Md5ToHex(digest, hex, sizeof(hex)), kMd5HexSize);
    return hex;
}

TEST(Md5, Rfc1321TestSuite)
{
    struct Case
    {
        const char* text;
        const char* hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexOfText(c.text), c.hex) << c.text;
        EXPECT_EQ(HexOfBytes(std::vector<uint8_t>(c.text, c.text + strlen(c.text))), c.hex) << c.text;
    }
}

TEST(Md5, LengthsAroundThePaddingBoundaries)
{
    // The padding takes one extra block from 56 bytes modulo 64 on, and full
    // blocks go through the input directly rather than the block buffer.
    struct Case
    {
        size_t length;
        const char* hex;
    };
    const Case cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},  {56, "3b0c8ac703f828b04c6c197006d17218"},
        {57, "652b906d60af96844ebd21b674f35e93"},  {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},  {65, "c743a45e0d2e6a95cb859adae0248435"},
        {119, "8a7bd0732ed6a28ce75f6dabc90e1613"}, {120, "5f61c0ccad4cac44c75ff505e1f1e537"},
        {128, "e510683b3f5ffe4093d021808bc6ff70"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexOfBytes(std::vector<uint8_t>(c.length, 'a')), c.hex) << c.length;

    std::vector<uint8_t> large(1 << 20);
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<uint8_t>(i * 31 + 7);
    EXPECT_EQ(HexOfBytes(large), "3f2c8bd9cfde6550fdff4b36617c3261");
}

TEST(Md5, HexIsLowerCaseFirstByteFirst)
{
    const uint8_t digest[kMd5DigestSize] = {0x00, 0x01, 0x7f, 0x80, 0xab, 0xcd, 0xef, 0xff,
                                            0x10, 0x20, 0x30, 0x40, 0x5a, 0xa5, 0x0f, 0xf0};
    char hex[kMd5HexSize];
    ASSERT_EQ(Md5ToHex(digest, hex, sizeof(hex)), kMd5HexSize);
    EXPECT_STREQ(hex, "00017f80abcdefff102030405aa50ff0");
}

TEST(Md5, HexNeedsThirtyThreeBytesAndWritesNoMore)
{
    // Both formatters share the size rule; the digest given to Md5ToHex starts
    // like the digest of the empty text.
    using Formatter = int (*)(char*, size_t);
    const Formatter formatters[] = {
        [](char* buffer, size_t size) { return Md5HexOfText("", buffer, size); },
        [](char* buffer, size_t size) {
            static const uint8_t digest[kMd5DigestSize] = {0xd4, 0x1d};
            return Md5ToHex(digest, buffer, size);
        },
    };
    for (Formatter format : formatters) {
        for (size_t size : {size_t(0), size_t(1), size_t(32)}) {
            std::vector<char> buffer(40, 'x');
            EXPECT_EQ(format(buffer.data(), size), kMd5HexSize) << size;
            EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string(40, 'x')) << size;
        }
        EXPECT_EQ(format(nullptr, 33), kMd5HexSize);
        for (size_t size : {size_t(33), size_t(40)}) {
            std::vector<char> buffer(40, 'x');
            EXPECT_EQ(format(buffer.data(), size), kMd5HexSize) << size;
            EXPECT_EQ(strlen(buffer.data()), 32u);
            EXPECT_EQ(std::string(buffer.data(), 4), "d41d");
            EXPECT_EQ(buffer[33], 'x') << size;
        }
    }
}

TEST(Md5, NullInputsAreRefused)
{
    uint8_t digest[kMd5DigestSize];
    memset(digest, 0xCC, sizeof(digest));
    EXPECT_EQ(Md5Digest(nullptr, 5, digest), 0);
    EXPECT_EQ(digest[0], 0xCC);
    EXPECT_EQ(Md5Digest("abc", 3, nullptr), 0);
    // No bytes at all is the empty message.
    EXPECT_EQ(Md5Digest(nullptr, 0, digest), kMd5DigestSize);
    EXPECT_EQ(digest[0], 0xd4);

    char hex[kMd5HexSize] = "unchanged";
    EXPECT_EQ(Md5HexOfText(nullptr, hex, sizeof(hex)), 0);
    EXPECT_EQ(Md5ToHex(nullptr, hex, sizeof(hex)), 0);
    EXPECT_STREQ(hex, "unchanged");
}

} // namespace
