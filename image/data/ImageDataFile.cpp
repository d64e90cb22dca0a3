#include "base/core/Platform.h"

#include "image/data/ImageDataFile.h"

CImageDataFile::~CImageDataFile() = default;

bool CImageDataFile::Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
                          DWORD flagsAndAttributes)
{
    return m_stream.Open(path, access, shareMode, creationDisposition, flagsAndAttributes);
}
