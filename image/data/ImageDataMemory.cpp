#include "base/core/Platform.h"

#include "image/data/ImageDataMemory.h"

CImageDataMemory::CImageDataMemory() : m_stream(4096, 4096) {}

CImageDataMemory::~CImageDataMemory()
{
    Close();
}

int CImageDataMemory::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IImageData))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageData*>(this);
    return 1;
}

void CImageDataMemory::Release()
{
    delete this;
}

uint8_t* CImageDataMemory::GetBuffer()
{
    return m_stream.Flatten();
}

uint32_t CImageDataMemory::GetSize()
{
    return m_stream.GetSize();
}

uint32_t CImageDataMemory::GetPosition()
{
    return m_stream.GetPosition();
}

bool CImageDataMemory::IsEOF()
{
    return m_stream.IsEOF();
}

bool CImageDataMemory::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    return m_stream.Seek(offset, origin, newPosition);
}

uint32_t CImageDataMemory::Read(void* buffer, uint32_t count)
{
    return m_stream.Read(buffer, count);
}

uint32_t CImageDataMemory::Write(const void* buffer, uint32_t count)
{
    return m_stream.Write(buffer, count);
}

bool CImageDataMemory::ReadByte(uint8_t* value)
{
    return m_stream.ReadByte(value);
}

bool CImageDataMemory::WriteByte(uint8_t value)
{
    return m_stream.WriteByte(value);
}

bool CImageDataMemory::Flush()
{
    return m_stream.Flush();
}

bool CImageDataMemory::SetEndOfStream()
{
    return m_stream.SetEndOfStream();
}

bool CImageDataMemory::Close()
{
    return m_stream.Close();
}
