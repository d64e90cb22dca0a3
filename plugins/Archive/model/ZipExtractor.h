#pragma once

#include "base/core/Platform.h"

#include "base/archive/Unzip.h"
#include "base/core/KnownPtr.h"
#include "plugins/Archive/model/ArchiveExtractor.h"
#include "plugins/Archive/model/ZipDirectoryCache.h"

#include <cstdint>
#include <memory>
#include <vector>

class IImageData;
class Stream;

namespace archive {

// The host's data object holding an archive that is not a plain file (one
// stored as an encrypted image file, read decrypted): it owns the object and
// lends its Stream part to the ZIP reader.
class CZipCryptFile
{
public:
    // Takes data over; the object is released with this one.
    explicit CZipCryptFile(IImageData* data) noexcept;
    ~CZipCryptFile();

    CZipCryptFile(const CZipCryptFile&) = delete;
    CZipCryptFile& operator=(const CZipCryptFile&) = delete;

    Stream* GetStream() const noexcept;

private:
    CKnownPtr<IImageData> m_data;
};

// The extractor of ZIP archives ("zip", "cbz"), reading through CUnzip, which
// decodes the names and checks every entry's CRC and size. Entries go only
// into the caller's stream: no entry name ever becomes a path.
//
// Results beyond the base's: kResultCancelled when the handler cancelled,
// kResultNotFound for no entry of that name, kResultCannotOpen for an
// archive that cannot be opened, kResultPassword when no password was given
// or three were wrong, kResultTransferFailed for damaged entry data (a read
// error, a checksum or size mismatch, or an entry above the entry-size
// limit), kResultUnavailable when the directory cannot be read or the
// output took fewer bytes than given. After a failed Extract the output is
// cut back to where it stood.
//
// The directory of an archive opened by path is listed once for every
// extractor in the process (CZipDirectoryCache::GetShared), as long as the
// file keeps its size and last-write time; an archive read from a data
// source is listed once per open.
class CZipExtractor : public CArchiveExtractor
{
public:
    // Entries larger than this are refused; always below 4 GiB.
    static constexpr uint64_t kDefaultMaxEntrySize = uint64_t(1) << 30;
    static constexpr uint64_t kLargestMaxEntrySize = (uint64_t(1) << 32) - 1;
    // Tries of one extraction before it gives up on the password.
    static constexpr int kPasswordTries = 3;

    CZipExtractor();
    ~CZipExtractor() override;

    // Any archive already open is closed.
    int SetSourceData(IImageData* data) override;
    // flags are ignored.
    int SetArchivePath(const CString& path, uint32_t flags) override;
    int Extract(const CString& entryPath, Stream* output, CArchiveExtractHandler* handler) override;
    void Close() override;
    int Enumerate(const CString& basePath, bool recursive, CArchiveEnumHandler* handler) override;

    // 0 or anything above kLargestMaxEntrySize is taken as kLargestMaxEntrySize.
    void SetMaxEntrySize(uint64_t limit);

private:
    bool IsOpen() const { return m_empty || m_unzip.IsOpen(); }
    // Takes the shared listing or lists the directory once per open archive.
    int EnsureListed();
    // Lists the directory itself, keeping a complete listing in the shared
    // cache when the file did not change while it was read.
    int ListDirectory();
    // Makes the entry current, with its record as the archive holds it now;
    // a shared listing found out of date is dropped and the archive listed
    // afresh once.
    int GoToListed(const CString& entryPath, CUnzipEntry& current);
    // Copies the current entry with the password (nullptr for an entry
    // without encryption), checking for cancellation before each write.
    int CopyCurrent(const CString* password, Stream* output, CArchiveExtractHandler* handler);

    // Declared first so that it outlives the reader that borrows its stream.
    std::unique_ptr<CZipCryptFile> m_source;
    CUnzip m_unzip;
    // The listing, null until listed; shared with the cache and other
    // extractors when it came from there.
    std::shared_ptr<const CZipDirectory> m_directory;
    bool m_fromCache = false;
    // The file's state when opened; for an archive opened by path only.
    CZipArchiveStamp m_stamp;
    bool m_stamped = false;
    // An archive of nothing but its end record, which the reader refuses:
    // open, with no entries.
    bool m_empty = false;
};

} // namespace archive
