#include "base/streams/BufferedStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr uint32_t kDefaultBufferSize = 4096;
constexpr uint32_t kMinBufferSize = 32;
} // namespace

CBufferedStream::~CBufferedStream()
{
    free(m_buffer);
}

bool CBufferedStream::Init(Stream* inner, uint32_t bufferSize)
{
    if (!inner)
        return false;
    if (bufferSize < kMinBufferSize)
        bufferSize = kDefaultBufferSize;
    uint8_t* buffer = static_cast<uint8_t*>(malloc(bufferSize));
    if (!buffer)
        return false;
    free(m_buffer);
    m_inner = inner;
    m_buffer = buffer;
    m_bufferSize = bufferSize;
    m_readIndex = 0;
    m_fill = 0;
    return true;
}

uint32_t CBufferedStream::GetSize()
{
    return m_inner ? m_inner->GetSize() : 0;
}

uint32_t CBufferedStream::GetPosition()
{
    if (!m_inner)
        return 0;
    uint32_t innerPosition = m_inner->GetPosition();
    return innerPosition >= Buffered() ? innerPosition - Buffered() : 0;
}

bool CBufferedStream::IsEOF()
{
    if (Buffered() > 0)
        return false;
    return !m_inner || m_inner->IsEOF();
}

bool CBufferedStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    if (!m_inner)
        return false;
    // The inner stream is ahead of our position by the buffered bytes.
    if (origin == 1 && __builtin_sub_overflow(offset, int64_t(Buffered()), &offset))
        return false;
    // The buffer goes only once the inner stream has moved; after a refused
    // seek the buffered bytes still belong to the position.
    if (!m_inner->Seek(offset, origin, newPosition))
        return false;
    m_readIndex = 0;
    m_fill = 0;
    return true;
}

uint32_t CBufferedStream::Read(void* buffer, uint32_t count)
{
    // After Close there is no buffer to refill.
    if (!buffer || count == 0 || !m_inner || !m_buffer)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t buffered = Buffered();

    if (count > m_bufferSize) {
        memcpy(out, m_buffer + m_readIndex, buffered);
        m_readIndex = 0;
        m_fill = 0;
        return buffered + m_inner->Read(out + buffered, count - buffered);
    }
    if (buffered >= count) {
        memcpy(out, m_buffer + m_readIndex, count);
        m_readIndex += count;
        return count;
    }

    memcpy(out, m_buffer + m_readIndex, buffered);
    m_fill = m_inner->Read(m_buffer, m_bufferSize);
    // An inner stream must not claim more than it was asked for.
    m_fill = std::min(m_fill, m_bufferSize);
    uint32_t more = std::min(count - buffered, m_fill);
    memcpy(out + buffered, m_buffer, more);
    m_readIndex = more;
    return buffered + more;
}

bool CBufferedStream::ReadByte(uint8_t* value)
{
    if (!value)
        return false;
    if (m_readIndex < m_fill) {
        *value = m_buffer[m_readIndex++];
        return true;
    }
    return Read(value, 1) == 1;
}

uint32_t CBufferedStream::Write(const void*, uint32_t)
{
    return 0;
}

bool CBufferedStream::WriteByte(uint8_t)
{
    return false;
}

bool CBufferedStream::Flush()
{
    return true;
}

bool CBufferedStream::SetEndOfStream()
{
    return false;
}

bool CBufferedStream::Close()
{
    free(m_buffer);
    m_buffer = nullptr;
    m_readIndex = 0;
    m_fill = 0;
    return true;
}
