#include "base/streams/MemoryStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr uint32_t kGrowStep = 4096;
constexpr uint64_t kMaxPosition = UINT32_MAX;
} // namespace

CMemoryStream::CMemoryStream(void* memory, uint32_t size)
{
    Reset(memory, size);
}

CMemoryStream::~CMemoryStream()
{
    Close();
}

void CMemoryStream::Reset(void* memory, uint32_t size)
{
    m_position = 0;
    if (memory) {
        m_buffer = static_cast<uint8_t*>(memory);
        m_capacity = size;
        m_size = size;
        m_owned = false;
        return;
    }
    uint32_t capacity = std::max<uint32_t>(size, 1);
    m_buffer = static_cast<uint8_t*>(malloc(capacity));
    m_capacity = m_buffer ? capacity : 0;
    m_size = 0;
    m_owned = m_buffer != nullptr;
}

bool CMemoryStream::Attach(void* memory, uint32_t size)
{
    if (m_buffer)
        Close();
    Reset(memory, size);
    return m_buffer != nullptr;
}

void* CMemoryStream::Detach(bool giveUpOwnership)
{
    if (giveUpOwnership)
        m_owned = false;
    return m_buffer;
}

void CMemoryStream::SetSize(uint32_t size)
{
    m_size = std::min(size, m_capacity);
}

void* CMemoryStream::Reserve(uint32_t size)
{
    return Grow(size) ? m_buffer : nullptr;
}

bool CMemoryStream::Grow(uint32_t size)
{
    if (m_capacity >= size)
        return true;
    // The next 4096 boundary above size; near 4 GiB that no longer fits in
    // 32 bits and would wrap to a tiny buffer.
    uint64_t capacity = (uint64_t(size) & ~uint64_t(kGrowStep - 1)) + kGrowStep;
    if (capacity > kMaxPosition)
        return false;

    if (m_owned) {
        void* grown = realloc(m_buffer, capacity);
        if (!grown)
            return false;
        m_buffer = static_cast<uint8_t*>(grown);
    } else {
        // The caller's block stays theirs: copy it, never realloc or free it.
        uint8_t* copy = static_cast<uint8_t*>(malloc(capacity));
        if (!copy)
            return false;
        if (m_buffer && m_capacity)
            memcpy(copy, m_buffer, m_capacity);
        m_buffer = copy;
        m_owned = true;
    }
    m_capacity = static_cast<uint32_t>(capacity);
    return true;
}

uint32_t CMemoryStream::GetSize()
{
    return m_buffer ? m_size : 0;
}

uint32_t CMemoryStream::GetPosition()
{
    return m_buffer ? m_position : 0;
}

bool CMemoryStream::IsEOF()
{
    return !m_buffer || m_position >= m_size;
}

bool CMemoryStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    uint32_t target;
    if (!GetSeekTarget(offset, origin, m_position, m_size, &target))
        return false;
    m_position = target;
    if (newPosition)
        *newPosition = m_position;
    return true;
}

uint32_t CMemoryStream::Read(void* buffer, uint32_t count)
{
    if (!buffer || count == 0 || !m_buffer || m_position >= m_size)
        return 0;
    uint32_t n = std::min(count, m_size - m_position);
    memcpy(buffer, m_buffer + m_position, n);
    m_position += n;
    return n;
}

uint32_t CMemoryStream::Write(const void* buffer, uint32_t count)
{
    if (!buffer || count == 0)
        return 0;
    // A position far past the end plus count could wrap to a small end and
    // let the copy run past the buffer.
    uint64_t end = uint64_t(m_position) + count;
    if (end > kMaxPosition)
        return 0;
    if (m_capacity < end && !Grow(static_cast<uint32_t>(end)))
        return 0;
    ZeroGap(m_position);
    memcpy(m_buffer + m_position, buffer, count);
    m_position = static_cast<uint32_t>(end);
    m_size = std::max(m_size, m_position);
    return count;
}

bool CMemoryStream::ReadByte(uint8_t* value)
{
    return Read(value, 1) == 1;
}

bool CMemoryStream::WriteByte(uint8_t value)
{
    return Write(&value, 1) == 1;
}

bool CMemoryStream::Flush()
{
    return m_buffer != nullptr;
}

bool CMemoryStream::SetEndOfStream()
{
    if (!m_buffer)
        return false;
    m_position = std::min(m_position, m_capacity);
    ZeroGap(m_position);
    m_size = m_position;
    return true;
}

void CMemoryStream::ZeroGap(uint32_t end)
{
    // The bytes after the size hold whatever the heap, the caller's block or
    // data cut off by SetEndOfStream left there; once inside the stream they
    // must read as nothing but zeros.
    if (end > m_size)
        memset(m_buffer + m_size, 0, end - m_size);
}

bool CMemoryStream::Close()
{
    if (m_owned)
        free(m_buffer);
    m_buffer = nullptr;
    m_capacity = 0;
    m_size = 0;
    m_owned = false;
    return true;
}
