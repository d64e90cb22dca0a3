#include "base/core/Platform.h"

#include "base/collections/IntArray.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFirstCapacity = 8;

} // namespace

CIntArray::CIntArray(const CIntArray& other)
{
    *this = other;
}

CIntArray::CIntArray(CIntArray&& other) noexcept
    : m_data(other.m_data), m_size(other.m_size), m_capacity(other.m_capacity)
{
    other.m_data = nullptr;
    other.m_size = 0;
    other.m_capacity = 0;
}

CIntArray::~CIntArray()
{
    Free();
}

CIntArray& CIntArray::operator=(const CIntArray& other)
{
    if (this == &other)
        return *this;
    if (m_capacity < other.m_size) {
        int* data = static_cast<int*>(std::malloc(static_cast<size_t>(other.m_size) * sizeof(int)));
        if (data == nullptr) {
            m_size = 0;
            return *this;
        }
        Free();
        m_data = data;
        m_capacity = other.m_size;
    }
    if (other.m_size > 0)
        std::memcpy(m_data, other.m_data, static_cast<size_t>(other.m_size) * sizeof(int));
    m_size = other.m_size;
    return *this;
}

CIntArray& CIntArray::operator=(CIntArray&& other) noexcept
{
    if (this == &other)
        return *this;
    Free();
    m_data = other.m_data;
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    other.m_data = nullptr;
    other.m_size = 0;
    other.m_capacity = 0;
    return *this;
}

int CIntArray::GrowCapacity(int capacity) noexcept
{
    if (capacity < kFirstCapacity)
        return kFirstCapacity;
    if (capacity >= INT_MAX)
        return 0;
    // capacity / 2 is computed first, so the sum cannot pass INT_MAX before
    // it is compared.
    int step = capacity / 2;
    return capacity > INT_MAX - step ? INT_MAX : capacity + step;
}

bool CIntArray::Reserve(int capacity)
{
    if (capacity <= m_capacity)
        return true;
    // realloc keeps the old block when it fails, so the elements survive.
    void* data = std::realloc(m_data, static_cast<size_t>(capacity) * sizeof(int));
    if (data == nullptr)
        return false;
    m_data = static_cast<int*>(data);
    m_capacity = capacity;
    return true;
}

void CIntArray::Free() noexcept
{
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

bool CIntArray::Add(int value)
{
    return InsertAt(m_size, value);
}

int CIntArray::GetAt(int index) const noexcept
{
    if (index < 0 || index >= m_size)
        return 0;
    return m_data[index];
}

void CIntArray::SetAt(int index, int value) noexcept
{
    if (index < 0 || index >= m_size)
        return;
    m_data[index] = value;
}

bool CIntArray::InsertAt(int index, int value)
{
    if (index < 0 || index > m_size)
        return false;
    if (m_size == m_capacity) {
        int capacity = GrowCapacity(m_capacity);
        if (capacity == 0 || !Reserve(capacity))
            return false;
    }
    std::memmove(m_data + index + 1, m_data + index, static_cast<size_t>(m_size - index) * sizeof(int));
    m_data[index] = value;
    ++m_size;
    return true;
}

bool CIntArray::RemoveAt(int index) noexcept
{
    if (index < 0 || index >= m_size)
        return false;
    std::memmove(m_data + index, m_data + index + 1, static_cast<size_t>(m_size - index - 1) * sizeof(int));
    --m_size;
    return true;
}

void CIntArray::Sort() noexcept
{
    if (m_size > 1)
        std::sort(m_data, m_data + m_size);
}
