#include "base/core/Platform.h"

#include "image/data/CryptoInputImageData.h"

namespace {
constexpr uint32_t kBufferSize = 4096;
} // namespace

CCryptoInputImageData::~CCryptoInputImageData()
{
    // Unbind first, so that nothing refers to the inner object once it is gone.
    m_stream.Close();
    if (m_inner)
        m_inner->Release();
}

int CCryptoInputImageData::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IImageData))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageData*>(this);
    return 1;
}

void CCryptoInputImageData::Release()
{
    delete this;
}

bool CCryptoInputImageData::Init(IImageData* inner, const uint8_t* key, const uint8_t* iv)
{
    // Taking a second inner object would either leak the first or release an
    // object the caller still believes it owns.
    if (!inner || m_inner)
        return false;
    if (!m_stream.Init(static_cast<Stream*>(inner), key, iv, kBufferSize))
        return false;
    m_inner = inner;
    return true;
}

IImageData* CCryptoInputImageData::Detach()
{
    m_stream.Close();
    IImageData* inner = m_inner;
    m_inner = nullptr;
    return inner;
}

uint32_t CCryptoInputImageData::GetSize()
{
    return m_stream.GetSize();
}

uint32_t CCryptoInputImageData::GetPosition()
{
    return m_stream.GetPosition();
}

bool CCryptoInputImageData::IsEOF()
{
    return m_stream.IsEOF();
}

bool CCryptoInputImageData::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    return m_stream.Seek(offset, origin, newPosition);
}

uint32_t CCryptoInputImageData::Read(void* buffer, uint32_t count)
{
    return m_stream.Read(buffer, count);
}

uint32_t CCryptoInputImageData::Write(const void* buffer, uint32_t count)
{
    return m_stream.Write(buffer, count);
}

bool CCryptoInputImageData::ReadByte(uint8_t* value)
{
    return m_stream.ReadByte(value);
}

bool CCryptoInputImageData::WriteByte(uint8_t value)
{
    return m_stream.WriteByte(value);
}

bool CCryptoInputImageData::Flush()
{
    return m_stream.Flush();
}

bool CCryptoInputImageData::SetEndOfStream()
{
    return m_stream.SetEndOfStream();
}

bool CCryptoInputImageData::Close()
{
    m_stream.Close();
    if (m_inner)
        static_cast<Stream*>(m_inner)->Close();
    return true;
}
