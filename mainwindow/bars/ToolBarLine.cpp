#include "base/core/Platform.h"

#include "mainwindow/bars/ToolBarLine.h"

void CToolBarLine::Add(const Record& record)
{
    m_records.push_back(std::make_unique<Record>(record));
}

CToolBarLine::Record* CToolBarLine::GetAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_records[static_cast<size_t>(index)].get();
}

CToolBarLine::Record* CToolBarLine::Find(int bandId)
{
    for (const auto& record : m_records) {
        if (record->bandId == bandId)
            return record.get();
    }
    return nullptr;
}

CToolBarLine::Record* CToolBarLine::GetFirstShown()
{
    for (const auto& record : m_records) {
        if (record->shown != 0)
            return record.get();
    }
    return nullptr;
}
