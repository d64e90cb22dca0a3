#include "base/core/Platform.h"

#include "base/crypto/DataCipher.h"
#include "base/crypto/Md5.h"
#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

using test::Pattern;

namespace {

// A software DES (FIPS 46-3) with CBC and PKCS #5 padding, written from the
// standard so that the enciphered form can be checked against something
// other than the CryptoAPI that produced it: packages and remembered
// passwords written on Windows must open in every build.
namespace des {

// Bit positions count from 1 at the most significant bit, as in the standard.
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7,
};
constexpr uint8_t kFinalPermutation[64] = {
    40, 8,  48, 16, 56, 24, 64, 32, 39, 7,  47, 15, 55, 23, 63, 31, 38, 6,  46, 14, 54, 22,
    62, 30, 37, 5,  45, 13, 53, 21, 61, 29, 36, 4,  44, 12, 52, 20, 60, 28, 35, 3,  43, 11,
    51, 19, 59, 27, 34, 2,  42, 10, 50, 18, 58, 26, 33, 1,  41, 9,  49, 17, 57, 25,
};
constexpr uint8_t kExpansion[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1,
};
constexpr uint8_t kPermutation[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,
};
constexpr uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
    35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
    46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,
};
constexpr uint8_t kPermutedChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};
constexpr uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kSBoxes[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}},
};

uint64_t Permute(uint64_t input, int inputBits, const uint8_t* table, int outputBits)
{
    uint64_t output = 0;
    for (int i = 0; i < outputBits; ++i)
        output = (output << 1) | ((input >> (inputBits - table[i])) & 1);
    return output;
}

uint32_t Feistel(uint32_t right, uint64_t subkey)
{
    const uint64_t mixed = Permute(right, 32, kExpansion, 48) ^ subkey;
    uint32_t substituted = 0;
    for (int box = 0; box < 8; ++box) {
        const unsigned six = static_cast<unsigned>(mixed >> (42 - 6 * box)) & 0x3F;
        const unsigned row = ((six >> 4) & 2) | (six & 1);
        const unsigned column = (six >> 1) & 0xF;
        substituted = (substituted << 4) | kSBoxes[box][row][column];
    }
    return static_cast<uint32_t>(Permute(substituted, 32, kPermutation, 32));
}

uint64_t EncryptBlock(uint64_t key, uint64_t block)
{
    const uint64_t choice = Permute(key, 64, kPermutedChoice1, 56);
    uint32_t c = static_cast<uint32_t>(choice >> 28), d = static_cast<uint32_t>(choice & 0xFFFFFFF);
    uint64_t subkeys[16];
    for (int round = 0; round < 16; ++round) {
        for (int s = 0; s < kShifts[round]; ++s) {
            c = ((c << 1) | (c >> 27)) & 0xFFFFFFF;
            d = ((d << 1) | (d >> 27)) & 0xFFFFFFF;
        }
        subkeys[round] = Permute((uint64_t(c) << 28) | d, 56, kPermutedChoice2, 48);
    }
    const uint64_t permuted = Permute(block, 64, kInitialPermutation, 64);
    uint32_t left = static_cast<uint32_t>(permuted >> 32), right = static_cast<uint32_t>(permuted);
    for (int round = 0; round < 16; ++round) {
        const uint32_t next = left ^ Feistel(right, subkeys[round]);
        left = right;
        right = next;
    }
    return Permute((uint64_t(right) << 32) | left, 64, kFinalPermutation, 64);
}

uint64_t Load(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void Store(uint64_t value, uint8_t* bytes)
{
    for (int i = 7; i >= 0; --i, value >>= 8)
        bytes[i] = static_cast<uint8_t>(value);
}

// CBC with PKCS #5 padding: 1 to 8 bytes, each holding the padding length.
std::vector<uint8_t> EncryptCbc(uint64_t key, uint64_t iv, std::vector<uint8_t> data, bool pad = true)
{
    if (pad) {
        const size_t padding = 8 - data.size() % 8;
        data.insert(data.end(), padding, static_cast<uint8_t>(padding));
    }
    uint64_t chain = iv;
    for (size_t i = 0; i + 8 <= data.size(); i += 8) {
        chain = EncryptBlock(key, Load(&data[i]) ^ chain);
        Store(chain, &data[i]);
    }
    return data;
}

} // namespace des

std::vector<uint8_t> PasswordBytes(const wchar_t* password)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(password);
    return std::vector<uint8_t>(bytes, bytes + wcslen(password) * sizeof(wchar_t));
}

// CryptDeriveKey with CALG_DES from an MD5 hash takes the first 8 bytes of
// the digest as the key and sets odd parity in each byte. DES ignores the
// parity bits, so the parity only keeps the key as CryptoAPI would hold it.
uint64_t DeriveKey(const wchar_t* password)
{
    const std::vector<uint8_t> bytes = PasswordBytes(password);
    uint8_t digest[kMd5DigestSize];
    EXPECT_EQ(Md5Digest(bytes.data(), bytes.size(), digest), kMd5DigestSize);
    for (int i = 0; i < 8; ++i) {
        uint8_t b = digest[i] & 0xFE;
        int ones = 0;
        for (int bit = 1; bit < 8; ++bit)
            ones += (b >> bit) & 1;
        digest[i] = static_cast<uint8_t>(b | (ones % 2 == 0 ? 1 : 0));
    }
    return des::Load(digest);
}

std::vector<uint8_t> Hex(const char* text)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; text[i] != '\0' && text[i + 1] != '\0'; i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text + i, 2), nullptr, 16)));
    return bytes;
}

bool InitCipher(CDataCipher& cipher, const wchar_t* password)
{
    const std::vector<uint8_t> bytes = PasswordBytes(password);
    return cipher.Init(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

std::vector<uint8_t> Contents(CMemoryStream& stream)
{
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return std::vector<uint8_t>(data, data + stream.GetSize());
}

// Runs Encrypt or Decrypt over a memory stream of the bytes; false when the
// operation fails.
bool Encipher(CDataCipher& cipher, const std::vector<uint8_t>& plain, std::vector<uint8_t>* result)
{
    CMemoryStream source(const_cast<uint8_t*>(plain.data()), static_cast<uint32_t>(plain.size()));
    CMemoryStream target;
    uint64_t total = UINT64_MAX;
    if (!cipher.Encrypt(&source, &target, &total))
        return false;
    EXPECT_EQ(total, target.GetSize());
    *result = Contents(target);
    return true;
}

bool Decipher(CDataCipher& cipher, const std::vector<uint8_t>& enciphered, std::vector<uint8_t>* result)
{
    CMemoryStream source(const_cast<uint8_t*>(enciphered.data()), static_cast<uint32_t>(enciphered.size()));
    CMemoryStream target;
    uint64_t total = UINT64_MAX;
    if (!cipher.Decrypt(&source, &target, 0, &total))
        return false;
    EXPECT_EQ(total, target.GetSize());
    *result = Contents(target);
    return true;
}

// A stream that hands out at most a few bytes per Read, as pipes and
// network streams may, before its end.
class CTricklingStream : public test::CCountingStream
{
public:
    CTricklingStream(std::vector<uint8_t> bytes, uint32_t step)
        : CCountingStream(std::move(bytes)), m_step(step)
    {}
    uint32_t Read(void* buffer, uint32_t count) override
    {
        return CCountingStream::Read(buffer, std::min(count, m_step));
    }

private:
    uint32_t m_step;
};

TEST(DataCipher, SoftwareDesMatchesPublishedVectors)
{
    struct Case
    {
        uint64_t key;
        uint64_t plain;
        uint64_t enciphered;
    };
    const Case cases[] = {
        {0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405},
        {0x0123456789ABCDEF, 0x4E6F772069732074, 0x3FA40E8A984D4815}, // "Now is t"
        {0x0101010101010101, 0x8000000000000000, 0x95F8A5E5DD31D900},
        {0x0E329232EA6D0D73, 0x8787878787878787, 0x0000000000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(des::EncryptBlock(c.key, c.plain), c.enciphered) << std::hex << c.key;

    // The CBC example of FIPS 81.
    const std::string text = "Now is the time for all ";
    const std::vector<uint8_t> cbc = des::EncryptCbc(0x0123456789ABCDEF, 0x1234567890ABCDEF,
                                                     std::vector<uint8_t>(text.begin(), text.end()), false);
    EXPECT_EQ(cbc, Hex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"));
}

TEST(DataCipher, EnciphersAsDesCbcWithTheMd5DerivedKeyAndRoundTrips)
{
    // Sizes around the 8-byte block and the 4096-byte chunk; a multiple of
    // 4096 ends with an empty final chunk that holds only the padding block.
    struct Case
    {
        size_t plain;
        size_t enciphered;
    };
    const Case cases[] = {
        {0, 8},       {1, 8},       {7, 8},       {8, 16},      {10, 16},       {4095, 4096},
        {4096, 4104}, {4097, 4104}, {8192, 8200}, {8193, 8200}, {10000, 10008},
    };
    const wchar_t* passwords[] = {L"secret", L"p\u00e4ssw\u00f6rd \u4e2d\u6587", L"x"};
    for (const wchar_t* password : passwords) {
        CDataCipher cipher;
        ASSERT_TRUE(InitCipher(cipher, password));
        const uint64_t key = DeriveKey(password);
        for (const Case& c : cases) {
            const std::vector<uint8_t> plain = Pattern(c.plain, static_cast<uint8_t>(c.plain));
            std::vector<uint8_t> enciphered;
            ASSERT_TRUE(Encipher(cipher, plain, &enciphered)) << c.plain;
            EXPECT_EQ(enciphered.size(), c.enciphered) << c.plain;
            EXPECT_TRUE(enciphered == des::EncryptCbc(key, 0, plain)) << "size " << c.plain;

            std::vector<uint8_t> deciphered;
            ASSERT_TRUE(Decipher(cipher, enciphered, &deciphered)) << c.plain;
            EXPECT_TRUE(deciphered == plain) << "size " << c.plain;
        }
    }
}

TEST(DataCipher, FixedVectorStaysReadable)
{
    // Written once and kept: a change in the derivation, mode or padding
    // would make stored packages and passwords unreadable.
    const std::string text = "Pixavon";
    const std::vector<uint8_t> plain(text.begin(), text.end());
    const std::vector<uint8_t> expected = Hex("8d83f9ffb015febc");
    EXPECT_EQ(des::EncryptCbc(DeriveKey(L"secret"), 0, plain), expected);

    CDataCipher cipher;
    ASSERT_TRUE(InitCipher(cipher, L"secret"));
    std::vector<uint8_t> deciphered;
    ASSERT_TRUE(Decipher(cipher, expected, &deciphered));
    EXPECT_EQ(deciphered, plain);
}

TEST(DataCipher, AnotherPasswordCannotDecipher)
{
    CDataCipher writer;
    ASSERT_TRUE(InitCipher(writer, L"secret"));
    for (size_t size : {size_t(0), size_t(10), size_t(5000)}) {
        std::vector<uint8_t> enciphered;
        ASSERT_TRUE(Encipher(writer, Pattern(size), &enciphered));
        for (const wchar_t* password : {L"Secret", L"secret ", L"other"}) {
            CDataCipher reader;
            ASSERT_TRUE(InitCipher(reader, password));
            std::vector<uint8_t> deciphered;
            EXPECT_FALSE(Decipher(reader, enciphered, &deciphered)) << size;
        }
    }
}

TEST(DataCipher, CallsAreIndependentAndInitReplacesTheKey)
{
    const std::vector<uint8_t> plain = Pattern(5000);
    CDataCipher cipher;
    ASSERT_TRUE(InitCipher(cipher, L"first"));
    std::vector<uint8_t> once, twice, back;
    ASSERT_TRUE(Encipher(cipher, plain, &once));
    ASSERT_TRUE(Decipher(cipher, once, &back));
    ASSERT_TRUE(Encipher(cipher, plain, &twice));
    EXPECT_TRUE(once == twice);
    EXPECT_TRUE(back == plain);

    ASSERT_TRUE(InitCipher(cipher, L"second"));
    std::vector<uint8_t> second;
    ASSERT_TRUE(Encipher(cipher, plain, &second));
    EXPECT_TRUE(second == des::EncryptCbc(DeriveKey(L"second"), 0, plain));
    EXPECT_FALSE(Decipher(cipher, once, &back));

    // A failed Init leaves no key behind, not the previous one.
    EXPECT_FALSE(cipher.Init(nullptr, 4));
    EXPECT_FALSE(Encipher(cipher, plain, &second));
    EXPECT_TRUE(cipher.Release());
    EXPECT_TRUE(cipher.Release());
}

TEST(DataCipher, DecryptWithACountReadsExactlyThatMany)
{
    CDataCipher cipher;
    ASSERT_TRUE(InitCipher(cipher, L"secret"));
    for (size_t size : {size_t(10), size_t(4096), size_t(9000)}) {
        const std::vector<uint8_t> plain = Pattern(size);
        std::vector<uint8_t> enciphered;
        ASSERT_TRUE(Encipher(cipher, plain, &enciphered));
        const uint32_t count = static_cast<uint32_t>(enciphered.size());
        // Whatever follows in the source (the next entry of a package) stays unread.
        std::vector<uint8_t> source = enciphered;
        const std::vector<uint8_t> trailer = Pattern(5000, 9);
        source.insert(source.end(), trailer.begin(), trailer.end());

        test::CCountingStream stream(source);
        CMemoryStream target;
        uint64_t total = 0;
        ASSERT_TRUE(cipher.Decrypt(&stream, &target, count, &total)) << size;
        EXPECT_EQ(stream.GetPosition(), count);
        EXPECT_EQ(total, size);
        EXPECT_TRUE(Contents(target) == plain) << size;
    }
}

TEST(DataCipher, SourcesThatTrickleGiveTheSameResult)
{
    CDataCipher cipher;
    ASSERT_TRUE(InitCipher(cipher, L"secret"));
    const std::vector<uint8_t> plain = Pattern(9000);
    const std::vector<uint8_t> expected = des::EncryptCbc(DeriveKey(L"secret"), 0, plain);

    // Fewer bytes than asked is not the end of the source; only 0 is. Pieces
    // of 1001 bytes are not whole blocks either.
    CTricklingStream source(plain, 1001);
    CMemoryStream enciphered;
    ASSERT_TRUE(cipher.Encrypt(&source, &enciphered, nullptr));
    EXPECT_TRUE(Contents(enciphered) == expected);

    CTricklingStream encipheredSource(expected, 1001);
    CMemoryStream deciphered;
    ASSERT_TRUE(
        cipher.Decrypt(&encipheredSource, &deciphered, static_cast<uint32_t>(expected.size()), nullptr));
    EXPECT_TRUE(Contents(deciphered) == plain);
}

TEST(DataCipher, FailuresAreReported)
{
    CDataCipher cipher;
    ASSERT_TRUE(InitCipher(cipher, L"secret"));
    std::vector<uint8_t> plain = Pattern(5000);
    std::vector<uint8_t> enciphered;
    ASSERT_TRUE(Encipher(cipher, plain, &enciphered));
    std::vector<uint8_t> short1000;
    ASSERT_TRUE(Encipher(cipher, Pattern(1000), &short1000));
    ASSERT_EQ(Pattern(1000)[503], 1);
    CMemoryStream source(plain.data(), static_cast<uint32_t>(plain.size()));
    CMemoryStream target;

    // No key yet, or none after a failed Init.
    CDataCipher empty;
    EXPECT_FALSE(empty.Encrypt(&source, &target, nullptr));
    EXPECT_FALSE(empty.Decrypt(&source, &target, 0, nullptr));
    EXPECT_FALSE(empty.Init(nullptr, 2));
    EXPECT_FALSE(empty.Encrypt(&source, &target, nullptr));

    // Absent streams.
    EXPECT_FALSE(cipher.Encrypt(nullptr, &target, nullptr));
    EXPECT_FALSE(cipher.Encrypt(&source, nullptr, nullptr));
    EXPECT_FALSE(cipher.Decrypt(nullptr, &target, 8, nullptr));
    EXPECT_FALSE(cipher.Decrypt(&source, nullptr, 8, nullptr));

    struct Case
    {
        const char* name;
        std::vector<uint8_t> source;
        uint32_t count;
    };
    const Case cases[] = {
        {"empty source", {}, 0},
        {"not a whole block", std::vector<uint8_t>(enciphered.begin(), enciphered.begin() + 15), 0},
        {"padding block missing", std::vector<uint8_t>(enciphered.begin(), enciphered.begin() + 4096), 0},
        {"source shorter than the count", std::vector<uint8_t>(enciphered.begin(), enciphered.end() - 8),
         static_cast<uint32_t>(enciphered.size())},
        // Byte 503 of the pattern is 1, so the cut-off text ends in what looks
        // like one byte of padding.
        {"source cut where a block ends like padding",
         std::vector<uint8_t>(short1000.begin(), short1000.begin() + 504),
         static_cast<uint32_t>(short1000.size())},
        {"source far shorter than the count",
         std::vector<uint8_t>(enciphered.begin(), enciphered.begin() + 8),
         static_cast<uint32_t>(enciphered.size())},
    };
    for (const Case& c : cases) {
        test::CCountingStream stream(c.source);
        CMemoryStream output;
        uint64_t total = 12345;
        EXPECT_FALSE(cipher.Decrypt(&stream, &output, c.count, &total)) << c.name;
        EXPECT_EQ(total, 12345u) << c.name;
    }

    // A target that fills up: in the first chunk, and in the final one.
    for (uint32_t budget : {0u, 100u, 4096u, 4999u}) {
        test::CShortStream full(budget);
        CMemoryStream plainSource(plain.data(), static_cast<uint32_t>(plain.size()));
        EXPECT_FALSE(cipher.Encrypt(&plainSource, &full, nullptr)) << budget;
        test::CShortStream fullToo(budget);
        CMemoryStream encipheredSource(enciphered.data(), static_cast<uint32_t>(enciphered.size()));
        EXPECT_FALSE(cipher.Decrypt(&encipheredSource, &fullToo, 0, nullptr)) << budget;
    }
}

TEST(DataCipher, AFailedCallLeavesNoChainingBehind)
{
    // A call that fails half-way has run chunks that were not final; the next
    // call must still start from the zero IV, or it writes data that no other
    // cipher can read.
    const std::vector<uint8_t> plain = Pattern(9000);
    const std::vector<uint8_t> expected = des::EncryptCbc(DeriveKey(L"secret"), 0, plain);
    std::vector<uint8_t> wrongKey;
    {
        CDataCipher other;
        ASSERT_TRUE(InitCipher(other, L"other"));
        ASSERT_TRUE(Encipher(other, plain, &wrongKey));
    }
    using Failure = void (*)(CDataCipher&, const std::vector<uint8_t>&, const std::vector<uint8_t>&);
    const Failure failures[] = {
        [](CDataCipher& cipher, const std::vector<uint8_t>& plain, const std::vector<uint8_t>&) {
            CMemoryStream source(const_cast<uint8_t*>(plain.data()), static_cast<uint32_t>(plain.size()));
            test::CShortStream full(5000);
            EXPECT_FALSE(cipher.Encrypt(&source, &full, nullptr));
        },
        [](CDataCipher& cipher, const std::vector<uint8_t>&, const std::vector<uint8_t>& enciphered) {
            test::CShortStream full(5000);
            test::CCountingStream source(enciphered);
            EXPECT_FALSE(cipher.Decrypt(&source, &full, 0, nullptr));
        },
        [](CDataCipher& cipher, const std::vector<uint8_t>&, const std::vector<uint8_t>& enciphered) {
            // Cut inside the second chunk: the first was deciphered as not final.
            test::CCountingStream source(std::vector<uint8_t>(enciphered.begin(), enciphered.begin() + 5000));
            CMemoryStream target;
            EXPECT_FALSE(cipher.Decrypt(&source, &target, static_cast<uint32_t>(enciphered.size()), nullptr));
        },
        [](CDataCipher& cipher, const std::vector<uint8_t>&, const std::vector<uint8_t>& enciphered) {
            test::CCountingStream source(enciphered);
            CMemoryStream target;
            EXPECT_FALSE(cipher.Decrypt(&source, &target, 0, nullptr));
        },
    };
    for (size_t i = 0; i < std::size(failures); ++i) {
        CDataCipher cipher;
        ASSERT_TRUE(InitCipher(cipher, L"secret"));
        failures[i](cipher, plain, i == 3 ? wrongKey : expected);
        std::vector<uint8_t> enciphered, deciphered;
        ASSERT_TRUE(Encipher(cipher, plain, &enciphered)) << i;
        EXPECT_TRUE(enciphered == expected) << "after failure " << i;

        failures[i](cipher, plain, i == 3 ? wrongKey : expected);
        ASSERT_TRUE(Decipher(cipher, expected, &deciphered)) << i;
        EXPECT_TRUE(deciphered == plain) << "after failure " << i;
    }
}

TEST(DataCipher, ChunksStayWithinTheirBuffer)
{
    CDataCipher cipher;
    ASSERT_TRUE(InitCipher(cipher, L"secret"));
    const std::vector<uint8_t> plain = Pattern(16);
    uint8_t buffer[32];

    // A final chunk of whole blocks needs a padding block of room.
    memset(buffer, 0xCC, sizeof(buffer));
    memcpy(buffer, plain.data(), 16);
    CMemoryStream target;
    uint32_t written = 777;
    EXPECT_FALSE(cipher.EncryptChunk(true, buffer, 16, 16, &target, &written));
    EXPECT_EQ(target.GetSize(), 0u);
    EXPECT_EQ(written, 777u);
    for (size_t i = 16; i < sizeof(buffer); ++i)
        EXPECT_EQ(buffer[i], 0xCC) << i;
    // A length beyond the capacity.
    EXPECT_FALSE(cipher.EncryptChunk(false, buffer, 24, 16, &target, nullptr));
    EXPECT_FALSE(cipher.EncryptChunk(true, nullptr, 0, 8, &target, nullptr));
    EXPECT_FALSE(cipher.EncryptChunk(true, buffer, 0, 8, nullptr, nullptr));
    EXPECT_EQ(target.GetSize(), 0u);

    // The package reader's loop: its own chunks, final when the rest fits.
    const std::vector<uint8_t> data = Pattern(10000);
    std::vector<uint8_t> enciphered = des::EncryptCbc(DeriveKey(L"secret"), 0, data);
    CMemoryStream output;
    uint64_t total = 0;
    for (size_t offset = 0; offset < enciphered.size(); offset += 4096) {
        const uint32_t length = static_cast<uint32_t>(std::min<size_t>(4096, enciphered.size() - offset));
        const bool final = offset + length == enciphered.size();
        ASSERT_TRUE(cipher.DecryptChunk(final, &enciphered[offset], length, &output, &written)) << offset;
        total += written;
    }
    EXPECT_EQ(total, data.size());
    EXPECT_TRUE(Contents(output) == data);
}

} // namespace
