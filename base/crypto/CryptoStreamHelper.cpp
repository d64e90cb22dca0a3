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
#include "base/crypto/SystemCrypto.h"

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
// The salted header: the version byte ends the identifier field, the salt
// takes the enciphered check block's place and the check its digest's.
constexpr uint32_t kVersionOffset = kIdOffset + kIdSize - 1;
constexpr uint32_t kSaltOffset = 48;
constexpr uint32_t kSaltedCheckOffset = 64;
constexpr uint32_t kSaltedCheckSize = 16;
constexpr char kFileKeyLabel[] = "Pixavon file key";
constexpr char kFileCheckLabel[] = "Pixavon file check";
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

constexpr wchar_t kSaltedNamePrefix[] = L"[X2]";
constexpr size_t kSaltedNamePrefixLength = 4;
// The bytes of a salted name: nonce, salt, tag, then the enciphered name.
constexpr size_t kNameNonceOffset = 0;
constexpr size_t kNameSaltOffset = kNameNonceOffset + crypto::kAesGcmNonceSize;
constexpr size_t kNameTagOffset = kNameSaltOffset + CCryptoStreamHelper::kSaltSize;
constexpr size_t kNameTextOffset = kNameTagOffset + crypto::kAesGcmTagSize;
constexpr char kNameKeyLabel[] = "Pixavon name key";
constexpr char kNameNonceLabel[] = "Pixavon name nonce";
// Masters kept at once; a listing rarely meets more than one or two salts.
constexpr size_t kDerivedKeySlots = 16;

static_assert(CCryptoStreamHelper::kMaxSaltedNameBytes + kNameTextOffset ==
                  (CCryptoStreamHelper::kMaxEncryptedNameLength - kSaltedNamePrefixLength) * 6 / 8,
              "the longest plain name fills the longest name component");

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

// Masters derived from a password and a salt. A derivation is slow on
// purpose, and a folder listing asks for the same master once per name, so
// the masters of recent (password, salt) pairs are kept here, any thread. A
// password is recognised by its HMAC under a secret drawn for the process,
// never kept as text. Everything is wiped when forgotten and when the
// process ends.
class CDerivedKeyCache
{
public:
    CDerivedKeyCache() = default;
    ~CDerivedKeyCache()
    {
        Forget();
        crypto::Wipe(m_secret, sizeof(m_secret));
    }

    CDerivedKeyCache(const CDerivedKeyCache&) = delete;
    CDerivedKeyCache& operator=(const CDerivedKeyCache&) = delete;

    // The fingerprint of the password's bytes; false when no secret can be
    // drawn.
    bool Fingerprint(const void* password, size_t size, uint8_t fingerprint[crypto::kSha256Size])
    {
        AcquireSRWLockExclusive(&m_lock);
        bool ok = m_haveSecret;
        if (!ok)
            ok = m_haveSecret = crypto::FillRandom(m_secret, sizeof(m_secret));
        if (ok)
            ok = crypto::HmacSha256(m_secret, sizeof(m_secret), password, size, fingerprint);
        ReleaseSRWLockExclusive(&m_lock);
        return ok;
    }

    // The master of the fingerprint and the salt, or, with a null salt, that
    // of the password's most recent salt (copied to saltOut).
    bool Find(const uint8_t* fingerprint, const uint8_t* salt, uint8_t* saltOut, uint8_t* master)
    {
        AcquireSRWLockExclusive(&m_lock);
        Entry* best = nullptr;
        for (Entry& entry : m_entries) {
            if (!entry.used || memcmp(entry.fingerprint, fingerprint, sizeof(entry.fingerprint)) != 0)
                continue;
            if (salt && memcmp(entry.salt, salt, sizeof(entry.salt)) != 0)
                continue;
            if (!best || entry.lastUse > best->lastUse)
                best = &entry;
        }
        if (best) {
            best->lastUse = ++m_clock;
            memcpy(master, best->master, sizeof(best->master));
            if (saltOut)
                memcpy(saltOut, best->salt, sizeof(best->salt));
        }
        ReleaseSRWLockExclusive(&m_lock);
        return best != nullptr;
    }

    // Keeps the master in a free slot, else in place of the least recently
    // used one.
    void Store(const uint8_t* fingerprint, const uint8_t* salt, const uint8_t* master)
    {
        AcquireSRWLockExclusive(&m_lock);
        Entry* slot = nullptr;
        for (Entry& entry : m_entries) {
            if (entry.used && memcmp(entry.fingerprint, fingerprint, sizeof(entry.fingerprint)) == 0 &&
                memcmp(entry.salt, salt, sizeof(entry.salt)) == 0) {
                slot = &entry;
                break;
            }
        }
        for (Entry& entry : m_entries) {
            if (slot)
                break;
            if (!entry.used)
                slot = &entry;
        }
        if (!slot) {
            slot = &m_entries[0];
            for (Entry& entry : m_entries) {
                if (entry.lastUse < slot->lastUse)
                    slot = &entry;
            }
        }
        memcpy(slot->fingerprint, fingerprint, sizeof(slot->fingerprint));
        memcpy(slot->salt, salt, sizeof(slot->salt));
        memcpy(slot->master, master, sizeof(slot->master));
        slot->lastUse = ++m_clock;
        slot->used = true;
        ReleaseSRWLockExclusive(&m_lock);
    }

    void Forget()
    {
        AcquireSRWLockExclusive(&m_lock);
        crypto::Wipe(m_entries, sizeof(m_entries));
        ReleaseSRWLockExclusive(&m_lock);
    }

private:
    struct Entry
    {
        uint8_t fingerprint[crypto::kSha256Size];
        uint8_t salt[CCryptoStreamHelper::kSaltSize];
        uint8_t master[CCryptoStreamHelper::kMasterKeySize];
        uint64_t lastUse;
        bool used;
    };

    SRWLOCK m_lock = SRWLOCK_INIT;
    Entry m_entries[kDerivedKeySlots] = {};
    uint8_t m_secret[32] = {};
    bool m_haveSecret = false;
    uint64_t m_clock = 0;
};

CDerivedKeyCache g_derivedKeys;

// One of the keys a master stands for, told apart by its label.
bool DeriveSubKey(const uint8_t* master, const char* label, uint8_t key[crypto::kSha256Size])
{
    return crypto::HmacSha256(master, CCryptoStreamHelper::kMasterKeySize, label, strlen(label), key);
}

// Whether every byte matches, taking the same time wherever they differ.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t size)
{
    uint8_t difference = 0;
    for (size_t i = 0; i < size; ++i)
        difference |= a[i] ^ b[i];
    return difference == 0;
}

// The plain name of size UTF-8 bytes (no terminator). Invalid UTF-8 and zero
// bytes are refused rather than patched: no stored name holds them, and they
// are what a wrong unchecked password produces.
bool NameFromUtf8(const char* bytes, size_t size, CString& name)
{
    if (size == 0 || size > 0x7FFFFFFF || memchr(bytes, 0, size))
        return false;
    const int count = static_cast<int>(size);
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, count, nullptr, 0);
    CString result;
    if (wide <= 0 || !result.Reserve(static_cast<size_t>(wide)))
        return false;
    CBuffer wideText(CBuffer::kWipeOnFree);
    bool ok = wideText.AllocateZeroed((static_cast<size_t>(wide) + 1) * sizeof(wchar_t)) &&
              MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, count, wideText.As<wchar_t>(),
                                  wide) == wide;
    if (ok)
        result.Assign(wideText.As<wchar_t>(), static_cast<size_t>(wide));
    ok = ok && CCryptoStreamHelper::IsSafeFileName(result);
    if (ok)
        name = result;
    // Only a name that passed goes out; anything else is wiped with its copy.
    if (result.GetCapacity() > 0)
        Wipe(const_cast<wchar_t*>(result.GetText()), (result.GetCapacity() + 1) * sizeof(wchar_t));
    return ok;
}

// The body and check keys of salted files under a master.
bool DeriveFileKeys(const uint8_t* master, uint8_t* bodyKey, uint8_t* checkKey)
{
    uint8_t full[crypto::kSha256Size];
    const bool ok =
        DeriveSubKey(master, kFileKeyLabel, full) && DeriveSubKey(master, kFileCheckLabel, checkKey);
    if (ok)
        memcpy(bodyKey, full, kAesKeySize);
    Wipe(full, sizeof(full));
    return ok;
}

bool SaltedCheckValue(const uint8_t* checkKey, const uint8_t* header, uint8_t* check)
{
    uint8_t mac[crypto::kSha256Size];
    const bool ok = crypto::HmacSha256(checkKey, crypto::kSha256Size, header, kSaltedCheckOffset, mac);
    if (ok)
        memcpy(check, mac, kSaltedCheckSize);
    return ok;
}

bool MatchesSaltedCheck(const uint8_t* checkKey, const uint8_t* header)
{
    uint8_t check[kSaltedCheckSize];
    return SaltedCheckValue(checkKey, header, check) &&
           SameBytes(check, header + kSaltedCheckOffset, kSaltedCheckSize);
}

bool IsNameAlphabet(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'+' ||
           c == L'-';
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

namespace {

// The body that follows an already checked header, deciphered with key.
int DecipherBody(const uint8_t* key, const uint8_t* header, Stream* source, Stream* target,
                 uint64_t* progress)
{
    CSubStream body;
    CCryptoInputStream cipher;
    if (!body.Init(source) || !cipher.Init(&body, key, header + kIvOffset, kCipherBuffer))
        return kResultFail;
    const bool copied = CopyBody(&cipher, target, progress, 0xFFFFFFFFull);
    cipher.Close();
    return copied ? kResultOk : kResultFail;
}

// The header (checked by the caller) and then the body.
int DecipherFile(const uint8_t* key, Stream* source, Stream* target, uint64_t* progress)
{
    uint8_t header[CCryptoStreamHelper::kHeaderSize];
    if (!ReadExact(source, header, CCryptoStreamHelper::kHeaderSize))
        return kResultFail;
    return DecipherBody(key, header, source, target, progress);
}

} // namespace

CCryptoStreamHelper::~CCryptoStreamHelper()
{
    Wipe(m_key, sizeof(m_key));
    Wipe(m_check, sizeof(m_check));
    Wipe(m_master, sizeof(m_master));
    Wipe(m_fileKey, sizeof(m_fileKey));
    Wipe(m_checkKey, sizeof(m_checkKey));
}

namespace {

// The job's salt and master: those the password was last used with in this
// process, else a fresh salt and its derivation. Jobs under one password
// then share one slow derivation, and their names stay the same from job to
// job; the salt still differs from one installation and run to another.
bool MasterOfBytes(const uint8_t* password, size_t length, const uint8_t* salt, uint8_t* master)
{
    uint8_t fingerprint[crypto::kSha256Size];
    if (!g_derivedKeys.Fingerprint(password, length, fingerprint))
        return false;
    if (g_derivedKeys.Find(fingerprint, salt, nullptr, master))
        return true;
    if (!crypto::DerivePbkdf2Sha256(password, length, salt, CCryptoStreamHelper::kSaltSize,
                                    CCryptoStreamHelper::kNameKeyIterations, master,
                                    CCryptoStreamHelper::kMasterKeySize))
        return false;
    g_derivedKeys.Store(fingerprint, salt, master);
    return true;
}

bool PrepareJobMaster(const CBuffer& password, size_t length, uint8_t* salt, uint8_t* master)
{
    uint8_t fingerprint[crypto::kSha256Size];
    if (!g_derivedKeys.Fingerprint(password.Get(), length, fingerprint))
        return false;
    if (g_derivedKeys.Find(fingerprint, nullptr, salt, master))
        return true;
    return crypto::FillRandom(salt, CCryptoStreamHelper::kSaltSize) &&
           MasterOfBytes(password.Get(), length, salt, master);
}

} // namespace

bool CCryptoStreamHelper::Initialize(const wchar_t* password, const wchar_t* identifier)
{
    uint8_t key[kAesKeySize];
    if (!GetPasswordKey(password, key))
        return false;
    uint8_t salt[kSaltSize];
    uint8_t master[kMasterKeySize];
    int length = 0;
    CBuffer bytes;
    bool ok = ToUtf8(password, wcslen(password), 0, bytes, &length) &&
              PrepareJobMaster(bytes, static_cast<size_t>(length), salt, master) &&
              DeriveFileKeys(master, m_fileKey, m_checkKey) && RandomizeIV();
    if (ok) {
        memcpy(m_key, key, sizeof(m_key));
        memcpy(m_salt, salt, sizeof(m_salt));
        memcpy(m_master, master, sizeof(m_master));
        m_password = std::move(bytes);
        m_passwordLength = static_cast<size_t>(length);
        GetIdBytes(identifier, m_id);
        m_ready = true;
    }
    Wipe(key, sizeof(key));
    Wipe(master, sizeof(master));
    return ok;
}

bool CCryptoStreamHelper::InitializeWithIV(const wchar_t* password, const wchar_t* identifier,
                                           const uint8_t* iv)
{
    uint8_t key[kAesKeySize];
    if (!iv || !GetPasswordKey(password, key))
        return false;
    uint8_t salt[kSaltSize];
    uint8_t master[kMasterKeySize];
    int length = 0;
    CBuffer bytes;
    const bool ok = ToUtf8(password, wcslen(password), 0, bytes, &length) &&
                    PrepareJobMaster(bytes, static_cast<size_t>(length), salt, master) &&
                    DeriveFileKeys(master, m_fileKey, m_checkKey) && RandomizeIV();
    if (ok) {
        memcpy(m_key, key, sizeof(m_key));
        memcpy(m_salt, salt, sizeof(m_salt));
        memcpy(m_master, master, sizeof(m_master));
        m_password = std::move(bytes);
        m_passwordLength = static_cast<size_t>(length);
        GetIdBytes(identifier, m_id);
        memcpy(m_iv, iv, sizeof(m_iv));
        m_ready = true;
    }
    Wipe(key, sizeof(key));
    Wipe(master, sizeof(master));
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
    header[kVersionOffset] = kSaltedHeaderVersion;
    memcpy(header + kIvOffset, m_iv, kAesBlockSize);
    memcpy(header + kSaltOffset, m_salt, kSaltSize);
    return SaltedCheckValue(m_checkKey, header, header + kSaltedCheckOffset);
}

int CCryptoStreamHelper::GetHeaderVersion(const uint8_t* header)
{
    return header && header[kVersionOffset] == kSaltedHeaderVersion ? 2 : 1;
}

bool CCryptoStreamHelper::GetFileKey(const wchar_t* password, const uint8_t* header, uint8_t* key)
{
    if (!password || !header || !key)
        return false;
    if (GetHeaderVersion(header) != 2)
        return GetPasswordKey(password, key);
    uint8_t master[kMasterKeySize];
    uint8_t checkKey[32];
    const bool ok =
        GetMasterKey(password, header + kSaltOffset, master) && DeriveFileKeys(master, key, checkKey);
    Wipe(master, sizeof(master));
    Wipe(checkKey, sizeof(checkKey));
    return ok;
}

bool CCryptoStreamHelper::GetFileKeyBefore(Stream* stream, const wchar_t* password, const uint8_t* iv,
                                           uint8_t* key)
{
    if (!password || !key)
        return false;
    uint8_t header[kHeaderSize];
    bool salted = false;
    if (stream && iv) {
        const uint32_t position = stream->GetPosition();
        salted = position >= kHeaderSize && SeekTo(stream, position - kHeaderSize) &&
                 ReadExact(stream, header, kHeaderSize) &&
                 memcmp(header, kCryptoFileSignature, sizeof(kCryptoFileSignature)) == 0 &&
                 GetHeaderVersion(header) == 2 && memcmp(header + kIvOffset, iv, kAesBlockSize) == 0;
        SeekTo(stream, position);
    }
    return salted ? GetFileKey(password, header, key) : GetPasswordKey(password, key);
}

bool CCryptoStreamHelper::CheckJobPassword(const uint8_t* header, uint8_t* bodyKey) const
{
    if (GetHeaderVersion(header) != 2) {
        if (!CheckPasswordKey(m_key, header))
            return false;
        memcpy(bodyKey, m_key, kAesKeySize);
        return true;
    }
    if (SameBytes(header + kSaltOffset, m_salt, kSaltSize)) {
        if (!MatchesSaltedCheck(m_checkKey, header))
            return false;
        memcpy(bodyKey, m_fileKey, kAesKeySize);
        return true;
    }
    // A file another job wrote under its own salt.
    uint8_t master[kMasterKeySize];
    uint8_t checkKey[32];
    uint8_t key[kAesKeySize];
    const bool ok = m_password &&
                    MasterOfBytes(m_password.Get(), m_passwordLength, header + kSaltOffset, master) &&
                    DeriveFileKeys(master, key, checkKey) && MatchesSaltedCheck(checkKey, header);
    if (ok)
        memcpy(bodyKey, key, kAesKeySize);
    Wipe(master, sizeof(master));
    Wipe(checkKey, sizeof(checkKey));
    Wipe(key, sizeof(key));
    return ok;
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
    if (!body.Init(target) || !cipher.Init(&body, m_fileKey, m_iv, kCipherBuffer))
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
    return DecipherBody(key, header, source, target, progress);
}

int CCryptoStreamHelper::DecryptFileWithPassword(const wchar_t* password, Stream* source, Stream* target,
                                                 uint64_t* progress)
{
    if (!password || !source || !target)
        return kResultFail;
    uint8_t header[kHeaderSize];
    if (!ReadExact(source, header, kHeaderSize) || !CheckPassword(password, header))
        return kResultFail;
    uint8_t key[kAesKeySize];
    int result = kResultFail;
    if (GetFileKey(password, header, key))
        result = DecipherBody(key, header, source, target, progress);
    Wipe(key, sizeof(key));
    return result;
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
    uint8_t bodyKey[kAesKeySize];
    if (!CheckJobPassword(header, bodyKey))
        return kResultPassword;
    // Wiped however this ends.
    struct CKeyScope
    {
        uint8_t* key;
        ~CKeyScope() { Wipe(key, kAesKeySize); }
    } keyScope{bodyKey};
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
    result = DecipherFile(bodyKey, reader, target, progress);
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
        match = ReadExact(stream, start + kIdOffset, kIdSize) &&
                memcmp(start + kIdOffset, m_id, kIdSize - 1) == 0;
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
    // A salted header has no MD5-keyed check block to open.
    if (!key || !header || GetHeaderVersion(header) == 2)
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
    if (header && password && GetHeaderVersion(header) == 2) {
        uint8_t master[kMasterKeySize];
        uint8_t bodyKey[kAesKeySize];
        uint8_t checkKey[32];
        const bool ok = GetMasterKey(password, header + kSaltOffset, master) &&
                        DeriveFileKeys(master, bodyKey, checkKey) && MatchesSaltedCheck(checkKey, header);
        Wipe(master, sizeof(master));
        Wipe(bodyKey, sizeof(bodyKey));
        Wipe(checkKey, sizeof(checkKey));
        return ok;
    }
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
    return name &&
           (wcsncmp(name, kEncryptedNamePrefix, kEncryptedNamePrefixLength) == 0 || IsSaltedName(name));
}

bool CCryptoStreamHelper::IsSaltedName(const wchar_t* name)
{
    return name && wcsncmp(name, kSaltedNamePrefix, kSaltedNamePrefixLength) == 0;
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
    // A salted name is not an older one with an odd first character.
    if (!key || !iv || !IsEncryptedName(encrypted) || IsSaltedName(encrypted))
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
    const bool ok = DecodeNameWithPassword(password, encrypted, plain);
    WipeString(password);
    return ok;
}

bool CCryptoStreamHelper::DecodeNameWithPassword(const wchar_t* password, const wchar_t* encrypted,
                                                 CString& plain)
{
    if (!password || !IsEncryptedName(encrypted))
        return false;
    if (IsSaltedName(encrypted)) {
        uint8_t salt[kSaltSize];
        uint8_t master[kMasterKeySize];
        const bool ok = GetSaltedNameSalt(encrypted, salt) && GetMasterKey(password, salt, master) &&
                        DecodeSaltedName(master, salt, encrypted, plain);
        Wipe(master, sizeof(master));
        return ok;
    }
    uint8_t key[kAesKeySize];
    const bool ok = GetPasswordKey(password, key) && DecodeName(key, GetNameIv(), encrypted, plain);
    Wipe(key, sizeof(key));
    return ok;
}

bool CCryptoStreamHelper::EncryptName(const wchar_t* plain, CString& encrypted) const
{
    return m_ready && EncodeSaltedName(m_master, m_salt, plain, encrypted);
}

bool CCryptoStreamHelper::DecryptNameWithKey(const wchar_t* encrypted, CString& plain) const
{
    if (!m_ready)
        return false;
    return IsSaltedName(encrypted) ? DecodeSaltedName(m_master, m_salt, encrypted, plain)
                                   : DecodeName(m_key, m_iv, encrypted, plain);
}

bool CCryptoStreamHelper::GetMasterKey(const wchar_t* password, const uint8_t* salt,
                                       uint8_t master[kMasterKeySize])
{
    if (!password || !salt || !master)
        return false;
    int length = 0;
    // Default conversion flags, as for the older key: a password is taken as
    // typed.
    CBuffer bytes;
    if (!ToUtf8(password, wcslen(password), 0, bytes, &length))
        return false;
    return MasterOfBytes(bytes.Get(), static_cast<size_t>(length), salt, master);
}

void CCryptoStreamHelper::ForgetDerivedKeys()
{
    g_derivedKeys.Forget();
}

bool CCryptoStreamHelper::EncodeSaltedName(const uint8_t* master, const uint8_t* salt, const wchar_t* plain,
                                           CString& encrypted)
{
    if (!master || !salt || !plain || IsEncryptedName(plain) || !IsSafeFileName(plain))
        return false;
    int length = 0;
    // A name that is not valid UTF-16 could not come back as the same name.
    CBuffer name;
    if (!ToUtf8(plain, wcslen(plain), WC_ERR_INVALID_CHARS, name, &length) || length <= 0 ||
        static_cast<size_t>(length) > kMaxSaltedNameBytes)
        return false;
    const size_t size = kNameTextOffset + static_cast<size_t>(length);
    uint8_t bytes[kNameTextOffset + kMaxSaltedNameBytes];
    uint8_t cipherKey[crypto::kSha256Size];
    uint8_t nonceKey[crypto::kSha256Size];
    uint8_t nonce[crypto::kSha256Size];
    bool ok = DeriveSubKey(master, kNameKeyLabel, cipherKey) &&
              DeriveSubKey(master, kNameNonceLabel, nonceKey) &&
              crypto::HmacSha256(nonceKey, sizeof(nonceKey), name.Get(), static_cast<size_t>(length), nonce);
    if (ok) {
        memcpy(bytes + kNameNonceOffset, nonce, crypto::kAesGcmNonceSize);
        memcpy(bytes + kNameSaltOffset, salt, kSaltSize);
        ok = crypto::SealAesGcm(cipherKey, bytes + kNameNonceOffset, "[X2]", kSaltedNamePrefixLength,
                                name.Get(), static_cast<size_t>(length), bytes + kNameTextOffset,
                                bytes + kNameTagOffset);
    }
    Wipe(cipherKey, sizeof(cipherKey));
    Wipe(nonceKey, sizeof(nonceKey));
    Wipe(nonce, sizeof(nonce));
    if (!ok)
        return false;
    char text[4 * ((kNameTextOffset + kMaxSaltedNameBytes + 2) / 3) + 1];
    size_t n = CBase64::Encode(bytes, size, text);
    while (n > 0 && text[n - 1] == '=')
        --n;
    CString result;
    if (n == 0 || kSaltedNamePrefixLength + n > kMaxEncryptedNameLength ||
        !result.Reserve(kSaltedNamePrefixLength + n))
        return false;
    result.Assign(kSaltedNamePrefix);
    for (size_t i = 0; i < n; ++i)
        result.AppendChar(text[i] == '/' ? L'-' : static_cast<wchar_t>(text[i]));
    encrypted = result;
    return true;
}

namespace {

// The bytes of a salted name's text into bytes (room for the longest name);
// their count, or 0 for a text that is not a salted name: anything outside
// the alphabet, a length no encoder gives, or fewer bytes than a one-byte
// name needs. Unlike the older form, nothing is skipped: a name that differs
// in any character is another name.
size_t DecodeSaltedBytes(const wchar_t* encrypted, uint8_t* bytes)
{
    if (!CCryptoStreamHelper::IsSaltedName(encrypted))
        return 0;
    const wchar_t* body = encrypted + kSaltedNamePrefixLength;
    const size_t length = wcslen(body);
    if (length == 0 || kSaltedNamePrefixLength + length > CCryptoStreamHelper::kMaxEncryptedNameLength ||
        length % 4 == 1)
        return 0;
    char text[CCryptoStreamHelper::kMaxEncryptedNameLength + 1];
    for (size_t i = 0; i < length; ++i) {
        if (!IsNameAlphabet(body[i]))
            return 0;
        text[i] = body[i] == L'-' ? '/' : static_cast<char>(body[i]);
    }
    text[length] = 0;
    const size_t decoded = CBase64::Decode(text, length, bytes);
    if (decoded <= kNameTextOffset)
        return 0;
    // Only the text the encoder gives is taken: the bits the last character
    // carries past the last byte must be clear, so one name has one text.
    char again[4 * ((CCryptoStreamHelper::kMaxEncryptedNameLength + 2) / 3) + 1];
    size_t n = CBase64::Encode(bytes, decoded, again);
    while (n > 0 && again[n - 1] == '=')
        --n;
    return n == length && memcmp(again, text, length) == 0 ? decoded : 0;
}

} // namespace

bool CCryptoStreamHelper::GetSaltedNameSalt(const wchar_t* encrypted, uint8_t salt[kSaltSize])
{
    uint8_t bytes[kMaxEncryptedNameLength];
    const size_t size = salt ? DecodeSaltedBytes(encrypted, bytes) : 0;
    if (size == 0)
        return false;
    memcpy(salt, bytes + kNameSaltOffset, kSaltSize);
    return true;
}

bool CCryptoStreamHelper::DecodeSaltedName(const uint8_t* master, const uint8_t* salt,
                                           const wchar_t* encrypted, CString& plain)
{
    uint8_t bytes[kMaxEncryptedNameLength];
    const size_t size = master && salt ? DecodeSaltedBytes(encrypted, bytes) : 0;
    if (size == 0 || !SameBytes(bytes + kNameSaltOffset, salt, kSaltSize))
        return false;
    const size_t length = size - kNameTextOffset;
    uint8_t name[kMaxEncryptedNameLength];
    uint8_t cipherKey[crypto::kSha256Size];
    uint8_t nonceKey[crypto::kSha256Size];
    uint8_t nonce[crypto::kSha256Size];
    bool ok = DeriveSubKey(master, kNameKeyLabel, cipherKey) &&
              crypto::OpenAesGcm(cipherKey, bytes + kNameNonceOffset, "[X2]", kSaltedNamePrefixLength,
                                 bytes + kNameTextOffset, length, bytes + kNameTagOffset, name);
    // The nonce must be the one the name itself gives, or one name could be
    // stored under several texts.
    ok = ok && DeriveSubKey(master, kNameNonceLabel, nonceKey) &&
         crypto::HmacSha256(nonceKey, sizeof(nonceKey), name, length, nonce) &&
         SameBytes(nonce, bytes + kNameNonceOffset, crypto::kAesGcmNonceSize);
    CString result;
    ok = ok && NameFromUtf8(reinterpret_cast<const char*>(name), length, result);
    Wipe(cipherKey, sizeof(cipherKey));
    Wipe(nonceKey, sizeof(nonceKey));
    Wipe(nonce, sizeof(nonce));
    Wipe(name, sizeof(name));
    if (ok)
        plain = result;
    WipeString(result);
    return ok;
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
