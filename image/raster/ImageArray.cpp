#include "base/core/Platform.h"

#include "image/raster/ImageArray.h"

#include "image/raster/Image.h"

#include <climits>
#include <cstdlib>
#include <cstring>

CImageArray::~CImageArray()
{
    Clear();
}

bool CImageArray::Reserve(int count)
{
    if (count <= m_capacity)
        return true;
    int capacity = m_capacity < 8 ? 8 : m_capacity;
    while (capacity < count) {
        if (capacity > INT_MAX / 2) {
            capacity = count;
            break;
        }
        capacity *= 2;
    }
    void* items = std::realloc(m_items, static_cast<size_t>(capacity) * sizeof(CImage*));
    if (!items)
        return false;
    m_items = static_cast<CImage**>(items);
    m_capacity = capacity;
    return true;
}

bool CImageArray::Add(CImage* image)
{
    return InsertAt(m_size, image);
}

bool CImageArray::InsertAt(int index, CImage* image)
{
    if (index < 0 || index > m_size || m_size == INT_MAX)
        return false;
    if (!Reserve(m_size + 1))
        return false;
    std::memmove(m_items + index + 1, m_items + index, static_cast<size_t>(m_size - index) * sizeof(CImage*));
    m_items[index] = image;
    ++m_size;
    return true;
}

CImage* CImageArray::GetAt(int index) const
{
    if (index < 0 || index >= m_size)
        return nullptr;
    return m_items[index];
}

void CImageArray::RemoveAt(int index)
{
    delete DetachAt(index);
}

CImage* CImageArray::DetachAt(int index)
{
    if (index < 0 || index >= m_size)
        return nullptr;
    CImage* image = m_items[index];
    std::memmove(m_items + index, m_items + index + 1,
                 static_cast<size_t>(m_size - index - 1) * sizeof(CImage*));
    --m_size;
    return image;
}

void CImageArray::Clear()
{
    for (int i = 0; i < m_size; ++i)
        delete m_items[i];
    std::free(m_items);
    m_items = nullptr;
    m_size = 0;
    m_capacity = 0;
}
