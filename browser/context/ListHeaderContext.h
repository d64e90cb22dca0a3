#pragma once

#include "base/core/Platform.h"

#include "browser/context/ListHeaderColumnContext.h"

// The details header's column layout as the settings store keeps it under
// "DetailHeader" (CAppContext::LoadColumns and SaveColumns): one entry per
// column, owned by the context. Copies copy every entry. Any thread, one at
// a time.
class CListHeaderContext
{
public:
    CListHeaderContext() = default;
    CListHeaderContext(const CListHeaderContext& other) { CopyFrom(other); }
    CListHeaderContext& operator=(const CListHeaderContext& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    virtual ~CListHeaderContext() = default;

    // Updates the entry of the column or appends one; false when no entry
    // could be made.
    bool SetColumn(int id, int visible, int order, int width);
    // Takes the entry; false for null.
    bool Add(std::unique_ptr<CListHeaderColumnContext> column);
    // Removes and deletes the entry; its former index, -1 when absent.
    int Remove(const CListHeaderColumnContext* column);
    CListHeaderColumnContext* FindById(int id) const;
    CListHeaderColumnContext* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_columns.size()); }
    void DeleteAll() { m_columns.clear(); }

    // The entries as the settings facade reads and writes them.
    CListHeaderColumnList& GetColumns() { return m_columns; }
    const CListHeaderColumnList& GetColumns() const { return m_columns; }

private:
    void CopyFrom(const CListHeaderContext& other);

    CListHeaderColumnList m_columns;
};
