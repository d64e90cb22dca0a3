#pragma once

#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/collections/Array.h"
#include "base/streams/FileStream.h"
#include "base/streams/Stream.h"
#include "base/text/String.h"

#include <cstdint>
#include <memory>

class CSelfExtractorHandler;

// Self-extracting image packages and screen savers: a copy of the program's
// executable followed by the entries' data, a directory of the entries, an
// opaque start-up block and a 28-byte trailer at the very end of the file:
//
//   signature "!PXKDV_SFX!" and a NUL (12 bytes), version 1, reserved 0,
//   size of the start-up block, size of the directory
//
// The directory holds one record per entry in the order added, then the
// entry count. A record is, in file order: offset of the data; for kind 1
// only the password digest (UTF-16LE with its NUL) and its byte length; kind;
// size; stored size; the name (UTF-16LE with its NUL) and its byte length.
// All numbers are little-endian unsigned 32-bit. Every variable field is
// followed by its length, so the directory is read backwards from the end.
//
// Everything in a package read from disk is outside data. The reader checks
// every length and offset against the file before using it, refuses a
// directory whose records do not fill exactly the size the trailer gives,
// and extracts into a folder only entries whose names are plain file names.
//
// The writer never leaves a partial package under the package's name: it
// writes onto a temporary copy beside it, checks every write, and renames the
// copy only when the trailer has been written after a complete directory.
//
// Every step of writing and reading answers a result code: 0 (kResultOk)
// success; -1 (kResultFail) bad argument, a step out of order, a file that
// cannot be opened or created, a short read or write, a damaged directory;
// -3 (kResultCancelled) cancelled through the handler; -5 (kResultNotFound) a
// directory without entries; -7 (kResultNotSupported) the file does not end
// with the trailer signature; -22 (kResultPassword) password refused,
// declined or wrong (also enciphered data that cannot be deciphered).
//
// One extractor is used by one thread at a time.
class CSelfExtractor
{
public:
    enum EntryKind : uint32_t
    {
        // Stored as is.
        kStoredEntry = 0,
        // Stored as is; extraction needs a password whose digest matches.
        kCheckedEntry = 1,
        // Enciphered with CDataCipher from the password.
        kEncipheredEntry = 2,
    };

    static constexpr uint32_t kTrailerSize = 28;
    static constexpr uint32_t kSignatureSize = 12;
    // Packages in the field end with exactly these bytes (the NUL included).
    static constexpr char kSignature[kSignatureSize] = "!PXKDV_SFX!";
    static constexpr uint32_t kVersion = 1;
    // Longest accepted name and digest, in characters without the NUL.
    static constexpr uint32_t kMaxNameLength = 520;
    static constexpr uint32_t kMaxDigestLength = 260;
    // Tries with one password per extraction before it is refused.
    static constexpr int kPasswordAttempts = 3;

    class CEntry
    {
    public:
        CString name;
        // The size shown to a browser; the writer stores the stored size.
        uint32_t size = 0;
        uint32_t storedSize = 0;
        uint32_t offset = 0;
        uint32_t kind = kStoredEntry;
        // 32 lower-case hexadecimal digits for kind 1, empty otherwise.
        CString passwordDigest;

        void Reset();
    };

    CSelfExtractor();
    virtual ~CSelfExtractor();

    CSelfExtractor(const CSelfExtractor&) = delete;
    CSelfExtractor& operator=(const CSelfExtractor&) = delete;

    // Writing, in this order: Create (or CreateOnStream), BeginWrite, AddStream
    // or AddFile for each entry, FinishWrite, WriteStartupBlock (optional),
    // WriteTrailer. A step out of this order is refused, since the reader
    // finds each part by the sizes of those after it.

    // Copies the executable to a temporary file beside the package path and
    // opens it for writing at its end; WriteTrailer renames it to the package
    // path (replacing an existing file). 0, or -1 when a package is open or
    // the copy cannot be made or opened.
    int Create(const wchar_t* executablePath, const wchar_t* packagePath);
    // Writes the package onto the end of a stream that already holds the
    // program. The stream is not owned; WriteTrailer lets go of it.
    int CreateOnStream(Stream* stream);
    int BeginWrite() { return kResultOk; }
    // Appends the source's data from its position to its end. -1 (and the
    // output as it was before the call) without a source, without a package
    // being written, after FinishWrite, for a name that is not a plain file
    // name of at most 520 characters, for an unknown kind, for kinds 1 and 2
    // without a password, for an empty source and for a failed write.
    int AddStream(const wchar_t* name, Stream* source);
    int AddStream(const wchar_t* name, Stream* source, uint32_t kind, const wchar_t* password);
    // An existing, non-empty file, added under its file name.
    int AddFile(const wchar_t* path);
    int AddFile(const wchar_t* path, uint32_t kind, const wchar_t* password);
    // Writes the directory and empties the entry list. -1 when no package is
    // being written, the directory is already written or a write falls short.
    int FinishWrite();
    // The opaque start-up block, after the directory and at most once. -1 for
    // an empty block or a short write.
    int WriteStartupBlock(const void* bytes, uint32_t size);
    // Writes the trailer and closes the package; for Create, renames the
    // temporary file to the package path. -1, with the temporary file
    // removed, when no complete directory was written, any earlier write
    // failed, or a write, the flush or the rename fails.
    int WriteTrailer();

    // Reading.

    // Opens the file (read access, read sharing) and reads its last 28 bytes:
    // 0 when they begin with the signature, -7 when not, -1 for an empty
    // path, a file that cannot be opened, fewer than 28 bytes, or a package
    // already open. Only a 0 leaves the file open.
    int OpenPackage(const wchar_t* path);
    // The same on a caller's stream, which is not owned.
    int OpenPackage(Stream* stream);
    // Replaces the entry list by the package's directory: 0, -1 (no open
    // package, a short read, a damaged directory), -3 or -5. On failure the
    // list is left empty.
    int ReadDirectory();
    // Without a buffer, reports the block's size. With one, reads the whole
    // block when it is not empty and fits in *size, and sets *size to it.
    // -1 when no package is open or the block lies outside the file.
    int ReadStartupBlock(void* buffer, uint32_t* size);

    int GetEntryCount() const { return m_entries.GetSize(); }
    // Null for an index out of range.
    const CEntry* GetEntry(int index) const;
    // The first entry whose name equals name ignoring case; -1 when none.
    int FindEntry(const wchar_t* name) const;
    // The entry's plain data into the target from its position. -1 for a bad
    // index, no open package, no target, a short read or write; -3; -22.
    // A wrong password writes nothing; other failures leave what was written.
    int ExtractEntry(int index, Stream* target);
    // Extracts into folder\name through a temporary file in the folder, which
    // replaces an existing file only on success and is removed otherwise. -1
    // as well for a name that is not a plain file name.
    int ExtractEntryToFolder(int index, const wchar_t* folder);
    // Opens the package, reads its directory and extracts every entry into
    // the folder, last entry first, stopping at the first failure, which it
    // returns; closes the package file.
    int ExtractAll(const wchar_t* packagePath, const wchar_t* folder);

    void SetHandler(CSelfExtractorHandler* handler) { m_handler = handler; }
    // Deletes all entries; 0.
    int Close();
    // Closes the package; a package being written is abandoned (its temporary
    // file removed). 0.
    int CloseFile();

    // The running executable: the key under which the handler is asked for
    // passwords.
    const CString& GetProgramPath() const { return m_programPath; }
    // Bytes from the start of the directory to the end of the file, after
    // ReadDirectory.
    uint32_t GetDirectorySpan() const { return m_directorySpan; }

    // The MD5 digest of the password's UTF-16LE code units with the NUL, in
    // lower-case hexadecimal. False for a null password.
    static bool GetPasswordDigest(const wchar_t* password, CString& digest);
    // A name that can only mean a file directly inside a folder: not empty,
    // at most 520 characters, no separators, drive or stream colons,
    // wildcards, quotes or control characters, not ending with "." or " "
    // (which Windows strips, so ".." and "..." are out), and not a device
    // name (IsDeviceName: CON, NUL, COM1, COM\u00b9, LPT1.txt, ...).
    static bool IsPlainFileName(const wchar_t* name);

private:
    struct Trailer
    {
        uint8_t signature[kSignatureSize];
        uint32_t version;
        uint32_t reserved;
        uint32_t startupBlockSize;
        uint32_t directorySize;
    };

    enum WriteState
    {
        kNotWriting,
        kWritingData,
        kDirectoryWritten,
        kBlockWritten,
    };

    int StartWriting(Stream* stream);
    bool WriteAll(const void* bytes, uint32_t size);
    // Cuts the output back to offset after a failed entry; a failure there
    // spoils the package.
    void RollBack(uint64_t offset);
    void AbandonWrite();
    int OpenTrailer();
    bool GetEnd(uint64_t* end);
    bool ReadAt(uint64_t position, void* buffer, uint32_t count);
    int ReadRecords(uint32_t count, uint64_t countPosition, uint64_t directoryStart);
    bool IsCancelled();
    int CopyStored(const CEntry& entry, Stream* target);
    int Decipher(const CEntry& entry, const CString& password, Stream* target);
    int Attempt(const CEntry& entry, const CString& password, Stream* target);

    CSelfExtractorHandler* m_handler = nullptr;
    CString m_programPath;
    CArray<std::unique_ptr<CEntry>> m_entries;
    uint32_t m_entryCount = 0;
    uint32_t m_directorySpan = 0;
    Trailer m_trailer = {};
    CFileStream m_file;
    // m_file, a caller's stream, or null when no package is open.
    Stream* m_stream = nullptr;

    WriteState m_writeState = kNotWriting;
    bool m_writeFailed = false;
    // For Create: the copy being written and the name it gets at the end.
    CString m_tempPath;
    CString m_packagePath;
};
