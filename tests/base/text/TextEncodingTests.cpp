#include "base/core/Platform.h"

#include "base/text/TextEncoding.h"

#include "base/text/Base64.h"
#include "base/crypto/DataCipher.h"
#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const char* text)
{
    return std::vector<uint8_t>(text, text + strlen(text));
}

std::vector<uint8_t> DecodeAll(const CString& base64)
{
    char* narrow = base64.ToMultiByte();
    std::vector<uint8_t> bytes(strlen(narrow) + 1);
    bytes.resize(CBase64::Decode(narrow, strlen(narrow), bytes.data()));
    free(narrow);
    return bytes;
}

// Deciphers bytes with a cipher keyed by the given key material, outside
// DecryptText, to pin down what EncryptText writes.
bool DecipherWith(const void* key, uint32_t keyLength, const std::vector<uint8_t>& cipherBytes,
                  std::vector<uint8_t>& plain)
{
    CDataCipher cipher;
    if (!cipher.Init(key, keyLength))
        return false;
    CMemoryStream source(const_cast<uint8_t*>(cipherBytes.data()), static_cast<uint32_t>(cipherBytes.size()));
    CMemoryStream target;
    if (!cipher.Decrypt(&source, &target, 0, nullptr))
        return false;
    const uint8_t* data = static_cast<const uint8_t*>(target.GetBuffer());
    plain.assign(data, data + target.GetSize());
    return true;
}

// Enciphers raw bytes as EncryptText would enciphers a text's UTF-8 form.
CString EncipherBytes(const std::vector<uint8_t>& plain, const CString& password)
{
    CDataCipher cipher;
    EXPECT_TRUE(cipher.Init(password.GetText(), static_cast<uint32_t>(password.GetLength() * 2)));
    CMemoryStream source(const_cast<uint8_t*>(plain.data()), static_cast<uint32_t>(plain.size()));
    CMemoryStream target;
    EXPECT_TRUE(cipher.Encrypt(&source, &target, nullptr));
    CString base64;
    EXPECT_TRUE(EncodeBase64Bytes(target.GetBuffer(), target.GetSize(), base64));
    return base64;
}

TEST(TextEncodingTest, Utf8CopyHoldsTheBytesAndAZero)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {L"", {0x00}},
        {L"\u00E4", {0xC3, 0xA4, 0x00}},
        {L"a\u20AC\U0001D11E", {0x61, 0xE2, 0x82, 0xAC, 0xF0, 0x9D, 0x84, 0x9E, 0x00}},
    };
    for (const Case& c : cases) {
        char* copy = ToUtf8Copy(CString(c.text));
        ASSERT_NE(copy, nullptr) << "text of length " << wcslen(c.text);
        EXPECT_EQ(std::vector<uint8_t>(copy, copy + c.bytes.size()), c.bytes);
        free(copy);
    }
}

TEST(TextEncodingTest, TextWithALoneSurrogateHasNoUtf8Form)
{
    // U+FFFD in its place would be other text: the conversions refuse.
    for (const wchar_t* text : {L"a\xD800"
                                L"b",
                                L"a\xDC00"
                                L"b",
                                L"ab\xD800", L"\xDFFF\xD800"}) {
        const CString lone(text);
        EXPECT_EQ(ToUtf8Copy(lone), nullptr) << wcslen(text);
        CString out(L"kept");
        EXPECT_FALSE(EncodeBase64Text(lone, out));
        EXPECT_FALSE(EncryptText(lone, CString(L"password"), out));
        EXPECT_EQ(std::wstring(out.GetText()), L"kept");
    }
}

TEST(TextEncodingTest, WideCopyHoldsTheCodeUnitsAndATerminator)
{
    for (const wchar_t* text : {L"", L"abc", L"\u00E4\U0001D11E"}) {
        wchar_t* copy = ToWideCopy(CString(text));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(std::wstring(copy, wcslen(text) + 1), std::wstring(text, wcslen(text) + 1));
        free(copy);
    }
}

TEST(TextEncodingTest, Base64OfTextsAndBack)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* base64;
    };
    const Case cases[] = {
        {L"", L""},      {L"abc", L"YWJj"},    {L"ab", L"YWI="},
        {L"a", L"YQ=="}, {L"\u00E4", L"w6Q="}, {L"Gr\u00FC\u00DFe \U0001F600", L"R3LDvMOfZSDwn5iA"},
    };
    for (const Case& c : cases) {
        CString encoded(L"old");
        ASSERT_TRUE(EncodeBase64Text(CString(c.text), encoded));
        EXPECT_STREQ(encoded.GetText(), c.base64);
        CString decoded(L"old");
        ASSERT_TRUE(DecodeBase64Text(CString(c.base64), decoded));
        EXPECT_STREQ(decoded.GetText(), c.text);
    }
}

TEST(TextEncodingTest, DecodedTextEndsAtTheDecodedBytes)
{
    struct Case
    {
        const wchar_t* base64;
        const wchar_t* text;
    };
    const Case cases[] = {
        // A zero byte ends the text.
        {L"YQBi", L"a"},
        // Leftover bits of an incomplete group are dropped, never read from
        // the rest of the buffer.
        {L"YWJjZ", L"abc"},
        {L"YWJjZA", L"abcd"},
        // Characters outside the alphabet are skipped.
        {L"YW Jj\r\n", L"abc"},
        {L"\u00E9\u00E9", L""},
    };
    for (const Case& c : cases) {
        CString decoded(L"old");
        ASSERT_TRUE(DecodeBase64Text(CString(c.base64), decoded)) << c.base64;
        EXPECT_STREQ(decoded.GetText(), c.text) << c.base64;
    }
}

TEST(TextEncodingTest, Base64OfBytes)
{
    const uint8_t bytes[] = {0x00, 0xFF, 0x10, 0x80};
    CString text;
    ASSERT_TRUE(EncodeBase64Bytes(bytes, sizeof(bytes), text));
    EXPECT_STREQ(text.GetText(), L"AP8QgA==");
    ASSERT_TRUE(EncodeBase64Bytes(nullptr, 0, text));
    EXPECT_STREQ(text.GetText(), L"");

    text.Assign(L"kept");
    EXPECT_FALSE(EncodeBase64Bytes(nullptr, 3, text));
    EXPECT_STREQ(text.GetText(), L"kept");
    // A size whose Base64 could not be represented fails instead of getting a
    // wrapped, short work buffer.
    EXPECT_FALSE(EncodeBase64Bytes(bytes, SIZE_MAX - 2, text));
    EXPECT_STREQ(text.GetText(), L"kept");
}

TEST(TextEncodingTest, DecodeBytesNeedsRoomForTheWholeText)
{
    const CString text(L"AP8QgA==");
    struct Case
    {
        uint32_t capacity;
        bool decoded;
    };
    const Case cases[] = {{0, false}, {4, false}, {7, false}, {8, true}, {64, true}};
    for (const Case& c : cases) {
        std::vector<uint8_t> buffer(64, 0xCC);
        uint32_t count = c.capacity;
        EXPECT_EQ(DecodeBase64Bytes(text, buffer.data(), &count), c.decoded) << c.capacity;
        if (c.decoded) {
            EXPECT_EQ(count, 4u);
            EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 5),
                      (std::vector<uint8_t>{0x00, 0xFF, 0x10, 0x80, 0xCC}));
        } else {
            EXPECT_EQ(count, c.capacity);
            EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0xCC));
        }
    }
    uint32_t count = 8;
    EXPECT_FALSE(DecodeBase64Bytes(text, nullptr, &count));
    EXPECT_FALSE(DecodeBase64Bytes(text, &count, nullptr));
}

TEST(TextEncodingTest, HexadecimalText)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        const char* hex;
    };
    const Case cases[] = {
        {{}, ""},
        {{0x0A, 0xFF}, "0AFF"},
        {{0x00, 0x7F, 0x80, 0x5C}, "007F805C"},
    };
    for (const Case& c : cases) {
        std::vector<char> hex(2 * c.bytes.size() + 2, 'x');
        ASSERT_TRUE(BytesToHex(c.bytes.data(), c.bytes.size(), hex.data()));
        EXPECT_STREQ(hex.data(), c.hex);
        EXPECT_EQ(hex.back(), 'x');

        std::vector<uint8_t> back(c.bytes.size() + 1, 0xCC);
        EXPECT_EQ(HexToBytes(c.hex, back.data()), c.bytes.size());
        back.pop_back();
        EXPECT_EQ(back, c.bytes);
    }
    EXPECT_FALSE(BytesToHex("a", 1, nullptr));
}

TEST(TextEncodingTest, HexToBytesStopsWhereThePairsEnd)
{
    struct Case
    {
        const char* hex;
        size_t capacity;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"0aff", SIZE_MAX, {0x0A, 0xFF}},
        {"0AfF1", SIZE_MAX, {0x0A, 0xFF}},
        {"1", SIZE_MAX, {}},
        {"zz", SIZE_MAX, {}},
        {"0g12", SIZE_MAX, {}},
        {"12 34", SIZE_MAX, {0x12}},
        {"0102030405", 2, {0x01, 0x02}},
        {"0102", 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out(8, 0xCC);
        const size_t count = HexToBytes(c.hex, out.data(), c.capacity);
        ASSERT_EQ(count, c.bytes.size()) << c.hex;
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + count), c.bytes) << c.hex;
        EXPECT_EQ(out[count], 0xCC) << c.hex;
    }
    uint8_t byte = 0;
    EXPECT_EQ(HexToBytes(nullptr, &byte), 0u);
    EXPECT_EQ(HexToBytes("00", nullptr), 0u);
}

TEST(TextEncodingTest, UrlEscapingOfSegments)
{
    CString out(L"old");
    ASSERT_TRUE(EscapeUrlText(CString(L""), out));
    EXPECT_STREQ(out.GetText(), L"");
    out.Assign(L"old");
    ASSERT_TRUE(UnescapeUrlText(CString(L""), out));
    EXPECT_STREQ(out.GetText(), L"");

    struct Case
    {
        const wchar_t* text;
        const wchar_t* escaped;
    };
    const Case cases[] = {
        {L"abc", L"abc"},
        {L"a b", L"a%20b"},
        {L"a/b?c#d", L"a%2Fb%3Fc%23d"},
        // Percent signs stay: without URL_ESCAPE_PERCENT the shell leaves them.
        {L"100%", L"100%"},
    };
    for (const Case& c : cases) {
        CString escaped;
        ASSERT_TRUE(EscapeUrlText(CString(c.text), escaped)) << c.text;
        EXPECT_STREQ(escaped.GetText(), c.escaped);
        CString unescaped;
        ASSERT_TRUE(UnescapeUrlText(escaped, unescaped)) << c.escaped;
        EXPECT_STREQ(unescaped.GetText(), c.text);
    }
}

TEST(TextEncodingTest, EncryptedTextsOpenWithTheirPassword)
{
    std::wstring longText;
    for (int i = 0; i < 1500; ++i)
        longText += L"x\u00E4\u20AC";
    const std::wstring texts[] = {L"",     L"a", L"1234567", L"12345678", L"pass word \u00E4\U0001F600",
                                  longText};
    const CString password(L"S\u00E9same");
    for (const std::wstring& text : texts) {
        CString encrypted;
        ASSERT_TRUE(EncryptText(CString(text.c_str()), password, encrypted)) << text.size();
        EXPECT_EQ(encrypted.GetLength() % 4, 0u);

        // The enciphered bytes are the DES-CBC form of the UTF-8 bytes under
        // the password's UTF-16 code units, padded to whole blocks.
        char* utf8 = ToUtf8Copy(CString(text.c_str()));
        const std::vector<uint8_t> expected(utf8, utf8 + strlen(utf8));
        free(utf8);
        const std::vector<uint8_t> cipherBytes = DecodeAll(encrypted);
        EXPECT_EQ(cipherBytes.size(), (expected.size() / 8 + 1) * 8);
        std::vector<uint8_t> plain;
        ASSERT_TRUE(DecipherWith(password.GetText(), 2 * static_cast<uint32_t>(password.GetLength()),
                                 cipherBytes, plain));
        EXPECT_EQ(plain, expected);

        CString decrypted(L"old");
        ASSERT_TRUE(DecryptText(encrypted, password, decrypted));
        EXPECT_EQ(std::wstring(decrypted.GetText()), text);
    }
}

TEST(TextEncodingTest, EncryptedTextKeepsItsStoredForm)
{
    // Remembered passwords saved by earlier runs are in this form; a change
    // of key material, mode or padding would lock them out.
    CString encrypted;
    ASSERT_TRUE(EncryptText(CString(L"secret"), CString(L"key"), encrypted));
    CString again;
    ASSERT_TRUE(EncryptText(CString(L"secret"), CString(L"key"), again));
    EXPECT_STREQ(encrypted.GetText(), again.GetText());

    // The key material is the UTF-16 form, not the UTF-8 form.
    std::vector<uint8_t> plain;
    EXPECT_FALSE(DecipherWith("key", 3, DecodeAll(encrypted), plain) && plain == Bytes("secret"));
}

TEST(TextEncodingTest, DecryptFailsWithoutChangingTheOutput)
{
    CString encrypted;
    ASSERT_TRUE(EncryptText(CString(L"a secret text"), CString(L"right"), encrypted));
    const std::wstring good = encrypted.GetText();

    std::wstring flipped = good;
    // A character of the last block: its padding no longer checks out.
    const size_t last = good.size() - 8;
    flipped[last] = flipped[last] == L'A' ? L'B' : L'A';
    struct Case
    {
        std::wstring base64;
        const wchar_t* password;
    };
    const Case cases[] = {
        {L"", L"right"},
        {good, L"wrong"},
        {good, L"Right"},
        {good, L""},
        {good.substr(0, good.size() - 4), L"right"},
        {good.substr(0, good.size() - 6), L"right"},
        {good.substr(0, 8), L"right"},
        {L"QUJD" + good, L"right"},
        {flipped, L"right"},
        {L"!!!!", L"right"},
    };
    for (const Case& c : cases) {
        CString out(L"kept");
        EXPECT_FALSE(DecryptText(CString(c.base64.c_str()), CString(c.password), out)) << c.base64;
        EXPECT_STREQ(out.GetText(), L"kept");
    }
}

TEST(TextEncodingTest, WrongPasswordsNeverGiveText)
{
    CString encrypted;
    ASSERT_TRUE(EncryptText(CString(L"hunter2"), CString(L"right"), encrypted));
    for (int i = 0; i < 300; ++i) {
        CString wrong;
        wrong.Format(L"wrong-%d", i);
        CString out;
        EXPECT_FALSE(DecryptText(encrypted, wrong, out)) << i;
    }
}

TEST(TextEncodingTest, DecipheredBytesThatAreNotUtf8AreRefused)
{
    // What a wrong password gives when the padding check passes by chance.
    const CString password(L"pw");
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{0xFF, 0xFE, 0x41}, std::vector<uint8_t>{0x61, 0xC3},
          std::vector<uint8_t>{0xED, 0xA0, 0x80}}) {
        CString out(L"kept");
        EXPECT_FALSE(DecryptText(EncipherBytes(bytes, password), password, out));
        EXPECT_STREQ(out.GetText(), L"kept");
    }
    // Deciphering to nothing is an empty text.
    CString out(L"old");
    EXPECT_TRUE(DecryptText(EncipherBytes({}, password), password, out));
    EXPECT_STREQ(out.GetText(), L"");
}

TEST(TextEncodingTest, ScrambleExample)
{
    uint8_t bytes[] = {'a', 'b', 'c'};
    char buffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(ScrambleBytes(bytes, 3, buffer, 4), 5);
    EXPECT_EQ(std::string(buffer, 6), "xxxxxx");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 3), "abc");

    EXPECT_EQ(ScrambleBytes(bytes, 3, nullptr, 5), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 3), "abc");

    EXPECT_EQ(ScrambleBytes(bytes, 3, buffer, 5), 4);
    EXPECT_STREQ(buffer, "jFmY");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 3), "bac");

    uint8_t scrambled[] = {'j', 'F', 'm', 'Y'};
    uint8_t plain[5] = {0, 0, 0, 0, 0xCC};
    EXPECT_EQ(UnscrambleBytes(scrambled, 4, plain, 3), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(scrambled), 4), "jFmY");
    EXPECT_EQ(plain[0], 0);
    EXPECT_EQ(UnscrambleBytes(scrambled, 4, plain, 4), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), 3), "abc");
    EXPECT_EQ(plain[3], 0);
}

TEST(TextEncodingTest, ScrambleRefusals)
{
    uint8_t bytes[4] = {1, 2, 3, 4};
    char text[16] = {};
    uint8_t out[16] = {};
    struct Case
    {
        uint8_t* bytes;
        int count;
    };
    for (const Case& c : {Case{nullptr, 3}, Case{bytes, 0}, Case{bytes, -1}, Case{bytes, INT_MIN}}) {
        EXPECT_EQ(ScrambleBytes(c.bytes, c.count, text, 16), 0);
        EXPECT_EQ(UnscrambleBytes(c.bytes, c.count, out, 16), 0);
    }
    EXPECT_EQ(UnscrambleBytes(bytes, 4, nullptr, 16), 0);
    EXPECT_EQ(UnscrambleBytes(bytes, 4, out, -1), 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(TextEncodingTest, ScrambleSizesBeyond32BitsAreRefused)
{
    // 4 * ceil(count / 3) + 1 must not wrap: up to 1610612733 bytes the
    // needed size still fits in an int and is asked for; above, nothing fits.
    uint8_t bytes[3] = {1, 2, 3};
    char text[8] = {'x'};
    EXPECT_EQ(ScrambleBytes(bytes, 1610612733, text, 8), 2147483645);
    EXPECT_EQ(ScrambleBytes(bytes, 1610612734, text, INT_MAX), 0);
    EXPECT_EQ(ScrambleBytes(bytes, INT_MAX, text, INT_MAX), 0);
    EXPECT_EQ(text[0], 'x');
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 3), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(TextEncodingTest, UnscrambleUndoesScramble)
{
    for (size_t size : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 1000u, 4099u}) {
        const std::vector<uint8_t> original = test::Pattern(size, 7);
        std::vector<uint8_t> input = original;
        const int needed = ScrambleBytes(input.data(), static_cast<int>(size), nullptr, 0);
        std::vector<char> text(static_cast<size_t>(needed) + 4, 'x');
        const int length = ScrambleBytes(input.data(), static_cast<int>(size), text.data(), needed);
        ASSERT_EQ(length, needed - 1);
        EXPECT_EQ(text[static_cast<size_t>(length)], '\0');

        // The downloaded text has no terminator; bytes after it must not be
        // read.
        std::vector<uint8_t> download(text.begin(), text.begin() + length);
        download.push_back('Q');
        std::vector<uint8_t> plain(download.size(), 0xCC);
        const int count =
            UnscrambleBytes(download.data(), length, plain.data(), static_cast<int>(plain.size()));
        ASSERT_EQ(count, static_cast<int>(size));
        EXPECT_EQ(std::vector<uint8_t>(plain.begin(), plain.begin() + count), original);
        EXPECT_EQ(plain[static_cast<size_t>(count)], 0xCC);
    }
}

} // namespace
