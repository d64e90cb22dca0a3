#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

// An owning wrapper over one Windows file handle. The handle is closed by
// Close or by the destructor. One thread uses a file object at a time.
//
// Every operation on a closed file fails (false, 0 bytes) without reaching the
// system; positions and sizes of a closed file read as 0.
class CFile
{
public:
    CFile() = default;
    virtual ~CFile();

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // CreateFileW with these values (no security attributes, no template).
    // False without touching anything when the file is already open; otherwise
    // the path is remembered, even when the system refuses it.
    bool Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
              DWORD flagsAndAttributes);
    // False when not open.
    bool Close();
    bool IsOpen() const { return m_open; }

    HANDLE GetHandle() const { return m_handle; }
    // The path given to the last Open.
    const CString& GetPath() const { return m_path; }

    // One synchronous system read or write. The out count may be null; it is
    // 0 after a failure.
    bool Read(void* buffer, DWORD count, DWORD* bytesRead);
    bool Write(const void* buffer, DWORD count, DWORD* bytesWritten);
    // The string's UTF-16 code units, no terminator and no byte-order mark.
    // True without writing for an empty string on an open file. A short write
    // is a failure.
    bool WriteString(const CString& text);

    // The system's SetFilePointer: the new low 32 bits of the position, or
    // 0xFFFFFFFF, which is also a valid low part when highDistance is given.
    DWORD SetFilePointer(LONG lowDistance, LONG* highDistance, DWORD method);
    // Origin 0 begin, 1 current, 2 end. Any position the system reaches is
    // reported, those whose low 32 bits are all ones included.
    bool Seek(int64_t offset, int origin, uint64_t* newPosition);

    DWORD GetPosition(DWORD* high);
    uint64_t GetPosition64();
    DWORD GetSize(DWORD* high);
    uint64_t GetLength();
    // The position is at or past the end.
    bool IsEOF();

    bool Flush();
    // The file ends at the current position.
    bool SetEndOfFile();

    // Null pointers are not read or written (SetFileTime: left unchanged).
    bool GetFileTime(FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
    bool SetFileTime(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    CString m_path;
    bool m_open = false;
};
