#include "base/xml/XMLHeapAllocator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kAlignment = alignof(std::max_align_t);

constexpr size_t AlignUp(size_t value)
{
    return (value + kAlignment - 1) & ~(kAlignment - 1);
}

} // namespace

CXMLHeapAllocator::CXMLHeapAllocator()
{
    m_first = NewBlock(m_blockSize);
    if (m_first != nullptr)
        MakeCurrent(m_first);
}

CXMLHeapAllocator::~CXMLHeapAllocator()
{
    CBlock* block = m_first;
    while (block != nullptr) {
        CBlock* next = block->next;
        free(block);
        block = next;
    }
    m_first = nullptr;
    m_current = nullptr;
    m_position = nullptr;
    m_end = nullptr;
}

CXMLHeapAllocator::CBlock* CXMLHeapAllocator::NewBlock(size_t size)
{
    const size_t header = AlignUp(sizeof(CBlock));
    if (size > SIZE_MAX - header)
        return nullptr;
    // malloc aligns for any fundamental type, and the header is padded to the
    // same alignment, so the data starts aligned as well.
    void* memory = malloc(header + size);
    if (memory == nullptr)
        return nullptr;
    CBlock* block = static_cast<CBlock*>(memory);
    block->next = nullptr;
    block->data = static_cast<uint8_t*>(memory) + header;
    block->size = size;
    return block;
}

void CXMLHeapAllocator::MakeCurrent(CBlock* block)
{
    m_current = block;
    m_position = block->data;
    m_end = block->data + block->size;
}

void* CXMLHeapAllocator::Allocate(size_t size)
{
    if (size > SIZE_MAX - 2 * kAlignment)
        return nullptr;
    const size_t needed = AlignUp(size);
    while (m_current != nullptr) {
        const size_t start = AlignUp(static_cast<size_t>(m_position - m_current->data));
        const size_t room = static_cast<size_t>(m_end - m_current->data);
        if (start <= room && needed <= room - start) {
            uint8_t* result = m_current->data + start;
            m_position = result + needed;
            return result;
        }
        if (m_current->next == nullptr)
            break;
        MakeCurrent(m_current->next);
    }
    CBlock* block = NewBlock(std::max(m_blockSize, needed));
    if (block == nullptr)
        return nullptr;
    if (m_current != nullptr)
        m_current->next = block;
    else
        m_first = block;
    MakeCurrent(block);
    m_position = block->data + needed;
    return block->data;
}
