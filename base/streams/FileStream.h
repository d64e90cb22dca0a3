#pragma once

#include "base/core/Platform.h"

#include "base/files/File.h"
#include "base/streams/Stream.h"

// A stream over a file of its own, which the destructor closes.
//
// The stream interface reports sizes and positions in 32 bits. On a file of
// 4 GiB and more they saturate at 0xFFFFFFFF instead of wrapping onto small
// values: GetSize then says "at least 4 GiB - 1" and GetPosition "at or past
// 4 GiB - 1". Seek's 64-bit out value and IsEOF stay exact, and reads and
// writes work at any position the file reaches.
class CFileStream : public CStream
{
public:
    CFileStream() = default;
    ~CFileStream() override = default;

    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;

    // CFile::Open; false when already open.
    bool Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
              DWORD flagsAndAttributes);
    bool IsOpen() const { return m_file.IsOpen(); }
    bool SetEndOfFile() { return m_file.SetEndOfFile(); }
    bool SetFileTime(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite)
    {
        return m_file.SetFileTime(creation, lastAccess, lastWrite);
    }
    CFile& GetFile() { return m_file; }

    uint32_t GetSize() override;
    uint32_t GetPosition() override;
    bool IsEOF() override;
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool ReadByte(uint8_t* value) override;
    bool WriteByte(uint8_t value) override;
    bool Flush() override;
    bool SetEndOfStream() override;
    bool Close() override;

private:
    CFile m_file;
};
