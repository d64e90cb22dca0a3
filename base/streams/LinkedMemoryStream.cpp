#include "base/streams/LinkedMemoryStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr uint64_t kMaxPosition = UINT32_MAX;
}

CLinkedMemoryStream::CLinkedMemoryStream(uint32_t initialSize, uint32_t blockSize) : m_blockSize(blockSize)
{
    if (initialSize != 0) {
        m_first = NewBlock(initialSize);
        Enter(m_first);
    }
}

CLinkedMemoryStream::~CLinkedMemoryStream()
{
    Close();
}

CLinkedMemoryStream::Block* CLinkedMemoryStream::NewBlock(uint32_t length)
{
    Block* block = static_cast<Block*>(malloc(sizeof(Block) + size_t(length)));
    if (!block)
        return nullptr;
    block->next = nullptr;
    block->data = reinterpret_cast<uint8_t*>(block + 1);
    block->length = length;
    return block;
}

CLinkedMemoryStream::Block* CLinkedMemoryStream::InsertBlock(Block* after, uint32_t length)
{
    Block* block = NewBlock(length);
    if (!block)
        return nullptr;
    if (after) {
        block->next = after->next;
        after->next = block;
    } else {
        m_first = block;
    }
    return block;
}

void CLinkedMemoryStream::Enter(Block* block)
{
    m_current = block;
    m_cursor = block ? block->data : nullptr;
    m_end = block ? block->data + block->length : nullptr;
}

void CLinkedMemoryStream::Rewind()
{
    Enter(m_first);
}

bool CLinkedMemoryStream::Advance(uint32_t distance)
{
    Block* current = m_current;
    uint8_t* cursor = m_cursor;
    uint8_t* end = m_end;
    uint32_t left = static_cast<uint32_t>(end - cursor);
    while (distance > left) {
        distance -= left;
        if (current && current->next) {
            current = current->next;
        } else {
            // The new block covers the whole rest of the distance, so this is
            // the only allocation of the move.
            Block* block = InsertBlock(current, std::max(m_blockSize, distance));
            if (!block)
                return false;
            current = block;
        }
        cursor = current->data;
        end = current->data + current->length;
        left = current->length;
    }
    m_current = current;
    m_cursor = cursor + distance;
    m_end = end;
    return true;
}

void CLinkedMemoryStream::FreeBlocks()
{
    Block* block = m_first;
    while (block) {
        Block* next = block->next;
        free(block);
        block = next;
    }
    m_first = nullptr;
    Enter(nullptr);
}

uint8_t* CLinkedMemoryStream::Flatten()
{
    if (m_size == 0)
        return nullptr;
    if (m_current == m_first && m_first && !m_first->next)
        return m_first->data;

    // A position past the size must still fall inside the new block, or the
    // cursor would point past it.
    Block* flat = NewBlock(std::max(m_size, m_position));
    if (!flat)
        return nullptr;
    uint8_t* out = flat->data;
    uint32_t remaining = m_size;
    for (Block* block = m_first; block && remaining; block = block->next) {
        uint32_t n = std::min(remaining, block->length);
        memcpy(out, block->data, n);
        out += n;
        remaining -= n;
    }
    FreeBlocks();
    m_first = flat;
    Enter(flat);
    m_cursor = flat->data + m_position;
    return flat->data;
}

uint32_t CLinkedMemoryStream::GetSize()
{
    return m_size;
}

uint32_t CLinkedMemoryStream::GetPosition()
{
    return m_position;
}

bool CLinkedMemoryStream::IsEOF()
{
    return m_position >= m_size;
}

bool CLinkedMemoryStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    // Blocks would otherwise be appended for a position that 32 bits cannot hold.
    uint32_t target;
    if (!GetSeekTarget(offset, origin, m_position, m_size, &target))
        return false;

    Block* current = m_current;
    uint8_t* cursor = m_cursor;
    uint8_t* end = m_end;
    uint32_t distance;
    if (target == 0 || target < m_position) {
        Rewind();
        distance = target;
    } else {
        distance = target - m_position;
    }
    if (!Advance(distance)) {
        m_current = current;
        m_cursor = cursor;
        m_end = end;
        return false;
    }
    m_position = target;
    if (newPosition)
        *newPosition = m_position;
    return true;
}

uint32_t CLinkedMemoryStream::Read(void* buffer, uint32_t count)
{
    if (!buffer || count == 0 || m_position >= m_size)
        return 0;
    uint32_t n = std::min(count, m_size - m_position);

    Block* current = m_current;
    uint8_t* cursor = m_cursor;
    uint8_t* end = m_end;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t remaining = n;
    while (remaining) {
        if (cursor == end) {
            if (!current || !current->next)
                return 0; // the chain ends before the size: nothing moved
            current = current->next;
            cursor = current->data;
            end = current->data + current->length;
            continue;
        }
        uint32_t chunk = std::min(remaining, static_cast<uint32_t>(end - cursor));
        memcpy(out, cursor, chunk);
        out += chunk;
        cursor += chunk;
        remaining -= chunk;
    }
    m_current = current;
    m_cursor = cursor;
    m_end = end;
    m_position += n;
    return n;
}

uint32_t CLinkedMemoryStream::Write(const void* buffer, uint32_t count)
{
    if (!buffer || count == 0)
        return 0;
    uint64_t endPosition = uint64_t(m_position) + count;
    if (endPosition > kMaxPosition)
        return 0;

    // Make room first, so that a failed allocation leaves the data untouched
    // instead of half overwritten.
    uint64_t room = uint64_t(m_end - m_cursor);
    Block* last = m_current;
    while (room < count && last && last->next) {
        last = last->next;
        room += last->length;
    }
    if (room < count) {
        Block* block = InsertBlock(last, std::max(m_blockSize, static_cast<uint32_t>(count - room)));
        if (!block)
            return 0;
        if (!m_current)
            Enter(block);
    }
    ZeroGap();

    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    uint32_t remaining = count;
    while (remaining) {
        if (m_cursor == m_end) {
            Enter(m_current->next);
            continue;
        }
        uint32_t chunk = std::min(remaining, static_cast<uint32_t>(m_end - m_cursor));
        memcpy(m_cursor, in, chunk);
        in += chunk;
        m_cursor += chunk;
        remaining -= chunk;
    }
    m_position = static_cast<uint32_t>(endPosition);
    m_size = std::max(m_size, m_position);
    return count;
}

bool CLinkedMemoryStream::ReadByte(uint8_t* value)
{
    return Read(value, 1) == 1;
}

bool CLinkedMemoryStream::WriteByte(uint8_t value)
{
    return Write(&value, 1) == 1;
}

bool CLinkedMemoryStream::Flush()
{
    return true;
}

bool CLinkedMemoryStream::SetEndOfStream()
{
    ZeroGap();
    m_size = m_position;
    return true;
}

void CLinkedMemoryStream::ZeroGap()
{
    // The blocks past the size hold whatever the heap or data cut off by
    // SetEndOfStream left there; once inside the stream they must read as
    // nothing but zeros. A seek past the end made the blocks up to the
    // position, so the walk stays inside the chain.
    if (m_position <= m_size)
        return;
    uint32_t skip = m_size;
    uint32_t left = m_position - m_size;
    for (Block* block = m_first; block && left != 0; block = block->next) {
        if (skip >= block->length) {
            skip -= block->length;
            continue;
        }
        const uint32_t count = std::min(left, block->length - skip);
        memset(block->data + skip, 0, count);
        left -= count;
        skip = 0;
    }
}

bool CLinkedMemoryStream::Close()
{
    FreeBlocks();
    m_size = 0;
    m_position = 0;
    return true;
}
