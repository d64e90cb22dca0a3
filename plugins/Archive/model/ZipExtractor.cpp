#include "base/core/Platform.h"

#include "plugins/Archive/model/ZipExtractor.h"

#include "base/core/Result.h"
#include "base/files/File.h"
#include "base/streams/Stream.h"
#include "image/data/ImageData.h"

#include <cstring>
#include <new>
#include <vector>

namespace archive {

namespace {

// Passes writes on to the caller's output until the handler asks to stop;
// then it takes nothing more, which ends the reader's copy as a short write.
class CCancellingStream : public CStream
{
public:
    CCancellingStream(Stream* output, CArchiveExtractHandler* handler) noexcept
        : m_output(output), m_handler(handler)
    {}

    bool WasCancelled() const noexcept { return m_cancelled; }

    uint32_t GetSize() override { return m_output->GetSize(); }
    uint32_t GetPosition() override { return m_output->GetPosition(); }
    bool IsEOF() override { return m_output->IsEOF(); }
    bool Seek(int64_t offset, int origin, uint64_t* position) override
    {
        return m_output->Seek(offset, origin, position);
    }
    uint32_t Read(void*, uint32_t) override { return 0; }
    uint32_t Write(const void* buffer, uint32_t count) override
    {
        if (m_cancelled || (m_handler != nullptr && m_handler->IsCancelled())) {
            m_cancelled = true;
            return 0;
        }
        return m_output->Write(buffer, count);
    }
    bool ReadByte(uint8_t*) override { return false; }
    bool WriteByte(uint8_t value) override { return Write(&value, 1) == 1; }
    bool Flush() override { return m_output->Flush(); }
    bool SetEndOfStream() override { return m_output->SetEndOfStream(); }
    // The output is the caller's to close.
    bool Close() override { return true; }

private:
    Stream* m_output;
    CArchiveExtractHandler* m_handler;
    bool m_cancelled = false;
};

// Drops what a failed try wrote, so the next try or the caller starts clean.
void CutBack(Stream* output, uint32_t start)
{
    if (output->Seek(start, 0, nullptr))
        output->SetEndOfStream();
}

// The end record alone: 22 bytes and a comment of at most 65,535.
constexpr size_t kEndRecordSize = 22;
constexpr size_t kLargestEmptyArchive = kEndRecordSize + 0xFFFF;

// True when bytes are exactly one end record that counts no entries and no
// directory, with its comment filling the rest: an empty ZIP as archivers
// write it, which minizip refuses to open.
bool IsEmptyZip(const std::vector<uint8_t>& bytes)
{
    const size_t size = bytes.size();
    if (size < kEndRecordSize || size > kLargestEmptyArchive || std::memcmp(bytes.data(), "PK\5\6", 4) != 0)
        return false;
    auto word = [&](size_t at) { return size_t(bytes[at]) | size_t(bytes[at + 1]) << 8; };
    for (size_t at = 4; at < 20; at += 2) {
        if (word(at) != 0)
            return false;
    }
    return word(20) == size - kEndRecordSize;
}

// The whole of a file small enough to be an empty archive; false for a
// larger one or one that cannot be read.
bool ReadSmallFile(const wchar_t* path, std::vector<uint8_t>& bytes)
{
    CFile file;
    if (!file.Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                   FILE_ATTRIBUTE_NORMAL))
        return false;
    DWORD high = 0;
    const DWORD size = file.GetSize(&high);
    if (size == INVALID_FILE_SIZE || high != 0 || size > kLargestEmptyArchive)
        return false;
    bytes.resize(size);
    DWORD read = 0;
    return size == 0 || (file.Read(bytes.data(), size, &read) && read == size);
}

bool ReadSmallStream(Stream* stream, std::vector<uint8_t>& bytes)
{
    const uint32_t size = stream->GetSize();
    if (size > kLargestEmptyArchive || !stream->Seek(0, 0, nullptr))
        return false;
    bytes.resize(size);
    const bool read = size == 0 || stream->Read(bytes.data(), size) == size;
    stream->Seek(0, 0, nullptr);
    return read;
}

} // namespace

CZipCryptFile::CZipCryptFile(IImageData* data) noexcept : m_data(data) {}

CZipCryptFile::~CZipCryptFile() = default;

Stream* CZipCryptFile::GetStream() const noexcept
{
    return m_data.Get();
}

CZipExtractor::CZipExtractor()
{
    m_unzip.SetExpandedSizeLimit(kDefaultMaxEntrySize);
}

CZipExtractor::~CZipExtractor()
{
    // The reader borrows the source's stream: close it before the source goes.
    m_unzip.Close();
}

int CZipExtractor::SetSourceData(IImageData* data)
{
    if (data == nullptr)
        return kResultFail;
    std::unique_ptr<CZipCryptFile> source(new (std::nothrow) CZipCryptFile(data));
    if (!source) {
        CKnownPtr<IImageData> owner(data);
        return kResultFail;
    }
    Close();
    m_source = std::move(source);
    return kResultOk;
}

int CZipExtractor::SetArchivePath(const CString& path, uint32_t /*flags*/)
{
    if (path.IsEmpty())
        return kResultFail;
    Close();
    // Taken before the open, so that a file changed meanwhile never has its
    // new listing kept under its old state.
    m_stamped = !m_source && CZipArchiveStamp::Read(path, m_stamp);
    const int result = m_source ? m_unzip.OpenStream(m_source->GetStream()) : m_unzip.Open(path.GetText());
    if (result != kResultOk) {
        std::vector<uint8_t> bytes;
        const bool read =
            m_source ? ReadSmallStream(m_source->GetStream(), bytes) : ReadSmallFile(path.GetText(), bytes);
        if (!read || !IsEmptyZip(bytes))
            return kResultCannotOpen;
        m_empty = true;
    }
    m_archivePath = path;
    return kResultOk;
}

void CZipExtractor::Close()
{
    m_unzip.Close();
    m_empty = false;
    m_directory.reset();
    m_fromCache = false;
    m_stamped = false;
}

void CZipExtractor::SetMaxEntrySize(uint64_t limit)
{
    if (limit == 0 || limit > kLargestMaxEntrySize)
        limit = kLargestMaxEntrySize;
    m_unzip.SetExpandedSizeLimit(limit);
}

int CZipExtractor::EnsureListed()
{
    if (m_empty)
        return kResultOk;
    if (m_directory)
        return m_directory->GetListResult();
    if (m_stamped) {
        m_directory = CZipDirectoryCache::GetShared().Find(m_stamp);
        if (m_directory) {
            m_fromCache = true;
            return kResultOk;
        }
    }
    return ListDirectory();
}

int CZipExtractor::ListDirectory()
{
    m_directory.reset();
    m_fromCache = false;
    std::vector<CUnzipEntry> entries;
    int result;
    try {
        result = m_unzip.ListEntries(entries);
        m_directory = std::make_shared<const CZipDirectory>(std::move(entries), result);
    } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
    }
    // Kept only when the file still stands as it was opened: a listing read
    // while it was being rewritten belongs to neither state.
    // Not keeping it costs only the next reader's listing.
    try {
        CZipArchiveStamp now;
        if (result == kResultOk && m_stamped && CZipArchiveStamp::Read(m_stamp.path, now) && now == m_stamp)
            CZipDirectoryCache::GetShared().Store(m_stamp, m_directory);
    } catch (const std::bad_alloc&) {
    }
    return result;
}

int CZipExtractor::Enumerate(const CString& basePath, bool recursive, CArchiveEnumHandler* handler)
{
    if (!IsOpen() || handler == nullptr)
        return kResultFail;
    const int listed = EnsureListed();
    if (listed == kResultFail || listed == kResultOutOfMemory)
        return listed;
    // The entries before a damaged record are offered before the failure is
    // answered, as a walk of the directory would.
    const std::vector<CUnzipEntry> none;
    const std::vector<CUnzipEntry>& entries = m_directory ? m_directory->GetEntries() : none;
    for (const CUnzipEntry& entry : entries) {
        if (handler->IsCancelled())
            return kResultCancelled;
        CString name = entry.name;
        if (!AcceptEntry(&name, basePath.GetText(), recursive))
            continue;
        const size_t length = name.GetLength();
        const bool folder = length > 0 && (name[length - 1] == L'/' || name[length - 1] == L'\\');
        if (handler->OnEntry(name, folder, entry.size, &entry.time, &entry.time) == kArchiveEntryStop)
            return kResultOk;
    }
    return listed == kResultOk ? kResultOk : kResultUnavailable;
}

int CZipExtractor::CopyCurrent(const CString* password, Stream* output, CArchiveExtractHandler* handler)
{
    if (handler != nullptr && handler->IsCancelled())
        return kResultCancelled;
    const uint32_t start = output->GetPosition();
    CCancellingStream guarded(output, handler);
    int result;
    if (password == nullptr)
        result = m_unzip.ExtractCurrentWithPassword(&guarded, nullptr);
    else if (password->IsEmpty())
        result = m_unzip.ExtractCurrentWithPassword(&guarded, "");
    else
        result = m_unzip.ExtractCurrent(password->GetText(), &guarded);
    if (result == kResultOk)
        return kResultOk;
    CutBack(output, start);
    if (guarded.WasCancelled())
        return kResultCancelled;
    switch (result) {
    case kResultPassword:
        return kResultPassword;
    case kResultTooLarge:
    case kResultTransferFailed:
        return kResultTransferFailed;
    case kResultFail:
        return password != nullptr ? kResultPassword : kResultFail;
    default:
        return kResultUnavailable;
    }
}

int CZipExtractor::GoToListed(const CString& entryPath, CUnzipEntry& current)
{
    if (m_empty || !m_directory)
        return kResultNotFound;
    for (;;) {
        const CUnzipEntry* found = m_directory->Find(entryPath);
        // The record as it stands now: the password question follows its
        // encryption bit, not a listing's.
        if (found != nullptr && m_unzip.GoToEntry(*found) == kResultOk &&
            m_unzip.GetCurrentEntry(&current) == kResultOk && current.encrypted == found->encrypted &&
            current.size == found->size && current.compressedSize == found->compressedSize)
            return kResultOk;
        if (!m_fromCache)
            return found == nullptr ? kResultNotFound : kResultUnavailable;
        // A shared listing that does not fit the archive (rewritten within
        // the time stamp's precision, with the same size): drop it and list
        // the archive itself.
        CZipDirectoryCache::GetShared().Forget(m_stamp.path);
        m_stamped = false;
        const int listed = ListDirectory();
        if (listed == kResultFail || listed == kResultOutOfMemory)
            return listed;
    }
}

int CZipExtractor::Extract(const CString& entryPath, Stream* output, CArchiveExtractHandler* handler)
{
    if (!IsOpen() || entryPath.IsEmpty() || output == nullptr)
        return kResultFail;
    const int listed = EnsureListed();
    if (listed == kResultFail || listed == kResultOutOfMemory)
        return listed;
    CUnzipEntry current;
    const int reached = GoToListed(entryPath, current);
    if (reached != kResultOk)
        return reached;
    if (!current.encrypted)
        return CopyCurrent(nullptr, output, handler);

    if (handler == nullptr)
        return kResultFail;
    const wchar_t* key = m_archivePath.GetText();
    CString password;
    if (!handler->GetKnownPassword(key, password) && !handler->AskPassword(key, password))
        return kResultPassword;
    for (int attempt = 1;; ++attempt) {
        const int result = CopyCurrent(&password, output, handler);
        // A third wrong password ends it without asking for a fourth that
        // would never be tried.
        if (result != kResultPassword || attempt == kPasswordTries)
            return result;
        if (!handler->AskPassword(key, password))
            return kResultPassword;
    }
}

} // namespace archive
