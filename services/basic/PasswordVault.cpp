#include "base/core/Platform.h"

#include "services/basic/PasswordVault.h"

#include "base/core/Buffer.h"
#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/crypto/SystemCrypto.h"
#include "base/system/SystemLibraries.h"
#include "base/text/TextEncoding.h"

#include <cstring>
#include <cwchar>
#include <utility>

namespace {

constexpr wchar_t kUserTag[] = L"!U1";
constexpr wchar_t kHeaderTag[] = L"!H1";
constexpr wchar_t kMasterTag[] = L"!M1";
constexpr size_t kTagLength = 3;

// Ties the system protection to this program: another program of the same
// user that calls CryptUnprotectData without it gets nothing.
constexpr uint8_t kUserEntropy[] = {'P', 'i', 'x', 'a', 'v', 'o', 'n', ' ', 's', 'a', 'v', 'e', 'd',
                                    ' ', 'p', 'a', 's', 's', 'w', 'o', 'r', 'd', 's', ' ', '1'};
// Labels of the two keys taken from the derived master key: one seals the
// entries, the other only makes the stored check, so the check says nothing
// about the sealing key.
constexpr char kEntryKeyLabel[] = "Pixavon saved passwords: entry key 1";
constexpr char kCheckLabel[] = "Pixavon saved passwords: check 1";

constexpr size_t kKeySize = crypto::kAesGcmKeySize;
constexpr size_t kNonceSize = crypto::kAesGcmNonceSize;
constexpr size_t kTagSize = crypto::kAesGcmTagSize;
constexpr size_t kCheckSize = crypto::kSha256Size;
// A key and a password are short texts; anything far larger is damage, and
// is refused before memory is taken for it.
constexpr size_t kMaxLineLength = 64 * 1024;

bool HasTag(const wchar_t* line, size_t length, const wchar_t* tag)
{
    return length >= kTagLength && std::wcsncmp(line, tag, kTagLength) == 0 &&
           (length == kTagLength || line[kTagLength] == L'\t');
}

// The UTF-8 bytes of a text, in a buffer wiped when it goes. False for text
// that has no UTF-8 form (a lone surrogate).
bool ToUtf8(const CString& text, CBuffer& bytes, size_t& size)
{
    size = 0;
    if (text.IsEmpty())
        return bytes.Allocate(0);
    const int length = static_cast<int>(text.GetLength());
    const int needed = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.GetText(), length, nullptr, 0,
                                           nullptr, nullptr);
    if (needed <= 0 || !bytes.Allocate(static_cast<size_t>(needed)))
        return false;
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.GetText(), length,
                                            bytes.As<char>(), needed, nullptr, nullptr);
    if (written != needed)
        return false;
    size = static_cast<size_t>(written);
    return true;
}

// The text of count UTF-8 bytes; false for bytes that are not UTF-8 or
// that hold a zero (no key or password does).
bool FromUtf8(const uint8_t* bytes, size_t count, CString& text)
{
    WipePasswordText(text);
    if (count == 0)
        return true;
    if (std::memchr(bytes, 0, count) != nullptr || count > kMaxLineLength)
        return false;
    const char* source = reinterpret_cast<const char*>(bytes);
    const int needed =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, source, static_cast<int>(count), nullptr, 0);
    CBuffer wide(CBuffer::kWipeOnFree);
    if (needed <= 0 || !wide.Allocate(static_cast<size_t>(needed) * sizeof(wchar_t)))
        return false;
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, source, static_cast<int>(count),
                            wide.As<wchar_t>(), needed) != needed)
        return false;
    text.Assign(wide.As<wchar_t>(), static_cast<size_t>(needed));
    return text.GetLength() == static_cast<size_t>(needed);
}

// The entry as bytes: the key's UTF-8 length (4 bytes, little-endian), the
// key's UTF-8 bytes, then the password's.
bool MakePayload(const CSavedPassword& entry, CBuffer& payload, size_t& size)
{
    CBuffer key(CBuffer::kWipeOnFree);
    CBuffer password(CBuffer::kWipeOnFree);
    size_t keySize = 0;
    size_t passwordSize = 0;
    if (entry.password.IsEmpty() || !ToUtf8(entry.key, key, keySize) ||
        !ToUtf8(entry.password, password, passwordSize))
        return false;
    size = 4 + keySize + passwordSize;
    if (size > kMaxLineLength || !payload.Allocate(size))
        return false;
    uint8_t* out = payload.Get();
    out[0] = static_cast<uint8_t>(keySize);
    out[1] = static_cast<uint8_t>(keySize >> 8);
    out[2] = static_cast<uint8_t>(keySize >> 16);
    out[3] = static_cast<uint8_t>(keySize >> 24);
    if (keySize != 0)
        std::memcpy(out + 4, key.Get(), keySize);
    std::memcpy(out + 4 + keySize, password.Get(), passwordSize);
    return true;
}

bool ReadPayload(const uint8_t* bytes, size_t size, CSavedPassword& entry)
{
    if (size < 4)
        return false;
    const size_t keySize = static_cast<size_t>(bytes[0]) | (static_cast<size_t>(bytes[1]) << 8) |
                           (static_cast<size_t>(bytes[2]) << 16) | (static_cast<size_t>(bytes[3]) << 24);
    if (keySize > size - 4)
        return false;
    const size_t passwordSize = size - 4 - keySize;
    return passwordSize != 0 && FromUtf8(bytes + 4, keySize, entry.key) &&
           FromUtf8(bytes + 4 + keySize, passwordSize, entry.password);
}

// The Base64 field after the tag and its tab, decoded into bytes.
bool DecodeField(const wchar_t* line, size_t length, CBuffer& bytes, size_t& size)
{
    if (length <= kTagLength + 1 || length > kMaxLineLength)
        return false;
    const CString field(line, kTagLength + 1, length);
    uint32_t count = static_cast<uint32_t>(field.GetLength());
    if (field.IsEmpty() || !bytes.Allocate(count) || !DecodeBase64Bytes(field, bytes.Get(), &count))
        return false;
    size = count;
    return true;
}

bool TagLine(const wchar_t* tag, const void* bytes, size_t size, CString& line)
{
    CString encoded;
    if (!EncodeBase64Bytes(bytes, size, encoded))
        return false;
    CString result(tag);
    result.AppendChar(L'\t');
    result.Append(encoded.GetText(), encoded.GetLength());
    if (result.GetLength() != kTagLength + 1 + encoded.GetLength())
        return false;
    line = std::move(result);
    return true;
}

// The tab-separated fields of a line, without copying.
struct CField
{
    const wchar_t* text;
    size_t length;
};

size_t SplitFields(const wchar_t* line, size_t length, CField* fields, size_t capacity)
{
    size_t count = 0;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || line[i] == L'\t') {
            if (count == capacity)
                return capacity + 1;
            fields[count++] = {line + start, i - start};
            start = i + 1;
        }
    }
    return count;
}

bool DecodeExact(const CField& field, uint8_t* out, size_t size)
{
    const CString text(field.text, 0, field.length);
    CBuffer bytes;
    uint32_t count = static_cast<uint32_t>(text.GetLength());
    if (count == 0 || !bytes.Allocate(count) || !DecodeBase64Bytes(text, bytes.Get(), &count) ||
        count != size)
        return false;
    std::memcpy(out, bytes.Get(), size);
    return true;
}

bool SameBytes(const uint8_t* a, const uint8_t* b, size_t size)
{
    // Every byte is compared, whatever the first difference.
    uint8_t difference = 0;
    for (size_t i = 0; i < size; ++i)
        difference |= static_cast<uint8_t>(a[i] ^ b[i]);
    return difference == 0;
}

// The system's output block, wiped before it is freed when it held plain
// bytes.
class CProtectedBlob
{
public:
    explicit CProtectedBlob(bool wipe) : m_wipe(wipe) {}
    ~CProtectedBlob()
    {
        if (m_wipe && m_memory)
            crypto::Wipe(m_blob.pbData, m_blob.cbData);
    }
    CProtectedBlob(const CProtectedBlob&) = delete;
    CProtectedBlob& operator=(const CProtectedBlob&) = delete;

    DATA_BLOB* Out() { return &m_blob; }
    // Called once the system has filled the blob.
    void Own() { m_memory.Attach(m_blob.pbData); }
    const DATA_BLOB& Get() const { return m_blob; }

private:
    bool m_wipe;
    DATA_BLOB m_blob = {};
    CLocalMemory m_memory;
};

} // namespace

void WipePasswordText(CString& text)
{
    if (text.GetCapacity() != 0)
        crypto::Wipe(const_cast<wchar_t*>(text.GetText()), (text.GetCapacity() + 1) * sizeof(wchar_t));
    text.Assign(L"", 0);
}

CSavedPassword::~CSavedPassword()
{
    WipePasswordText(password);
    WipePasswordText(key);
}

CPasswordVault::~CPasswordVault()
{
    Forget();
}

CPasswordVault::LineForm CPasswordVault::FormOf(const wchar_t* line, size_t length)
{
    if (length == 0)
        return LineForm::kEmpty;
    if (line[0] != L'!')
        return LineForm::kOld;
    if (HasTag(line, length, kUserTag))
        return LineForm::kUser;
    if (HasTag(line, length, kHeaderTag))
        return LineForm::kHeader;
    if (HasTag(line, length, kMasterTag))
        return LineForm::kMaster;
    return LineForm::kUnknown;
}

bool CPasswordVault::ProtectForUser(const CSavedPassword& entry, CString& line)
{
    CBuffer payload(CBuffer::kWipeOnFree);
    size_t size = 0;
    if (!MakePayload(entry, payload, size))
        return false;
    uint8_t digest[kCheckSize];
    const bool digested = crypto::Sha256(payload.Get(), size, digest);
    if (digested && FindKnown(LineForm::kUser, digest, line))
        return true;
    DATA_BLOB plain = {static_cast<DWORD>(size), payload.Get()};
    DATA_BLOB entropy = {sizeof(kUserEntropy), const_cast<BYTE*>(kUserEntropy)};
    CProtectedBlob sealed(false);
    if (!syslib::CryptProtectData(&plain, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                                  sealed.Out()))
        return false;
    sealed.Own();
    if (!TagLine(kUserTag, sealed.Get().pbData, sealed.Get().cbData, line))
        return false;
    if (digested)
        RememberLine(LineForm::kUser, digest, line);
    return true;
}

bool CPasswordVault::UnprotectForUser(const wchar_t* line, size_t length, CSavedPassword& entry)
{
    if (FormOf(line, length) != LineForm::kUser)
        return false;
    CBuffer bytes;
    size_t size = 0;
    if (!DecodeField(line, length, bytes, size) || size == 0)
        return false;
    DATA_BLOB sealed = {static_cast<DWORD>(size), bytes.Get()};
    DATA_BLOB entropy = {sizeof(kUserEntropy), const_cast<BYTE*>(kUserEntropy)};
    CProtectedBlob plain(true);
    if (!syslib::CryptUnprotectData(&sealed, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                                    plain.Out()))
        return false;
    plain.Own();
    if (!ReadPayload(plain.Get().pbData, plain.Get().cbData, entry))
        return false;
    uint8_t digest[kCheckSize];
    if (crypto::Sha256(plain.Get().pbData, plain.Get().cbData, digest))
        RememberLine(LineForm::kUser, digest, CString(line, 0, length));
    return true;
}

bool CPasswordVault::LoadMaster(const CString& text)
{
    ForgetMaster();
    bool found = false;
    uint32_t iterations = 0;
    uint8_t salt[kSaltSize] = {};
    uint8_t check[kCheckSize] = {};
    CString kept;
    ForEachLine(text, [&](const wchar_t* line, size_t length) {
        const LineForm form = FormOf(line, length);
        if (form == LineForm::kHeader && !found) {
            CField fields[4];
            if (SplitFields(line, length, fields, 4) != 4)
                return;
            const CString count(fields[1].text, 0, fields[1].length);
            wchar_t* end = nullptr;
            const unsigned long value = std::wcstoul(count.GetText(), &end, 10);
            if (count.IsEmpty() || end == nullptr || *end != L'\0' || value == 0 || value > kMaxIterations ||
                !DecodeExact(fields[2], salt, kSaltSize) || !DecodeExact(fields[3], check, kCheckSize))
                return;
            iterations = static_cast<uint32_t>(value);
            found = true;
        } else if (form != LineForm::kHeader && form != LineForm::kMaster) {
            return;
        }
        if (!kept.IsEmpty())
            kept.AppendChar(L'\n');
        kept.Append(line, length);
    });
    if (!found)
        return false;
    m_hasHeader = true;
    m_iterations = iterations;
    std::memcpy(m_salt, salt, kSaltSize);
    std::memcpy(m_check, check, kCheckSize);
    m_lockedText = std::move(kept);
    return true;
}

bool CPasswordVault::Derive(const CString& masterPassword, const uint8_t* salt, uint32_t iterations,
                            uint8_t* entryKey, uint8_t* check) const
{
    CBuffer secret(CBuffer::kWipeOnFree);
    size_t size = 0;
    if (masterPassword.IsEmpty() || !ToUtf8(masterPassword, secret, size))
        return false;
    uint8_t master[kKeySize];
    bool derived =
        crypto::DerivePbkdf2Sha256(secret.Get(), size, salt, kSaltSize, iterations, master, kKeySize) &&
        crypto::HmacSha256(master, kKeySize, kEntryKeyLabel, sizeof(kEntryKeyLabel) - 1, entryKey) &&
        crypto::HmacSha256(master, kKeySize, kCheckLabel, sizeof(kCheckLabel) - 1, check);
    crypto::Wipe(master, sizeof(master));
    if (!derived) {
        crypto::Wipe(entryKey, kKeySize);
        crypto::Wipe(check, kCheckSize);
    }
    return derived;
}

int CPasswordVault::Open(const CString& masterPassword, std::vector<CSavedPassword>& entries, int* damaged)
{
    entries.clear();
    if (damaged != nullptr)
        *damaged = 0;
    if (!m_hasHeader)
        return kResultNotFound;
    if (m_open)
        return kResultOk;
    uint8_t key[kKeySize];
    uint8_t check[kCheckSize];
    if (!Derive(masterPassword, m_salt, m_iterations, key, check))
        return masterPassword.IsEmpty() ? kResultPassword : kResultFail;
    const bool right = SameBytes(check, m_check, kCheckSize);
    crypto::Wipe(check, sizeof(check));
    if (!right) {
        crypto::Wipe(key, sizeof(key));
        return kResultPassword;
    }
    std::memcpy(m_key, key, kKeySize);
    crypto::Wipe(key, sizeof(key));
    m_open = true;

    int broken = 0;
    ForEachLine(m_lockedText, [&](const wchar_t* line, size_t length) {
        if (FormOf(line, length) != LineForm::kMaster)
            return;
        CBuffer bytes;
        size_t size = 0;
        CBuffer plain(CBuffer::kWipeOnFree);
        CSavedPassword entry;
        const bool opened =
            DecodeField(line, length, bytes, size) && size > kNonceSize + kTagSize &&
            plain.Allocate(size - kNonceSize - kTagSize) &&
            crypto::OpenAesGcm(m_key, bytes.Get(), m_salt, kSaltSize, bytes.Get() + kNonceSize,
                               size - kNonceSize - kTagSize, bytes.Get() + size - kTagSize, plain.Get()) &&
            ReadPayload(plain.Get(), plain.GetSize(), entry);
        if (opened) {
            uint8_t digest[kCheckSize];
            if (crypto::Sha256(plain.Get(), plain.GetSize(), digest))
                RememberLine(LineForm::kMaster, digest, CString(line, 0, length));
            entries.push_back(std::move(entry));
        } else {
            ++broken;
        }
    });
    // Opened: what is written from now on is sealed afresh under the key.
    WipePasswordText(m_lockedText);
    if (damaged != nullptr)
        *damaged = broken;
    return kResultOk;
}

bool CPasswordVault::Create(const CString& masterPassword)
{
    uint8_t salt[kSaltSize];
    uint8_t key[kKeySize];
    uint8_t check[kCheckSize];
    if (!crypto::FillRandom(salt, sizeof(salt)) || !Derive(masterPassword, salt, kIterations, key, check))
        return false;
    ForgetMaster();
    m_hasHeader = true;
    m_open = true;
    m_iterations = kIterations;
    std::memcpy(m_salt, salt, kSaltSize);
    std::memcpy(m_check, check, kCheckSize);
    std::memcpy(m_key, key, kKeySize);
    crypto::Wipe(key, sizeof(key));
    return true;
}

void CPasswordVault::Forget()
{
    ForgetMaster();
    ForgetLines(LineForm::kUser);
}

void CPasswordVault::ForgetMaster()
{
    ForgetLines(LineForm::kMaster);
    crypto::Wipe(m_key, sizeof(m_key));
    crypto::Wipe(m_check, sizeof(m_check));
    crypto::Wipe(m_salt, sizeof(m_salt));
    WipePasswordText(m_lockedText);
    m_hasHeader = false;
    m_open = false;
    m_iterations = 0;
}

bool CPasswordVault::WriteHeader(CString& line) const
{
    if (!m_open)
        return false;
    CString salt;
    CString check;
    if (!EncodeBase64Bytes(m_salt, kSaltSize, salt) || !EncodeBase64Bytes(m_check, kCheckSize, check))
        return false;
    CString result;
    result.Format(L"%s\t%u\t%s\t%s", kHeaderTag, m_iterations, salt.GetText(), check.GetText());
    if (result.IsEmpty())
        return false;
    line = std::move(result);
    return true;
}

bool CPasswordVault::Seal(const CSavedPassword& entry, CString& line)
{
    if (!m_open)
        return false;
    CBuffer payload(CBuffer::kWipeOnFree);
    size_t size = 0;
    if (!MakePayload(entry, payload, size))
        return false;
    uint8_t digest[kCheckSize];
    const bool digested = crypto::Sha256(payload.Get(), size, digest);
    if (digested && FindKnown(LineForm::kMaster, digest, line))
        return true;
    CBuffer sealed;
    if (!sealed.Allocate(kNonceSize + size + kTagSize))
        return false;
    uint8_t* nonce = sealed.Get();
    if (!crypto::FillRandom(nonce, kNonceSize) ||
        !crypto::SealAesGcm(m_key, nonce, m_salt, kSaltSize, payload.Get(), size, nonce + kNonceSize,
                            nonce + kNonceSize + size))
        return false;
    if (!TagLine(kMasterTag, sealed.Get(), sealed.GetSize(), line))
        return false;
    if (digested)
        RememberLine(LineForm::kMaster, digest, line);
    return true;
}

bool CPasswordVault::FindKnown(LineForm form, const uint8_t* digest, CString& line) const
{
    for (const CKnownLine& known : m_knownLines) {
        if (known.form == form && SameBytes(known.digest, digest, kCheckSize)) {
            line = known.line;
            return line.GetLength() == known.line.GetLength();
        }
    }
    return false;
}

void CPasswordVault::RememberLine(LineForm form, const uint8_t* digest, const CString& line)
{
    if (line.IsEmpty())
        return;
    for (CKnownLine& known : m_knownLines) {
        if (known.form == form && SameBytes(known.digest, digest, kCheckSize)) {
            known.line = line;
            return;
        }
    }
    if (m_knownLines.size() >= kKnownLineLimit) {
        crypto::Wipe(m_knownLines.front().digest, kCheckSize);
        m_knownLines.erase(m_knownLines.begin());
    }
    CKnownLine known;
    known.form = form;
    std::memcpy(known.digest, digest, kCheckSize);
    known.line = line;
    m_knownLines.push_back(std::move(known));
}

void CPasswordVault::ForgetLines(LineForm form)
{
    for (auto it = m_knownLines.begin(); it != m_knownLines.end();) {
        if (it->form == form) {
            crypto::Wipe(it->digest, kCheckSize);
            it = m_knownLines.erase(it);
        } else {
            ++it;
        }
    }
}
