#include "base/core/Platform.h"

#include "image/data/ImageDataFile.h"

CImageDataFile::~CImageDataFile() = default;

int CImageDataFile::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IImageData))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageData*>(this);
    return 1;
}

void CImageDataFile::Release()
{
    delete this;
}

bool CImageDataFile::Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
                          DWORD flagsAndAttributes)
{
    return m_file.Open(path, access, shareMode, creationDisposition, flagsAndAttributes);
}

uint32_t CImageDataFile::GetSize()
{
    return m_file.GetSize();
}

uint32_t CImageDataFile::GetPosition()
{
    return m_file.GetPosition();
}

bool CImageDataFile::IsEOF()
{
    return m_file.IsEOF();
}

bool CImageDataFile::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    return m_file.Seek(offset, origin, newPosition);
}

uint32_t CImageDataFile::Read(void* buffer, uint32_t count)
{
    return m_file.Read(buffer, count);
}

uint32_t CImageDataFile::Write(const void* buffer, uint32_t count)
{
    return m_file.Write(buffer, count);
}

bool CImageDataFile::ReadByte(uint8_t* value)
{
    return m_file.ReadByte(value);
}

bool CImageDataFile::WriteByte(uint8_t value)
{
    return m_file.WriteByte(value);
}

bool CImageDataFile::Flush()
{
    return m_file.Flush();
}

bool CImageDataFile::SetEndOfStream()
{
    return m_file.SetEndOfStream();
}

bool CImageDataFile::Close()
{
    return m_file.Close();
}
