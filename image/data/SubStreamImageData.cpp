#include "base/core/Platform.h"

#include "image/data/SubStreamImageData.h"

CSubStreamImageData::~CSubStreamImageData()
{
    // Unbind first, so that nothing refers to the inner object once it is gone.
    m_stream.Close();
    if (m_inner)
        m_inner->Release();
}

int CSubStreamImageData::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IImageData))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageData*>(this);
    return 1;
}

void CSubStreamImageData::Release()
{
    delete this;
}

bool CSubStreamImageData::Adopt(IImageData* inner, bool windowSet)
{
    if (!windowSet)
        return false;
    m_inner = inner;
    return true;
}

// A second inner object is refused before the window moves: taking it would
// either leak the first or release an object the caller still believes it
// owns.
bool CSubStreamImageData::Init(IImageData* inner)
{
    if (!inner || m_inner)
        return false;
    return Adopt(inner, m_stream.Init(static_cast<Stream*>(inner)));
}

bool CSubStreamImageData::Init(IImageData* inner, uint64_t length)
{
    if (!inner || m_inner)
        return false;
    return Adopt(inner, m_stream.Init(static_cast<Stream*>(inner), length));
}

bool CSubStreamImageData::Init(IImageData* inner, uint64_t offset, uint64_t length)
{
    if (!inner || m_inner)
        return false;
    return Adopt(inner, m_stream.Init(static_cast<Stream*>(inner), offset, length));
}

IImageData* CSubStreamImageData::Detach()
{
    m_stream.Close();
    IImageData* inner = m_inner;
    m_inner = nullptr;
    return inner;
}

uint32_t CSubStreamImageData::GetSize()
{
    return m_stream.GetSize();
}

uint32_t CSubStreamImageData::GetPosition()
{
    return m_stream.GetPosition();
}

bool CSubStreamImageData::IsEOF()
{
    return m_stream.IsEOF();
}

bool CSubStreamImageData::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    return m_stream.Seek(offset, origin, newPosition);
}

uint32_t CSubStreamImageData::Read(void* buffer, uint32_t count)
{
    return m_stream.Read(buffer, count);
}

uint32_t CSubStreamImageData::Write(const void* buffer, uint32_t count)
{
    return m_stream.Write(buffer, count);
}

bool CSubStreamImageData::ReadByte(uint8_t* value)
{
    return m_stream.ReadByte(value);
}

bool CSubStreamImageData::WriteByte(uint8_t value)
{
    return m_stream.WriteByte(value);
}

bool CSubStreamImageData::Flush()
{
    return m_stream.Flush();
}

bool CSubStreamImageData::SetEndOfStream()
{
    return m_stream.SetEndOfStream();
}

bool CSubStreamImageData::Close()
{
    m_stream.Close();
    if (m_inner)
        static_cast<Stream*>(m_inner)->Close();
    return true;
}
