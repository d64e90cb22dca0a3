#include "base/core/Platform.h"

#include "base/archive/SelfExtractor.h"

#include "base/core/ByteOrder.h"
#include "base/crypto/DataCipher.h"
#include "base/crypto/Md5.h"
#include "base/files/Path.h"
#include "base/archive/SelfExtractorHandler.h"
#include "base/streams/StreamCopy.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>

namespace {

constexpr uint32_t kPieceSize = 4096;
constexpr uint32_t kCipherBlockSize = CDataCipher::kBlockSize;
// offset, kind, size, stored size, name length, and a name of just its NUL.
constexpr uint32_t kSmallestRecord = 5 * 4 + 2;
constexpr uint32_t kMaxNameBytes = (CSelfExtractor::kMaxNameLength + 1) * 2;
constexpr uint32_t kMaxDigestBytes = (CSelfExtractor::kMaxDigestLength + 1) * 2;
// The part of the directory read at once; larger than any one field.
constexpr uint32_t kDirectoryWindow = 64 * 1024;
static_assert(kDirectoryWindow > kMaxNameBytes && kDirectoryWindow > kMaxDigestBytes);
// Attempts at a free name for a temporary file before giving up.
constexpr int kTemporaryNameTries = 100;

static_assert(sizeof(wchar_t) == 2, "names and passwords are stored as UTF-16 code units");

// Passwords come back from the handler in strings whose buffers are freed
// without being cleared; the text must not stay behind in the heap.
void WipeString(CString& text)
{
    if (text.GetCapacity() != 0)
        SecureZeroMemory(const_cast<wchar_t*>(text.GetText()), (text.GetCapacity() + 1) * sizeof(wchar_t));
    text.Assign(nullptr);
}

// Accepts every write and keeps nothing: deciphering into it tests a password
// without handing any data to the caller.
class CDiscardStream : public CStream
{
public:
    uint32_t GetSize() override { return 0; }
    uint32_t GetPosition() override { return 0; }
    bool IsEOF() override { return true; }
    bool Seek(int64_t, int, uint64_t*) override { return false; }
    uint32_t Read(void*, uint32_t) override { return 0; }
    uint32_t Write(const void*, uint32_t count) override { return count; }
    bool ReadByte(uint8_t*) override { return false; }
    bool WriteByte(uint8_t) override { return true; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override { return false; }
    bool Close() override { return true; }
};

// A name for a new file beside path that does not exist yet: path + ".~<pid>-<n>.tmp".
bool MakeTemporaryName(const wchar_t* path, int attempt, CString& temporary)
{
    wchar_t suffix[48];
    swprintf(suffix, 48, L".~%lu-%d.tmp", ::GetCurrentProcessId(), attempt);
    temporary = path;
    temporary += suffix;
    return !temporary.IsEmpty();
}

} // namespace

void CSelfExtractor::CEntry::Reset()
{
    name.Assign(nullptr);
    size = 0;
    storedSize = 0;
    offset = 0;
    kind = kStoredEntry;
    passwordDigest.Assign(nullptr);
}

CSelfExtractor::CSelfExtractor()
{
    if (!GetAppFilePath(m_programPath))
        m_programPath.Assign(nullptr);
}

CSelfExtractor::~CSelfExtractor()
{
    Close();
    CloseFile();
}

bool CSelfExtractor::GetPasswordDigest(const wchar_t* password, CString& digest)
{
    if (password == nullptr)
        return false;
    uint8_t bytes[kMd5DigestSize];
    char hex[kMd5HexSize];
    const size_t length = (wcslen(password) + 1) * sizeof(wchar_t);
    if (Md5Digest(password, length, bytes) != kMd5DigestSize || Md5ToHex(bytes, hex, sizeof(hex)) == 0)
        return false;
    wchar_t text[kMd5HexSize];
    for (int i = 0; i < kMd5HexSize; ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(hex[i]));
    digest.Assign(text);
    SecureZeroMemory(bytes, sizeof(bytes));
    SecureZeroMemory(hex, sizeof(hex));
    SecureZeroMemory(text, sizeof(text));
    return digest.GetLength() == kMd5HexSize - 1;
}

bool CSelfExtractor::IsPlainFileName(const wchar_t* name)
{
    if (name == nullptr || name[0] == 0)
        return false;
    const size_t length = wcslen(name);
    if (length > kMaxNameLength)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const wchar_t ch = name[i];
        if (ch < 0x20 || wcschr(L"\"*/:<>?\\|", ch) != nullptr)
            return false;
    }
    const wchar_t last = name[length - 1];
    if (last == L'.' || last == L' ')
        return false;
    return !IsDeviceName(name, length);
}

// Writing.

int CSelfExtractor::StartWriting(Stream* stream)
{
    uint64_t end = 0;
    if (!stream->Seek(0, 2, &end))
        return kResultFail;
    m_stream = stream;
    m_trailer = {};
    m_writeState = kWritingData;
    m_writeFailed = false;
    m_entries.RemoveAll();
    return kResultOk;
}

int CSelfExtractor::Create(const wchar_t* executablePath, const wchar_t* packagePath)
{
    if (m_stream != nullptr || executablePath == nullptr || executablePath[0] == 0 ||
        packagePath == nullptr || packagePath[0] == 0)
        return kResultFail;

    // The package is built under another name, so that a failure half-way
    // never leaves something at the package's name that looks finished, and
    // an existing package stays as it was until the new one is complete.
    CString temporary;
    bool copied = false;
    for (int attempt = 0; attempt < kTemporaryNameTries && !copied; ++attempt) {
        if (!MakeTemporaryName(packagePath, attempt, temporary))
            return kResultFail;
        copied = ::CopyFileW(executablePath, temporary, TRUE) != FALSE;
        if (!copied && ::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return kResultFail;
    }
    if (!copied)
        return kResultFail;
    // The copy keeps the source's attributes; a read-only program would give
    // a copy that cannot be written or renamed over.
    ::SetFileAttributesW(temporary, FILE_ATTRIBUTE_NORMAL);

    if (!m_file.Open(temporary, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL) ||
        StartWriting(&m_file) != kResultOk) {
        m_file.Close();
        ::DeleteFileW(temporary);
        return kResultFail;
    }
    m_tempPath = temporary;
    m_packagePath = packagePath;
    return kResultOk;
}

int CSelfExtractor::CreateOnStream(Stream* stream)
{
    if (m_stream != nullptr || stream == nullptr)
        return kResultFail;
    return StartWriting(stream);
}

bool CSelfExtractor::WriteAll(const void* bytes, uint32_t size)
{
    if (::WriteAll(m_stream, bytes, size))
        return true;
    m_writeFailed = true;
    return false;
}

void CSelfExtractor::RollBack(uint64_t offset)
{
    // The package carries nothing it does not list. A cut that fails could
    // leave stale bytes past the trailer, which must end the file, so the
    // package is spoiled then.
    if (offset > static_cast<uint64_t>(INT64_MAX) ||
        !m_stream->Seek(static_cast<int64_t>(offset), 0, nullptr) || !m_stream->SetEndOfStream())
        m_writeFailed = true;
}

int CSelfExtractor::AddStream(const wchar_t* name, Stream* source)
{
    return AddStream(name, source, kStoredEntry, nullptr);
}

int CSelfExtractor::AddStream(const wchar_t* name, Stream* source, uint32_t kind, const wchar_t* password)
{
    if (source == nullptr || m_stream == nullptr || m_writeState != kWritingData || m_writeFailed)
        return kResultFail;
    if (kind > kEncipheredEntry || (kind != kStoredEntry && (password == nullptr || password[0] == 0)))
        return kResultFail;
    // The reader can extract only what names a file inside its folder.
    if (!IsPlainFileName(name))
        return kResultFail;

    std::unique_ptr<CEntry> entry(new (std::nothrow) CEntry);
    if (!entry)
        return kResultFail;
    entry->name = name;
    entry->kind = kind;
    if (entry->name.GetLength() != wcslen(name))
        return kResultFail;
    if (kind == kCheckedEntry && !GetPasswordDigest(password, entry->passwordDigest))
        return kResultFail;

    uint64_t offset = 0;
    // Offsets are recorded in 32 bits.
    if (!m_stream->Seek(0, 1, &offset) || offset > UINT32_MAX)
        return kResultFail;

    uint64_t written = 0;
    if (kind == kEncipheredEntry) {
        CDataCipher cipher;
        if (!cipher.Init(password, static_cast<uint32_t>(wcslen(password) * sizeof(wchar_t))) ||
            !cipher.Encrypt(source, m_stream, &written))
            written = 0;
    } else {
        written = CopyStream(source, m_stream);
    }
    if (written == 0 || written > UINT32_MAX || !m_entries.Add(std::move(entry))) {
        RollBack(offset);
        return kResultFail;
    }
    CEntry& added = *m_entries[m_entries.GetSize() - 1];
    added.offset = static_cast<uint32_t>(offset);
    added.size = static_cast<uint32_t>(written);
    added.storedSize = static_cast<uint32_t>(written);
    return kResultOk;
}

int CSelfExtractor::AddFile(const wchar_t* path)
{
    return AddFile(path, kStoredEntry, nullptr);
}

int CSelfExtractor::AddFile(const wchar_t* path, uint32_t kind, const wchar_t* password)
{
    if (path == nullptr || GetFileLength(path) <= 0)
        return kResultFail;
    CFileStream file;
    if (!file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return kResultFail;
    CString fileName;
    GetPathFileName(path, fileName);
    return AddStream(fileName, &file, kind, password);
}

int CSelfExtractor::FinishWrite()
{
    if (m_stream == nullptr || m_writeState != kWritingData || m_writeFailed)
        return kResultFail;

    uint64_t directorySize = 0;
    uint8_t record[4 + kMaxDigestBytes + 4 + 4 * 3 + kMaxNameBytes + 4];
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        const CEntry& entry = *m_entries[i];
        uint32_t at = 0;
        PutLe32(record + at, entry.offset);
        at += 4;
        if (entry.kind == kCheckedEntry) {
            const uint32_t bytes = static_cast<uint32_t>((entry.passwordDigest.GetLength() + 1) * 2);
            memcpy(record + at, entry.passwordDigest.GetText(), bytes);
            at += bytes;
            PutLe32(record + at, bytes);
            at += 4;
        }
        PutLe32(record + at, entry.kind);
        PutLe32(record + at + 4, entry.size);
        PutLe32(record + at + 8, entry.storedSize);
        at += 12;
        const uint32_t nameBytes = static_cast<uint32_t>((entry.name.GetLength() + 1) * 2);
        memcpy(record + at, entry.name.GetText(), nameBytes);
        at += nameBytes;
        PutLe32(record + at, nameBytes);
        at += 4;
        if (!WriteAll(record, at))
            return kResultFail;
        directorySize += at;
    }
    uint8_t count[4];
    PutLe32(count, static_cast<uint32_t>(m_entries.GetSize()));
    if (!WriteAll(count, sizeof(count)))
        return kResultFail;
    directorySize += sizeof(count);
    if (directorySize > UINT32_MAX) {
        m_writeFailed = true;
        return kResultFail;
    }
    m_trailer.directorySize = static_cast<uint32_t>(directorySize);
    m_entries.RemoveAll();
    m_writeState = kDirectoryWritten;
    return kResultOk;
}

int CSelfExtractor::WriteStartupBlock(const void* bytes, uint32_t size)
{
    if (bytes == nullptr || size == 0 || m_stream == nullptr || m_writeState != kDirectoryWritten ||
        m_writeFailed)
        return kResultFail;
    if (!WriteAll(bytes, size))
        return kResultFail;
    m_trailer.startupBlockSize = size;
    m_writeState = kBlockWritten;
    return kResultOk;
}

int CSelfExtractor::WriteTrailer()
{
    if (m_stream == nullptr || m_writeState == kNotWriting)
        return kResultFail;
    if (m_writeState == kWritingData || m_writeFailed) {
        AbandonWrite();
        return kResultFail;
    }

    memcpy(m_trailer.signature, kSignature, kSignatureSize);
    m_trailer.version = kVersion;
    m_trailer.reserved = 0;
    uint8_t bytes[kTrailerSize];
    memcpy(bytes, m_trailer.signature, kSignatureSize);
    PutLe32(bytes + 12, m_trailer.version);
    PutLe32(bytes + 16, m_trailer.reserved);
    PutLe32(bytes + 20, m_trailer.startupBlockSize);
    PutLe32(bytes + 24, m_trailer.directorySize);
    if (!WriteAll(bytes, kTrailerSize) || !m_stream->Flush()) {
        AbandonWrite();
        return kResultFail;
    }

    int result = kResultOk;
    if (m_stream == &m_file) {
        m_file.Close();
        if (!::MoveFileExW(m_tempPath, m_packagePath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            ::DeleteFileW(m_tempPath);
            result = kResultFail;
        }
    }
    m_tempPath.Assign(nullptr);
    m_packagePath.Assign(nullptr);
    m_stream = nullptr;
    m_writeState = kNotWriting;
    return result;
}

void CSelfExtractor::AbandonWrite()
{
    if (m_stream == &m_file) {
        m_file.Close();
        if (!m_tempPath.IsEmpty())
            ::DeleteFileW(m_tempPath);
    }
    m_tempPath.Assign(nullptr);
    m_packagePath.Assign(nullptr);
    m_stream = nullptr;
    m_writeState = kNotWriting;
    m_writeFailed = false;
    m_entries.RemoveAll();
}

// Reading.

int CSelfExtractor::OpenPackage(const wchar_t* path)
{
    if (m_stream != nullptr || path == nullptr || path[0] == 0)
        return kResultFail;
    if (!m_file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)) {
        m_file.Close();
        return kResultFail;
    }
    m_stream = &m_file;
    const int result = OpenTrailer();
    if (result != kResultOk)
        CloseFile();
    return result;
}

int CSelfExtractor::OpenPackage(Stream* stream)
{
    if (m_stream != nullptr || stream == nullptr)
        return kResultFail;
    m_stream = stream;
    const int result = OpenTrailer();
    if (result != kResultOk)
        CloseFile();
    return result;
}

int CSelfExtractor::OpenTrailer()
{
    m_trailer = {};
    uint64_t end = 0;
    uint8_t bytes[kTrailerSize];
    if (!GetEnd(&end) || end < kTrailerSize || !ReadAt(end - kTrailerSize, bytes, kTrailerSize))
        return kResultFail;
    memcpy(m_trailer.signature, bytes, kSignatureSize);
    m_trailer.version = Le32(bytes + 12);
    m_trailer.reserved = Le32(bytes + 16);
    m_trailer.startupBlockSize = Le32(bytes + 20);
    m_trailer.directorySize = Le32(bytes + 24);
    return memcmp(m_trailer.signature, kSignature, kSignatureSize) == 0 ? kResultOk : kResultNotSupported;
}

bool CSelfExtractor::GetEnd(uint64_t* end)
{
    return m_stream->Seek(0, 2, end);
}

bool CSelfExtractor::ReadAt(uint64_t position, void* buffer, uint32_t count)
{
    if (position > static_cast<uint64_t>(INT64_MAX) ||
        !m_stream->Seek(static_cast<int64_t>(position), 0, nullptr))
        return false;
    return ReadExact(m_stream, buffer, count);
}

bool CSelfExtractor::IsCancelled()
{
    return m_handler != nullptr && m_handler->IsCancelled();
}

int CSelfExtractor::ReadStartupBlock(void* buffer, uint32_t* size)
{
    if (m_stream == nullptr || m_writeState != kNotWriting || size == nullptr)
        return kResultFail;
    const uint32_t blockSize = m_trailer.startupBlockSize;
    uint64_t end = 0;
    // A size that reaches past the start of the file is a damaged trailer;
    // callers allocate by the size they are told.
    if (!GetEnd(&end) || end < uint64_t(kTrailerSize) + blockSize)
        return kResultFail;
    if (buffer == nullptr) {
        *size = blockSize;
        return kResultOk;
    }
    if (blockSize == 0 || blockSize > *size)
        return kResultFail;
    if (!ReadAt(end - kTrailerSize - blockSize, buffer, blockSize))
        return kResultFail;
    *size = blockSize;
    return kResultOk;
}

int CSelfExtractor::ReadDirectory()
{
    if (m_writeState != kNotWriting)
        return kResultFail;
    m_entries.RemoveAll();
    m_entryCount = 0;
    m_directorySpan = 0;
    if (m_stream == nullptr)
        return kResultFail;

    uint64_t end = 0;
    if (!GetEnd(&end))
        return kResultFail;
    // The count ends where the start-up block begins; the directory size
    // from the trailer bounds every record read before it.
    const uint64_t tail = uint64_t(kTrailerSize) + m_trailer.startupBlockSize + 4;
    const uint32_t directorySize = m_trailer.directorySize;
    if (end < tail || directorySize < 4 || end - tail + 4 < directorySize)
        return kResultFail;
    const uint64_t countPosition = end - tail;
    const uint64_t directoryStart = countPosition + 4 - directorySize;

    uint8_t bytes[4];
    if (!ReadAt(countPosition, bytes, 4))
        return kResultFail;
    const uint32_t count = Le32(bytes);
    if (count == 0)
        return kResultNotFound;
    if (count > (directorySize - 4) / kSmallestRecord)
        return kResultFail;

    const int result = ReadRecords(count, countPosition, directoryStart);
    if (result != kResultOk) {
        m_entries.RemoveAll();
        return result;
    }
    m_entryCount = count;
    m_directorySpan = static_cast<uint32_t>(std::min<uint64_t>(end - directoryStart, UINT32_MAX));
    return kResultOk;
}

int CSelfExtractor::ReadRecords(uint32_t count, uint64_t countPosition, uint64_t directoryStart)
{
    uint64_t cursor = countPosition;
    // The records are read from the end towards the start, a few small fields
    // each. A window of the directory read at once serves them, so a package
    // of many entries costs one read per window instead of a seek and a read
    // per field.
    std::unique_ptr<uint8_t[]> window(new (std::nothrow) uint8_t[kDirectoryWindow]);
    if (!window)
        return kResultFail;
    uint64_t windowStart = cursor;
    uint64_t windowEnd = cursor;
    // Steps back over one field; false when it would leave the directory.
    auto readBack = [&](void* buffer, uint32_t size) {
        if (cursor < directoryStart || cursor - directoryStart < size)
            return false;
        cursor -= size;
        if (cursor < windowStart || cursor + size > windowEnd) {
            windowEnd = cursor + size;
            windowStart = windowEnd - std::min<uint64_t>(kDirectoryWindow, windowEnd - directoryStart);
            if (!ReadAt(windowStart, window.get(), static_cast<uint32_t>(windowEnd - windowStart))) {
                windowStart = windowEnd = cursor;
                return false;
            }
        }
        memcpy(buffer, window.get() + (cursor - windowStart), size);
        return true;
    };
    auto readNumber = [&](uint32_t* value) {
        uint8_t bytes[4];
        if (!readBack(bytes, 4))
            return false;
        *value = Le32(bytes);
        return true;
    };
    // Name and digest lengths count a NUL and whole UTF-16 code units.
    auto readText = [&](uint32_t maxBytes, CString& text) {
        uint32_t length = 0;
        if (!readNumber(&length) || length < 2 || length > maxBytes || length % 2 != 0)
            return false;
        wchar_t units[kMaxNameBytes / 2];
        if (!readBack(units, length))
            return false;
        const size_t unitCount = length / 2;
        size_t used = 0;
        while (used < unitCount && units[used] != 0)
            ++used;
        text.Assign(units, used);
        return text.GetLength() == used;
    };

    CArray<std::unique_ptr<CEntry>> reversed;
    for (uint32_t i = 0; i < count; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        std::unique_ptr<CEntry> entry(new (std::nothrow) CEntry);
        if (!entry)
            return kResultFail;
        if (!readText(kMaxNameBytes, entry->name) || !readNumber(&entry->storedSize) ||
            !readNumber(&entry->size) || !readNumber(&entry->kind))
            return kResultFail;
        // The layout of other kinds is unknown, so nothing before them can be
        // read.
        if (entry->kind > kEncipheredEntry)
            return kResultFail;
        if (entry->kind == kCheckedEntry && !readText(kMaxDigestBytes, entry->passwordDigest))
            return kResultFail;
        if (!readNumber(&entry->offset))
            return kResultFail;
        // Data lies before the directory. The shown size is never larger than
        // the stored one: the plain data of an enciphered entry is shorter.
        if (uint64_t(entry->offset) + entry->storedSize > directoryStart || entry->size > entry->storedSize)
            return kResultFail;
        if (!reversed.Add(std::move(entry)))
            return kResultFail;
    }
    // Records that do not fill the directory the trailer describes mean that
    // a count or a length is wrong.
    if (cursor != directoryStart)
        return kResultFail;
    if (!m_entries.Reserve(reversed.GetSize()))
        return kResultFail;
    for (int i = reversed.GetSize() - 1; i >= 0; --i)
        m_entries.Add(std::move(reversed[i]));
    return kResultOk;
}

const CSelfExtractor::CEntry* CSelfExtractor::GetEntry(int index) const
{
    const std::unique_ptr<CEntry>* entry = m_entries.GetAt(index);
    return entry != nullptr ? entry->get() : nullptr;
}

int CSelfExtractor::FindEntry(const wchar_t* name) const
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        if (::lstrcmpiW(m_entries[i]->name, name) == 0)
            return i;
    }
    return -1;
}

// Extraction.

int CSelfExtractor::CopyStored(const CEntry& entry, Stream* target)
{
    if (!m_stream->Seek(entry.offset, 0, nullptr))
        return kResultFail;
    uint8_t buffer[kPieceSize];
    uint32_t remaining = entry.storedSize;
    int result = kResultOk;
    while (remaining != 0) {
        if (IsCancelled()) {
            result = kResultCancelled;
            break;
        }
        const uint32_t read = m_stream->Read(buffer, std::min(remaining, kPieceSize));
        if (read == 0 || read > remaining || target->Write(buffer, read) != read) {
            result = kResultFail;
            break;
        }
        remaining -= read;
    }
    SecureZeroMemory(buffer, sizeof(buffer));
    return result;
}

int CSelfExtractor::Decipher(const CEntry& entry, const CString& password, Stream* target)
{
    CDataCipher cipher;
    if (!cipher.Init(password.GetText(), static_cast<uint32_t>(password.GetLength() * sizeof(wchar_t))))
        return kResultFail;

    uint8_t buffer[CDataCipher::kBufferSize];
    CDiscardStream discard;
    int result = kResultOk;

    // Only the last block's padding tells a wrong password, and deciphering
    // everything first would hand the caller garbage before that shows. In
    // chained mode the last block depends only on itself and the block before
    // it, so those two give the same verdict as the whole entry.
    const uint32_t tail = std::min(entry.storedSize, 2 * kCipherBlockSize);
    if (!ReadAt(uint64_t(entry.offset) + entry.storedSize - tail, buffer, tail))
        result = kResultFail;
    else if (!cipher.DecryptChunk(true, buffer, tail, &discard, nullptr))
        result = kResultPassword;

    if (result == kResultOk && !m_stream->Seek(entry.offset, 0, nullptr))
        result = kResultFail;
    uint32_t remaining = entry.storedSize;
    while (result == kResultOk && remaining != 0) {
        if (IsCancelled()) {
            result = kResultCancelled;
            break;
        }
        const uint32_t wanted = std::min(remaining, kPieceSize);
        const uint32_t read = ReadUpTo(m_stream, buffer, wanted);
        if (read != wanted) {
            result = kResultFail;
            break;
        }
        const bool final = remaining <= kPieceSize;
        uint32_t plain = 0;
        // The chunk is deciphered in place; writing it here keeps a full
        // target apart from undecipherable data, so a full disk is not
        // taken for a wrong password and asked about again.
        if (!cipher.DecryptChunk(final, buffer, read, &discard, &plain)) {
            result = kResultPassword;
            break;
        }
        if (plain != 0 && target->Write(buffer, plain) != plain) {
            result = kResultFail;
            break;
        }
        remaining -= read;
    }
    SecureZeroMemory(buffer, sizeof(buffer));
    return result;
}

int CSelfExtractor::Attempt(const CEntry& entry, const CString& password, Stream* target)
{
    if (entry.kind == kEncipheredEntry)
        return Decipher(entry, password, target);
    CString digest;
    const bool matches = GetPasswordDigest(password, digest) && digest == entry.passwordDigest;
    WipeString(digest);
    return matches ? CopyStored(entry, target) : kResultPassword;
}

int CSelfExtractor::ExtractEntry(int index, Stream* target)
{
    const CEntry* entry = GetEntry(index);
    if (entry == nullptr || m_stream == nullptr || m_writeState != kNotWriting || target == nullptr)
        return kResultFail;
    if (entry->kind == kStoredEntry)
        return CopyStored(*entry, target);
    // No password deciphers a length that is not whole blocks; asking for one
    // would only make the user try in vain.
    if (entry->kind == kEncipheredEntry &&
        (entry->storedSize == 0 || entry->storedSize % kCipherBlockSize != 0))
        return kResultPassword;

    uint64_t targetStart = 0;
    if (!target->Seek(0, 1, &targetStart) || targetStart > static_cast<uint64_t>(INT64_MAX))
        return kResultFail;

    CString password;
    if (m_handler == nullptr || (!m_handler->GetKnownPassword(m_programPath, password) &&
                                 !m_handler->AskPassword(m_programPath, password))) {
        WipeString(password);
        return kResultPassword;
    }
    int result = kResultPassword;
    for (int attempt = 1;; ++attempt) {
        if (!target->Seek(static_cast<int64_t>(targetStart), 0, nullptr)) {
            result = kResultFail;
            break;
        }
        result = Attempt(*entry, password, target);
        if (result != kResultPassword || attempt >= kPasswordAttempts)
            break;
        WipeString(password);
        if (!m_handler->AskPassword(m_programPath, password)) {
            result = kResultPassword;
            break;
        }
    }
    WipeString(password);
    return result;
}

int CSelfExtractor::ExtractEntryToFolder(int index, const wchar_t* folder)
{
    const CEntry* entry = GetEntry(index);
    if (entry == nullptr || m_stream == nullptr || m_writeState != kNotWriting || folder == nullptr ||
        folder[0] == 0)
        return kResultFail;
    // The name comes from the package: only a plain file name keeps the file
    // inside the folder (no "..", drives, "\\?\" or UNC forms, streams or
    // devices).
    if (!IsPlainFileName(entry->name))
        return kResultFail;

    // Without a separator the name would be glued onto the folder's own name
    // and the file would land beside the folder.
    CString path(folder);
    AddTrailingSlash(path);
    const size_t expected = path.GetLength() + entry->name.GetLength();
    path += entry->name;
    if (path.GetLength() != expected)
        return kResultFail;

    CFileStream file;
    CString temporary;
    bool created = false;
    for (int attempt = 0; attempt < kTemporaryNameTries && !created; ++attempt) {
        if (!MakeTemporaryName(path, attempt, temporary))
            return kResultFail;
        created = file.Open(temporary, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
        if (!created) {
            const DWORD error = ::GetLastError();
            file.Close();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return kResultFail;
        }
    }
    if (!created)
        return kResultFail;

    int result = ExtractEntry(index, &file);
    if (result == kResultOk && !file.Flush())
        result = kResultFail;
    file.Close();
    if (result == kResultOk &&
        !::MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        result = kResultFail;
    if (result != kResultOk)
        ::DeleteFileW(temporary);
    return result;
}

int CSelfExtractor::ExtractAll(const wchar_t* packagePath, const wchar_t* folder)
{
    if (folder == nullptr || folder[0] == 0)
        return kResultFail;
    int result = OpenPackage(packagePath);
    if (result != kResultOk)
        return result;
    result = ReadDirectory();
    for (int i = GetEntryCount() - 1; result == kResultOk && i >= 0; --i) {
        if (IsCancelled())
            result = kResultCancelled;
        else
            result = ExtractEntryToFolder(i, folder);
    }
    CloseFile();
    return result;
}

int CSelfExtractor::Close()
{
    m_entries.RemoveAll();
    m_entryCount = 0;
    return kResultOk;
}

int CSelfExtractor::CloseFile()
{
    if (m_writeState != kNotWriting) {
        AbandonWrite();
        return kResultOk;
    }
    if (m_stream == &m_file)
        m_file.Close();
    m_stream = nullptr;
    return kResultOk;
}
