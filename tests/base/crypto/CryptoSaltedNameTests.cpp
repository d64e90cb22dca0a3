#include "base/core/Platform.h"

#include "base/crypto/CryptoStreamHelper.h"

#include "base/crypto/AesContext.h"
#include "base/crypto/CryptoPasswordHandler.h"
#include "base/crypto/Md5.h"
#include "base/text/Base64.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using SaltedHelper = CCryptoStreamHelper;
using SaltedBytes = std::vector<uint8_t>;

constexpr wchar_t kSaltedPassword[] = L"Pixavon-Test";
constexpr size_t kSaltedOverhead = 12 + 16 + 16;

std::wstring SaltedW(const CString& text)
{
    return std::wstring(text.GetText(), text.GetLength());
}

std::string SaltedUtf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

// The bytes behind an encrypted name's text, as anyone who sees the name
// can take them: the prefix dropped, "-" back to "/", Base64 decoded.
SaltedBytes SaltedNameBytes(const std::wstring& encrypted, size_t prefix)
{
    std::string text;
    for (size_t i = prefix; i < encrypted.size(); ++i)
        text.push_back(encrypted[i] == L'-' ? '/' : static_cast<char>(encrypted[i]));
    SaltedBytes bytes(text.size() + 1);
    bytes.resize(CBase64::Decode(text.c_str(), text.size(), bytes.data()));
    return bytes;
}

class CSaltedNameHandler final : public CCryptoPasswordHandler
{
public:
    std::wstring known;
    int asks = 0;

    bool GetKnownPassword(const wchar_t*, CString& password) override
    {
        if (known.empty())
            return false;
        password = known.c_str();
        return true;
    }
    bool AskPassword(const wchar_t*, CString&) override
    {
        ++asks;
        return false;
    }
};

// A fixed master and salt, so the transform itself is tested without the
// slow derivation and gives the same text on every run.
struct SaltedFixedKey
{
    uint8_t master[SaltedHelper::kMasterKeySize];
    uint8_t salt[SaltedHelper::kSaltSize];
    SaltedFixedKey()
    {
        for (size_t i = 0; i < sizeof(master); ++i)
            master[i] = static_cast<uint8_t>(0x40 + i * 3);
        for (size_t i = 0; i < sizeof(salt); ++i)
            salt[i] = static_cast<uint8_t>(0xA0 + i);
    }
};

bool SaltedAlphabetOnly(const std::wstring& text)
{
    for (wchar_t c : text) {
        if (!((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'+' ||
              c == L'-'))
            return false;
    }
    return true;
}

struct SaltedRoundTrip
{
    const char* what;
    std::wstring plain;
};

std::vector<SaltedRoundTrip> SaltedRoundTrips()
{
    return {
        {"ASCII", L"photo"},
        {"blanks and dots", L"Holiday 2023 v1.2"},
        {"Japanese", L"\u5BB6\u65CF\u5199\u771F \u6771\u4EAC"},
        {"one character", L"a"},
        {"outside the basic plane", L"\U0001F600 smile"},
        {"the longest ASCII name", std::wstring(SaltedHelper::kMaxSaltedNameBytes, L'n')},
        // 48 characters of three UTF-8 bytes each.
        {"the longest Japanese name", std::wstring(SaltedHelper::kMaxSaltedNameBytes / 3, L'\u5199')},
    };
}

TEST(CryptoSaltedNames, RoundTripThroughTheJobAndThePassword)
{
    SaltedHelper job;
    ASSERT_TRUE(job.Initialize(kSaltedPassword, nullptr));
    for (const SaltedRoundTrip& c : SaltedRoundTrips()) {
        SCOPED_TRACE(c.what);
        CString encrypted;
        ASSERT_TRUE(job.EncryptName(c.plain.c_str(), encrypted));
        const std::wstring text = SaltedW(encrypted);
        EXPECT_EQ(text.substr(0, 4), L"[X2]");
        EXPECT_LE(text.size(), SaltedHelper::kMaxEncryptedNameLength);
        EXPECT_TRUE(SaltedAlphabetOnly(text.substr(4)));
        EXPECT_TRUE(SaltedHelper::IsEncryptedName(encrypted));
        EXPECT_TRUE(SaltedHelper::IsSaltedName(encrypted));

        CString back;
        ASSERT_TRUE(job.DecryptNameWithKey(encrypted, back));
        EXPECT_EQ(SaltedW(back), c.plain);

        // What a listing does: the password from the handler, the salt from
        // the name.
        CSaltedNameHandler handler;
        handler.known = kSaltedPassword;
        CString listed;
        ASSERT_TRUE(SaltedHelper::DecryptName(encrypted, L"key", nullptr, &handler, listed));
        EXPECT_EQ(SaltedW(listed), c.plain);
        EXPECT_EQ(handler.asks, 0);
    }
}

TEST(CryptoSaltedNames, TheLongestNameFillsOneNameComponent)
{
    const SaltedFixedKey key;
    CString encrypted;
    ASSERT_TRUE(SaltedHelper::EncodeSaltedName(
        key.master, key.salt, std::wstring(SaltedHelper::kMaxSaltedNameBytes, L'n').c_str(), encrypted));
    EXPECT_EQ(encrypted.GetLength(), SaltedHelper::kMaxEncryptedNameLength);
}

TEST(CryptoSaltedNames, RefusesNamesOneByteOverTheLimit)
{
    const SaltedFixedKey key;
    const std::wstring over[] = {
        std::wstring(SaltedHelper::kMaxSaltedNameBytes + 1, L'n'),
        std::wstring(SaltedHelper::kMaxSaltedNameBytes / 3, L'\u5199') + L"a",
        std::wstring(SaltedHelper::kMaxSaltedNameBytes / 3 + 1, L'\u5199'),
    };
    SaltedHelper job;
    ASSERT_TRUE(job.Initialize(kSaltedPassword, nullptr));
    for (const std::wstring& name : over) {
        CString encrypted(L"unchanged");
        EXPECT_FALSE(SaltedHelper::EncodeSaltedName(key.master, key.salt, name.c_str(), encrypted))
            << name.size();
        EXPECT_FALSE(job.EncryptName(name.c_str(), encrypted)) << name.size();
        EXPECT_EQ(SaltedW(encrypted), L"unchanged");
    }
}

TEST(CryptoSaltedNames, RefusesNamesThatCouldNotComeBack)
{
    const SaltedFixedKey key;
    const wchar_t* refused[] = {
        L"",       L"[X]already", L"[X2]already", L"a\\b",      L"a/b",
        L"C:evil", L"..",         L"CON",         L"tab\there", L"lone \xD800 surrogate"};
    for (const wchar_t* name : refused) {
        CString encrypted(L"unchanged");
        EXPECT_FALSE(SaltedHelper::EncodeSaltedName(key.master, key.salt, name, encrypted))
            << testing::PrintToString(std::wstring(name));
        EXPECT_EQ(SaltedW(encrypted), L"unchanged");
    }
    CString encrypted;
    EXPECT_FALSE(SaltedHelper::EncodeSaltedName(nullptr, key.salt, L"a", encrypted));
    EXPECT_FALSE(SaltedHelper::EncodeSaltedName(key.master, nullptr, L"a", encrypted));
}

// One name under one master always gives the same text, so a name can be
// found by its plain text; another name gives another nonce.
TEST(CryptoSaltedNames, AreTheSameForTheSameNameAndKey)
{
    const SaltedFixedKey key;
    CString first, second, other;
    ASSERT_TRUE(SaltedHelper::EncodeSaltedName(key.master, key.salt, L"photo", first));
    ASSERT_TRUE(SaltedHelper::EncodeSaltedName(key.master, key.salt, L"photo", second));
    ASSERT_TRUE(SaltedHelper::EncodeSaltedName(key.master, key.salt, L"photO", other));
    EXPECT_EQ(SaltedW(first), SaltedW(second));
    EXPECT_NE(SaltedW(first), SaltedW(other));

    // Two jobs under one password in one process share the salt and its
    // single derivation, and so their names.
    SaltedHelper a, b;
    ASSERT_TRUE(a.Initialize(kSaltedPassword, nullptr));
    ASSERT_TRUE(b.Initialize(kSaltedPassword, L"Other"));
    ASSERT_TRUE(a.EncryptName(L"photo", first));
    ASSERT_TRUE(b.EncryptName(L"photo", second));
    EXPECT_EQ(SaltedW(first), SaltedW(second));
}

TEST(CryptoSaltedNames, NamesSharingAPrefixShareNoCipherText)
{
    const SaltedFixedKey key;
    const std::wstring names[] = {L"holiday-2023-001", L"holiday-2023-002", L"holiday-2023-003"};
    std::vector<std::wstring> texts;
    for (const std::wstring& name : names) {
        CString encrypted;
        ASSERT_TRUE(SaltedHelper::EncodeSaltedName(key.master, key.salt, name.c_str(), encrypted));
        texts.push_back(SaltedW(encrypted));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            // The texts part within the first characters of the nonce,
            // not after a shared stretch as long as the shared plain prefix.
            size_t sharedText = 4;
            while (sharedText < texts[i].size() && texts[i][sharedText] == texts[j][sharedText])
                ++sharedText;
            EXPECT_LT(sharedText, 4u + 4u) << i << " " << j;
            const SaltedBytes x = SaltedNameBytes(texts[i], 4);
            const SaltedBytes y = SaltedNameBytes(texts[j], 4);
            ASSERT_EQ(x.size(), y.size());
            // Under one keystream the enciphered names would differ only
            // where the plain names do (their last byte); here the first
            // bytes already differ.
            size_t same = 0;
            while (kSaltedOverhead + same < x.size() &&
                   x[kSaltedOverhead + same] == y[kSaltedOverhead + same])
                ++same;
            EXPECT_LT(same, 4u) << i << " " << j;
        }
    }
}

// From one known pair of plain and encrypted name, the older form gives away
// the start of every other name without the password; the salted form does
// not.
TEST(CryptoSaltedNames, OneKnownNameNoLongerRevealsTheOthers)
{
    const std::wstring known = L"photo-album-2023-summer";
    const std::wstring secret = L"\u5BB6\u65CF\u5199\u771F \u6771\u4EAC";
    const std::string knownBytes = SaltedUtf8(known);
    const std::string secretBytes = SaltedUtf8(secret);

    // Recovers what the known pair's keystream reveals of the other name.
    auto attack = [&](const std::wstring& knownText, const std::wstring& secretText, size_t prefix,
                      size_t offset) {
        const SaltedBytes k = SaltedNameBytes(knownText, prefix);
        const SaltedBytes s = SaltedNameBytes(secretText, prefix);
        std::string guess;
        for (size_t i = 0; offset + i < s.size() && offset + i < k.size() && i < knownBytes.size(); ++i)
            guess.push_back(
                static_cast<char>(s[offset + i] ^ k[offset + i] ^ static_cast<uint8_t>(knownBytes[i])));
        return guess;
    };

    uint8_t md5Key[16];
    ASSERT_TRUE(SaltedHelper::GetPasswordKey(kSaltedPassword, md5Key));
    CString oldKnown, oldSecret;
    ASSERT_TRUE(SaltedHelper::EncodeName(md5Key, kCryptoNameIv, known.c_str(), oldKnown));
    ASSERT_TRUE(SaltedHelper::EncodeName(md5Key, kCryptoNameIv, secret.c_str(), oldSecret));
    EXPECT_EQ(attack(SaltedW(oldKnown), SaltedW(oldSecret), 3, 0), secretBytes)
        << "the older form leaks the whole name";

    SaltedHelper job;
    ASSERT_TRUE(job.Initialize(kSaltedPassword, nullptr));
    CString newKnown, newSecret;
    ASSERT_TRUE(job.EncryptName(known.c_str(), newKnown));
    ASSERT_TRUE(job.EncryptName(secret.c_str(), newSecret));
    const std::string guess = attack(SaltedW(newKnown), SaltedW(newSecret), 4, kSaltedOverhead);
    ASSERT_EQ(guess.size(), secretBytes.size());
    size_t matching = 0;
    for (size_t i = 0; i < guess.size(); ++i)
        matching += guess[i] == secretBytes[i];
    // Chance agreement of a byte or two at most, never the name.
    EXPECT_LT(matching, 4u);
}

TEST(CryptoSaltedNames, AWrongPasswordIsRefusedCleanly)
{
    SaltedHelper job;
    ASSERT_TRUE(job.Initialize(kSaltedPassword, nullptr));
    CString encrypted;
    ASSERT_TRUE(job.EncryptName(L"photo", encrypted));

    CSaltedNameHandler handler;
    handler.known = L"Pixavon-Tesd";
    CString plain(L"unchanged");
    EXPECT_FALSE(SaltedHelper::DecryptName(encrypted, L"key", nullptr, &handler, plain));
    EXPECT_EQ(SaltedW(plain), L"unchanged");
    EXPECT_FALSE(SaltedHelper::DecodeNameWithPassword(L"", encrypted, plain));

    // Another job's salt under the same master is refused, not misread.
    SaltedFixedKey key;
    EXPECT_FALSE(SaltedHelper::DecodeSaltedName(key.master, key.salt, encrypted, plain));
    EXPECT_EQ(SaltedW(plain), L"unchanged");
}

TEST(CryptoSaltedNames, AnyChangedCharacterIsRefused)
{
    const SaltedFixedKey key;
    CString encrypted;
    ASSERT_TRUE(SaltedHelper::EncodeSaltedName(key.master, key.salt, L"Ferien in Z\u00FCrich", encrypted));
    const std::wstring good = SaltedW(encrypted);
    CString plain;
    ASSERT_TRUE(SaltedHelper::DecodeSaltedName(key.master, key.salt, good.c_str(), plain));

    std::vector<std::pair<std::string, std::wstring>> tampered;
    // One character changed in the nonce, the salt, the tag and the
    // enciphered name (text characters 4-19, 20-41, 42-62, 63 on).
    for (size_t at : {4u, 10u, 20u, 30u, 45u, 55u, 70u, 80u}) {
        std::wstring changed = good;
        changed[at] = changed[at] == L'A' ? L'B' : L'A';
        tampered.push_back({"character " + std::to_string(at), changed});
    }
    // The last character carries bits past the last byte; a text that
    // differs only there is still another text, and refused.
    tampered.push_back(
        {"the last character", good.substr(0, good.size() - 1) + (good.back() == L'A' ? L"B" : L"A")});
    tampered.push_back({"one character short", good.substr(0, good.size() - 1)});
    tampered.push_back({"one character more", good + L"A"});
    tampered.push_back({"four characters more", good + L"AAAA"});
    tampered.push_back({"a blank inside", good.substr(0, 20) + L" " + good.substr(20)});
    tampered.push_back({"padding", good + L"=="});
    tampered.push_back({"a slash for a dash", good.substr(0, 8) + L"/" + good.substr(9)});
    tampered.push_back({"a non-ASCII character", good.substr(0, 30) + L"\u00C4" + good.substr(31)});
    tampered.push_back({"the older tag", L"[X]" + good.substr(4)});
    tampered.push_back({"the tag alone", L"[X2]"});
    tampered.push_back({"far too long", L"[X2]" + std::wstring(300, L'A')});
    for (const auto& [what, text] : tampered) {
        CString out(L"unchanged");
        EXPECT_FALSE(SaltedHelper::DecodeSaltedName(key.master, key.salt, text.c_str(), out)) << what;
        EXPECT_EQ(SaltedW(out), L"unchanged") << what;
    }
}

// Nothing the decoder hands out leads outside the folder, even from a text
// made under the right key.
TEST(CryptoSaltedNames, TheOlderAndTheSaltedFormAreNotMistakenForEachOther)
{
    const SaltedFixedKey key;
    CString salted;
    ASSERT_TRUE(SaltedHelper::EncodeSaltedName(key.master, key.salt, L"photo", salted));
    uint8_t md5Key[16];
    ASSERT_TRUE(SaltedHelper::GetPasswordKey(kSaltedPassword, md5Key));
    CString plain;
    EXPECT_FALSE(SaltedHelper::DecodeName(md5Key, kCryptoNameIv, salted, plain));
    EXPECT_FALSE(SaltedHelper::DecodeSaltedName(key.master, key.salt, L"[X]OBMFJns", plain));
    uint8_t salt[SaltedHelper::kSaltSize];
    EXPECT_FALSE(SaltedHelper::GetSaltedNameSalt(L"[X]OBMFJns", salt));
    ASSERT_TRUE(SaltedHelper::GetSaltedNameSalt(salted, salt));
    EXPECT_EQ(0, memcmp(salt, key.salt, sizeof(salt)));
}

TEST(CryptoSaltedNames, OlderNamesStillReadThroughThePassword)
{
    // Made outside this code base with the password "Pixavon-Test".
    const std::pair<const wchar_t*, const wchar_t*> stored[] = {
        {L"[X]OBMFJns", L"photo"},
        {L"[X]ABQGO3Bx1-6YbufD", L"Holiday 2023"},
        {L"[X]rdXctIOfS1gzuUlv", L"\u5BB6\u65CF\u5199\u771F"},
    };
    for (const auto& [encrypted, expected] : stored) {
        CString plain;
        ASSERT_TRUE(SaltedHelper::DecodeNameWithPassword(kSaltedPassword, encrypted, plain)) << expected;
        EXPECT_EQ(SaltedW(plain), expected);
    }
}

// A listing derives once per salt; forgetting the cache wipes the masters
// and the next name derives again, with the same result.
TEST(CryptoSaltedNames, ForgettingTheCachedKeysChangesNoResult)
{
    SaltedHelper job;
    ASSERT_TRUE(job.Initialize(L"forget me", nullptr));
    CString encrypted;
    ASSERT_TRUE(job.EncryptName(L"beach", encrypted));
    SaltedHelper::ForgetDerivedKeys();
    CString plain;
    ASSERT_TRUE(SaltedHelper::DecodeNameWithPassword(L"forget me", encrypted, plain));
    EXPECT_EQ(SaltedW(plain), L"beach");
    uint8_t salt[SaltedHelper::kSaltSize];
    uint8_t master[SaltedHelper::kMasterKeySize];
    ASSERT_TRUE(SaltedHelper::GetSaltedNameSalt(encrypted, salt));
    ASSERT_TRUE(SaltedHelper::GetMasterKey(L"forget me", salt, master));
    CString again;
    ASSERT_TRUE(SaltedHelper::DecodeSaltedName(master, salt, encrypted, again));
    EXPECT_EQ(SaltedW(again), L"beach");
}

// ---- Encrypted files: the salted header beside the older one ----

// A file of the older form, built here from the program's AES and MD5 alone:
// MD5 key, enciphered check block and its digest.
SaltedBytes SaltedOlderFile(const wchar_t* password, const SaltedBytes& plain)
{
    uint8_t key[16];
    EXPECT_TRUE(SaltedHelper::GetPasswordKey(password, key));
    SaltedBytes file(kCryptoFileSignature, kCryptoFileSignature + 16);
    const char id[16] = "Holiday";
    file.insert(file.end(), id, id + 16);
    const uint8_t iv[16] = {7, 6, 5, 4, 3, 2, 1, 0, 9, 8, 7, 6, 0, 0, 0, 0};
    file.insert(file.end(), iv, iv + 16);
    uint8_t check[16], enciphered[16], digest[16];
    for (int i = 0; i < 16; ++i)
        check[i] = static_cast<uint8_t>(0x30 + i);
    CAesContext header;
    EXPECT_TRUE(header.SetKey(key, iv));
    EXPECT_EQ(header.Process(check, 16, enciphered, 16), 16u);
    EXPECT_EQ(Md5Digest(check, 16, digest), 16);
    file.insert(file.end(), enciphered, enciphered + 16);
    file.insert(file.end(), digest, digest + 16);
    SaltedBytes body = plain;
    body.resize((plain.size() + 15) / 16 * 16);
    CAesContext cipher;
    EXPECT_TRUE(cipher.SetKey(key, iv));
    EXPECT_EQ(cipher.Process(body.data(), static_cast<uint32_t>(body.size()), body.data(),
                             static_cast<uint32_t>(body.size())),
              body.size());
    file.insert(file.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(plain.size()));
    return file;
}

SaltedBytes SaltedPattern(size_t size)
{
    SaltedBytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31 + 7);
    return bytes;
}

TEST(CryptoSaltedFiles, OlderFilesStillReadAndDecryptInPlace)
{
    const SaltedBytes plain = SaltedPattern(1000);
    const SaltedBytes older = SaltedOlderFile(kSaltedPassword, plain);
    EXPECT_EQ(SaltedHelper::GetHeaderVersion(older.data()), 1);
    EXPECT_TRUE(SaltedHelper::CheckPassword(kSaltedPassword, older.data()));
    EXPECT_FALSE(SaltedHelper::CheckPassword(L"Pixavon-Tesd", older.data()));

    test::CTempFolder folder;
    const CString path = folder / L"old.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, older));
    SaltedHelper wrong;
    ASSERT_TRUE(wrong.Initialize(L"Pixavon-Tesd", nullptr));
    EXPECT_EQ(wrong.DecryptFileInPlace(path, nullptr), -22);
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), older);
    SaltedHelper job;
    ASSERT_TRUE(job.Initialize(kSaltedPassword, nullptr));
    ASSERT_EQ(job.DecryptFileInPlace(path, nullptr), 0);
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), plain);
}

// A later job (here after the cached masters were forgotten, as in a new
// run of the program) has a salt of its own and still opens the files of an
// earlier one.
TEST(CryptoSaltedFiles, NewFilesCarryTheirSaltAndOpenUnderAnotherJob)
{
    const SaltedBytes plain = SaltedPattern(5000);
    test::CTempFolder folder;
    const CString first = folder / L"first.jpg";
    const CString second = folder / L"second.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(first, plain));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(second, plain));

    SaltedHelper::ForgetDerivedKeys();
    SaltedHelper earlier;
    ASSERT_TRUE(earlier.Initialize(kSaltedPassword, L"Holiday"));
    ASSERT_EQ(earlier.EncryptFileInPlace(first, nullptr), 0);
    SaltedHelper::ForgetDerivedKeys();
    SaltedHelper later;
    ASSERT_TRUE(later.Initialize(kSaltedPassword, L"Holiday"));
    ASSERT_EQ(later.EncryptFileInPlace(second, nullptr), 0);

    const SaltedBytes a = test::CTempFolder::ReadBytes(first);
    const SaltedBytes b = test::CTempFolder::ReadBytes(second);
    ASSERT_EQ(a.size(), plain.size() + 80);
    EXPECT_EQ(SaltedHelper::GetHeaderVersion(a.data()), 2);
    const SaltedBytes saltA(a.begin() + 48, a.begin() + 64), saltB(b.begin() + 48, b.begin() + 64);
    EXPECT_NE(saltA, SaltedBytes(16));
    EXPECT_NE(saltA, saltB);
    // The same plain bytes under two salts share no enciphered bytes.
    EXPECT_NE(SaltedBytes(a.begin() + 80, a.begin() + 96), SaltedBytes(b.begin() + 80, b.begin() + 96));

    ASSERT_EQ(later.DecryptFileInPlace(first, nullptr), 0);
    EXPECT_EQ(test::CTempFolder::ReadBytes(first), plain);
    SaltedHelper wrong;
    ASSERT_TRUE(wrong.Initialize(L"Pixavon-Tesd", L"Holiday"));
    EXPECT_EQ(wrong.DecryptFileInPlace(second, nullptr), -22);
    EXPECT_EQ(test::CTempFolder::ReadBytes(second), b);
}

} // namespace
