#include "base/core/Platform.h"

#include "base/crypto/CryptoOutputStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CCryptoOutputStream::~CCryptoOutputStream()
{
    Release();
}

void CCryptoOutputStream::Release()
{
    WipeCipher();
    m_target = nullptr;
    m_written = 0;
}

bool CCryptoOutputStream::Init(Stream* target, const uint8_t* key, const uint8_t* iv, uint32_t bufferSize)
{
    if (!target || !key || !iv)
        return false;
    Release();
    m_failed = false;
    const bool started = StartCipher(key, iv, bufferSize);
    m_target = target;
    if (!started || !Reset(target->GetPosition())) {
        Release();
        return false;
    }
    return true;
}

bool CCryptoOutputStream::Reset(uint32_t position)
{
    const bool placed = PlaceKeystream(position);
    m_written = m_skip;
    return placed;
}

bool CCryptoOutputStream::FlushBlock(uint32_t* taken)
{
    if (taken)
        *taken = 0;
    uint32_t fill = m_written;
    m_pad = (kAesBlockSize - fill % kAesBlockSize) % kAesBlockSize;
    fill += m_pad;
    if (m_skip + m_pad >= fill)
        return true;
    if (m_cipher.Process(m_in.Get(), fill, m_out.Get(), m_capacity) != fill) {
        m_failed = true;
        return false;
    }
    // The cipher ran over whole blocks; only the bytes between the skip and
    // the pad belong to the stream.
    const uint32_t begin = m_skip;
    const uint32_t length = fill - m_pad - begin;
    m_skip = 0;
    m_written = 0;
    const uint32_t accepted = std::min(m_target->Write(m_out.Get() + begin, length), length);
    if (taken)
        *taken = accepted;
    if (accepted < length) {
        m_failed = true;
        return false;
    }
    return true;
}

uint32_t CCryptoOutputStream::GetSize()
{
    return m_target ? std::max(GetPosition(), m_target->GetSize()) : 0;
}

uint32_t CCryptoOutputStream::GetPosition()
{
    return m_target ? m_target->GetPosition() + Buffered() : 0;
}

bool CCryptoOutputStream::IsEOF()
{
    return GetPosition() >= GetSize();
}

bool CCryptoOutputStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    if (!m_target || m_failed || !FlushBlock())
        return false;
    const bool moved = m_target->Seek(offset, origin, newPosition);
    // Also after a refused seek: the flush may have ended inside a block.
    return Reset(m_target->GetPosition()) && moved;
}

uint32_t CCryptoOutputStream::Read(void*, uint32_t)
{
    return 0;
}

uint32_t CCryptoOutputStream::Write(const void* buffer, uint32_t count)
{
    if (!m_target || m_failed || !buffer || count == 0)
        return 0;
    const uint8_t* data = static_cast<const uint8_t*>(buffer);
    // Bytes of earlier calls still in the buffer, and bytes of this call that
    // are already in the target: after a short write to the target these say
    // how much of this call got through.
    uint32_t earlier = Buffered();
    uint32_t delivered = 0;
    uint32_t copied = 0;
    while (copied < count) {
        const uint32_t n = std::min(count - copied, m_capacity - m_written);
        memcpy(m_in.Get() + m_written, data + copied, n);
        m_written += n;
        copied += n;
        if (m_written < m_capacity)
            continue;
        // A full buffer is whole blocks, so the counter stays aligned and the
        // next buffer starts at offset 0 without a reset.
        uint32_t taken = 0;
        if (!FlushBlock(&taken))
            return delivered + (taken > earlier ? taken - earlier : 0);
        delivered = copied;
        earlier = 0;
    }
    return count;
}

bool CCryptoOutputStream::ReadByte(uint8_t*)
{
    return false;
}

bool CCryptoOutputStream::WriteByte(uint8_t value)
{
    return Write(&value, 1) == 1;
}

bool CCryptoOutputStream::Flush()
{
    if (!m_target || m_failed || !FlushBlock())
        return false;
    const bool flushed = m_target->Flush();
    // The cipher's counter has moved past a block that was written only in
    // part; later writes must continue that block's keystream.
    if (m_pad != 0 && !Reset(m_target->GetPosition()))
        return false;
    return flushed;
}

bool CCryptoOutputStream::SetEndOfStream()
{
    if (!Flush())
        return false;
    return m_target->SetEndOfStream();
}

bool CCryptoOutputStream::Close()
{
    bool succeeded = !m_failed;
    if (m_target && succeeded)
        succeeded = FlushBlock();
    Release();
    return succeeded;
}
