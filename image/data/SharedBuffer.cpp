#include "base/core/Platform.h"

#include "image/data/SharedBuffer.h"

#include <memory>
#include <new>

CSharedBuffer* CSharedBuffer::Create(uint32_t size)
{
    if (size == 0)
        return nullptr;
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[size]);
    if (!data)
        return nullptr;
    CSharedBuffer* buffer = new (std::nothrow) CSharedBuffer(data.get(), size);
    if (buffer != nullptr)
        data.release(); // the buffer owns it now
    return buffer;
}

CSharedBuffer::~CSharedBuffer()
{
    delete[] m_data;
}

uint8_t* CSharedBuffer::GetData()
{
    return m_data;
}

uint32_t CSharedBuffer::GetSize()
{
    return m_size;
}

void CSharedBuffer::Release()
{
    delete this;
}

CSharedBufferHolder::~CSharedBufferHolder()
{
    Reset();
}

uint8_t* CSharedBufferHolder::GetData() const
{
    return m_buffer != nullptr ? m_buffer->GetData() : nullptr;
}

uint32_t CSharedBufferHolder::GetSize() const
{
    return m_buffer != nullptr ? m_buffer->GetSize() : 0;
}

void CSharedBufferHolder::MoveFrom(CSharedBufferHolder* other)
{
    // Moving a holder into itself would release the buffer it then keeps.
    if (other == nullptr || other == this)
        return;
    Reset();
    m_buffer = other->m_buffer;
    other->m_buffer = nullptr;
}

void CSharedBufferHolder::Reset()
{
    SharedBuffer* buffer = m_buffer;
    m_buffer = nullptr;
    if (buffer != nullptr)
        buffer->Release();
}

uint8_t* CSharedBufferHolder::EnsureSize(uint32_t size)
{
    if (size == 0)
        size = 1;
    if (m_buffer != nullptr && m_buffer->GetSize() >= size)
        return m_buffer->GetData();
    CSharedBuffer* buffer = CSharedBuffer::Create(size);
    if (buffer == nullptr)
        return nullptr;
    Reset();
    m_buffer = buffer;
    return buffer->GetData();
}

bool CSharedBufferHolder::TakeIfLarger(CSharedBufferHolder* other)
{
    if (other == nullptr || other == this || other->m_buffer == nullptr)
        return true;
    if (m_buffer == nullptr || m_buffer->GetSize() < other->m_buffer->GetSize())
        MoveFrom(other);
    return true;
}

bool CSharedBufferHolder::GiveBack(CSharedBufferHolder* other)
{
    if (other == nullptr) {
        Reset();
        return true;
    }
    if (other == this || m_buffer == nullptr)
        return true;
    if (other->m_buffer == nullptr || other->m_buffer->GetSize() < m_buffer->GetSize())
        other->MoveFrom(this);
    return true;
}
