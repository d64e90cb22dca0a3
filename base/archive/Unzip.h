#pragma once

#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/streams/Stream.h"
#include "base/text/String.h"

#include <cstdint>
#include <vector>

// One entry as the archive's central directory describes it.
struct CUnzipEntry
{
    // The whole decoded name, separators as stored. It comes from the archive
    // and is no path until IsSafeEntryName has passed it.
    CString name;
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    // The MS-DOS local time as UTC; zero stays zero.
    FILETIME time{};
    bool encrypted = false;
    // The name ends with "/" or "\".
    bool folder = false;
    // Where the entry's record stands in the directory, for GoToEntry.
    uint64_t directoryOffset = 0;
    uint64_t directoryIndex = 0;
};

// Reads ZIP archives through minizip: opens an archive by a UTF-16 path or
// over a stream, walks and lists its entries, reports each entry's name,
// sizes, time and encryption, and extracts entries into a stream or into a
// folder. Entries may be stored or deflated
// and may carry the traditional PKWARE encryption.
//
// Entry names are decoded as UTF-8 when bit 11 of the general-purpose flags
// is set; otherwise from an Info-ZIP Unicode Path extra block (0x7075,
// version 1) when there is one; otherwise from the ANSI code page.
//
// An archive is outside data. Every extraction checks the entry's CRC and that
// the entry produced exactly the size its directory record declares; a
// mismatch fails the extraction and the caller must discard what was written.
// Every extraction also stops once the bytes it has produced would pass the
// expanded-size limit, so a small archive cannot fill a disk or the memory.
// Extraction into a folder refuses entry names that could reach outside it.
//
// Results:
//    0  kResultOk
//   -1  kResultFail: no archive open, an empty or null argument, or an
//       encrypted entry without a password
//   -2  kResultUnavailable: no (next) entry, an entry whose information cannot
//       be read, an entry that cannot be opened (a damaged local header, an
//       unsupported compression method), or a short write to the output
//   -5  kResultNotFound: no entry has the name asked for
//   -8  kResultTransferFailed: damaged entry data: a read error, a CRC
//       mismatch or a size that does not match the entry's record
//   -9  kResultCannotOpen: the archive cannot be opened, or an output file or
//       folder cannot be created
//  -10  kResultTooLarge: the expanded-size limit was reached
//  -19  kResultUnsafeName: an entry name that is unsafe as a path below the
//       output folder
//  -22  kResultPassword: wrong password: in an encrypted entry, the check byte
//       of the encryption header did not match, or the data turned out bad,
//       or its CRC or size did not match
//
// One object is used by one thread at a time.
class CUnzip
{
public:
    // Longest name GetCurrentEntryInfo reports, in UTF-16 code units.
    static constexpr size_t kMaxReportedNameLength = 260;
    static constexpr uint64_t kDefaultExpandedSizeLimit = uint64_t(1) << 30;

    CUnzip() = default;
    virtual ~CUnzip();

    CUnzip(const CUnzip&) = delete;
    CUnzip& operator=(const CUnzip&) = delete;

    // 0; -1 for an empty path; -9 when the archive cannot be opened. An archive
    // already open is closed first. The first entry is current afterwards.
    // minizip takes an end record found at offset 0 for none found, so an
    // archive without entries opens only when something precedes it.
    int Open(const wchar_t* path);
    // Open over a stream holding the archive from its position 0, for an
    // archive that is not a plain file (one inside an encrypted file, or in
    // memory). The stream is lent: CUnzip never closes or deletes it, and it
    // must stay alive, with nobody else moving its position, until Close,
    // another Open or the destructor. Positions are the stream's 32-bit ones.
    // Results and everything after the open are as for a path. 0; -1 for a
    // null stream; -9 when the stream cannot be read as an archive.
    int OpenStream(Stream* stream);
    // 0; closes the archive when one is open.
    int Close();
    bool IsOpen() const { return m_archive != nullptr; }

    // The entry count the archive's end record declares (not checked against
    // the entries actually present); -1 without an archive or on failure.
    int GetEntryCount();

    // The current entry's decoded name cut to kMaxReportedNameLength, its time
    // (the MS-DOS local time as UTC; zero stays zero) and whether it is
    // encrypted. Out pointers may be null. 0, or -2 when the entry cannot be
    // read.
    int GetCurrentEntryInfo(CString* name, FILETIME* time, bool* encrypted);
    // The current entry's full information, the name whole. 0; -1 without an
    // archive or with a null entry; -2 when the entry cannot be read.
    int GetCurrentEntry(CUnzipEntry* entry);
    // 0, or -2 after the last entry or when the next one cannot be read.
    int GoToNextEntry();
    // 0, or -2 when the archive has no first entry or it cannot be read.
    int GoToFirstEntry();
    // Every entry in directory order; the first entry is current afterwards.
    // 0 (an archive without entries gives an empty list); -1 without an
    // archive; -2 at a record that cannot be read, with the entries before it
    // listed. The count the end record declares is not trusted: the list
    // grows only by records actually read.
    int ListEntries(std::vector<CUnzipEntry>& entries);
    // Makes a listed entry current again without walking the directory, so
    // reading many entries by their listing costs no lookup each. 0; -1
    // without an archive; -5 when the record at the entry's place is not one
    // of that exact name (a listing of another archive), the previous
    // current entry then being current again.
    int GoToEntry(const CUnzipEntry& entry);

    // Finds the entry whose full decoded name equals name without regard to
    // case, starting at the first entry, and extracts it as ExtractCurrent
    // does. -5 when none matches; the previous current entry is then current
    // again.
    int ExtractFile(const wchar_t* name, const wchar_t* password, Stream* stream);
    // Writes the current entry into the stream at its position. The password
    // is used only for an encrypted entry, which gives -1 without touching the
    // stream when it is null or empty; it is converted to the ANSI code page,
    // as the traditional encryption works on bytes.
    int ExtractCurrent(const wchar_t* password, Stream* stream);
    // ExtractCurrent with the password already in the ANSI code page. The
    // password is used only for an encrypted entry, which gives -1 when it is
    // null.
    int ExtractCurrentWithPassword(Stream* stream, const char* password);

    // Extracts the current entry into the folder under its own relative path,
    // creating the folders it needs and replacing an existing file. A name
    // nothing stands on is written in place and deleted when the entry fails.
    // An existing file is replaced through a temporary file in the same
    // folder, flushed and moved over it only when the entry is whole; when it
    // fails the temporary file is deleted and the file already under the name
    // stays byte for byte. Either way no partial or unchecked file is left
    // under the entry's name.
    int ExtractCurrentTo(const wchar_t* folder, const wchar_t* password);
    // Extracts every entry into the folder as ExtractCurrentTo does. Every
    // entry name is checked before anything is written: one unsafe name gives
    // -19 and leaves the folder untouched. The expanded-size limit counts
    // all entries together. Extraction stops at the first entry that fails;
    // the entries before it stay extracted. The first entry is current
    // afterwards.
    int ExtractAllTo(const wchar_t* folder, const wchar_t* password);

    // The most bytes one extraction call may produce (for ExtractAllTo, all
    // entries together); kDefaultExpandedSizeLimit until changed.
    void SetExpandedSizeLimit(uint64_t limit) { m_expandedSizeLimit = limit; }
    uint64_t GetExpandedSizeLimit() const { return m_expandedSizeLimit; }

    // True when name, with "/" and "\" both taken as separators, is a relative
    // path of plain components that names the same item on every Windows
    // file system: no empty, "." or ".." component, no ":" (drives and
    // alternate data streams), no leading separator (absolute and UNC forms),
    // no component ending in "." or " ", no control or wildcard characters
    // and no component that is a device name (IsDeviceName: CON, NUL, COM1,
    // COM\u00b9, CONIN$, LPT1.txt, ...). One trailing separator is allowed and
    // marks a folder.
    static bool IsSafeEntryName(const wchar_t* name);

private:
    // False after a walk past the last entry, where minizip still holds the
    // last one.
    bool HasCurrentEntry();
    // minizip's first and next, keeping track of the end.
    int GoToFirst();
    int GoToNext();
    // The current entry's full decoded name, its encryption bit and its time.
    int ReadCurrentName(CString& name, bool* encrypted, FILETIME* time);
    int ReadCurrentEntry(CUnzipEntry& entry);
    // The extraction operations with the budget of bytes left to produce.
    int ExtractCurrentCounted(const wchar_t* password, Stream* stream, uint64_t* budget);
    int ExtractCurrentWithPasswordCounted(Stream* stream, const char* password, uint64_t* budget);
    // madeFolder is the folder (with its trailing "\") the last entry's file
    // went into, which exists and need not be asked for again.
    int ExtractCurrentToCounted(const CString& base, const wchar_t* password, uint64_t* budget,
                                CString& madeFolder);
    // Writes the current entry beside path and moves it over the file there.
    int ReplaceCurrentAt(const CString& path, const wchar_t* password, uint64_t* budget);
    // Walks every entry checking its target path and password need.
    int CheckAllEntries(const CString& base, const wchar_t* password, bool* empty);
    // The full path of the current entry below base (a full folder path with
    // its trailing "\") and its encryption bit, or -19 / -2.
    int MakeTargetPath(const CString& base, CString& path, bool* isFolder, bool* encrypted);

    // The minizip handle (unzFile); minizip's header stays out of this one.
    void* m_archive = nullptr;
    bool m_atEnd = false;
    uint64_t m_expandedSizeLimit = kDefaultExpandedSizeLimit;
};
