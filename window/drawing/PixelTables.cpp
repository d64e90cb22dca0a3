#include "base/core/Platform.h"

#include "window/drawing/PixelTables.h"

#include <new>
#include <utility>

bool CPixelTables::Grow(std::unique_ptr<unsigned char[]>& table, size_t& capacity, size_t bytes)
{
    if (bytes <= capacity && table)
        return true;
    std::unique_ptr<unsigned char[]> grown(new (std::nothrow) unsigned char[bytes == 0 ? 1 : bytes]);
    if (!grown)
        return false;
    table = std::move(grown);
    capacity = bytes;
    return true;
}

bool CPixelTables::Reserve(size_t columnBytes, size_t rowBytes)
{
    return Grow(m_columns, m_columnCapacity, columnBytes) && Grow(m_rows, m_rowCapacity, rowBytes);
}
