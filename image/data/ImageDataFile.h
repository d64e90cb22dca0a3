#pragma once

#include "base/core/Platform.h"

#include "base/streams/FileStream.h"
#include "image/data/StreamImageData.h"

// Image bytes in a file. Created closed; Open opens it, and Close (or
// Release) closes it. A closed object answers every stream operation with the
// file's failure results. The stream operations are the file stream's, the
// same mapping onto CFile that every file stream uses: sizes and positions of
// files of 4 GiB and more saturate at 0xFFFFFFFF.
class CImageDataFile : public CStreamImageData<CFileStream>
{
public:
    CImageDataFile() = default;

    CImageDataFile(const CImageDataFile&) = delete;
    CImageDataFile& operator=(const CImageDataFile&) = delete;

    // CreateFileW with these values; false when the object already has a
    // file open (that file stays open) or the system refuses.
    bool Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
              DWORD flagsAndAttributes);
    bool IsOpen() const { return m_stream.IsOpen(); }

protected:
    ~CImageDataFile() override;
};
