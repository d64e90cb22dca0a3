#include "base/core/Platform.h"

#include "base/text/TextEncoding.h"

#include "base/core/Buffer.h"
#include "base/text/Base64.h"
#include "base/crypto/DataCipher.h"
#include "base/streams/MemoryStream.h"

#include <shlwapi.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The enciphered bytes of a text start in a block of this size; the
// encrypted texts are short, so it rarely grows.
constexpr uint32_t kCipherStreamStart = 4096;
constexpr DWORD kUrlFlags = URL_ESCAPE_SEGMENT_ONLY;

// Blocks that held plain text (a password among them) are wiped before they
// go back to the heap, so the text does not outlive its use there. Fills
// utf8 with the text's UTF-8 bytes and their terminator; false when the
// conversion fails.
bool ToUtf8Secret(const CString& text, CBuffer& utf8)
{
    char* copy = ToUtf8Copy(text);
    if (copy == nullptr)
        return false;
    utf8 = CBuffer(CBuffer::kWipeOnFree);
    utf8.Attach(copy, strlen(copy) + 1);
    return true;
}

// Reads UTF-8 bytes up to the first zero byte (or count) into text, which is
// written only when the whole conversion worked.
bool Utf8ToText(const char* bytes, size_t count, CString& text)
{
    const size_t length = strnlen(bytes, count);
    CString converted;
    converted.SetUtf8(bytes, length);
    // SetUtf8 leaves the text empty when it cannot get its buffer.
    if (length != 0 && converted.IsEmpty())
        return false;
    text = std::move(converted);
    return true;
}

void ReverseBytes(uint8_t* bytes, size_t count)
{
    for (size_t i = 0, j = count; i + 1 < j; ++i, --j)
        std::swap(bytes[i], bytes[j - 1]);
}

void SwapPairs(uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i + 1 < count; i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The key material of a password: its UTF-16 code units as bytes. Data stored
// with the password cipher opens only with exactly these bytes.
bool InitCipher(CDataCipher& cipher, const CString& password)
{
    if (password.GetLength() > UINT32_MAX / sizeof(wchar_t))
        return false;
    return cipher.Init(password.GetText(), static_cast<uint32_t>(password.GetLength() * sizeof(wchar_t)));
}

using UrlFunction = HRESULT(WINAPI*)(const wchar_t*, wchar_t*, DWORD*, DWORD);

// UrlUnescapeW takes a writable text because it can work in place; without
// URL_UNESCAPE_INPLACE it only reads it.
HRESULT WINAPI UnescapeUrl(const wchar_t* url, wchar_t* out, DWORD* size, DWORD flags)
{
    return UrlUnescapeW(const_cast<wchar_t*>(url), out, size, flags);
}

bool ConvertUrl(UrlFunction convert, const CString& text, CString& result)
{
    if (text.IsEmpty()) {
        result.Assign(L"");
        return true;
    }
    // The first call, with room for only the terminator, asks for the size.
    wchar_t probe[1] = {0};
    DWORD needed = 1;
    if (convert(text.GetText(), probe, &needed, kUrlFlags) != E_POINTER || needed == 0)
        return false;
    if (needed > UINT32_MAX / sizeof(wchar_t) - 1)
        return false;
    // One more than asked for, so that the result is terminated even if the
    // function fills the buffer to the last character.
    wchar_t* buffer = static_cast<wchar_t*>(calloc(size_t(needed) + 1, sizeof(wchar_t)));
    if (buffer == nullptr)
        return false;
    DWORD written = needed;
    bool ok = convert(text.GetText(), buffer, &written, kUrlFlags) == S_OK && written <= needed;
    if (ok) {
        CString converted;
        converted.Assign(buffer, wcsnlen(buffer, written));
        ok = converted.GetLength() == wcsnlen(buffer, written);
        if (ok)
            result = std::move(converted);
    }
    free(buffer);
    return ok;
}

} // namespace

char* ToUtf8Copy(const CString& text)
{
    const size_t length = text.GetLength();
    if (length == 0)
        return static_cast<char*>(calloc(1, 1));
    if (length > INT_MAX)
        return nullptr;
    const int units = static_cast<int>(length);
    // A lone surrogate has no UTF-8 form; U+FFFD in its place would be other
    // text, so the conversion fails (ERROR_NO_UNICODE_TRANSLATION).
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.GetText(), units, nullptr, 0,
                                          nullptr, nullptr);
    if (bytes <= 0 || bytes == INT_MAX)
        return nullptr;
    CBuffer copy(CBuffer::kWipeOnFree);
    if (!copy.Allocate(size_t(bytes) + 1))
        return nullptr;
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.GetText(), units,
                                            copy.As<char>(), bytes, nullptr, nullptr);
    if (written != bytes)
        return nullptr;
    copy.As<char>()[written] = '\0';
    return static_cast<char*>(copy.Detach());
}

wchar_t* ToWideCopy(const CString& text)
{
    const size_t length = text.GetLength();
    if (length >= SIZE_MAX / sizeof(wchar_t))
        return nullptr;
    wchar_t* copy = static_cast<wchar_t*>(malloc((length + 1) * sizeof(wchar_t)));
    if (copy == nullptr)
        return nullptr;
    memcpy(copy, text.GetText(), length * sizeof(wchar_t));
    copy[length] = L'\0';
    return copy;
}

bool EncodeBase64Bytes(const void* bytes, size_t count, CString& text)
{
    if (bytes == nullptr && count != 0)
        return false;
    // Computed without wrapping, so a huge count fails instead of getting a
    // short buffer.
    const size_t size = CBase64::GetEncodedSize(count);
    if (size == 0)
        return false;
    char* buffer = static_cast<char*>(malloc(size));
    if (buffer == nullptr)
        return false;
    const size_t written = CBase64::Encode(bytes, count, buffer);
    CString encoded(buffer);
    free(buffer);
    if (encoded.GetLength() != written)
        return false;
    text = std::move(encoded);
    return true;
}

bool EncodeBase64Text(const CString& text, CString& base64)
{
    CBuffer utf8;
    if (!ToUtf8Secret(text, utf8))
        return false;
    return EncodeBase64Bytes(utf8.Get(), utf8.GetSize() - 1, base64);
}

bool DecodeBase64Text(const CString& base64, CString& text)
{
    char* narrow = base64.ToMultiByte();
    if (narrow == nullptr)
        return false;
    const size_t length = strlen(narrow);
    CBuffer bytes(CBuffer::kWipeOnFree);
    bool ok = false;
    if (bytes.Allocate(length + 1)) {
        const size_t count = CBase64::Decode(narrow, length, bytes.Get());
        // The decoder writes only the bytes it completes; the rest of the
        // buffer is whatever the heap held.
        bytes.Get()[count] = '\0';
        ok = Utf8ToText(bytes.As<char>(), count, text);
    }
    free(narrow);
    return ok;
}

bool DecodeBase64Bytes(const CString& base64, void* buffer, uint32_t* count)
{
    if (buffer == nullptr || count == nullptr || base64.GetLength() > *count)
        return false;
    char* narrow = base64.ToMultiByte();
    if (narrow == nullptr)
        return false;
    // In a double-byte code page a character may narrow to two bytes, and a
    // trail byte may be a Base64 letter, so the decoded bytes are bounded by
    // the narrowed length rather than the text's: decode aside and copy only
    // what fits.
    const size_t length = strlen(narrow);
    bool ok = false;
    if (length <= *count) {
        const size_t decoded = CBase64::Decode(narrow, length, buffer);
        *count = static_cast<uint32_t>(decoded);
        ok = true;
    } else {
        CBuffer scratch(CBuffer::kWipeOnFree);
        if (scratch.Allocate(length)) {
            const size_t decoded = CBase64::Decode(narrow, length, scratch.Get());
            if (decoded <= *count) {
                memcpy(buffer, scratch.Get(), decoded);
                *count = static_cast<uint32_t>(decoded);
                ok = true;
            }
        }
    }
    free(narrow);
    return ok;
}

bool BytesToHex(const void* bytes, size_t count, char* hex)
{
    if (hex == nullptr || (bytes == nullptr && count != 0))
        return false;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        *hex++ = kDigits[in[i] >> 4];
        *hex++ = kDigits[in[i] & 0x0F];
    }
    *hex = '\0';
    return true;
}

size_t HexToBytes(const char* hex, uint8_t* bytes, size_t capacity)
{
    if (hex == nullptr || bytes == nullptr)
        return 0;
    size_t count = 0;
    while (count < capacity) {
        const int high = HexValue(hex[0]);
        if (high < 0)
            break;
        const int low = HexValue(hex[1]);
        if (low < 0)
            break;
        bytes[count++] = static_cast<uint8_t>((high << 4) | low);
        hex += 2;
    }
    return count;
}

bool EscapeUrlText(const CString& text, CString& escaped)
{
    return ConvertUrl(&UrlEscapeW, text, escaped);
}

bool UnescapeUrlText(const CString& text, CString& unescaped)
{
    return ConvertUrl(&UnescapeUrl, text, unescaped);
}

bool EncryptText(const CString& plainText, const CString& password, CString& base64)
{
    CDataCipher cipher;
    if (!InitCipher(cipher, password))
        return false;
    CBuffer utf8;
    if (!ToUtf8Secret(plainText, utf8))
        return false;
    const size_t length = utf8.GetSize() - 1;
    bool ok = false;
    if (length <= UINT32_MAX - CDataCipher::kBufferSize) {
        CMemoryStream source(utf8.Get(), static_cast<uint32_t>(length));
        CMemoryStream target(nullptr, kCipherStreamStart);
        ok = target.GetBuffer() != nullptr && cipher.Encrypt(&source, &target, nullptr) &&
             EncodeBase64Bytes(target.GetBuffer(), target.GetSize(), base64);
    }
    return ok;
}

bool DecryptText(const CString& base64, const CString& password, CString& plainText)
{
    if (base64.IsEmpty() || base64.GetLength() > UINT32_MAX)
        return false;
    CDataCipher cipher;
    if (!InitCipher(cipher, password))
        return false;
    uint32_t count = static_cast<uint32_t>(base64.GetLength());
    CBuffer cipherBytes;
    if (!cipherBytes.Allocate(count))
        return false;
    bool ok = false;
    if (DecodeBase64Bytes(base64, cipherBytes.Get(), &count) && count != 0) {
        // Deciphering never gives more bytes than it reads, so the plain text
        // fits in a block as long as the cipher text. A block of our own lets
        // it be wiped: an owned stream buffer would go back to the heap with
        // the plain text in it.
        CBuffer plainBytes(CBuffer::kWipeOnFree);
        if (plainBytes.Allocate(count)) {
            CMemoryStream source(cipherBytes.Get(), count);
            CMemoryStream target(plainBytes.Get(), count);
            target.SetSize(0);
            if (cipher.Decrypt(&source, &target, 0, nullptr)) {
                const uint8_t* result = static_cast<const uint8_t*>(target.GetBuffer());
                const uint32_t size = target.GetSize();
                // A wrong password passes the padding check now and then; the
                // garbage it gives is hardly ever UTF-8, which every text
                // EncryptText writes is.
                if (size == 0) {
                    plainText.Assign(L"");
                    ok = true;
                } else if (size <= INT_MAX && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS,
                                                                  reinterpret_cast<const char*>(result),
                                                                  static_cast<int>(size), nullptr, 0) > 0) {
                    ok = Utf8ToText(reinterpret_cast<const char*>(result), size, plainText);
                }
                if (result != plainBytes.Get())
                    SecureZeroMemory(const_cast<uint8_t*>(result), size);
            }
        }
    }
    return ok;
}

int ScrambleBytes(uint8_t* bytes, int count, char* buffer, int capacity)
{
    if (bytes == nullptr || count < 1)
        return 0;
    const size_t needed = CBase64::GetEncodedSize(static_cast<size_t>(count));
    if (needed == 0 || needed > INT_MAX)
        return 0;
    if (capacity < static_cast<int>(needed))
        return static_cast<int>(needed);
    if (buffer == nullptr)
        return 0;
    SwapPairs(bytes, static_cast<size_t>(count));
    const size_t written = CBase64::Encode(bytes, static_cast<size_t>(count), buffer);
    ReverseBytes(reinterpret_cast<uint8_t*>(buffer), written);
    return static_cast<int>(written);
}

int UnscrambleBytes(uint8_t* bytes, int count, uint8_t* buffer, int capacity)
{
    if (bytes == nullptr || count < 1 || buffer == nullptr)
        return 0;
    if (capacity < count)
        return count;
    ReverseBytes(bytes, static_cast<size_t>(count));
    // The downloaded text carries no terminator; the count bounds the decoder.
    const size_t decoded =
        CBase64::Decode(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count), buffer);
    SwapPairs(buffer, decoded);
    return static_cast<int>(decoded);
}
