#include "base/core/Platform.h"

#include "base/crypto/CryptoStreamHelper.h"

#include "base/core/Buffer.h"
#include "base/text/Base64.h"
#include "base/crypto/CryptoInputStream.h"
#include "base/crypto/CryptoOutputStream.h"
#include "base/crypto/CryptoPasswordHandler.h"
#include "base/streams/FileStream.h"
#include "base/crypto/Md5.h"
#include "base/streams/MemoryStream.h"
#include "base/files/Path.h"
#include "base/streams/SubStream.h"

#include <ntsecapi.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

namespace {

constexpr uint32_t kIdSize = 16;
constexpr uint32_t kIdOffset = 16;
constexpr uint32_t kIvOffset = 32;
constexpr uint32_t kCheckOffset = 48;
constexpr uint32_t kDigestOffset = 64;
constexpr uint32_t kCopyChunk = 4096;
constexpr uint32_t kCipherBuffer = 4096;
constexpr uint32_t kNameCipherBuffer = 512;
// Stream positions are 32-bit: a body that pushed the file to 4 GiB would
// wrap the counter placement and come out damaged, so it is refused instead.
constexpr uint64_t kMaxBodySize = 0xFFFFFFFFull - CCryptoStreamHelper::kHeaderSize - 1;
constexpr wchar_t kEncryptedNamePrefix[] = L"[X]";
constexpr size_t kEncryptedNamePrefixLength = 3;
constexpr wchar_t kIdTagStart[] = L"[ID-";
constexpr size_t kIdTagStartLength = 4;
constexpr wchar_t kMetaExtension[] = L".meta";
constexpr wchar_t kTemporaryPrefix[] = L"enc";
constexpr int kMoveRetries = 3;
constexpr DWORD kMoveRetryDelay = 10;

// The name IV setting, starting as its built-in value; see GetNameIv.
std::array<uint8_t, kAesBlockSize> g_nameIv = std::to_array(kCryptoNameIv);

void Wipe(void* bytes, size_t size)
{
    if (bytes && size)
        SecureZeroMemory(bytes, size);
}

// Passwords and deciphered names must not linger in freed string buffers.
void WipeString(CString& text)
{
    if (text.GetCapacity() > 0)
        Wipe(const_cast<wchar_t*>(text.GetText()), (text.GetCapacity() + 1) * sizeof(wchar_t));
    text.Assign(L"");
}

// UTF-8 bytes of the text and a terminator, in a buffer that wipes them when
// it goes; *length gets their count without the terminator. False on
// failure; an empty text gives a one-byte buffer and length 0.
bool ToUtf8(const wchar_t* text, size_t textLength, DWORD flags, CBuffer& bytes, int* length)
{
    bytes = CBuffer(CBuffer::kWipeOnFree);
    if (!text || textLength > 0x7FFFFFFF)
        return false;
    if (textLength == 0) {
        *length = 0;
        return bytes.AllocateZeroed(1);
    }
    const int wide = static_cast<int>(textLength);
    const int size = WideCharToMultiByte(CP_UTF8, flags, text, wide, nullptr, 0, nullptr, nullptr);
    if (size <= 0 || !bytes.Allocate(static_cast<size_t>(size) + 1))
        return false;
    if (WideCharToMultiByte(CP_UTF8, flags, text, wide, bytes.As<char>(), size, nullptr, nullptr) != size) {
        bytes.Free();
        return false;
    }
    bytes.Get()[size] = 0;
    *length = size;
    return true;
}

bool RandomBytes(uint8_t* bytes, ULONG size)
{
    return RtlGenRandom(bytes, size) != FALSE;
}

bool SeekTo(Stream* stream, uint32_t position)
{
    return stream->Seek(position, 0, nullptr);
}

// Moves the source to its end into the target in chunks; false on a short
// write, when more than limit bytes come, or when a read gives nothing before
// the source's end: streams answer 0 both at the end and on a read error, and
// an error taken for the end would pass a cut copy off as whole. *copied (may
// be null) gets the bytes read. A failed copy is never mistaken for an empty
// one.
bool CopyBody(Stream* source, Stream* target, uint64_t* progress, uint64_t limit, uint64_t* copied = nullptr)
{
    uint8_t buffer[kCopyChunk];
    uint64_t total = 0;
    bool ok = true;
    for (;;) {
        const uint32_t n = source->Read(buffer, sizeof(buffer));
        if (n == 0) {
            ok = source->IsEOF();
            break;
        }
        total += n;
        if (total > limit || target->Write(buffer, n) != n) {
            ok = false;
            break;
        }
        if (progress)
            *progress += n;
    }
    if (copied)
        *copied = total;
    // Plaintext passed through here one way or the other.
    Wipe(buffer, sizeof(buffer));
    return ok;
}

bool IsSeparatorOrReserved(wchar_t c)
{
    return c < 0x20 || wcschr(L"\\/:*?\"<>|", c) != nullptr;
}

void NormalizeFolder(const wchar_t* folder, CString& path)
{
    path = folder;
    if (!IsDriveRoot(path) && path.GetLength() > 1)
        RemoveTrailingSlash(path);
}

// Keeps one meta per folder in the cache; the meta it replaces is deleted.
void StoreMeta(CCryptoStreamHelper::CMetaCache& cache, const CString& folder,
               const CCryptoStreamHelper::CCryptoMeta* meta)
{
    std::unique_ptr<CCryptoStreamHelper::CCryptoMeta> copy;
    if (meta) {
        copy.reset(new (std::nothrow) CCryptoStreamHelper::CCryptoMeta(*meta));
        // Without memory the folder simply stays unrecorded.
        if (!copy || copy->identifier.GetLength() != meta->identifier.GetLength())
            return;
    }
    CCryptoStreamHelper::CCryptoMeta* old = nullptr;
    const bool had = cache.Lookup(folder, old);
    if (!cache.SetAt(folder, copy.get()))
        return;
    copy.release(); // the cache owns it now
    // The replaced meta goes with this scope.
    const std::unique_ptr<CCryptoStreamHelper::CCryptoMeta> replaced(had ? old : nullptr);
}

// A temporary file beside a target that takes the target's place only when
// Commit succeeds; otherwise the destructor deletes it.
class CTemporaryFile
{
public:
    CTemporaryFile() = default;
    ~CTemporaryFile() { Discard(); }

    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    int Create(const wchar_t* target)
    {
        CString folder;
        GetPathFolder(target, folder);
        if (folder.IsEmpty())
            folder = L".";
        wchar_t name[MAX_PATH + 1] = {};
        // The system's unique-name rule creates the file, so no other writer
        // can take the name between choosing and opening it.
        if (GetTempFileNameW(folder, kTemporaryPrefix, 0, name) == 0)
            return kResultFail;
        m_path = name;
        if (!m_stream.Open(m_path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)) {
            DeleteFileW(m_path);
            m_path.Assign(L"");
            return kResultCannotOpen;
        }
        return kResultOk;
    }

    CFileStream& GetStream() { return m_stream; }

    // Flushes, closes and moves the file over the target. Moves can fail for a
    // moment while a scanner or indexer holds the target, hence the retries.
    int Commit(const wchar_t* target)
    {
        const bool flushed = m_stream.GetFile().Flush();
        m_stream.Close();
        if (!flushed)
            return kResultFail;
        for (int attempt = 0; attempt <= kMoveRetries; ++attempt) {
            if (attempt > 0)
                Sleep(kMoveRetryDelay);
            if (MoveFileExW(m_path, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                m_path.Assign(L"");
                return kResultOk;
            }
        }
        return kResultFileSystem;
    }

    void Discard()
    {
        if (m_stream.IsOpen())
            m_stream.Close();
        if (!m_path.IsEmpty()) {
            DeleteFileW(m_path);
            m_path.Assign(L"");
        }
    }

private:
    CString m_path;
    CFileStream m_stream;
};

bool CopyFileTimes(CFileStream& from, CFileStream& to)
{
    FILETIME creation, access, write;
    return from.GetFile().GetFileTime(&creation, &access, &write) &&
           to.SetFileTime(&creation, &access, &write);
}

} // namespace

CCryptoStreamHelper::~CCryptoStreamHelper()
{
    Wipe(m_key, sizeof(m_key));
    Wipe(m_check, sizeof(m_check));
}

bool CCryptoStreamHelper::Initialize(const wchar_t* password, const wchar_t* identifier)
{
    uint8_t key[kAesKeySize];
    if (!GetPasswordKey(password, key))
        return false;
    const bool ok = RandomizeIV();
    if (ok) {
        memcpy(m_key, key, sizeof(m_key));
        GetIdBytes(identifier, m_id);
        m_ready = true;
    }
    Wipe(key, sizeof(key));
    return ok;
}

bool CCryptoStreamHelper::InitializeWithIV(const wchar_t* password, const wchar_t* identifier,
                                           const uint8_t* iv)
{
    uint8_t key[kAesKeySize];
    if (!iv || !GetPasswordKey(password, key))
        return false;
    const bool ok = RandomizeIV();
    if (ok) {
        memcpy(m_key, key, sizeof(m_key));
        GetIdBytes(identifier, m_id);
        memcpy(m_iv, iv, sizeof(m_iv));
        m_ready = true;
    }
    Wipe(key, sizeof(key));
    return ok;
}

bool CCryptoStreamHelper::RandomizeIV()
{
    // The counter block must never repeat under one key, and the check block
    // must not be guessable from it (it would reveal keystream block 0): both
    // come from the system's cryptographic source, not a seeded generator.
    uint8_t iv[kAesBlockSize] = {};
    uint8_t check[16];
    if (!RandomBytes(iv, 12) || !RandomBytes(check, sizeof(check))) {
        Wipe(check, sizeof(check));
        return false;
    }
    memcpy(m_iv, iv, sizeof(m_iv));
    memcpy(m_check, check, sizeof(m_check));
    Wipe(check, sizeof(check));
    m_ivUsed = false;
    return true;
}

bool CCryptoStreamHelper::GetPasswordKey(const wchar_t* password, uint8_t* key)
{
    if (!password || !key)
        return false;
    int length = 0;
    // Default conversion flags: keys of stored files were derived this way.
    CBuffer bytes;
    if (!ToUtf8(password, wcslen(password), 0, bytes, &length))
        return false;
    return Md5Digest(bytes.Get(), static_cast<size_t>(length), key) == kMd5DigestSize;
}

void CCryptoStreamHelper::GetIdBytes(const wchar_t* text, uint8_t* field)
{
    if (!field)
        return;
    memset(field, 0, kIdSize);
    if (!text)
        return;
    int length = 0;
    CBuffer bytes;
    if (!ToUtf8(text, wcslen(text), 0, bytes, &length))
        return;
    memcpy(field, bytes.Get(), static_cast<size_t>(length < 15 ? length : 15));
}

void CCryptoStreamHelper::GetIdText(const uint8_t* field, CString& text)
{
    if (!field)
        return;
    char copy[kIdSize];
    memcpy(copy, field, kIdSize);
    copy[kIdSize - 1] = 0;
    text.SetUtf8(copy);
}

bool CCryptoStreamHelper::BuildHeader(uint8_t* header) const
{
    memcpy(header, kCryptoFileSignature, sizeof(kCryptoFileSignature));
    memcpy(header + kIdOffset, m_id, kIdSize);
    memcpy(header + kIvOffset, m_iv, kAesBlockSize);
    CAesContext cipher;
    if (!cipher.SetKey(m_key, m_iv) || cipher.Process(m_check, 16, header + kCheckOffset, 16) != 16)
        return false;
    return Md5Digest(m_check, sizeof(m_check), header + kDigestOffset) == kMd5DigestSize;
}

bool CCryptoStreamHelper::WriteHeader(Stream* target)
{
    if (!target || !m_ready)
        return false;
    uint8_t header[kHeaderSize];
    if (!BuildHeader(header))
        return false;
    return target->Write(header, kHeaderSize) == kHeaderSize;
}

int CCryptoStreamHelper::EncryptFile(Stream* source, Stream* target, uint64_t* progress)
{
    return EncryptBody(source, target, progress, nullptr);
}

int CCryptoStreamHelper::EncryptBody(Stream* source, Stream* target, uint64_t* progress, uint64_t* copied)
{
    if (!source || !target || !m_ready)
        return kResultFail;
    if (m_ivUsed && !RandomizeIV())
        return kResultFail;
    // Marked before writing: even a header that got out half-way may carry it.
    m_ivUsed = true;
    if (!WriteHeader(target))
        return kResultFail;
    CSubStream body;
    CCryptoOutputStream cipher;
    if (!body.Init(target) || !cipher.Init(&body, m_key, m_iv, kCipherBuffer))
        return kResultFail;
    const bool whole = CopyBody(source, &cipher, progress, kMaxBodySize, copied);
    // Close writes the last partial block; it fails when any write fell short.
    const bool closed = cipher.Close();
    return whole && closed ? kResultOk : kResultFail;
}

int CCryptoStreamHelper::DecryptFile(const uint8_t* key, Stream* source, Stream* target, uint64_t* progress)
{
    if (!key || !source || !target)
        return kResultFail;
    uint8_t header[kHeaderSize];
    if (!ReadExact(source, header, kHeaderSize))
        return kResultFail;
    // A wrong password and a damaged header look the same; either way nothing
    // reaches the target.
    if (!CheckPasswordKey(key, header))
        return kResultFail;
    CSubStream body;
    CCryptoInputStream cipher;
    if (!body.Init(source) || !cipher.Init(&body, key, header + kIvOffset, kCipherBuffer))
        return kResultFail;
    const bool copied = CopyBody(&cipher, target, progress, 0xFFFFFFFFull);
    cipher.Close();
    return copied ? kResultOk : kResultFail;
}

int CCryptoStreamHelper::EncryptFileInPlace(const wchar_t* path, uint64_t* progress)
{
    if (!path || !*path || !m_ready)
        return kResultFail;
    CFileStream source;
    if (!source.Open(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return kResultCannotOpen;
    // Encrypting twice would make the file need two passwords in a row.
    if (IsEncryptedStream(&source))
        return kResultSkipped;
    const uint64_t length = source.GetFile().GetLength();
    if (length > kMaxBodySize)
        return kResultFail;
    CTemporaryFile temporary;
    int result = temporary.Create(path);
    if (result != kResultOk)
        return result;
    if (!RandomizeIV())
        return kResultFail;
    Stream* reader = FilterSourceFile(&source);
    Stream* target = FilterTemporaryFile(&temporary.GetStream());
    if (!reader || !target)
        return kResultFail;
    uint64_t copied = 0;
    result = EncryptBody(reader, target, progress, &copied);
    if (result != kResultOk)
        return result;
    // Reads that ended before the length measured (a file cut under us, a
    // reader that took an error for the end) would replace the original with
    // part of it.
    if (copied != length)
        return kResultFail;
    CopyFileTimes(source, temporary.GetStream());
    // The original must be closed before it can be replaced.
    source.Close();
    return temporary.Commit(path);
}

int CCryptoStreamHelper::DecryptFileInPlace(const wchar_t* path, uint64_t* progress)
{
    if (!path || !*path || !m_ready)
        return kResultFail;
    CFileStream source;
    if (!source.Open(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return kResultCannotOpen;
    if (!MatchesHeader(&source))
        return kResultSkipped;
    uint8_t header[kHeaderSize];
    if (!ReadHeader(&source, header))
        return kResultSkipped;
    // Checked before the temporary file exists: a wrong password leaves the
    // folder exactly as it was.
    if (!CheckPasswordKey(m_key, header))
        return kResultPassword;
    if (!SeekTo(&source, 0))
        return kResultFail;
    CTemporaryFile temporary;
    int result = temporary.Create(path);
    if (result != kResultOk)
        return result;
    Stream* reader = FilterSourceFile(&source);
    Stream* target = FilterTemporaryFile(&temporary.GetStream());
    if (!reader || !target)
        return kResultFail;
    result = DecryptFile(m_key, reader, target, progress);
    if (result != kResultOk)
        return result;
    CopyFileTimes(source, temporary.GetStream());
    source.Close();
    return temporary.Commit(path);
}

bool CCryptoStreamHelper::IsEncryptedStream(Stream* stream)
{
    if (!stream)
        return false;
    const uint32_t position = stream->GetPosition();
    uint8_t signature[sizeof(kCryptoFileSignature)];
    const bool match = ReadExact(stream, signature, sizeof(signature)) &&
                       memcmp(signature, kCryptoFileSignature, sizeof(signature)) == 0;
    SeekTo(stream, position);
    return match;
}

bool CCryptoStreamHelper::MatchesHeader(Stream* stream) const
{
    if (!stream)
        return false;
    const uint32_t position = stream->GetPosition();
    uint8_t start[sizeof(kCryptoFileSignature) + kIdSize];
    bool match = ReadExact(stream, start, sizeof(kCryptoFileSignature)) &&
                 memcmp(start, kCryptoFileSignature, sizeof(kCryptoFileSignature)) == 0;
    if (match && m_id[0] != 0) {
        match =
            ReadExact(stream, start + kIdOffset, kIdSize) && memcmp(start + kIdOffset, m_id, kIdSize) == 0;
    }
    SeekTo(stream, position);
    return match;
}

bool CCryptoStreamHelper::ReadHeader(Stream* stream, uint8_t* header)
{
    if (!stream || !header)
        return false;
    const uint32_t position = stream->GetPosition();
    uint8_t bytes[kHeaderSize];
    if (!ReadExact(stream, bytes, sizeof(kCryptoFileSignature)) ||
        memcmp(bytes, kCryptoFileSignature, sizeof(kCryptoFileSignature)) != 0 ||
        !ReadExact(stream, bytes + sizeof(kCryptoFileSignature),
                   kHeaderSize - sizeof(kCryptoFileSignature))) {
        SeekTo(stream, position);
        return false;
    }
    memcpy(header, bytes, kHeaderSize);
    return true;
}

bool CCryptoStreamHelper::CheckPasswordKey(const uint8_t* key, const uint8_t* header)
{
    if (!key || !header)
        return false;
    CAesContext cipher;
    uint8_t check[16];
    uint8_t digest[kMd5DigestSize];
    bool ok = cipher.SetKey(key, header + kIvOffset) &&
              cipher.Process(header + kCheckOffset, 16, check, sizeof(check)) == 16 &&
              Md5Digest(check, sizeof(check), digest) == kMd5DigestSize;
    if (ok) {
        // Every byte is compared whatever the first difference, so the time
        // taken tells nothing about the digest.
        uint8_t difference = 0;
        for (uint32_t i = 0; i < kMd5DigestSize; ++i)
            difference |= digest[i] ^ header[kDigestOffset + i];
        ok = difference == 0;
    }
    Wipe(check, sizeof(check));
    return ok;
}

bool CCryptoStreamHelper::CheckPassword(const wchar_t* password, const uint8_t* header)
{
    uint8_t key[kAesKeySize];
    if (!header || !GetPasswordKey(password, key))
        return false;
    const bool ok = CheckPasswordKey(key, header);
    Wipe(key, sizeof(key));
    return ok;
}

int CCryptoStreamHelper::AskAndCheckPassword(const uint8_t* header, CString& password,
                                             CCryptoPasswordHandler* handler)
{
    if (!header || !handler)
        return kResultPassword;
    CString keyText;
    GetIdText(header + kIdOffset, keyText);
    CString candidate;
    bool given = handler->GetKnownPassword(keyText, candidate);
    if (!given) {
        WipeString(candidate);
        given = handler->AskPassword(keyText, candidate);
    }
    for (int checked = 1; given; ++checked) {
        if (CheckPassword(candidate, header)) {
            password = candidate;
            WipeString(candidate);
            return kResultOk;
        }
        if (checked == 3)
            break;
        WipeString(candidate);
        given = handler->AskPassword(keyText, candidate);
    }
    WipeString(candidate);
    return kResultPassword;
}

const uint8_t* CCryptoStreamHelper::GetNameIv()
{
    return g_nameIv.data();
}

void CCryptoStreamHelper::SetNameIv(const uint8_t* iv)
{
    memcpy(g_nameIv.data(), iv ? iv : kCryptoNameIv, g_nameIv.size());
}

bool CCryptoStreamHelper::IsEncryptedName(const wchar_t* name)
{
    return name && wcsncmp(name, kEncryptedNamePrefix, kEncryptedNamePrefixLength) == 0;
}

bool CCryptoStreamHelper::IsSafeFileName(const wchar_t* name)
{
    if (!name || !*name)
        return false;
    bool onlyDotsAndBlanks = true;
    for (const wchar_t* c = name; *c; ++c) {
        if (IsSeparatorOrReserved(*c))
            return false;
        if (*c != L'.' && *c != L' ')
            onlyDotsAndBlanks = false;
    }
    // "." and ".." walk the tree, and the system trims trailing dots and
    // blanks, so "..." and " " would name the folder itself or nothing.
    if (onlyDotsAndBlanks)
        return false;
    return !IsDeviceName(name, wcslen(name));
}

bool CCryptoStreamHelper::EncodeName(const uint8_t* key, const uint8_t* iv, const wchar_t* plain,
                                     CString& encrypted)
{
    if (!key || !iv || !plain || IsEncryptedName(plain) || !IsSafeFileName(plain))
        return false;
    int length = 0;
    // A name that is not valid UTF-16 could not come back as the same name.
    CBuffer bytes;
    if (!ToUtf8(plain, wcslen(plain), WC_ERR_INVALID_CHARS, bytes, &length))
        return false;
    const size_t blocks = (static_cast<size_t>(length) + kAesBlockSize - 1) / kAesBlockSize;
    const size_t padded = blocks * kAesBlockSize;
    // Holds the plain name until it is enciphered in place.
    CBuffer cipherText(CBuffer::kWipeOnFree);
    cipherText.AllocateZeroed(padded);
    const size_t textSize = CBase64::GetEncodedSize(static_cast<size_t>(length));
    char* text = textSize ? static_cast<char*>(malloc(textSize)) : nullptr;
    bool ok = cipherText && text && padded <= 0xFFFFFFFF;
    if (ok) {
        memcpy(cipherText.Get(), bytes.Get(), static_cast<size_t>(length));
        CAesContext cipher;
        ok = cipher.SetKey(key, iv) &&
             cipher.Process(cipherText.Get(), static_cast<uint32_t>(padded), cipherText.Get(),
                            static_cast<uint32_t>(padded)) == padded;
    }
    CString result;
    if (ok) {
        size_t n = CBase64::Encode(cipherText.Get(), static_cast<size_t>(length), text);
        while (n > 0 && text[n - 1] == '=')
            --n;
        ok = result.Reserve(kEncryptedNamePrefixLength + n);
        if (ok) {
            result.Assign(kEncryptedNamePrefix);
            for (size_t i = 0; i < n; ++i)
                result.AppendChar(text[i] == '/' ? L'-' : static_cast<wchar_t>(text[i]));
        }
    }
    free(text);
    if (ok)
        encrypted = result;
    return ok;
}

bool CCryptoStreamHelper::DecodeName(const uint8_t* key, const uint8_t* iv, const wchar_t* encrypted,
                                     CString& plain)
{
    if (!key || !iv || !IsEncryptedName(encrypted))
        return false;
    const wchar_t* body = encrypted + kEncryptedNamePrefixLength;
    const size_t length = wcslen(body);
    if (length == 0 || length > 0xFFFFFFF0)
        return false;
    char* text = static_cast<char*>(malloc(length + 1));
    uint8_t* bytes = static_cast<uint8_t*>(malloc(length));
    // Holds the deciphered name, which must not stay behind in the heap.
    CBuffer out(CBuffer::kWipeOnFree);
    out.Allocate(length + 1);
    bool ok = text && bytes && out;
    size_t decoded = 0;
    if (ok) {
        // Anything outside ASCII is outside the alphabet and skipped by the
        // decoder, exactly as its UTF-8 bytes would be.
        for (size_t i = 0; i < length; ++i) {
            const wchar_t c = body[i];
            text[i] = c == L'-' ? '/' : c < 0x80 ? static_cast<char>(c) : static_cast<char>(0x80);
        }
        text[length] = 0;
        decoded = CBase64::Decode(text, length, bytes);
        ok = decoded > 0;
    }
    uint32_t deciphered = 0;
    if (ok) {
        CMemoryStream source(bytes, static_cast<uint32_t>(decoded));
        CCryptoInputStream cipher;
        ok = cipher.Init(&source, key, iv, kNameCipherBuffer);
        if (ok)
            deciphered = ReadUpTo(&cipher, out.Get(), static_cast<uint32_t>(decoded));
        cipher.Close();
        ok = ok && deciphered > 0;
    }
    CString result;
    if (ok) {
        out.Get()[deciphered] = 0;
        const int size = static_cast<int>(strlen(out.As<char>()));
        // Invalid UTF-8 is refused rather than patched: no stored name holds
        // it, and it is what a wrong unchecked password produces.
        const int wide =
            size > 0 ? MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, out.As<char>(), size, nullptr, 0)
                     : 0;
        ok = wide > 0 && result.Reserve(static_cast<size_t>(wide));
        if (ok) {
            CBuffer wideText(CBuffer::kWipeOnFree);
            ok = wideText.AllocateZeroed((static_cast<size_t>(wide) + 1) * sizeof(wchar_t)) &&
                 MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, out.As<char>(), size,
                                     wideText.As<wchar_t>(), wide) == wide;
            if (ok)
                result.Assign(wideText.As<wchar_t>(), static_cast<size_t>(wide));
        }
        ok = ok && IsSafeFileName(result);
    }
    free(text);
    free(bytes);
    if (ok)
        plain = result;
    WipeString(result);
    return ok;
}

bool CCryptoStreamHelper::DecryptName(const wchar_t* encrypted, const wchar_t* keyText, const uint8_t* header,
                                      CCryptoPasswordHandler* handler, CString& plain)
{
    if (!IsEncryptedName(encrypted) || !handler)
        return false;
    CString password;
    if (header) {
        if (AskAndCheckPassword(header, password, handler) != kResultOk)
            return false;
    } else {
        const wchar_t* key = keyText ? keyText : L"";
        if (!handler->GetKnownPassword(key, password)) {
            WipeString(password);
            if (!handler->AskPassword(key, password)) {
                WipeString(password);
                return false;
            }
        }
    }
    uint8_t key[kAesKeySize];
    bool ok = GetPasswordKey(password, key);
    WipeString(password);
    if (ok)
        ok = DecodeName(key, GetNameIv(), encrypted, plain);
    Wipe(key, sizeof(key));
    return ok;
}

bool CCryptoStreamHelper::EncryptName(const wchar_t* plain, CString& encrypted) const
{
    return m_ready && EncodeName(m_key, m_iv, plain, encrypted);
}

bool CCryptoStreamHelper::DecryptNameWithKey(const wchar_t* encrypted, CString& plain) const
{
    return m_ready && DecodeName(m_key, m_iv, encrypted, plain);
}

bool CCryptoStreamHelper::FindIdTag(const wchar_t* name, size_t& start, size_t& end)
{
    if (!name)
        return false;
    const wchar_t* last = nullptr;
    for (const wchar_t* found = wcsstr(name, kIdTagStart); found; found = wcsstr(found + 1, kIdTagStart))
        last = found;
    if (!last)
        return false;
    const wchar_t* close = wcschr(last + kIdTagStartLength, L']');
    if (!close)
        return false;
    start = static_cast<size_t>(last - name) + kIdTagStartLength;
    end = static_cast<size_t>(close - name);
    return true;
}

void CCryptoStreamHelper::FormatIdTag(const wchar_t* identifier, CString& tag)
{
    CString result(kIdTagStart);
    result += identifier ? identifier : L"";
    result += L']';
    tag = result;
}

bool CCryptoStreamHelper::InsertIdTag(const wchar_t* name, const wchar_t* identifier, CString& result)
{
    if (!name || !identifier || wcschr(identifier, L']'))
        return false;
    // The identifier names the meta file inside the folder.
    CString metaName(identifier);
    metaName += kMetaExtension;
    if (!IsSafeFileName(metaName))
        return false;
    CString tagged;
    size_t start = 0, end = 0;
    if (FindIdTag(name, start, end)) {
        tagged.Assign(name, start);
        tagged += identifier;
        tagged += name + end;
    } else {
        CString tag;
        FormatIdTag(identifier, tag);
        tagged = name;
        tagged.Append(tag, CString::npos, L' ');
    }
    result = tagged;
    return true;
}

bool CCryptoStreamHelper::ReadMetaFile(const wchar_t* path, uint8_t* header)
{
    if (!path || !*path || !header)
        return false;
    CFileStream file;
    if (!file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return false;
    uint8_t bytes[kHeaderSize];
    // A meta file that is not a header (truncated, foreign) would make every
    // password look wrong; it counts as no meta at all.
    if (!ReadExact(&file, bytes, kHeaderSize) ||
        memcmp(bytes, kCryptoFileSignature, sizeof(kCryptoFileSignature)) != 0)
        return false;
    memcpy(header, bytes, kHeaderSize);
    return true;
}

bool CCryptoStreamHelper::LoadMeta(const wchar_t* folder, CCryptoMeta& meta)
{
    if (!folder || !*folder)
        return false;
    CString path;
    NormalizeFolder(folder, path);
    CString name;
    GetPathFileName(path, name);
    if (IsEncryptedName(name))
        return false;
    CString metaName;
    size_t start = 0, end = 0;
    if (FindIdTag(name, start, end)) {
        metaName.Assign(name.GetText() + start, end - start);
        metaName += kMetaExtension;
        // Only a plain name inside the folder; an identifier never leads
        // anywhere else.
        if (!IsSafeFileName(metaName))
            return false;
    } else {
        if (!FolderExists(path))
            return false;
        metaName = kEncryptedNamePrefix;
        metaName += kMetaExtension;
    }
    CString metaPath;
    MakePath(path, metaName, metaPath);
    CCryptoMeta loaded;
    if (!ReadMetaFile(metaPath, loaded.header))
        return false;
    GetIdText(loaded.header + kIdOffset, loaded.identifier);
    meta = loaded;
    return true;
}

bool CCryptoStreamHelper::FindMeta(const wchar_t* folder, CCryptoMeta& meta, CMetaCache* cache)
{
    if (!folder || !*folder)
        return false;
    CString current;
    NormalizeFolder(folder, current);
    while (!current.IsEmpty() && !IsDriveRoot(current)) {
        CCryptoMeta* cached = nullptr;
        if (cache && cache->Lookup(current, cached)) {
            if (cached) {
                meta = *cached;
                return true;
            }
        } else {
            CCryptoMeta loaded;
            const bool found = LoadMeta(current, loaded);
            if (cache)
                StoreMeta(*cache, current, found ? &loaded : nullptr);
            if (found) {
                meta = loaded;
                return true;
            }
        }
        CString parent;
        // Each step must shorten the path, so odd paths (UNC roots, relative
        // names) end the walk instead of looping.
        if (!GetParentFolder(current, parent) || parent.GetLength() >= current.GetLength())
            return false;
        NormalizeFolder(parent, current);
    }
    return false;
}

void CCryptoStreamHelper::FreeMetaCache(CMetaCache& cache)
{
    for (auto* node = cache.GetFirstNode(); node; node = cache.GetNextNode(node)) {
        delete node->value;
        node->value = nullptr;
    }
    cache.RemoveAll();
}

bool CCryptoStreamHelper::WriteMetaFile(const wchar_t* path)
{
    if (!path || !*path || !m_ready)
        return false;
    CTemporaryFile temporary;
    if (temporary.Create(path) != kResultOk)
        return false;
    Stream* target = FilterTemporaryFile(&temporary.GetStream());
    if (!target || !WriteHeader(target))
        return false;
    return temporary.Commit(path) == kResultOk;
}

bool CCryptoStreamHelper::VerifyFolderPassword(const wchar_t* folder, const wchar_t* identifier,
                                               const wchar_t* password)
{
    CCryptoMeta meta;
    if (!FindMeta(folder, meta, nullptr))
        return false;
    return meta.identifier == (identifier ? identifier : L"") && CheckPassword(password, meta.header);
}
