#pragma once

#include "base/core/Platform.h"

#include <memory>
#include <vector>

// The bands that share one row of a rebar, so that the first shown one can
// carry the break that starts the row. Owns copies of its records.
class CToolBarLine
{
public:
    struct Record
    {
        int bandId = 0;
        // -1: the band does not exist and takes no part.
        int bandIndex = -1;
        int shown = 1;
    };

    void Add(const Record& record);
    void RemoveAll() { m_records.clear(); }
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // Null outside the list.
    Record* GetAt(int index);
    Record* Find(int bandId);
    // The first record whose shown flag is set; null when none is.
    Record* GetFirstShown();

private:
    std::vector<std::unique_ptr<Record>> m_records;
};
