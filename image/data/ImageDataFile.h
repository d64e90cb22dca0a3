#pragma once

#include "base/core/Platform.h"

#include "base/streams/FileStream.h"
#include "image/data/ImageData.h"

// Image bytes in a file. Created closed; Open opens it, and Close (or
// Release) closes it. A closed object answers every stream operation with the
// file's failure results.
class CImageDataFile : public IImageData
{
public:
    CImageDataFile() = default;

    CImageDataFile(const CImageDataFile&) = delete;
    CImageDataFile& operator=(const CImageDataFile&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;

    // CreateFileW with these values; false when the object already has a
    // file open (that file stays open) or the system refuses.
    bool Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
              DWORD flagsAndAttributes);
    bool IsOpen() const { return m_file.IsOpen(); }

    // Sizes and positions of files of 4 GiB and more saturate at 0xFFFFFFFF
    // (see CFileStream).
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

protected:
    ~CImageDataFile() override;

private:
    // The same mapping onto CFile that every file stream uses.
    CFileStream m_file;
};
