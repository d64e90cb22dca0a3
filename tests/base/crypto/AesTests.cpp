#include "base/crypto/Aes.h"
#include "base/crypto/AesContext.h"

#include "support/TestStreams.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

using test::Pattern;

namespace {

using test::Bytes;

Bytes Hex(const std::string& text)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

Bytes Concat(std::initializer_list<const char*> parts)
{
    std::string text;
    for (const char* part : parts)
        text += part;
    return Hex(text);
}

// NIST SP 800-38A, appendix F: the AES-128 key and the four plaintext blocks
// shared by every mode.
const Bytes kSpKey = Hex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kSpPlain = Concat({"6bc1bee22e409f96e93d7e117393172a", "ae2d8a571e03ac9c9eb76fac45af8e51",
                               "30c81c46a35ce411e5fbc1191a0a52ef", "f69f2445df4f9b17ad2b417be66c3710"});
const Bytes kSpEcb = Concat({"3ad77bb40d7a3660a89ecaf32466ef97", "f5d3d58503b9699de785895a96fdbaaf",
                             "43b1cd7f598ece23881b00e3ed030688", "7b0c785e27e8ad3f8223207104725dd4"});
const Bytes kSpCbcIv = Hex("000102030405060708090a0b0c0d0e0f");
const Bytes kSpCbc = Concat({"7649abac8119b246cee98e9b12e9197d", "5086cb9b507219ee95db113a917678b2",
                             "73bed6b8e3c1743b7116e69e22229516", "3ff1caa1681fac09120eca307586e1a7"});
const Bytes kSpCounter = Hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
const Bytes kSpCtr = Concat({"874d6191b620e3261bef6864990db6ce", "9806f66b7970fdff8617187bb9fffdff",
                             "5ae4df3edbd5d35e5b4f09020db03eab", "1e031dda2fbe03d1792170a0f3009cee"});

struct SoftwareCipher
{
    using Key = AesSoftKey;
    static bool Available() { return true; }
    static Key* Create() { return AesSoftCreateKey(); }
    static void Free(Key* key) { AesSoftFreeKey(key); }
    static int SetKey(Key* key, const uint8_t* bytes, uint32_t bits, uint32_t direction)
    {
        return AesSoftSetKey(key, bytes, bits, direction);
    }
    static void Ecb(Key* key, const uint8_t* in, uint32_t n, uint8_t* out) { AesSoftEcb(key, in, n, out); }
    static void Cbc(Key* key, const uint8_t* in, uint32_t n, uint8_t* out, uint8_t* iv)
    {
        AesSoftCbc(key, in, n, out, iv);
    }
    static void Ctr(Key* key, const uint8_t* in, uint32_t n, uint8_t* out, uint8_t* counter)
    {
        AesSoftCtr(key, in, n, out, counter);
    }
};

struct InstructionCipher
{
    using Key = AesHwKey;
    static bool Available() { return ProcessorReportsAesFeature(); }
    static Key* Create() { return AesHwCreateKey(); }
    static void Free(Key* key) { AesHwFreeKey(key); }
    static int SetKey(Key* key, const uint8_t* bytes, uint32_t bits, uint32_t direction)
    {
        return AesHwSetKey(key, bytes, bits, direction);
    }
    static void Ecb(Key* key, const uint8_t* in, uint32_t n, uint8_t* out) { AesHwEcb(key, in, n, out); }
    static void Cbc(Key* key, const uint8_t* in, uint32_t n, uint8_t* out, uint8_t* iv)
    {
        AesHwCbc(key, in, n, out, iv);
    }
    static void Ctr(Key* key, const uint8_t* in, uint32_t n, uint8_t* out, uint8_t* counter)
    {
        AesHwCtr(key, in, n, out, counter);
    }
};

template <class Cipher> class Key
{
public:
    explicit Key(const Bytes& bytes, uint32_t direction = 0)
    {
        EXPECT_NE(key, nullptr);
        EXPECT_EQ(Cipher::SetKey(key, bytes.data(), static_cast<uint32_t>(bytes.size() * 8), direction), 0);
    }
    ~Key() { Cipher::Free(key); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    Bytes Ecb(const Bytes& in) const
    {
        Bytes out(in.size());
        Cipher::Ecb(key, in.data(), Blocks(in), out.data());
        return out;
    }
    Bytes Cbc(const Bytes& in, Bytes& iv) const
    {
        Bytes out(in.size());
        Cipher::Cbc(key, in.data(), Blocks(in), out.data(), iv.data());
        return out;
    }
    Bytes Ctr(const Bytes& in, Bytes& counter) const
    {
        Bytes out(in.size());
        Cipher::Ctr(key, in.data(), Blocks(in), out.data(), counter.data());
        return out;
    }

    typename Cipher::Key* key = Cipher::Create();

private:
    static uint32_t Blocks(const Bytes& bytes) { return static_cast<uint32_t>(bytes.size() / 16); }
};

Bytes Slice(const Bytes& bytes, size_t offset, size_t size)
{
    return Bytes(bytes.begin() + offset, bytes.begin() + offset + size);
}

template <class Cipher> class AesBlockCipher : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Cipher::Available())
            GTEST_SKIP() << "the processor has no AES instructions";
    }
};

using Ciphers = testing::Types<SoftwareCipher, InstructionCipher>;

class CipherNames
{
public:
    template <class T> static std::string GetName(int)
    {
        return std::is_same_v<T, SoftwareCipher> ? "Software" : "Instructions";
    }
};

TYPED_TEST_SUITE(AesBlockCipher, Ciphers, CipherNames);

TYPED_TEST(AesBlockCipher, EncryptsAndDecryptsTheFips197Examples)
{
    struct Case
    {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        // Appendix B, then C.1 to C.3 for the three key sizes.
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Key<TypeParam> encrypt(Hex(c.key), 0);
        Key<TypeParam> decrypt(Hex(c.key), 1);
        EXPECT_EQ(encrypt.Ecb(Hex(c.plain)), Hex(c.cipher));
        EXPECT_EQ(decrypt.Ecb(Hex(c.cipher)), Hex(c.plain));
    }
}

TYPED_TEST(AesBlockCipher, RunsTheSp80038aModes)
{
    Key<TypeParam> encrypt(kSpKey, 0);
    Key<TypeParam> decrypt(kSpKey, 1);
    EXPECT_EQ(encrypt.Ecb(kSpPlain), kSpEcb);
    EXPECT_EQ(decrypt.Ecb(kSpEcb), kSpPlain);

    Bytes iv = kSpCbcIv;
    EXPECT_EQ(encrypt.Cbc(kSpPlain, iv), kSpCbc);
    EXPECT_EQ(iv, Slice(kSpCbc, 48, 16));
    iv = kSpCbcIv;
    EXPECT_EQ(decrypt.Cbc(kSpCbc, iv), kSpPlain);
    EXPECT_EQ(iv, Slice(kSpCbc, 48, 16));

    // Counter mode enciphers (F.5.1) and deciphers (F.5.2) alike; the counter
    // ends on the block that would come next.
    Bytes counter = kSpCounter;
    EXPECT_EQ(encrypt.Ctr(kSpPlain, counter), kSpCtr);
    EXPECT_EQ(counter, Hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdff03"));
    counter = kSpCounter;
    EXPECT_EQ(encrypt.Ctr(kSpCtr, counter), kSpPlain);
}

TYPED_TEST(AesBlockCipher, ChainedCallsContinueTheChain)
{
    Key<TypeParam> encrypt(kSpKey, 0);
    Key<TypeParam> decrypt(kSpKey, 1);
    for (size_t split : {16, 32, 48}) {
        SCOPED_TRACE(split);
        Bytes head = Slice(kSpPlain, 0, split), tail = Slice(kSpPlain, split, 64 - split);
        Bytes iv = kSpCbcIv;
        Bytes cbc = encrypt.Cbc(head, iv);
        Bytes more = encrypt.Cbc(tail, iv);
        cbc.insert(cbc.end(), more.begin(), more.end());
        EXPECT_EQ(cbc, kSpCbc);

        iv = kSpCbcIv;
        Bytes plain = decrypt.Cbc(Slice(kSpCbc, 0, split), iv);
        more = decrypt.Cbc(Slice(kSpCbc, split, 64 - split), iv);
        plain.insert(plain.end(), more.begin(), more.end());
        EXPECT_EQ(plain, kSpPlain);

        Bytes counter = kSpCounter;
        Bytes ctr = encrypt.Ctr(head, counter);
        more = encrypt.Ctr(tail, counter);
        ctr.insert(ctr.end(), more.begin(), more.end());
        EXPECT_EQ(ctr, kSpCtr);
    }
}

TYPED_TEST(AesBlockCipher, CounterWrapsInItsLastFourBytesOnly)
{
    // Keystream block i is the cipher of the counter plus i in the last four
    // bytes. Twenty blocks from FF FF FF FA wrap inside the interleaved runs.
    Key<TypeParam> encrypt(kSpKey, 0);
    const Bytes start = Hex("00112233445566778899aabbfffffffa");
    Bytes counters;
    for (uint32_t i = 0; i < 20; ++i) {
        uint8_t block[16];
        AddToAesCounter(start.data(), i, block);
        counters.insert(counters.end(), block, block + 16);
    }
    const Bytes keystream = encrypt.Ecb(counters);

    const Bytes plain = Pattern(20 * 16, 3);
    Bytes counter = start;
    Bytes cipher = encrypt.Ctr(plain, counter);
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(cipher[i], plain[i] ^ keystream[i]) << "byte " << i;
    EXPECT_EQ(counter, Hex("00112233445566778899aabb0000000e"));
}

TYPED_TEST(AesBlockCipher, RefusedKeySizeLeavesTheKeyAlone)
{
    Key<TypeParam> encrypt(Hex("000102030405060708090a0b0c0d0e0f"), 0);
    const Bytes other(32, 0x5A);
    for (uint32_t bits : {0u, 64u, 160u, 224u, 512u})
        EXPECT_EQ(TypeParam::SetKey(encrypt.key, other.data(), bits, 0), -1) << bits;
    EXPECT_EQ(encrypt.Ecb(Hex("00112233445566778899aabbccddeeff")), Hex("69c4e0d86a7b0430d8cdb78070b4c55a"));
}

TYPED_TEST(AesBlockCipher, ZeroBlocksChangeNothing)
{
    Key<TypeParam> encrypt(kSpKey, 0);
    Key<TypeParam> decrypt(kSpKey, 1);
    Bytes out(16, 0xEE);
    Bytes chain = kSpCounter;
    TypeParam::Ecb(encrypt.key, kSpPlain.data(), 0, out.data());
    TypeParam::Cbc(encrypt.key, kSpPlain.data(), 0, out.data(), chain.data());
    TypeParam::Cbc(decrypt.key, kSpPlain.data(), 0, out.data(), chain.data());
    TypeParam::Ctr(encrypt.key, kSpPlain.data(), 0, out.data(), chain.data());
    EXPECT_EQ(out, Bytes(16, 0xEE));
    EXPECT_EQ(chain, kSpCounter);
}

// Lengths up to 41 blocks run through the eight- and four-block paths of the
// instruction implementation and every tail length after them.
TEST(AesImplementations, AgreeOnEveryModeKeySizeAndLength)
{
    if (!ProcessorReportsAesFeature())
        GTEST_SKIP() << "the processor has no AES instructions";
    for (size_t keyBytes : {16, 24, 32}) {
        const Bytes keyData = Pattern(keyBytes, 77);
        for (uint32_t direction : {0u, 1u}) {
            Key<SoftwareCipher> soft(keyData, direction);
            Key<InstructionCipher> hard(keyData, direction);
            for (size_t blocks = 0; blocks <= 41; ++blocks) {
                SCOPED_TRACE(testing::Message() << keyBytes << "-byte key, direction " << direction << ", "
                                                << blocks << " blocks");
                const Bytes in = Pattern(blocks * 16, static_cast<uint8_t>(blocks));
                EXPECT_EQ(hard.Ecb(in), soft.Ecb(in));
                Bytes softIv = kSpCbcIv, hardIv = kSpCbcIv;
                EXPECT_EQ(hard.Cbc(in, hardIv), soft.Cbc(in, softIv));
                EXPECT_EQ(hardIv, softIv);
                if (direction == 0) {
                    Bytes softCounter = kSpCounter, hardCounter = kSpCounter;
                    EXPECT_EQ(hard.Ctr(in, hardCounter), soft.Ctr(in, softCounter));
                    EXPECT_EQ(hardCounter, softCounter);
                }
                // In place, as the block routines allow.
                Bytes inPlace = in;
                hardIv = kSpCbcIv;
                InstructionCipher::Cbc(hard.key, inPlace.data(), static_cast<uint32_t>(blocks),
                                       inPlace.data(), hardIv.data());
                softIv = kSpCbcIv;
                EXPECT_EQ(inPlace, soft.Cbc(in, softIv));
            }
        }
    }
}

// Any maker's processor with the feature bit gets the instructions, as long
// as the system saves the XMM registers: XCR0 bit 1 when OSXSAVE is set; a
// 64-bit system without XSAVE always saves them.
TEST(AesSelection, TheFeatureBitAndTheSystemsRegisterSupportDecide)
{
    constexpr uint32_t kAes = 1u << 25;
    constexpr uint32_t kOsXsave = 1u << 27;
    constexpr uint64_t kSse = 1u << 1;
    constexpr uint64_t kX87 = 1u << 0;
    struct Case
    {
        const char* what;
        uint32_t highestLeaf;
        uint32_t leaf1Ecx;
        uint64_t xcr0;
        bool expected;
    };
    const Case cases[] = {
        {"AES, no XSAVE", 1, kAes, 0, true},
        {"AES, XSAVE with XMM state", 13, kAes | kOsXsave, kX87 | kSse, true},
        {"AES, XSAVE with XMM and AVX state", 22, 0xFFFFFFFF, 0x7, true},
        {"AES, XSAVE without XMM state", 13, kAes | kOsXsave, kX87, false},
        {"AES, XSAVE with no state", 13, kAes | kOsXsave, 0, false},
        {"no AES", 13, ~kAes, 0x7, false},
        {"no leaf 1", 0, kAes, 0x7, false},
        // XCR0 means nothing unless OSXSAVE is set.
        {"AES, no XSAVE, stray XCR0", 1, kAes, 0xFFFF, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAesInstructionsProcessor(c.highestLeaf, c.leaf1Ecx, c.xcr0), c.expected) << c.what;

    // A forced choice is only taken where it can run.
    const AesImplementation previous = GetAesImplementation();
    EXPECT_TRUE(ForceAesImplementation(AesImplementation::Software));
    EXPECT_EQ(GetAesImplementation(), AesImplementation::Software);
    EXPECT_EQ(ForceAesImplementation(AesImplementation::Instructions), HasAesInstructions());
    EXPECT_TRUE(ForceAesImplementation(previous));
}

// Runs a test under each implementation in turn, restoring the selection
// afterwards.
class AesContextTest : public testing::TestWithParam<AesImplementation>
{
protected:
    void SetUp() override
    {
        m_previous = GetAesImplementation();
        if (!ForceAesImplementation(GetParam()))
            GTEST_SKIP() << "the processor has no AES instructions";
    }
    void TearDown() override { ForceAesImplementation(m_previous); }

private:
    AesImplementation m_previous = AesImplementation::Software;
};

INSTANTIATE_TEST_SUITE_P(, AesContextTest,
                         testing::Values(AesImplementation::Software, AesImplementation::Instructions),
                         [](const testing::TestParamInfo<AesImplementation>& info) {
                             return info.param == AesImplementation::Software ? "Software" : "Instructions";
                         });

TEST_P(AesContextTest, SelectionIsMadeOnce)
{
    SelectAesImplementation();
    EXPECT_EQ(GetAesImplementation(), GetParam());
}

TEST_P(AesContextTest, ProcessRunsTheSp80038aCounterVectors)
{
    CAesContext context;
    ASSERT_TRUE(context.SetKey(kSpKey.data(), kSpCounter.data()));
    Bytes out(64);
    EXPECT_EQ(context.Process(kSpPlain.data(), 64, out.data(), 64), 64u);
    EXPECT_EQ(out, kSpCtr);

    // Keying again starts over.
    ASSERT_TRUE(context.SetKey(kSpKey.data(), kSpCounter.data()));
    EXPECT_EQ(context.Process(kSpCtr.data(), 64, out.data(), 64), 64u);
    EXPECT_EQ(out, kSpPlain);
}

TEST_P(AesContextTest, SplitCallsContinueOneKeystream)
{
    const Bytes plain = Pattern(64 * 16, 9);
    CAesContext whole;
    ASSERT_TRUE(whole.SetKey(kSpKey.data(), kSpCounter.data()));
    Bytes expected(plain.size());
    ASSERT_EQ(whole.Process(plain.data(), 1024, expected.data(), 1024), 1024u);

    for (uint32_t firstBlocks : {1u, 3u, 4u, 7u, 8u, 9u, 33u, 63u}) {
        SCOPED_TRACE(firstBlocks);
        CAesContext context;
        ASSERT_TRUE(context.SetKey(kSpKey.data(), kSpCounter.data()));
        Bytes out(plain.size());
        const uint32_t first = firstBlocks * 16;
        EXPECT_EQ(context.Process(plain.data(), first, out.data(), first), first);
        EXPECT_EQ(context.Process(plain.data() + first, 1024 - first, out.data() + first, 1024 - first),
                  1024 - first);
        EXPECT_EQ(out, expected);
    }

    // In place gives the same bytes.
    CAesContext context;
    ASSERT_TRUE(context.SetKey(kSpKey.data(), kSpCounter.data()));
    Bytes inPlace = plain;
    EXPECT_EQ(context.Process(inPlace.data(), 1024, inPlace.data(), 1024), 1024u);
    EXPECT_EQ(inPlace, expected);
}

TEST_P(AesContextTest, RefusedCallsWriteNothingAndKeepTheCounter)
{
    CAesContext context;
    Bytes out(64, 0xEE);
    // Never keyed: no output at all rather than bytes under an undefined key.
    EXPECT_EQ(context.Process(kSpPlain.data(), 16, out.data(), 64), 0u);
    EXPECT_FALSE(context.SetKey(nullptr, kSpCounter.data()));
    EXPECT_FALSE(context.SetKey(kSpKey.data(), nullptr));

    ASSERT_TRUE(context.SetKey(kSpKey.data(), kSpCounter.data()));
    struct Case
    {
        uint32_t length;
        uint32_t capacity;
    };
    for (Case c : {Case{15, 64}, Case{17, 64}, Case{32, 16}, Case{0, 64}, Case{64, 63}})
        EXPECT_EQ(context.Process(kSpPlain.data(), c.length, out.data(), c.capacity), 0u)
            << c.length << " bytes into " << c.capacity;
    EXPECT_EQ(context.Process(nullptr, 16, out.data(), 64), 0u);
    EXPECT_EQ(context.Process(kSpPlain.data(), 16, nullptr, 64), 0u);
    EXPECT_EQ(out, Bytes(64, 0xEE));

    // The refusals did not advance the counter.
    EXPECT_EQ(context.Process(kSpPlain.data(), 64, out.data(), 64), 64u);
    EXPECT_EQ(out, kSpCtr);
}

TEST(AesCounter, AddCountsInTheLastFourBytesOnly)
{
    struct Case
    {
        const char* counter;
        uint32_t block;
        const char* expected;
    };
    const Case cases[] = {
        {"000102030405060708090a0bffffffff", 1, "000102030405060708090a0b00000000"},
        {"000102030405060708090a0b000000ff", 1, "000102030405060708090a0b00000100"},
        {"ffffffffffffffffffffffff00000000", 0x12345678, "ffffffffffffffffffffffff12345678"},
        {"000102030405060708090a0bfffffff0", 0x20, "000102030405060708090a0b00000010"},
        {"000102030405060708090a0b12345678", 0, "000102030405060708090a0b12345678"},
    };
    for (const Case& c : cases) {
        Bytes out(16);
        AddToAesCounter(Hex(c.counter).data(), c.block, out.data());
        EXPECT_EQ(out, Hex(c.expected)) << c.counter << " + " << c.block;
        // The output may be the counter itself.
        Bytes inPlace = Hex(c.counter);
        AddToAesCounter(inPlace.data(), c.block, inPlace.data());
        EXPECT_EQ(inPlace, Hex(c.expected));
    }
}

TEST(AesCounter, IncrementCarriesThroughAllSixteenBytes)
{
    struct Case
    {
        const char* counter;
        const char* expected;
    };
    const Case cases[] = {
        {"00000000000000000000000000000000", "00000000000000000000000000000001"},
        {"000000000000000000000000000000ff", "00000000000000000000000000000100"},
        {"0000000000000000000000ffffffffff", "00000000000000000000010000000000"},
        {"7fffffffffffffffffffffffffffffff", "80000000000000000000000000000000"},
        {"ffffffffffffffffffffffffffffffff", "00000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        Bytes counter = Hex(c.counter);
        IncrementAesCounter(counter.data());
        EXPECT_EQ(counter, Hex(c.expected)) << c.counter;
    }
}

} // namespace
