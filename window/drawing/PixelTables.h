#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <memory>

// Reusable per-column and per-row tables for the blends and the stretch of
// CMemDC. A caller that renders many frames keeps one and passes it to every
// call, so no frame allocates; the tables only grow.
class CPixelTables
{
public:
    // Room for the column and row tables in bytes; false when memory runs out.
    bool Reserve(size_t columnBytes, size_t rowBytes);
    void* GetColumns() const { return m_columns.get(); }
    void* GetRows() const { return m_rows.get(); }

private:
    static bool Grow(std::unique_ptr<unsigned char[]>& table, size_t& capacity, size_t bytes);

    std::unique_ptr<unsigned char[]> m_columns;
    std::unique_ptr<unsigned char[]> m_rows;
    size_t m_columnCapacity = 0;
    size_t m_rowCapacity = 0;
};
