#include "base/core/Platform.h"

#include "base/crypto/CryptoStreamHelper.h"

#include "base/crypto/AesContext.h"
#include "base/text/Base64.h"
#include "base/crypto/CryptoPasswordHandler.h"
#include "base/crypto/Md5.h"
#include "base/crypto/SystemCrypto.h"
#include "base/streams/MemoryStream.h"
#include "base/files/Path.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using test::CShortStream;
using test::CTempFolder;
using test::ListFolder;
using test::Pattern;

namespace {

using test::Bytes;
using Helper = CCryptoStreamHelper;

// A file made outside this code base (an independent AES and MD5) with the
// password "Pixavon-Test", identifier "Holiday", the counter block below and
// the plain check block A0 A1 ... AF. Its header is laid out field by field so
// that every byte's place is checked.
constexpr wchar_t kPassword[] = L"Pixavon-Test";
constexpr uint8_t kPasswordKey[16] = {0xA9, 0x49, 0xE2, 0xF7, 0x40, 0x06, 0x48, 0x95,
                                      0xCF, 0xE0, 0x58, 0x12, 0x4E, 0xBB, 0x08, 0x16};
constexpr uint8_t kIv[16] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                             0x18, 0x19, 0x1A, 0x1B, 0x00, 0x00, 0x00, 0x00};
// AES(key, counter block 0).
constexpr uint8_t kKeystream0[16] = {0xDD, 0x01, 0xD4, 0xCF, 0xF9, 0x28, 0xA0, 0xDA,
                                     0xC5, 0xF8, 0x58, 0x5D, 0x6F, 0xDC, 0xFA, 0x5C};
constexpr uint8_t kCheckEnciphered[16] = {0x7D, 0xA0, 0x76, 0x6C, 0x5D, 0x8D, 0x06, 0x7D,
                                          0x6D, 0x51, 0xF2, 0xF6, 0xC3, 0x71, 0x54, 0xF3};
constexpr uint8_t kCheckDigest[16] = {0x7A, 0x9F, 0x77, 0x27, 0xB9, 0xC8, 0x6C, 0x1D,
                                      0x99, 0xF7, 0x7F, 0xBB, 0x06, 0xFC, 0x16, 0xBD};
constexpr char kBodyPlain[] = "The quick brown fox jumps over the lazy dog.";
constexpr uint8_t kBodyEnciphered[44] = {0x89, 0x69, 0xB1, 0xEF, 0x88, 0x5D, 0xC9, 0xB9, 0xAE, 0xD8, 0x3A,
                                         0x2F, 0x00, 0xAB, 0x94, 0x7C, 0xBE, 0x67, 0xA6, 0xF0, 0x7D, 0x4A,
                                         0x91, 0x14, 0x2F, 0x3D, 0x10, 0x1D, 0x37, 0xF0, 0xC4, 0xDA, 0x34,
                                         0xB9, 0x5F, 0x66, 0x9B, 0xC0, 0x22, 0xF6, 0x0C, 0x0F, 0x30, 0x04};

void Append(Bytes& bytes, const void* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
}

Bytes HandBuiltHeader()
{
    Bytes header;
    Append(header, "!PV:", 4);
    const uint8_t fixed[8] = {0x8B, 0x1C, 0x37, 0xF6, 0x8E, 0xE7, 0xBF, 0xFE};
    Append(header, fixed, 8);
    Append(header, "AES1", 4);
    uint8_t id[16] = {'H', 'o', 'l', 'i', 'd', 'a', 'y'};
    Append(header, id, 16);
    Append(header, kIv, 16);
    Append(header, kCheckEnciphered, 16);
    Append(header, kCheckDigest, 16);
    return header;
}

Bytes HandBuiltFile()
{
    Bytes file = HandBuiltHeader();
    Append(file, kBodyEnciphered, sizeof(kBodyEnciphered));
    return file;
}

Bytes Text(const char* text)
{
    return Bytes(text, text + strlen(text));
}

std::unique_ptr<CMemoryStream> StreamOf(const Bytes& bytes)
{
    auto stream = std::make_unique<CMemoryStream>();
    if (!bytes.empty()) {
        EXPECT_EQ(stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    }
    stream->Seek(0, 0, nullptr);
    return stream;
}

Bytes Contents(Stream& stream)
{
    Bytes bytes(stream.GetSize());
    stream.Seek(0, 0, nullptr);
    if (!bytes.empty()) {
        EXPECT_EQ(stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    }
    return bytes;
}

std::wstring W(const CString& text)
{
    return std::wstring(text.GetText());
}

CString Join(const CString& path, const wchar_t* tail)
{
    CString joined(path);
    joined += tail;
    return joined;
}

Bytes KeyOf(const wchar_t* password)
{
    Bytes key(16);
    EXPECT_TRUE(Helper::GetPasswordKey(password, key.data()));
    return key;
}

// Enciphers with a helper and returns the whole file.
Bytes Encrypt(Helper& helper, const Bytes& plain, uint64_t* progress = nullptr)
{
    auto source = StreamOf(plain);
    CMemoryStream target;
    EXPECT_EQ(helper.EncryptFile(source.get(), &target, progress), 0);
    return Contents(target);
}

// A password handler that answers from a script and records what it was
// asked. A missing answer (or running out of answers) means the user
// declines.
class CScriptedHandler final : public CCryptoPasswordHandler
{
public:
    std::optional<std::wstring> known;
    std::vector<std::optional<std::wstring>> answers;
    int knownCalls = 0;
    int askCalls = 0;
    std::vector<std::wstring> keys;

    bool GetKnownPassword(const wchar_t* keyText, CString& password) override
    {
        ++knownCalls;
        keys.push_back(keyText);
        if (!known)
            return false;
        password = known->c_str();
        return true;
    }
    bool AskPassword(const wchar_t* keyText, CString& password) override
    {
        const size_t index = static_cast<size_t>(askCalls++);
        keys.push_back(keyText);
        if (index >= answers.size() || !answers[index])
            return false;
        password = answers[index]->c_str();
        return true;
    }
};

// An encrypted name made with the test's own cipher calls, so that names the
// encoder refuses to make can still be fed to the decoder.
std::wstring RawEncryptedName(const wchar_t* password, const Bytes& plain)
{
    Bytes key = KeyOf(password);
    Bytes buffer(plain);
    buffer.resize((plain.size() + 15) / 16 * 16);
    CAesContext cipher;
    EXPECT_TRUE(cipher.SetKey(key.data(), kCryptoNameIv));
    EXPECT_EQ(cipher.Process(buffer.data(), static_cast<uint32_t>(buffer.size()), buffer.data(),
                             static_cast<uint32_t>(buffer.size())),
              buffer.size());
    std::string text(CBase64::GetEncodedSize(plain.size()), '\0');
    text.resize(CBase64::Encode(buffer.data(), plain.size(), text.data()));
    std::wstring name = L"[X]";
    for (char c : text) {
        if (c != '=')
            name += c == '/' ? L'-' : static_cast<wchar_t>(c);
    }
    return name;
}

TEST(CryptoStreamHelper, PasswordKeyIsTheMd5OfTheUtf8Bytes)
{
    struct Case
    {
        const wchar_t* password;
        const char* hex;
    };
    const Case cases[] = {
        {L"Pixavon-Test", "a949e2f740064895cfe058124ebb0816"},
        {L"Z\u00FCrich-Pa\u00DFwort", "051917a94525139d667d06f2735db274"},
        {L"", "d41d8cd98f00b204e9800998ecf8427e"},
    };
    for (const Case& c : cases) {
        uint8_t key[16];
        ASSERT_TRUE(Helper::GetPasswordKey(c.password, key));
        char hex[kMd5HexSize];
        ASSERT_EQ(Md5ToHex(key, hex, sizeof(hex)), kMd5HexSize);
        EXPECT_STREQ(hex, c.hex);
    }
    uint8_t key[16];
    EXPECT_FALSE(Helper::GetPasswordKey(nullptr, key));
}

TEST(CryptoStreamHelper, IdentifierFieldHoldsAtMostFifteenUtf8Bytes)
{
    struct Case
    {
        const wchar_t* text;
        Bytes field;
        const wchar_t* readBack;
    };
    Bytes twenty = Text("ABCDEFGHIJKLMNO");
    twenty.resize(16);
    // Eight two-byte characters: the eighth is cut after its first byte.
    Bytes umlauts;
    for (int i = 0; i < 7; ++i)
        Append(umlauts, "\xC3\x84", 2);
    umlauts.push_back(0xC3);
    umlauts.push_back(0);
    Bytes holiday = Text("Holiday");
    holiday.resize(16);
    const Case cases[] = {
        {nullptr, Bytes(16), L""},
        {L"", Bytes(16), L""},
        {L"Holiday", holiday, L"Holiday"},
        {L"ABCDEFGHIJKLMNOPQRST", twenty, L"ABCDEFGHIJKLMNO"},
        {L"\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4", umlauts,
         L"\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\uFFFD"},
    };
    for (const Case& c : cases) {
        uint8_t field[16];
        memset(field, 0xEE, sizeof(field));
        Helper::GetIdBytes(c.text, field);
        EXPECT_EQ(Bytes(field, field + 16), c.field);
        CString text;
        Helper::GetIdText(field, text);
        EXPECT_EQ(W(text), c.readBack);
    }

    // Byte 15 never belongs to the text, and the caller's field is left as it
    // was.
    uint8_t full[16];
    memset(full, 'z', sizeof(full));
    CString text;
    Helper::GetIdText(full, text);
    EXPECT_EQ(W(text), L"zzzzzzzzzzzzzzz");
    EXPECT_EQ(full[15], 'z');
}

TEST(CryptoStreamHelper, DecryptsAFileBuiltByHandByteForByte)
{
    const Bytes file = HandBuiltFile();
    ASSERT_EQ(file.size(), 124u);

    auto source = StreamOf(file);
    uint8_t header[Helper::kHeaderSize];
    ASSERT_TRUE(Helper::ReadHeader(source.get(), header));
    EXPECT_EQ(source->GetPosition(), 80u);
    CString id;
    Helper::GetIdText(header + 16, id);
    EXPECT_EQ(W(id), L"Holiday");
    EXPECT_TRUE(Helper::CheckPassword(kPassword, header));
    EXPECT_TRUE(Helper::CheckPasswordKey(kPasswordKey, header));
    EXPECT_FALSE(Helper::CheckPassword(L"pixavon-test", header));

    source->Seek(0, 0, nullptr);
    CMemoryStream target;
    uint64_t progress = 1000;
    EXPECT_EQ(Helper::DecryptFile(kPasswordKey, source.get(), &target, &progress), 0);
    EXPECT_EQ(Contents(target), Text(kBodyPlain));
    EXPECT_EQ(progress, 1044u);
}

// New files carry the salted header; its keys are worked out here from the
// system's primitives alone, field by field.
TEST(CryptoStreamHelper, WritesTheSaltedHeaderAndItsBody)
{
    Helper helper;
    ASSERT_TRUE(helper.InitializeWithIV(kPassword, L"Holiday", kIv));
    uint64_t progress = 0;
    const Bytes file = Encrypt(helper, Text(kBodyPlain), &progress);
    const Bytes older = HandBuiltFile();
    ASSERT_EQ(file.size(), older.size());
    EXPECT_EQ(progress, 44u);

    // Signature and identifier as before, then the version byte, and the
    // counter block.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 31), Bytes(older.begin(), older.begin() + 31));
    EXPECT_EQ(file[31], 2);
    EXPECT_EQ(Helper::GetHeaderVersion(file.data()), 2);
    EXPECT_EQ(Helper::GetHeaderVersion(older.data()), 1);
    EXPECT_EQ(Bytes(file.begin() + 32, file.begin() + 48), Bytes(kIv, kIv + 16));

    // The salt is random and not all zero; the master comes from it.
    const Bytes salt(file.begin() + 48, file.begin() + 64);
    EXPECT_NE(salt, Bytes(16));
    const std::string password = "Pixavon-Test";
    uint8_t master[32];
    ASSERT_TRUE(crypto::DerivePbkdf2Sha256(password.data(), password.size(), salt.data(), salt.size(), 200000,
                                           master, sizeof(master)));
    uint8_t checkKey[32], bodyKey[32], check[32];
    ASSERT_TRUE(crypto::HmacSha256(master, 32, "Pixavon file check", 18, checkKey));
    ASSERT_TRUE(crypto::HmacSha256(master, 32, "Pixavon file key", 16, bodyKey));
    ASSERT_TRUE(crypto::HmacSha256(checkKey, 32, file.data(), 64, check));
    EXPECT_EQ(Bytes(file.begin() + 64, file.begin() + 80), Bytes(check, check + 16));

    // The body: AES-128 in counter mode under the first half of the body key.
    Bytes body(file.begin() + 80, file.end());
    const size_t padded = (body.size() + 15) / 16 * 16;
    body.resize(padded);
    CAesContext cipher;
    ASSERT_TRUE(cipher.SetKey(bodyKey, kIv));
    ASSERT_EQ(cipher.Process(body.data(), static_cast<uint32_t>(padded), body.data(),
                             static_cast<uint32_t>(padded)),
              padded);
    body.resize(file.size() - 80);
    EXPECT_EQ(body, Text(kBodyPlain));
    // The older key no longer opens it.
    EXPECT_FALSE(Helper::CheckPasswordKey(KeyOf(kPassword).data(), file.data()));
    EXPECT_TRUE(Helper::CheckPassword(kPassword, file.data()));
    EXPECT_FALSE(Helper::CheckPassword(L"Pixavon-Tesd", file.data()));
}

// The check covers the whole header: a changed identifier, counter block or
// salt reads as a wrong password, and nothing is deciphered.
TEST(CryptoStreamHelper, TheSaltedCheckCoversTheWholeHeader)
{
    Helper helper;
    ASSERT_TRUE(helper.Initialize(kPassword, L"Holiday"));
    const Bytes file = Encrypt(helper, Pattern(300));
    for (size_t at : {16u, 30u, 33u, 40u, 50u, 63u, 64u, 79u}) {
        Bytes changed = file;
        changed[at] ^= 0x01;
        EXPECT_FALSE(Helper::CheckPassword(kPassword, changed.data())) << at;
        auto source = StreamOf(changed);
        CMemoryStream target;
        EXPECT_EQ(Helper::DecryptFileWithPassword(kPassword, source.get(), &target, nullptr), -1) << at;
        EXPECT_EQ(target.GetSize(), 0u) << at;
    }
}

TEST(CryptoStreamHelper, RoundTripsAndTheFileIsEightyBytesLonger)
{
    Helper helper;
    ASSERT_TRUE(helper.Initialize(L"s3cret \u00E9\u00E8", L"Job"));
    for (size_t size : {0, 1, 15, 16, 17, 4095, 4096, 4097, 10000}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(helper.RandomizeIV());
        const Bytes plain = Pattern(size, 7);
        uint64_t encrypted = 0;
        const Bytes file = Encrypt(helper, plain, &encrypted);
        ASSERT_EQ(file.size(), size + 80);
        EXPECT_EQ(encrypted, size);
        EXPECT_TRUE(std::equal(kCryptoFileSignature, kCryptoFileSignature + 16, file.begin()));

        auto source = StreamOf(file);
        CMemoryStream target;
        uint64_t decrypted = 0;
        ASSERT_EQ(Helper::DecryptFileWithPassword(L"s3cret \u00E9\u00E8", source.get(), &target, &decrypted),
                  0);
        EXPECT_EQ(Contents(target), plain);
        EXPECT_EQ(decrypted, size);
    }
}

TEST(CryptoStreamHelper, WrongPasswordWritesNothingToTheTarget)
{
    Helper helper;
    ASSERT_TRUE(helper.Initialize(kPassword, nullptr));
    const Bytes file = Encrypt(helper, Pattern(5000));
    auto source = StreamOf(file);
    CMemoryStream target;
    uint64_t progress = 0;
    EXPECT_EQ(Helper::DecryptFileWithPassword(L"Pixavon-Tesd", source.get(), &target, &progress), -1);
    EXPECT_EQ(target.GetSize(), 0u);
    EXPECT_EQ(progress, 0u);
    // Nor does any MD5 key open a salted file.
    auto again = StreamOf(file);
    EXPECT_EQ(Helper::DecryptFile(KeyOf(kPassword).data(), again.get(), &target, &progress), -1);
    EXPECT_EQ(target.GetSize(), 0u);
}

TEST(CryptoStreamHelper, DecryptRefusesHeadersShorterThanEightyBytes)
{
    const Bytes file = HandBuiltFile();
    for (size_t size : {0, 15, 16, 40, 79}) {
        auto source = StreamOf(Bytes(file.begin(), file.begin() + size));
        CMemoryStream target;
        EXPECT_EQ(Helper::DecryptFile(kPasswordKey, source.get(), &target, nullptr), -1) << size;
        EXPECT_EQ(target.GetSize(), 0u);
    }
    CMemoryStream target;
    EXPECT_EQ(Helper::DecryptFile(kPasswordKey, nullptr, &target, nullptr), -1);
    EXPECT_EQ(Helper::DecryptFile(nullptr, StreamOf(file).get(), &target, nullptr), -1);
}

TEST(CryptoStreamHelper, EncryptReportsATargetThatStopsTakingBytes)
{
    // Budgets inside the header, at its end, inside the first block and deep
    // inside the body.
    for (uint32_t budget : {0u, 50u, 80u, 90u, 4000u, 9000u}) {
        SCOPED_TRACE(budget);
        Helper helper;
        ASSERT_TRUE(helper.Initialize(kPassword, nullptr));
        auto source = StreamOf(Pattern(10000));
        CShortStream target(budget);
        EXPECT_EQ(helper.EncryptFile(source.get(), &target, nullptr), -1);
    }
}

// Passes reads through from the original until a budget runs out, then
// reads nothing: as a failing disk (the end not reached, so IsEOF says no)
// or, with endsThere, as a file another writer cut while it was read.
class CLimitedReader : public CStream
{
public:
    CLimitedReader(Stream* inner, uint32_t budget, bool endsThere)
        : m_inner(inner), m_budget(budget), m_endsThere(endsThere)
    {}

    uint32_t GetSize() override { return m_inner->GetSize(); }
    uint32_t GetPosition() override { return m_inner->GetPosition(); }
    bool IsEOF() override { return (m_endsThere && m_budget == 0) || m_inner->IsEOF(); }
    bool Seek(int64_t offset, int origin, uint64_t* position) override
    {
        return m_inner->Seek(offset, origin, position);
    }
    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint32_t n = m_inner->Read(buffer, std::min(count, m_budget));
        m_budget -= n;
        return n;
    }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    bool ReadByte(uint8_t* value) override { return Read(value, 1) == 1; }
    bool WriteByte(uint8_t) override { return false; }
    bool Flush() override { return false; }
    bool SetEndOfStream() override { return false; }
    bool Close() override { return true; }

private:
    Stream* m_inner;
    uint32_t m_budget;
    bool m_endsThere;
};

TEST(CryptoStreamHelper, ASourceWhoseReadsFailIsAnErrorNotTheEnd)
{
    for (uint32_t budget : {0u, 100u, 4096u, 9999u}) {
        SCOPED_TRACE(budget);
        Helper helper;
        ASSERT_TRUE(helper.Initialize(kPassword, nullptr));
        auto plain = StreamOf(Pattern(10000));
        CLimitedReader failingPlain(plain.get(), budget, false);
        CMemoryStream encrypted;
        EXPECT_EQ(helper.EncryptFile(&failingPlain, &encrypted, nullptr), -1);

        auto source = StreamOf(Pattern(10000));
        CMemoryStream whole;
        ASSERT_EQ(helper.EncryptFile(source.get(), &whole, nullptr), 0);
        ASSERT_TRUE(whole.Seek(0, 0, nullptr));
        uint8_t key[16];
        ASSERT_TRUE(Helper::GetPasswordKey(kPassword, key));
        // The budget counts from the header's first byte.
        CLimitedReader failingCipher(&whole, 80 + budget, false);
        CMemoryStream decrypted;
        EXPECT_EQ(Helper::DecryptFile(key, &failingCipher, &decrypted, nullptr), -1);
    }
}

TEST(CryptoStreamHelper, DecryptReportsATargetThatStopsTakingBytes)
{
    Helper helper;
    ASSERT_TRUE(helper.Initialize(kPassword, nullptr));
    const Bytes file = Encrypt(helper, Pattern(10000));
    for (uint32_t budget : {0u, 1u, 4096u, 9999u}) {
        auto source = StreamOf(file);
        CShortStream target(budget);
        EXPECT_EQ(Helper::DecryptFile(KeyOf(kPassword).data(), source.get(), &target, nullptr), -1) << budget;
    }
}

TEST(CryptoStreamHelper, NothingIsWrittenBeforeInitialize)
{
    Helper helper;
    CMemoryStream target;
    EXPECT_FALSE(helper.WriteHeader(&target));
    EXPECT_EQ(helper.EncryptFile(StreamOf(Pattern(10)).get(), &target, nullptr), -1);
    EXPECT_EQ(target.GetSize(), 0u);
    CString name;
    EXPECT_FALSE(helper.EncryptName(L"photo", name));
    EXPECT_FALSE(helper.WriteHeader(nullptr));
}

TEST(CryptoStreamHelper, CounterBlocksAreFreshRandomAndNeverReused)
{
    Helper helper;
    ASSERT_TRUE(helper.Initialize(kPassword, nullptr));

    // Two files in a row without RandomizeIV still get two counter blocks.
    const Bytes first = Encrypt(helper, Pattern(100));
    const Bytes second = Encrypt(helper, Pattern(100));
    EXPECT_NE(Bytes(first.begin() + 32, first.begin() + 48), Bytes(second.begin() + 32, second.begin() + 48));
    for (const Bytes& file : {first, second}) {
        auto source = StreamOf(file);
        CMemoryStream target;
        ASSERT_EQ(Helper::DecryptFileWithPassword(kPassword, source.get(), &target, nullptr), 0);
        EXPECT_EQ(Contents(target), Pattern(100));
    }

    // Twelve random bytes, then a zero counter.
    Helper other;
    ASSERT_TRUE(other.Initialize(kPassword, nullptr));
    EXPECT_NE(Bytes(helper.GetIV(), helper.GetIV() + 16), Bytes(other.GetIV(), other.GetIV() + 16));
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(other.RandomizeIV());
        EXPECT_EQ(Bytes(other.GetIV() + 12, other.GetIV() + 16), Bytes(4));
    }

    // A seeded minimal-standard generator would make the salt follow from the
    // counter block in plain view.
    const Bytes file = Encrypt(other, Pattern(1));
    uint32_t firstWord;
    memcpy(&firstWord, file.data() + 32, 4);
    uint64_t state = static_cast<uint64_t>(firstWord) + 1;
    for (int i = 0; i < 4; ++i)
        state = state * 16807 % 2147483647;
    const uint32_t predicted = static_cast<uint32_t>(state - 1);
    uint32_t saltWord;
    memcpy(&saltWord, file.data() + 48, 4);
    EXPECT_NE(saltWord, predicted);
}

TEST(CryptoStreamHelper, HostileHeadersAreRefusedAndThePositionRestored)
{
    const Bytes good = HandBuiltHeader();
    auto flipped = [&](size_t index) {
        Bytes bytes = good;
        bytes[index] ^= 0x01;
        return bytes;
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool signature;
        bool header;
    };
    const Case cases[] = {
        {"empty", Bytes(), false, false},
        {"15 bytes of signature", Bytes(good.begin(), good.begin() + 15), false, false},
        {"signature alone", Bytes(good.begin(), good.begin() + 16), true, false},
        {"40 bytes", Bytes(good.begin(), good.begin() + 40), true, false},
        {"79 bytes", Bytes(good.begin(), good.begin() + 79), true, false},
        {"first byte", flipped(0), false, false},
        {"fixed middle byte", flipped(9), false, false},
        {"AES1 becomes AES0", flipped(15), false, false},
        {"plain text", Text("GIF89a and some more bytes than a header needs, eighty at least, or even more"),
         false, false},
        {"whole header", good, true, true},
    };
    // Five bytes of something else in front, so "restored" means back at 5,
    // not at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = Text("JUNK!");
        Append(bytes, c.bytes.data(), c.bytes.size());
        auto stream = StreamOf(bytes);
        stream->Seek(5, 0, nullptr);
        EXPECT_EQ(Helper::IsEncryptedStream(stream.get()), c.signature);
        EXPECT_EQ(stream->GetPosition(), 5u);
        Helper any;
        ASSERT_TRUE(any.Initialize(kPassword, nullptr));
        EXPECT_EQ(any.MatchesHeader(stream.get()), c.signature);
        EXPECT_EQ(stream->GetPosition(), 5u);
        uint8_t header[80];
        memset(header, 0x5A, sizeof(header));
        EXPECT_EQ(Helper::ReadHeader(stream.get(), header), c.header);
        EXPECT_EQ(stream->GetPosition(), c.header ? 85u : 5u);
        if (!c.header) {
            EXPECT_EQ(Bytes(header, header + 80), Bytes(80, 0x5A));
        }
    }
    EXPECT_FALSE(Helper::IsEncryptedStream(nullptr));
    uint8_t header[80];
    EXPECT_FALSE(Helper::ReadHeader(nullptr, header));
}

TEST(CryptoStreamHelper, MatchesHeaderComparesTheIdentifierOnlyWhenOneIsSet)
{
    Helper a, b, none;
    ASSERT_TRUE(a.Initialize(kPassword, L"A"));
    ASSERT_TRUE(b.Initialize(kPassword, L"B"));
    ASSERT_TRUE(none.Initialize(kPassword, L""));
    auto fileA = StreamOf(Encrypt(a, Pattern(20)));
    auto fileB = StreamOf(Encrypt(b, Pattern(20)));
    EXPECT_TRUE(none.MatchesHeader(fileA.get()));
    EXPECT_TRUE(none.MatchesHeader(fileB.get()));
    EXPECT_TRUE(a.MatchesHeader(fileA.get()));
    EXPECT_FALSE(a.MatchesHeader(fileB.get()));
    EXPECT_FALSE(b.MatchesHeader(fileA.get()));
    // A header cut inside the identifier does not match a set identifier.
    const Bytes header = HandBuiltHeader();
    auto cut = StreamOf(Bytes(header.begin(), header.begin() + 20));
    Helper holiday;
    ASSERT_TRUE(holiday.Initialize(kPassword, L"Holiday"));
    EXPECT_FALSE(holiday.MatchesHeader(cut.get()));
    EXPECT_EQ(cut->GetPosition(), 0u);
}

TEST(CryptoStreamHelper, AskAndCheckPasswordTriesAtMostThreePasswords)
{
    const Bytes header = HandBuiltHeader();
    using Answers = std::vector<std::optional<std::wstring>>;
    struct Case
    {
        const char* what;
        std::optional<std::wstring> known;
        Answers answers;
        int result;
        int asked;
    };
    const std::wstring right = kPassword;
    const Case cases[] = {
        {"known and right", right, {}, 0, 0},
        {"known wrong, then right", L"no", {L"nope", right}, 0, 2},
        {"known wrong, all asked wrong", L"no", {L"a", L"b", L"c", right}, -22, 2},
        {"none known, all asked wrong", std::nullopt, {L"a", L"b", L"c", right}, -22, 3},
        {"none known, third is right", std::nullopt, {L"a", L"b", right}, 0, 3},
        {"none known, declined", std::nullopt, {std::nullopt}, -22, 1},
        {"known wrong, then declined", L"no", {std::nullopt, right}, -22, 1},
        {"empty answers are checked too", std::nullopt, {L"", L"", right}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedHandler handler;
        handler.known = c.known;
        handler.answers = c.answers;
        CString password(L"before");
        EXPECT_EQ(Helper::AskAndCheckPassword(header.data(), password, &handler), c.result);
        EXPECT_EQ(handler.knownCalls, 1);
        EXPECT_EQ(handler.askCalls, c.asked);
        EXPECT_EQ(W(password), c.result == 0 ? right : L"before");
        for (const std::wstring& key : handler.keys)
            EXPECT_EQ(key, L"Holiday");
    }
    CString password;
    EXPECT_EQ(Helper::AskAndCheckPassword(header.data(), password, nullptr), -22);
    CScriptedHandler handler;
    handler.known = right;
    EXPECT_EQ(Helper::AskAndCheckPassword(nullptr, password, &handler), -22);
}

struct NameCase
{
    const wchar_t* plain;
    const wchar_t* encrypted;
};
// Made outside this code base with the password "Pixavon-Test".
const NameCase kNames[] = {
    {L"Ferien in Z\u00FCrich", L"[X]Dh4YO3F+jrfEfo8zg1gMBWE"},
    {L"photo", L"[X]OBMFJns"},
    // Its Base64 holds a "/", stored as "-".
    {L"Holiday 2023", L"[X]ABQGO3Bx1-6YbufD"},
    {L"\u5BB6\u65CF\u5199\u771F", L"[X]rdXctIOfS1gzuUlv"},
    {L"a", L"[X]KQ"},
};

TEST(CryptoStreamHelper, DecryptsStoredNames)
{
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.encrypted)));
        CScriptedHandler handler;
        handler.known = kPassword;
        CString plain;
        ASSERT_TRUE(Helper::DecryptName(c.encrypted, L"photo.jpg", nullptr, &handler, plain));
        EXPECT_EQ(W(plain), c.plain);
        EXPECT_EQ(handler.keys, std::vector<std::wstring>{L"photo.jpg"});
        EXPECT_EQ(handler.askCalls, 0);
    }
}

// The name IV is a setting whose built-in value stored names were made
// with; a host may set another, and every name is then deciphered under it.
TEST(CryptoStreamHelper, NameIvIsASettingWithTheBuiltInValue)
{
    EXPECT_TRUE(std::equal(kCryptoNameIv, kCryptoNameIv + 16, Helper::GetNameIv()));
    const uint8_t kOther[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Bytes key = KeyOf(kPassword);
    CString underOther;
    ASSERT_TRUE(Helper::EncodeName(key.data(), kOther, L"Holiday 2023", underOther));

    struct Restore
    {
        ~Restore() { Helper::SetNameIv(nullptr); }
    } restore;
    Helper::SetNameIv(kOther);
    EXPECT_TRUE(std::equal(kOther, kOther + 16, Helper::GetNameIv()));
    CScriptedHandler handler;
    handler.known = kPassword;
    CString plain;
    ASSERT_TRUE(Helper::DecryptName(underOther, nullptr, nullptr, &handler, plain));
    EXPECT_EQ(W(plain), L"Holiday 2023");

    Helper::SetNameIv(nullptr);
    EXPECT_TRUE(std::equal(kCryptoNameIv, kCryptoNameIv + 16, Helper::GetNameIv()));
    for (const NameCase& c : kNames) {
        ASSERT_TRUE(Helper::DecryptName(c.encrypted, nullptr, nullptr, &handler, plain));
        EXPECT_EQ(W(plain), c.plain);
    }
}

TEST(CryptoStreamHelper, EncodesNamesOfTheOlderFormAsStored)
{
    const Bytes key = KeyOf(kPassword);
    Helper helper;
    ASSERT_TRUE(helper.InitializeWithIV(kPassword, nullptr, kCryptoNameIv));
    for (const NameCase& c : kNames) {
        CString encrypted;
        ASSERT_TRUE(Helper::EncodeName(key.data(), kCryptoNameIv, c.plain, encrypted));
        EXPECT_EQ(W(encrypted), c.encrypted);
        CString plain;
        ASSERT_TRUE(helper.DecryptNameWithKey(encrypted, plain));
        EXPECT_EQ(W(plain), c.plain);
    }
    // With another counter block the object reads the names made under it.
    const uint8_t kOther[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    Helper own;
    ASSERT_TRUE(own.InitializeWithIV(kPassword, nullptr, kOther));
    CString encrypted, plain;
    ASSERT_TRUE(Helper::EncodeName(key.data(), kOther, L"photo", encrypted));
    EXPECT_NE(W(encrypted), L"[X]OBMFJns");
    ASSERT_TRUE(own.DecryptNameWithKey(encrypted, plain));
    EXPECT_EQ(W(plain), L"photo");
}

TEST(CryptoStreamHelper, EncodeNameRefusesNamesThatCouldNotComeBack)
{
    const Bytes key = KeyOf(kPassword);
    const wchar_t* refused[] = {L"",    L"[X]already", L"[X2]already", L"a\\b",
                                L"a/b", L"C:evil",     L"..",          L".",
                                L"CON", L"lpt1.txt",   L"tab\there",   L"lone \xD800 surrogate"};
    for (const wchar_t* name : refused) {
        CString encrypted(L"unchanged");
        EXPECT_FALSE(Helper::EncodeName(key.data(), kCryptoNameIv, name, encrypted))
            << testing::PrintToString(std::wstring(name));
        EXPECT_EQ(W(encrypted), L"unchanged");
    }
}

TEST(CryptoStreamHelper, RecognisesEncryptedNamesByTheirExactPrefix)
{
    struct Case
    {
        const wchar_t* name;
        bool encrypted;
    };
    const Case cases[] = {
        {L"[X]Dh4Y", true}, {L"[X]", true},      {L"[x]Dh4Y", false}, {L"[X", false},
        {L"", false},       {L" [X]abc", false}, {L"X]abc", false},   {L"[X2]abc", true},
        {L"[X2]", true},    {L"[x2]abc", false}, {L"[X2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::IsEncryptedName(c.name), c.encrypted)
            << testing::PrintToString(std::wstring(c.name));
    EXPECT_FALSE(Helper::IsEncryptedName(nullptr));
}

TEST(CryptoStreamHelper, DecryptedNamesNeverLeaveTheirFolder)
{
    struct Case
    {
        const char* what;
        Bytes plain;
    };
    const Case cases[] = {
        {"parent", Text("..")},
        {"parent path", Text("..\\..\\Windows\\evil")},
        {"slash path", Text("../etc")},
        {"drive", Text("C:\\Windows")},
        {"drive relative", Text("C:evil")},
        {"stream", Text("photo:secret")},
        {"device", Text("NUL")},
        {"device with extension", Text("com1.jpg")},
        {"dots only", Text("...")},
        {"blank", Text(" ")},
        {"control character", Text("a\x01z")},
        {"wildcard", Text("*.jpg")},
        {"invalid UTF-8", Bytes{0xFF, 0xFE, 'a'}},
        {"overlong slash", Bytes{0xC0, 0xAF}},
        {"zero first", Bytes{0x00, 'a', 'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring name = RawEncryptedName(kPassword, c.plain);
        CScriptedHandler handler;
        handler.known = kPassword;
        CString plain(L"unchanged");
        EXPECT_FALSE(Helper::DecryptName(name.c_str(), L"key", nullptr, &handler, plain));
        EXPECT_EQ(W(plain), L"unchanged");
    }
}

TEST(CryptoStreamHelper, DecryptNameFailsCleanlyOnGarbageAndMissingPasswords)
{
    const wchar_t* garbage[] = {L"[X]", L"[X]!!!!", L"[X]====", L"[X]A", L"[x]OBMFJns", L"OBMFJns"};
    for (const wchar_t* name : garbage) {
        CScriptedHandler handler;
        handler.known = kPassword;
        CString plain(L"unchanged");
        EXPECT_FALSE(Helper::DecryptName(name, L"key", nullptr, &handler, plain))
            << testing::PrintToString(std::wstring(name));
        EXPECT_EQ(W(plain), L"unchanged");
    }

    // A very long name is only work, never a crash.
    std::wstring longName = L"[X]";
    longName.append(20000, L'A');
    CScriptedHandler longHandler;
    longHandler.known = kPassword;
    CString plain;
    Helper::DecryptName(longName.c_str(), L"key", nullptr, &longHandler, plain);

    // No password: the handler knows none and the user declines.
    CScriptedHandler declining;
    CString unchanged(L"unchanged");
    EXPECT_FALSE(Helper::DecryptName(L"[X]OBMFJns", L"photo", nullptr, &declining, unchanged));
    EXPECT_EQ(declining.knownCalls, 1);
    EXPECT_EQ(declining.askCalls, 1);
    EXPECT_EQ(W(unchanged), L"unchanged");
    EXPECT_FALSE(Helper::DecryptName(L"[X]OBMFJns", L"photo", nullptr, nullptr, unchanged));

    // Asked when nothing is known.
    CScriptedHandler asking;
    asking.answers = {std::wstring(kPassword)};
    ASSERT_TRUE(Helper::DecryptName(L"[X]OBMFJns", L"photo", nullptr, &asking, unchanged));
    EXPECT_EQ(W(unchanged), L"photo");
}

TEST(CryptoStreamHelper, WrongUncheckedPasswordsGiveNoName)
{
    // Without a header a wrong password cannot be detected by a check block;
    // what it deciphers is not valid UTF-8 for these names, so nothing comes.
    for (const wchar_t* wrong : {L"wrong", L"Pixavon-test", L"x"}) {
        for (const wchar_t* name : {L"[X]Dh4YO3F+jrfEfo8zg1gMBWE", L"[X]ABQGO3Bx1-6YbufD"}) {
            CScriptedHandler handler;
            handler.known = wrong;
            CString plain(L"unchanged");
            EXPECT_FALSE(Helper::DecryptName(name, L"key", nullptr, &handler, plain));
            EXPECT_EQ(W(plain), L"unchanged");
        }
    }
}

TEST(CryptoStreamHelper, DecryptNameWithAHeaderChecksThePassword)
{
    const Bytes header = HandBuiltHeader();
    CScriptedHandler right;
    right.answers = {L"wrong", std::wstring(kPassword)};
    CString plain;
    ASSERT_TRUE(Helper::DecryptName(L"[X]ABQGO3Bx1-6YbufD", L"ignored", header.data(), &right, plain));
    EXPECT_EQ(W(plain), L"Holiday 2023");
    EXPECT_EQ(right.askCalls, 2);
    for (const std::wstring& key : right.keys)
        EXPECT_EQ(key, L"Holiday");

    CScriptedHandler wrong;
    wrong.known = L"wrong";
    wrong.answers = {L"wrong", L"wrong", std::wstring(kPassword)};
    CString unchanged(L"unchanged");
    EXPECT_FALSE(Helper::DecryptName(L"[X]ABQGO3Bx1-6YbufD", L"ignored", header.data(), &wrong, unchanged));
    EXPECT_EQ(wrong.askCalls, 2);
    EXPECT_EQ(W(unchanged), L"unchanged");
}

TEST(CryptoStreamHelper, SafeFileNames)
{
    struct Case
    {
        const wchar_t* name;
        bool safe;
    };
    const Case cases[] = {
        {L"photo", true},   {L"photo.", true},       {L"..photo", true},      {L"Holiday 2023", true},
        {L"console", true}, {L"COM00", true},        {L"\u5BB6\u65CF", true}, {L"a[ID-x]", true},
        {L"", false},       {L".", false},           {L"..", false},          {L". .", false},
        {L"a\\b", false},   {L"a/b", false},         {L"C:", false},          {L"a:b", false},
        {L"a*b", false},    {L"a?b", false},         {L"a\"b", false},        {L"a<b", false},
        {L"a>b", false},    {L"a|b", false},         {L"a\nb", false},        {L"\x1F", false},
        {L"con", false},    {L"PRN.txt", false},     {L"aux ", false},        {L"Nul .jpg", false},
        {L"COM9", false},   {L"lpt3.tar.gz", false}, {L"COM0", false},        {L"lpt0.jpg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::IsSafeFileName(c.name), c.safe) << testing::PrintToString(std::wstring(c.name));
    EXPECT_FALSE(Helper::IsSafeFileName(nullptr));

    // Superscript one to three are digits to the system's device test, so
    // these name devices as COM1 does; a deciphered name or an identifier tag
    // must not become one.
    const Case superscripts[] = {
        {L"COM\u00b9", false}, {L"com\u00b2.jpg", false},  {L"COM\u00b3 .txt", false},
        {L"LPT\u00b9", false}, {L"lpt\u00b2", false},      {L"Lpt\u00b3.tar.gz", false},
        {L"COM\u2074", true},  {L"LPT\u00b9\u00b9", true},
    };
    for (const Case& c : superscripts)
        EXPECT_EQ(Helper::IsSafeFileName(c.name), c.safe) << testing::PrintToString(std::wstring(c.name));
    const Bytes key = KeyOf(kPassword);
    for (const wchar_t* name : {L"COM\u00b9", L"lpt\u00b3.txt"}) {
        CString encrypted(L"unchanged");
        EXPECT_FALSE(Helper::EncodeName(key.data(), kCryptoNameIv, name, encrypted));
        EXPECT_EQ(W(encrypted), L"unchanged");
    }
}

TEST(CryptoStreamHelper, FindsInsertsAndFormatsIdentifierTags)
{
    struct Case
    {
        const wchar_t* name;
        bool found;
        size_t start;
        size_t end;
    };
    const Case cases[] = {
        {L"Trip [ID-Holiday]", true, 9, 16},
        {L"a [ID-x] b [ID-yz] c", true, 15, 17},
        {L"[ID-]", true, 4, 4},
        {L"[ID-a]b]", true, 4, 5},
        {L"Trip [ID-open", false, 0, 0},
        {L"Trip [id-Holiday]", false, 0, 0},
        {L"Trip", false, 0, 0},
    };
    for (const Case& c : cases) {
        size_t start = 99, end = 99;
        ASSERT_EQ(Helper::FindIdTag(c.name, start, end), c.found)
            << testing::PrintToString(std::wstring(c.name));
        if (c.found) {
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(end, c.end);
        }
    }

    CString tag;
    Helper::FormatIdTag(L"Holiday", tag);
    EXPECT_EQ(W(tag), L"[ID-Holiday]");

    struct Insert
    {
        const wchar_t* name;
        const wchar_t* identifier;
        const wchar_t* result;
    };
    const Insert inserts[] = {
        {L"Trip", L"Holiday", L"Trip [ID-Holiday]"},
        {L"Trip [ID-Old] 2023", L"New", L"Trip [ID-New] 2023"},
        {L"[ID-a] and [ID-b]", L"c", L"[ID-a] and [ID-c]"},
        {L"Trip", nullptr, nullptr},
        {L"Trip", L"a]b", nullptr},
        {L"Trip", L"..\\up", nullptr},
        {L"Trip", L"a/b", nullptr},
        {L"Trip", L"C:x", nullptr},
    };
    for (const Insert& c : inserts) {
        CString result(L"unchanged");
        EXPECT_EQ(Helper::InsertIdTag(c.name, c.identifier, result), c.result != nullptr);
        EXPECT_EQ(W(result), c.result ? c.result : L"unchanged");
    }
}

// Folders and meta files under a temporary folder.
class CryptoMetaTest : public testing::Test
{
protected:
    CString Folder(const wchar_t* relative)
    {
        CString path = m_root / relative;
        EXPECT_TRUE(::CreateDirectoryW(path, nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
        return path;
    }
    Bytes MetaBytes(const wchar_t* identifier)
    {
        Helper helper;
        EXPECT_TRUE(helper.Initialize(kPassword, identifier));
        CMemoryStream stream;
        EXPECT_TRUE(helper.WriteHeader(&stream));
        return Contents(stream);
    }
    void WriteMeta(const CString& folder, const wchar_t* fileName, const Bytes& bytes)
    {
        CString path(folder);
        path += L"\\";
        path += fileName;
        ASSERT_TRUE(CTempFolder::WriteBytes(path, bytes));
    }
    CString Root() const
    {
        CString root(m_root.Path());
        root.Delete(root.GetLength() - 1, 1);
        return root;
    }

    CTempFolder m_root;
};

TEST_F(CryptoMetaTest, FindMetaWalksUpAndRecordsEveryFolderItLookedAt)
{
    const CString a = Folder(L"A");
    const CString b = Folder(L"A\\B");
    const CString c = Folder(L"A\\B\\C");
    const Bytes meta = MetaBytes(L"Album");
    WriteMeta(a, L"[X].meta", meta);

    Helper::CMetaCache cache;
    Helper::CCryptoMeta found;
    ASSERT_TRUE(Helper::FindMeta(c, found, &cache));
    EXPECT_EQ(W(found.identifier), L"Album");
    EXPECT_EQ(Bytes(found.header, found.header + 80), meta);

    Helper::CCryptoMeta* entry = reinterpret_cast<Helper::CCryptoMeta*>(1);
    ASSERT_TRUE(cache.Lookup(c, entry));
    EXPECT_EQ(entry, nullptr);
    ASSERT_TRUE(cache.Lookup(b, entry));
    EXPECT_EQ(entry, nullptr);
    ASSERT_TRUE(cache.Lookup(a, entry));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(W(entry->identifier), L"Album");
    EXPECT_EQ(cache.GetCount(), 3u);

    // From now on the cache answers, even for a meta that went away; a
    // trailing separator names the same folder.
    ASSERT_TRUE(::DeleteFileW(Join(a, L"\\[X].meta")));
    Helper::CCryptoMeta again;
    CString withSlash(b);
    withSlash += L"\\";
    ASSERT_TRUE(Helper::FindMeta(withSlash, again, &cache));
    EXPECT_EQ(W(again.identifier), L"Album");
    EXPECT_EQ(cache.GetCount(), 3u);
    // Without the cache the file system is asked again.
    EXPECT_FALSE(Helper::FindMeta(c, again, nullptr));

    Helper::FreeMetaCache(cache);
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(CryptoMetaTest, TaggedFoldersUseTheirIdentifiersMetaFile)
{
    const CString tagged = Folder(L"Trip [ID-Holiday]");
    const Bytes meta = MetaBytes(L"Holiday");
    WriteMeta(tagged, L"Holiday.meta", meta);
    // "[X].meta" is not what a tagged folder uses.
    WriteMeta(tagged, L"[X].meta", MetaBytes(L"Other"));
    Helper::CCryptoMeta found;
    ASSERT_TRUE(Helper::LoadMeta(tagged, found));
    EXPECT_EQ(W(found.identifier), L"Holiday");
    EXPECT_EQ(Bytes(found.header, found.header + 80), meta);

    // An encrypted folder name has no meta of its own: the parent's counts.
    const CString parent = Folder(L"P");
    const CString encrypted = Folder(L"P\\[X]OBMFJns");
    WriteMeta(parent, L"[X].meta", MetaBytes(L"Parent"));
    WriteMeta(encrypted, L"[X].meta", MetaBytes(L"Inner"));
    EXPECT_FALSE(Helper::LoadMeta(encrypted, found));
    ASSERT_TRUE(Helper::FindMeta(encrypted, found, nullptr));
    EXPECT_EQ(W(found.identifier), L"Parent");
}

TEST_F(CryptoMetaTest, BrokenMetaFilesCountAsNone)
{
    const CString outer = Folder(L"Outer");
    WriteMeta(outer, L"[X].meta", MetaBytes(L"Outer"));
    const Bytes good = MetaBytes(L"Inner");
    Bytes wrongSignature = good;
    wrongSignature[12] = 'B';
    Bytes withBody = good;
    Append(withBody, "body bytes are not read", 23);
    struct Case
    {
        const char* what;
        Bytes bytes;
        const wchar_t* identifier;
    };
    const Case cases[] = {
        {"empty", Bytes(), L"Outer"},
        {"truncated", Bytes(good.begin(), good.begin() + 40), L"Outer"},
        {"79 bytes", Bytes(good.begin(), good.begin() + 79), L"Outer"},
        {"wrong signature", wrongSignature, L"Outer"},
        {"with a body", withBody, L"Inner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString inner = Folder(L"Outer\\Inner");
        WriteMeta(inner, L"[X].meta", c.bytes);
        Helper::CCryptoMeta found;
        ASSERT_TRUE(Helper::FindMeta(inner, found, nullptr));
        EXPECT_EQ(W(found.identifier), c.identifier);
    }
}

TEST_F(CryptoMetaTest, HostilePathsAndTagsNeverLeaveTheFolder)
{
    // A meta file that a path escaping the folder would reach.
    WriteMeta(Root(), L"[X].meta", MetaBytes(L"Escaped"));
    WriteMeta(Root(), L"up.meta", MetaBytes(L"Escaped"));
    const CString inside = Folder(L"in");
    const wchar_t* tags[] = {L"in\\x [ID-C:up]", L"in\\x [ID-a*]", L"in\\x [ID-NUL]", L"in\\x [ID-.]"};
    for (const wchar_t* tag : tags) {
        Helper::CCryptoMeta found;
        EXPECT_FALSE(Helper::LoadMeta(m_root / tag, found)) << testing::PrintToString(std::wstring(tag));
    }
    Helper::CCryptoMeta found;
    // Missing folders and odd paths end the walk without a crash.
    EXPECT_FALSE(Helper::LoadMeta(Join(inside, L"\\missing"), found));
    EXPECT_FALSE(Helper::LoadMeta(L"", found));
    EXPECT_FALSE(Helper::LoadMeta(nullptr, found));
    EXPECT_FALSE(Helper::FindMeta(L"relative\\name", found, nullptr));
    EXPECT_FALSE(Helper::FindMeta(L"\\\\server\\share\\folder", found, nullptr));
    EXPECT_FALSE(Helper::FindMeta(L"C:\\", found, nullptr));
    EXPECT_FALSE(Helper::FindMeta(nullptr, found, nullptr));
    EXPECT_FALSE(Helper::ReadMetaFile(nullptr, found.header));
}

TEST_F(CryptoMetaTest, WrittenMetaFilesVerifyFolderPasswords)
{
    const CString folder = Folder(L"Trip [ID-Holiday]");
    const CString below = Folder(L"Trip [ID-Holiday]\\Day 1");
    Helper helper;
    ASSERT_TRUE(helper.Initialize(kPassword, L"Holiday"));
    ASSERT_TRUE(helper.WriteMetaFile(Join(folder, L"\\Holiday.meta")));
    // Writing again replaces the file.
    ASSERT_TRUE(helper.WriteMetaFile(Join(folder, L"\\Holiday.meta")));
    EXPECT_EQ(CTempFolder::ReadBytes(Join(folder, L"\\Holiday.meta")).size(), 80u);

    EXPECT_TRUE(Helper::VerifyFolderPassword(below, L"Holiday", kPassword));
    EXPECT_FALSE(Helper::VerifyFolderPassword(below, L"Holiday", L"wrong"));
    EXPECT_FALSE(Helper::VerifyFolderPassword(below, L"Other", kPassword));

    // The meta's header checks the password of names inside.
    Helper::CCryptoMeta meta;
    ASSERT_TRUE(Helper::FindMeta(below, meta, nullptr));
    CScriptedHandler handler;
    handler.known = kPassword;
    CString plain;
    ASSERT_TRUE(Helper::DecryptName(L"[X]OBMFJns", L"ignored", meta.header, &handler, plain));
    EXPECT_EQ(W(plain), L"photo");
}

// Passes writes through to the temporary file until a budget runs out, as a
// full disk or a process dying half-way would.
class CLimitedWriter : public CStream
{
public:
    CLimitedWriter(Stream* inner, uint32_t budget) : m_inner(inner), m_budget(budget) {}

    uint32_t GetSize() override { return m_inner->GetSize(); }
    uint32_t GetPosition() override { return m_inner->GetPosition(); }
    bool IsEOF() override { return m_inner->IsEOF(); }
    bool Seek(int64_t offset, int origin, uint64_t* position) override
    {
        return m_inner->Seek(offset, origin, position);
    }
    uint32_t Read(void* buffer, uint32_t count) override { return m_inner->Read(buffer, count); }
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        const uint32_t n = std::min(count, m_budget);
        m_budget -= n;
        return n == 0 ? 0 : m_inner->Write(buffer, n);
    }
    bool ReadByte(uint8_t* value) override { return m_inner->ReadByte(value); }
    bool WriteByte(uint8_t value) override { return Write(&value, 1) == 1; }
    bool Flush() override { return m_inner->Flush(); }
    bool SetEndOfStream() override { return m_inner->SetEndOfStream(); }
    bool Close() override { return true; }

private:
    Stream* m_inner;
    uint32_t m_budget;
};

class CFailingReadHelper : public CCryptoStreamHelper
{
public:
    CFailingReadHelper(uint32_t budget, bool endsThere) : m_budget(budget), m_endsThere(endsThere) {}

protected:
    Stream* FilterSourceFile(Stream* file) override
    {
        m_reader = std::make_unique<CLimitedReader>(file, m_budget, m_endsThere);
        return m_reader.get();
    }

private:
    uint32_t m_budget;
    bool m_endsThere;
    std::unique_ptr<CLimitedReader> m_reader;
};

class CFailingHelper : public CCryptoStreamHelper
{
public:
    explicit CFailingHelper(uint32_t budget) : m_budget(budget) {}

protected:
    Stream* FilterTemporaryFile(Stream* file) override
    {
        m_writer = std::make_unique<CLimitedWriter>(file, m_budget);
        return m_writer.get();
    }

private:
    uint32_t m_budget;
    std::unique_ptr<CLimitedWriter> m_writer;
};

TEST(CryptoStreamHelperFiles, EncryptsAndDecryptsInPlaceKeepingTheTimes)
{
    CTempFolder folder;
    const CString path = folder / L"photo.jpg";
    const Bytes plain = Pattern(12345, 3);
    ASSERT_TRUE(CTempFolder::WriteBytes(path, plain));
    FILETIME old;
    old.dwLowDateTime = 0x12345600;
    old.dwHighDateTime = 0x01D00000;
    {
        HANDLE file = ::CreateFileW(path, FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(::SetFileTime(file, nullptr, nullptr, &old));
        ::CloseHandle(file);
    }

    Helper helper;
    ASSERT_TRUE(helper.Initialize(kPassword, L"Holiday"));
    uint64_t progress = 0;
    ASSERT_EQ(helper.EncryptFileInPlace(path, &progress), 0);
    EXPECT_EQ(progress, plain.size());
    const Bytes encrypted = CTempFolder::ReadBytes(path);
    ASSERT_EQ(encrypted.size(), plain.size() + 80);
    EXPECT_TRUE(std::equal(kCryptoFileSignature, kCryptoFileSignature + 16, encrypted.begin()));
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::wstring>{L"photo.jpg"});
    FILETIME written;
    ASSERT_TRUE(GetFileLastWriteTime(path, written));
    EXPECT_EQ(CompareFileTime(&written, &old), 0);

    // Never twice.
    EXPECT_EQ(helper.EncryptFileInPlace(path, nullptr), -4);
    EXPECT_EQ(CTempFolder::ReadBytes(path), encrypted);

    Helper decrypter;
    ASSERT_TRUE(decrypter.Initialize(kPassword, L""));
    ASSERT_EQ(decrypter.DecryptFileInPlace(path, nullptr), 0);
    EXPECT_EQ(CTempFolder::ReadBytes(path), plain);
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::wstring>{L"photo.jpg"});
    ASSERT_TRUE(GetFileLastWriteTime(path, written));
    EXPECT_EQ(CompareFileTime(&written, &old), 0);
    // A plain file is not decrypted.
    EXPECT_EQ(decrypter.DecryptFileInPlace(path, nullptr), -4);
    EXPECT_EQ(CTempFolder::ReadBytes(path), plain);
}

TEST(CryptoStreamHelperFiles, EmptyFilesRoundTripInPlace)
{
    CTempFolder folder;
    const CString path = folder / L"empty.png";
    ASSERT_TRUE(CTempFolder::WriteBytes(path, Bytes()));
    Helper helper;
    ASSERT_TRUE(helper.Initialize(kPassword, nullptr));
    ASSERT_EQ(helper.EncryptFileInPlace(path, nullptr), 0);
    EXPECT_EQ(CTempFolder::ReadBytes(path).size(), 80u);
    ASSERT_EQ(helper.DecryptFileInPlace(path, nullptr), 0);
    EXPECT_EQ(GetFileLength(path), 0);
}

TEST(CryptoStreamHelperFiles, WrongPasswordOrIdentifierChangesNothingOnDisk)
{
    CTempFolder folder;
    const CString path = folder / L"photo.jpg";
    ASSERT_TRUE(CTempFolder::WriteBytes(path, Pattern(5000)));
    Helper helper;
    ASSERT_TRUE(helper.Initialize(kPassword, L"Holiday"));
    ASSERT_EQ(helper.EncryptFileInPlace(path, nullptr), 0);
    const Bytes encrypted = CTempFolder::ReadBytes(path);
    FILETIME before;
    ASSERT_TRUE(GetFileLastWriteTime(path, before));

    Helper wrongPassword;
    ASSERT_TRUE(wrongPassword.Initialize(L"Pixavon-Tesd", L"Holiday"));
    uint64_t progress = 0;
    EXPECT_EQ(wrongPassword.DecryptFileInPlace(path, &progress), -22);
    EXPECT_EQ(progress, 0u);
    Helper wrongIdentifier;
    ASSERT_TRUE(wrongIdentifier.Initialize(kPassword, L"Holidays"));
    EXPECT_EQ(wrongIdentifier.DecryptFileInPlace(path, nullptr), -4);

    EXPECT_EQ(CTempFolder::ReadBytes(path), encrypted);
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::wstring>{L"photo.jpg"});
    FILETIME after;
    ASSERT_TRUE(GetFileLastWriteTime(path, after));
    EXPECT_EQ(CompareFileTime(&before, &after), 0);
}

TEST(CryptoStreamHelperFiles, AWriterThatStopsPartWayLeavesTheOriginalIntact)
{
    // Budgets inside the header, at its end, inside the body and one byte
    // short of the end.
    for (uint32_t budget : {0u, 40u, 80u, 100u, 5000u, 9079u}) {
        SCOPED_TRACE(budget);
        CTempFolder folder;
        const CString path = folder / L"photo.jpg";
        const Bytes plain = Pattern(9000, 1);
        ASSERT_TRUE(CTempFolder::WriteBytes(path, plain));

        CFailingHelper failing(budget);
        ASSERT_TRUE(failing.Initialize(kPassword, nullptr));
        EXPECT_EQ(failing.EncryptFileInPlace(path, nullptr), -1);
        EXPECT_EQ(CTempFolder::ReadBytes(path), plain);
        EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::wstring>{L"photo.jpg"});

        Helper helper;
        ASSERT_TRUE(helper.Initialize(kPassword, nullptr));
        ASSERT_EQ(helper.EncryptFileInPlace(path, nullptr), 0);
        const Bytes encrypted = CTempFolder::ReadBytes(path);
        if (budget < plain.size()) {
            EXPECT_EQ(failing.DecryptFileInPlace(path, nullptr), -1);
            EXPECT_EQ(CTempFolder::ReadBytes(path), encrypted);
            EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::wstring>{L"photo.jpg"});
        }
    }
}

// A read error is not the end of the file: a short ciphertext must never
// pass for the whole picture, and never replace the original.
TEST(CryptoStreamHelperFiles, AReadThatFailsPartWayLeavesTheOriginalIntact)
{
    struct Case
    {
        const char* what;
        uint32_t budget;
        bool endsThere;
    };
    const Case cases[] = {
        {"read error at the start", 0, false},
        {"read error inside the first chunk", 100, false},
        {"read error after whole chunks", 8192, false},
        {"read error one byte short", 8999, false},
        {"file cut while read", 5000, true},
        {"file cut to nothing while read", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTempFolder folder;
        const CString path = folder / L"photo.jpg";
        const Bytes plain = Pattern(9000, 2);
        ASSERT_TRUE(CTempFolder::WriteBytes(path, plain));

        CFailingReadHelper failing(c.budget, c.endsThere);
        ASSERT_TRUE(failing.Initialize(kPassword, nullptr));
        EXPECT_EQ(failing.EncryptFileInPlace(path, nullptr), -1);
        EXPECT_EQ(CTempFolder::ReadBytes(path), plain);
        EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::wstring>{L"photo.jpg"});

        // Decrypting reads through the same seam; a read error there is no
        // end either. (A cut encrypted file has no length to check.)
        Helper helper;
        ASSERT_TRUE(helper.Initialize(kPassword, nullptr));
        ASSERT_EQ(helper.EncryptFileInPlace(path, nullptr), 0);
        const Bytes encrypted = CTempFolder::ReadBytes(path);
        if (!c.endsThere) {
            EXPECT_EQ(failing.DecryptFileInPlace(path, nullptr), -1);
            EXPECT_EQ(CTempFolder::ReadBytes(path), encrypted);
            EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::wstring>{L"photo.jpg"});
        }
    }
}

TEST(CryptoStreamHelperFiles, FilesThatCannotBeOpenedOrAreTooLargeAreLeftAlone)
{
    CTempFolder folder;
    Helper helper;
    ASSERT_TRUE(helper.Initialize(kPassword, nullptr));
    EXPECT_EQ(helper.EncryptFileInPlace(folder / L"missing.jpg", nullptr), -9);
    EXPECT_EQ(helper.DecryptFileInPlace(folder / L"missing.jpg", nullptr), -9);
    EXPECT_EQ(helper.EncryptFileInPlace(L"", nullptr), -1);
    EXPECT_EQ(helper.EncryptFileInPlace(nullptr, nullptr), -1);

    // Held open by someone else without sharing.
    const CString locked = folder / L"locked.jpg";
    ASSERT_TRUE(CTempFolder::WriteBytes(locked, Pattern(100)));
    HANDLE holder = ::CreateFileW(locked, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(helper.EncryptFileInPlace(locked, nullptr), -9);
    ::CloseHandle(holder);
    EXPECT_EQ(CTempFolder::ReadBytes(locked), Pattern(100));

    // Stream positions are 32-bit: a file that would pass 4 GiB is refused
    // before anything is read or written.
    const CString huge = folder / L"huge.bmp";
    ASSERT_TRUE(CTempFolder::MakeSparseFile(huge, 0x100000000ull));
    EXPECT_EQ(helper.EncryptFileInPlace(huge, nullptr), -1);
    EXPECT_EQ(GetFileLength(huge), 0x100000000ll);
    EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::wstring>{L"huge.bmp", L"locked.jpg"}));

    Helper notReady;
    EXPECT_EQ(notReady.EncryptFileInPlace(locked, nullptr), -1);
    EXPECT_EQ(notReady.DecryptFileInPlace(locked, nullptr), -1);
}

} // namespace
