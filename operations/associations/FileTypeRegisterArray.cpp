#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegisterArray.h"

#include <new>

bool CFileTypeRegisterArray::Add(CFileTypeRegister* record)
{
    if (record == nullptr)
        return false;
    const int position = GetCount();
    if (!m_index.SetAt(record->GetExtension(), position))
        return false;
    try {
        m_records.push_back(record);
    } catch (const std::bad_alloc&) {
        m_index.RemoveKey(record->GetExtension());
        return false;
    }
    return true;
}

int CFileTypeRegisterArray::Find(const wchar_t* extension) const
{
    int position = -1;
    if (extension == nullptr || !m_index.Lookup(CString(extension), position))
        return -1;
    return position;
}

CFileTypeRegister* CFileTypeRegisterArray::Detach(int position)
{
    CFileTypeRegister* record = GetAt(position);
    if (record == nullptr)
        return nullptr;
    m_records.erase(m_records.begin() + position);
    m_index.RemoveKey(record->GetExtension());
    // The records behind it moved one place forward.
    for (int i = position; i < GetCount(); ++i)
        m_index.SetAt(m_records[static_cast<size_t>(i)]->GetExtension(), i);
    return record;
}

void CFileTypeRegisterArray::Clear()
{
    for (CFileTypeRegister* record : m_records)
        delete record;
    m_records.clear();
    m_index.RemoveAll();
}
