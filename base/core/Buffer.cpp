#include "base/core/Platform.h"

#include "base/core/Buffer.h"

#include <cstdlib>

CBuffer::CBuffer(CBuffer&& other) noexcept : m_size(other.m_size), m_wipe(other.m_wipe)
{
    m_block = static_cast<uint8_t*>(other.Detach());
}

CBuffer& CBuffer::operator=(CBuffer&& other) noexcept
{
    if (this != &other) {
        Free();
        m_size = other.m_size;
        m_wipe = other.m_wipe;
        m_block = static_cast<uint8_t*>(other.Detach());
    }
    return *this;
}

bool CBuffer::Allocate(size_t size)
{
    Free();
    m_block = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
    m_size = m_block ? size : 0;
    return m_block != nullptr;
}

bool CBuffer::AllocateZeroed(size_t size)
{
    Free();
    m_block = static_cast<uint8_t*>(std::calloc(size == 0 ? 1 : size, 1));
    m_size = m_block ? size : 0;
    return m_block != nullptr;
}

void CBuffer::Free() noexcept
{
    if (!m_block)
        return;
    if (m_wipe)
        Wipe();
    std::free(m_block);
    m_block = nullptr;
    m_size = 0;
}

void CBuffer::Wipe() noexcept
{
    if (m_block && m_size != 0)
        SecureZeroMemory(m_block, m_size);
}

void CBuffer::Attach(void* block, size_t size) noexcept
{
    if (block == m_block && block != nullptr) {
        m_size = size;
        return;
    }
    Free();
    m_block = static_cast<uint8_t*>(block);
    m_size = block ? size : 0;
}

void* CBuffer::Detach() noexcept
{
    void* block = m_block;
    m_block = nullptr;
    m_size = 0;
    return block;
}
