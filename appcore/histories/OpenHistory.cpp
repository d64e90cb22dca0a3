#include "base/core/Platform.h"

#include "appcore/histories/OpenHistory.h"

COpenHistory::~COpenHistory() = default;

int COpenHistory::GetMaxCount() const
{
    return -1;
}

int COpenHistory::Add(const wchar_t* text)
{
    if (text == nullptr)
        return -1;
    const int previous = Find(text);
    if (previous >= 0)
        m_entries.RemoveAt(previous);
    if (!m_entries.Add(CString(text)))
        return -1;
    const int maxCount = GetMaxCount();
    if (maxCount > 0 && maxCount < m_entries.GetSize())
        m_entries.RemoveAt(0);
    return previous;
}

int COpenHistory::Find(const wchar_t* text) const
{
    if (text == nullptr)
        return -1;
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        if (lstrcmpiW(m_entries[i], text) == 0)
            return i;
    }
    return -1;
}

bool COpenHistory::GetAt(int index, CString& text) const
{
    return m_entries.GetAt(index, text);
}

bool COpenHistory::RemoveAt(int index)
{
    return m_entries.RemoveAt(index);
}

void COpenHistory::RemoveAll()
{
    m_entries.RemoveAll();
}
