#include "base/core/Platform.h"

#include "base/crypto/CryptoInputStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CCryptoInputStream::~CCryptoInputStream()
{
    Release();
}

void CCryptoInputStream::Release()
{
    WipeCipher();
    m_source = nullptr;
    m_start = 0;
    m_beginIndex = m_readIndex = m_endIndex = 0;
}

bool CCryptoInputStream::Init(Stream* source, const uint8_t* key, const uint8_t* iv, uint32_t bufferSize)
{
    if (!source || !key || !iv)
        return false;
    Release();
    const bool started = StartCipher(key, iv, bufferSize);
    m_source = source;
    if (!started || !Reset(source->GetPosition())) {
        Release();
        return false;
    }
    return true;
}

bool CCryptoInputStream::Reset(uint32_t position)
{
    m_start = position;
    m_beginIndex = m_readIndex = m_endIndex = 0;
    return PlaceKeystream(position);
}

bool CCryptoInputStream::Refill()
{
    // After a buffer that ended inside a block the cipher's counter has moved
    // past that block while the source has not, so the keystream is placed
    // again from the source position. Sources that give short reads before
    // their end (or grow after it) would otherwise be deciphered with the
    // wrong keystream.
    if (m_pad != 0 && !Reset(m_start))
        return false;
    m_beginIndex = m_readIndex = m_endIndex = 0;
    const uint32_t room = m_capacity - m_skip;
    // A source must not claim more than it was asked for.
    const uint32_t count = std::min(m_source->Read(m_in.Get() + m_skip, room), room);
    if (count == 0)
        return false;
    m_start += count;
    uint32_t fill = m_skip + count;
    m_pad = (kAesBlockSize - fill % kAesBlockSize) % kAesBlockSize;
    fill += m_pad;
    if (m_cipher.Process(m_in.Get(), fill, m_out.Get(), m_capacity) != fill)
        return false;
    // Bytes before the skip are deciphered from whatever the buffer held and
    // are never delivered, not even by a seek backwards.
    m_beginIndex = m_readIndex = m_skip;
    m_endIndex = fill - m_pad;
    m_skip = 0;
    return true;
}

uint32_t CCryptoInputStream::GetSize()
{
    return m_source ? m_source->GetSize() : 0;
}

uint32_t CCryptoInputStream::GetPosition()
{
    if (!m_source)
        return 0;
    const uint32_t sourcePosition = m_source->GetPosition();
    return sourcePosition >= Buffered() ? sourcePosition - Buffered() : 0;
}

bool CCryptoInputStream::IsEOF()
{
    if (Buffered() > 0)
        return false;
    return !m_source || m_source->IsEOF();
}

bool CCryptoInputStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    if (!m_source)
        return false;
    if (origin == 1) {
        if (offset >= -int64_t(m_readIndex - m_beginIndex) && offset <= int64_t(Buffered())) {
            m_readIndex = static_cast<uint32_t>(int64_t(m_readIndex) + offset);
            if (newPosition)
                *newPosition = GetPosition();
            return true;
        }
        // The source stands ahead of our position by the buffered bytes.
        if (__builtin_sub_overflow(offset, int64_t(Buffered()), &offset))
            return false;
    }
    // The buffer goes only once the source has moved; after a refused seek
    // the buffered bytes still belong to the position.
    if (!m_source->Seek(offset, origin, newPosition))
        return false;
    return Reset(m_source->GetPosition());
}

uint32_t CCryptoInputStream::Read(void* buffer, uint32_t count)
{
    if (!m_source || !buffer || count == 0)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        if (Buffered() == 0 && !Refill())
            break;
        const uint32_t n = std::min(count - done, Buffered());
        memcpy(out + done, m_out.Get() + m_readIndex, n);
        m_readIndex += n;
        done += n;
    }
    return done;
}

bool CCryptoInputStream::ReadByte(uint8_t* value)
{
    if (!value || !m_source)
        return false;
    if (Buffered() > 0) {
        *value = m_out.Get()[m_readIndex++];
        return true;
    }
    return Read(value, 1) == 1;
}

uint32_t CCryptoInputStream::Write(const void*, uint32_t)
{
    return 0;
}

bool CCryptoInputStream::WriteByte(uint8_t)
{
    return false;
}

bool CCryptoInputStream::Flush()
{
    return false;
}

bool CCryptoInputStream::SetEndOfStream()
{
    return false;
}

bool CCryptoInputStream::Close()
{
    Release();
    return true;
}
