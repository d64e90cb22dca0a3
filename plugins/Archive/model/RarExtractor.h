#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Archive/model/ArchiveExtractor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <unrar/dll.hpp> // after windows.h, which it relies on

#ifndef RAR_DLL_FILE_ACCESS
// An UnRAR library built without the project's patch
// (scripts/patches/unrar-file-io.patch) has no FileIO: the same interface
// stands in so that the extractor builds, and SetSourceData refuses, since
// such a library would read the archive from its path instead.
class FileIO
{
public:
    virtual HANDLE Open(const char* nameA, const wchar_t* nameW, unsigned int access, unsigned int shareMode,
                        unsigned int disposition, unsigned int flags) = 0;
    virtual bool Close(HANDLE file) = 0;
    virtual bool Read(HANDLE file, void* data, unsigned int size, unsigned int* readSize) = 0;
    virtual bool Write(HANDLE file, const void* data, unsigned int size, unsigned int* written) = 0;
    virtual bool Seek(HANDLE file, long long offset, int method) = 0;
    virtual long long Tell(HANDLE file) = 0;
    virtual bool Flush(HANDLE file) = 0;
    virtual bool Truncate(HANDLE file) = 0;
    virtual bool SetFileTime(HANDLE file, const FILETIME* created, const FILETIME* accessed,
                             const FILETIME* modified) = 0;
    virtual bool GetFileTime(HANDLE file, FILETIME* created, FILETIME* accessed, FILETIME* modified) = 0;

protected:
    ~FileIO() = default;
};
#endif

class IImageData;
class Stream;

namespace archive {

// The UnRAR library's calls that the extractor makes, as a table so that a
// test can stand in for the library (encrypted archives cannot be written
// here). GetUnrarLibrary answers the real library's table.
struct SRarLibrary
{
    HANDLE(PASCAL* openArchive)(RAROpenArchiveDataEx* data);
    int(PASCAL* readHeader)(HANDLE archive, RARHeaderDataEx* header);
    int(PASCAL* processFile)(HANDLE archive, int operation, wchar_t* destPath, wchar_t* destName);
    void(PASCAL* setPassword)(HANDLE archive, char* password);
    int(PASCAL* closeArchive)(HANDLE archive);
};

const SRarLibrary& GetUnrarLibrary();

// The handle that CRarCryptFileIO::Open gives the library: it reads the one
// stream of the file-I/O object's data, which it does not own.
class CRarCryptFile
{
public:
    explicit CRarCryptFile(Stream* stream) noexcept : m_stream(stream) {}
    Stream* GetStream() const noexcept { return m_stream; }

private:
    Stream* m_stream;
};

// The library's file access over a host data object (an archive kept as an
// encrypted image file, read deciphered), so the archive never lies
// decrypted on disk. It owns the data object and releases it with itself;
// every handle reads the same stream, so all share one position. Opening
// for writing or creating is refused, and writing, flushing, truncating and
// file times always fail. Used by the library on the extractor's thread.
class CRarCryptFileIO final : public FileIO
{
public:
    // Takes data over.
    explicit CRarCryptFileIO(IImageData* data) noexcept;
    ~CRarCryptFileIO();

    CRarCryptFileIO(const CRarCryptFileIO&) = delete;
    CRarCryptFileIO& operator=(const CRarCryptFileIO&) = delete;

    // A handle positioned at the stream's start, or INVALID_HANDLE_VALUE for
    // no data, no memory, write access or a disposition that creates.
    // Names, share mode and flags are not looked at.
    HANDLE Open(const char* nameA, const wchar_t* nameW, unsigned int access, unsigned int shareMode,
                unsigned int disposition, unsigned int flags) override;
    bool Close(HANDLE file) override;
    // As ReadFile: true with the count (0 at the end of the stream), false
    // when the stream fails before its end.
    bool Read(HANDLE file, void* data, unsigned int size, unsigned int* readSize) override;
    bool Write(HANDLE file, const void* data, unsigned int size, unsigned int* written) override;
    // Methods FILE_BEGIN, FILE_CURRENT and FILE_END; positions are the
    // stream's 32-bit ones.
    bool Seek(HANDLE file, long long offset, int method) override;
    // -1 for an unknown handle.
    long long Tell(HANDLE file) override;
    bool Flush(HANDLE file) override;
    bool Truncate(HANDLE file) override;
    bool SetFileTime(HANDLE file, const FILETIME* created, const FILETIME* accessed,
                     const FILETIME* modified) override;
    bool GetFileTime(HANDLE file, FILETIME* created, FILETIME* accessed, FILETIME* modified) override;

private:
    CRarCryptFile* Find(HANDLE file) const noexcept;

    CKnownPtr<IImageData> m_data;
    std::vector<std::unique_ptr<CRarCryptFile>> m_handles;
};

// The extractor of RAR archives ("rar", "cbr"), RAR 4 and RAR 5, through the
// UnRAR library. The library only tests entries: their data reaches the
// caller's stream through its data callback and nothing is ever written to
// disk, so no entry name becomes a path. Only single archives are read: a
// request to go on in another volume is refused. Each listing or extraction
// opens the archive anew.
//
// Passwords are keyed by the archive path: the handler's known password
// first, then its question; a wrong one is asked again, and after the third
// wrong password the extractor stops without asking a fourth time.
//
// Results beyond the base's: kResultCancelled when the handler cancelled,
// kResultNotFound for no entry of that name, kResultCannotOpen for an
// archive that cannot be opened, kResultPassword when no password was given
// or three were wrong, kResultTransferFailed for damaged headers or entry
// data, or an entry above the entry-size limit, kResultUnavailable when the
// library fails otherwise or the output takes fewer bytes than given. After
// a failed Extract the output is cut back to where it stood.
class CRarExtractor : public CArchiveExtractor
{
public:
    // Entries larger than this are refused; always below 4 GiB.
    static constexpr uint64_t kDefaultMaxEntrySize = uint64_t(1) << 30;
    static constexpr uint64_t kLargestMaxEntrySize = (uint64_t(1) << 32) - 1;
    // Passwords tried by one operation before it gives up.
    static constexpr int kPasswordTries = 3;

    CRarExtractor();
    // Calls library in place of UnRAR; it must outlive the extractor.
    explicit CRarExtractor(const SRarLibrary& library);
    ~CRarExtractor() override;

    // kResultNotSupported (data released) with a library built without the
    // project's file-access patch.
    int SetSourceData(IImageData* data) override;
    // Stores the path; flags non-zero lists in the library's extraction
    // mode. The archive is opened by each listing or extraction.
    int SetArchivePath(const CString& path, uint32_t flags) override;
    int Extract(const CString& entryPath, Stream* output, CArchiveExtractHandler* handler) override;
    void Close() override;
    int Enumerate(const CString& basePath, bool recursive, CArchiveEnumHandler* handler) override;

    // 0 or anything above kLargestMaxEntrySize is taken as kLargestMaxEntrySize.
    void SetMaxEntrySize(uint64_t limit);

    // The library's data callback, public for the library's sake only.
    static int CALLBACK ProcessDataCallback(UINT message, LPARAM userData, LPARAM first, LPARAM second);

private:
    struct SHeaderInfo;

    // Opens in the given library mode with password (nullptr: none yet):
    // 0, kResultPassword when the library needs or refused a password to
    // open, kResultCannotOpen otherwise.
    int OpenArchive(unsigned int mode, const CString* password);
    void CloseArchive();
    int EnumerateEntries(const CString& basePath, bool recursive, CArchiveEnumHandler* handler);
    // Moves to the entry named name: 0 with its header, kResultNotFound,
    // kResultPassword (encrypted headers, wrong password) or another code.
    int FindEntry(const CString& name, SHeaderInfo& info, CArchiveExtractHandler* handler);
    int ProcessEntry(const SHeaderInfo& info, Stream* output, CArchiveExtractHandler* handler);
    // Runs one try per password, known first, then asked, at most
    // kPasswordTries; a try answering retry == true with kResultPassword
    // asks again.
    template <typename Try> int WithPasswords(CArchiveExtractHandler* handler, Try&& attempt);
    int MapEndOfHeaders(int code, bool anyHeader) const;

    const SRarLibrary* m_library;
    // Declared before the handle that reads through it.
    std::unique_ptr<CRarCryptFileIO> m_fileIO;
    HANDLE m_archive = nullptr;
    std::vector<char> m_comment;
    bool m_encryptedHeaders = false;
    uint32_t m_openMode = 0;
    uint64_t m_maxEntrySize = kDefaultMaxEntrySize;

    // What the data callback works with while an entry is copied.
    std::string m_password; // ANSI, as the library takes it
    bool m_hasPassword = false;
    Stream* m_output = nullptr;
    CArchiveExtractHandler* m_handler = nullptr;
    uint64_t m_produced = 0;
    bool m_cancelled = false;
    bool m_tooLarge = false;
    bool m_shortWrite = false;
};

} // namespace archive
