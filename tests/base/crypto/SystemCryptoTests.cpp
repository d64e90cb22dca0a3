#include "base/core/Platform.h"

#include "base/crypto/SystemCrypto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using SystemCryptoBytes = std::vector<uint8_t>;

SystemCryptoBytes SystemCryptoHex(const std::string& text)
{
    SystemCryptoBytes bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

SystemCryptoBytes SystemCryptoText(const std::string& text)
{
    return SystemCryptoBytes(text.begin(), text.end());
}

SystemCryptoBytes SystemCryptoRepeat(uint8_t value, size_t count)
{
    return SystemCryptoBytes(count, value);
}

// ---- SHA-256 (FIPS 180-2 examples) ----

struct Sha256Case
{
    const char* name;
    SystemCryptoBytes message;
    const char* digest;
};

TEST(SystemCryptoSha256, GivesThePublishedDigests)
{
    const Sha256Case cases[] = {
        {"abc", SystemCryptoText("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"empty", {}, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"two blocks", SystemCryptoText("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"a million a", SystemCryptoRepeat('a', 1000000),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Sha256Case& c : cases) {
        uint8_t digest[crypto::kSha256Size] = {};
        ASSERT_TRUE(crypto::Sha256(c.message.data(), c.message.size(), digest)) << c.name;
        EXPECT_EQ(SystemCryptoBytes(digest, digest + sizeof(digest)), SystemCryptoHex(c.digest)) << c.name;
    }
}

TEST(SystemCryptoSha256, RefusesMissingBuffers)
{
    uint8_t digest[crypto::kSha256Size];
    EXPECT_FALSE(crypto::Sha256(nullptr, 3, digest));
    EXPECT_FALSE(crypto::Sha256("abc", 3, nullptr));
}

// ---- HMAC-SHA-256 (RFC 4231; case 5 truncates its output and is left out) ----

struct HmacCase
{
    const char* name;
    SystemCryptoBytes key;
    SystemCryptoBytes data;
    const char* mac;
};

TEST(SystemCryptoHmac, GivesTheRfc4231Macs)
{
    const HmacCase cases[] = {
        {"case 1", SystemCryptoRepeat(0x0b, 20), SystemCryptoText("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case 2: key shorter than the output", SystemCryptoText("Jefe"),
         SystemCryptoText("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case 3", SystemCryptoRepeat(0xaa, 20), SystemCryptoRepeat(0xdd, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"case 4", SystemCryptoHex("0102030405060708090a0b0c0d0e0f10111213141516171819"),
         SystemCryptoRepeat(0xcd, 50), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"case 6: key longer than a block", SystemCryptoRepeat(0xaa, 131),
         SystemCryptoText("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"case 7: key and data longer than a block", SystemCryptoRepeat(0xaa, 131),
         SystemCryptoText(
             "This is a test using a larger than block-size key and a larger than block-size data. "
             "The key needs to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const HmacCase& c : cases) {
        uint8_t mac[crypto::kSha256Size] = {};
        ASSERT_TRUE(crypto::HmacSha256(c.key.data(), c.key.size(), c.data.data(), c.data.size(), mac))
            << c.name;
        EXPECT_EQ(SystemCryptoBytes(mac, mac + sizeof(mac)), SystemCryptoHex(c.mac)) << c.name;
    }
}

// ---- PBKDF2-HMAC-SHA-256 (RFC 7914 section 11, and the RFC 6070 inputs
// carried over to SHA-256) ----

struct Pbkdf2Case
{
    const char* name;
    SystemCryptoBytes password;
    SystemCryptoBytes salt;
    uint32_t iterations;
    const char* key;
};

TEST(SystemCryptoPbkdf2, GivesThePublishedKeys)
{
    const Pbkdf2Case cases[] = {
        {"RFC 7914, one round", SystemCryptoText("passwd"), SystemCryptoText("salt"), 1,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"RFC 7914, 80000 rounds", SystemCryptoText("Password"), SystemCryptoText("NaCl"), 80000,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
        {"one round", SystemCryptoText("password"), SystemCryptoText("salt"), 1,
         "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"two rounds", SystemCryptoText("password"), SystemCryptoText("salt"), 2,
         "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"4096 rounds", SystemCryptoText("password"), SystemCryptoText("salt"), 4096,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"output past one block", SystemCryptoText("passwordPASSWORDpassword"),
         SystemCryptoText("saltSALTsaltSALTsaltSALTsaltSALTsalt"), 4096,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        {"zero bytes inside", SystemCryptoBytes{'p', 'a', 's', 's', 0, 'w', 'o', 'r', 'd'},
         SystemCryptoBytes{'s', 'a', 0, 'l', 't'}, 4096, "89b69d0516f829893c696226650a8687"},
    };
    for (const Pbkdf2Case& c : cases) {
        const SystemCryptoBytes expected = SystemCryptoHex(c.key);
        SystemCryptoBytes key(expected.size());
        ASSERT_TRUE(crypto::DerivePbkdf2Sha256(c.password.data(), c.password.size(), c.salt.data(),
                                               c.salt.size(), c.iterations, key.data(), key.size()))
            << c.name;
        EXPECT_EQ(key, expected) << c.name;
    }
}

TEST(SystemCryptoPbkdf2, RefusesZeroRoundsAndAnEmptyOutput)
{
    uint8_t key[32];
    EXPECT_FALSE(crypto::DerivePbkdf2Sha256("p", 1, "s", 1, 0, key, sizeof(key)));
    EXPECT_FALSE(crypto::DerivePbkdf2Sha256("p", 1, "s", 1, 1, key, 0));
    EXPECT_FALSE(crypto::DerivePbkdf2Sha256("p", 1, "s", 1, 1, nullptr, sizeof(key)));
}

// ---- AES-256-GCM (test cases 13 to 16 of McGrew and Viega's GCM paper, as
// NIST's validation uses them) ----

const char kGcmKey[] = "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308";
const char kGcmNonce[] = "cafebabefacedbaddecaf888";
const char kGcmPlain[] = "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                         "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39";
const char kGcmAad[] = "feedfacedeadbeeffeedfacedeadbeefabaddad2";
const char kGcmCipher[] = "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                          "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662";

struct GcmCase
{
    const char* name;
    SystemCryptoBytes key;
    SystemCryptoBytes nonce;
    SystemCryptoBytes aad;
    SystemCryptoBytes plain;
    SystemCryptoBytes cipher;
    const char* tag;
};

std::vector<GcmCase> SystemCryptoGcmCases()
{
    return {
        {"13: nothing to encipher",
         SystemCryptoBytes(32),
         SystemCryptoBytes(12),
         {},
         {},
         {},
         "530f8afbc74536b9a963b4f1c4cb738b"},
        {"14: one zero block",
         SystemCryptoBytes(32),
         SystemCryptoBytes(12),
         {},
         SystemCryptoBytes(16),
         SystemCryptoHex("cea7403d4d606b6e074ec5d3baf39d18"),
         "d0d1c8a799996bf0265b98b5d48ab919"},
        {"15: four blocks",
         SystemCryptoHex(kGcmKey),
         SystemCryptoHex(kGcmNonce),
         {},
         SystemCryptoHex(std::string(kGcmPlain) + "1aafd255"),
         SystemCryptoHex(std::string(kGcmCipher) + "898015ad"),
         "b094dac5d93471bdec1a502270e3cc6c"},
        {"16: a short last block and authenticated data", SystemCryptoHex(kGcmKey),
         SystemCryptoHex(kGcmNonce), SystemCryptoHex(kGcmAad), SystemCryptoHex(kGcmPlain),
         SystemCryptoHex(kGcmCipher), "76fc6ece0f4e1768cddf8853bb2d551b"},
    };
}

TEST(SystemCryptoGcm, SealsToThePublishedCipherTextAndTag)
{
    for (const GcmCase& c : SystemCryptoGcmCases()) {
        SystemCryptoBytes cipher(c.plain.size());
        uint8_t tag[crypto::kAesGcmTagSize] = {};
        ASSERT_TRUE(crypto::SealAesGcm(c.key.data(), c.nonce.data(), c.aad.data(), c.aad.size(),
                                       c.plain.data(), c.plain.size(), cipher.data(), tag))
            << c.name;
        EXPECT_EQ(cipher, c.cipher) << c.name;
        EXPECT_EQ(SystemCryptoBytes(tag, tag + sizeof(tag)), SystemCryptoHex(c.tag)) << c.name;
    }
}

TEST(SystemCryptoGcm, OpensThePublishedCipherText)
{
    for (const GcmCase& c : SystemCryptoGcmCases()) {
        SystemCryptoBytes plain(c.cipher.size(), 0xEE);
        const SystemCryptoBytes tag = SystemCryptoHex(c.tag);
        ASSERT_TRUE(crypto::OpenAesGcm(c.key.data(), c.nonce.data(), c.aad.data(), c.aad.size(),
                                       c.cipher.data(), c.cipher.size(), tag.data(), plain.data()))
            << c.name;
        EXPECT_EQ(plain, c.plain) << c.name;
    }
}

TEST(SystemCryptoGcm, SealsInPlace)
{
    const GcmCase c = SystemCryptoGcmCases()[3];
    SystemCryptoBytes buffer = c.plain;
    uint8_t tag[crypto::kAesGcmTagSize] = {};
    ASSERT_TRUE(crypto::SealAesGcm(c.key.data(), c.nonce.data(), c.aad.data(), c.aad.size(), buffer.data(),
                                   buffer.size(), buffer.data(), tag));
    EXPECT_EQ(buffer, c.cipher);
}

// Every change to what the tag covers is refused, and the refused text is not
// handed out.
TEST(SystemCryptoGcm, RefusesAnythingTamperedAndHandsOutNoText)
{
    const GcmCase base = SystemCryptoGcmCases()[3];
    struct Tamper
    {
        const char* name;
        void (*change)(GcmCase& c, SystemCryptoBytes& tag);
    };
    const Tamper tampers[] = {
        {"a tag bit", [](GcmCase&, SystemCryptoBytes& tag) { tag[0] ^= 0x01; }},
        {"the last tag byte", [](GcmCase&, SystemCryptoBytes& tag) { tag[15] ^= 0x80; }},
        {"a cipher-text bit", [](GcmCase& c, SystemCryptoBytes&) { c.cipher[10] ^= 0x04; }},
        {"the authenticated data", [](GcmCase& c, SystemCryptoBytes&) { c.aad[0] ^= 0x01; }},
        {"no authenticated data", [](GcmCase& c, SystemCryptoBytes&) { c.aad.clear(); }},
        {"the nonce", [](GcmCase& c, SystemCryptoBytes&) { c.nonce[11] ^= 0x01; }},
        {"the key", [](GcmCase& c, SystemCryptoBytes&) { c.key[31] ^= 0x01; }},
    };
    for (const Tamper& tamper : tampers) {
        GcmCase c = base;
        SystemCryptoBytes tag = SystemCryptoHex(c.tag);
        tamper.change(c, tag);
        SystemCryptoBytes plain(c.cipher.size(), 0xEE);
        EXPECT_FALSE(crypto::OpenAesGcm(c.key.data(), c.nonce.data(), c.aad.data(), c.aad.size(),
                                        c.cipher.data(), c.cipher.size(), tag.data(), plain.data()))
            << tamper.name;
        EXPECT_EQ(plain, SystemCryptoBytes(c.cipher.size(), 0)) << tamper.name;
    }
}

TEST(SystemCryptoGcm, RoundTripsALargeBuffer)
{
    SystemCryptoBytes key(crypto::kAesGcmKeySize), nonce(crypto::kAesGcmNonceSize);
    ASSERT_TRUE(crypto::FillRandom(key.data(), key.size()));
    ASSERT_TRUE(crypto::FillRandom(nonce.data(), nonce.size()));
    SystemCryptoBytes plain(1 << 20);
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    SystemCryptoBytes cipher(plain.size()), back(plain.size());
    uint8_t tag[crypto::kAesGcmTagSize];
    ASSERT_TRUE(crypto::SealAesGcm(key.data(), nonce.data(), nullptr, 0, plain.data(), plain.size(),
                                   cipher.data(), tag));
    EXPECT_NE(cipher, plain);
    ASSERT_TRUE(crypto::OpenAesGcm(key.data(), nonce.data(), nullptr, 0, cipher.data(), cipher.size(), tag,
                                   back.data()));
    EXPECT_EQ(back, plain);
}

// ---- Random bytes and wiping ----

TEST(SystemCryptoRandom, FillsTheWholeBufferWithFreshBytes)
{
    // Two draws of 64 bytes agree only if the source is broken; a buffer
    // left untouched or cut short shows as a run of the fill value at the end.
    SystemCryptoBytes first(64, 0), second(64, 0);
    ASSERT_TRUE(crypto::FillRandom(first.data(), first.size()));
    ASSERT_TRUE(crypto::FillRandom(second.data(), second.size()));
    EXPECT_NE(first, second);
    EXPECT_NE(SystemCryptoBytes(first.end() - 16, first.end()), SystemCryptoBytes(16, 0));
    EXPECT_TRUE(crypto::FillRandom(nullptr, 0));
    EXPECT_FALSE(crypto::FillRandom(nullptr, 4));
}

TEST(SystemCryptoWipe, ClearsEveryByte)
{
    SystemCryptoBytes secret(37, 0x5A);
    crypto::Wipe(secret.data(), secret.size());
    EXPECT_EQ(secret, SystemCryptoBytes(37, 0));
    crypto::Wipe(nullptr, 5);
}

} // namespace
