#include "base/core/Platform.h"

#include "base/text/StringArray.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <stdexcept>

CStringArray::CStringArray(const CStringArray& other)
{
    *this = other;
}

CStringArray::~CStringArray() = default;

CStringArray& CStringArray::operator=(const CStringArray& other)
{
    if (this == &other)
        return *this;
    m_items.clear();
    for (const CString& item : other.m_items) {
        if (!Add(item))
            break;
    }
    return *this;
}

bool CStringArray::Add(const CString& text)
{
    try {
        m_items.push_back(text);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

bool CStringArray::InsertAt(int index, const CString& text)
{
    if (index < 0 || static_cast<size_t>(index) > m_items.size())
        return false;
    try {
        m_items.insert(m_items.begin() + index, text);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

bool CStringArray::RemoveAt(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

void CStringArray::RemoveAll()
{
    m_items.clear();
}

bool CStringArray::GetAt(int index, CString& text) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return false;
    text = m_items[static_cast<size_t>(index)];
    return true;
}

void CStringArray::SetAt(int index, const CString& text)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return;
    m_items[static_cast<size_t>(index)] = text;
}

int CStringArray::Find(const wchar_t* text, bool caseSensitive) const
{
    if (text == nullptr)
        text = L"";
    for (size_t i = 0; i < m_items.size(); ++i) {
        const wchar_t* item = m_items[i].GetText();
        int difference = caseSensitive ? std::wcscmp(item, text) : _wcsicmp(item, text);
        if (difference == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void CStringArray::Sort(bool ascending)
{
    // CString's move is noexcept, so sorting only swaps buffers.
    if (ascending) {
        std::sort(m_items.begin(), m_items.end(),
                  [](const CString& a, const CString& b) { return lstrcmpW(a.GetText(), b.GetText()) < 0; });
    } else {
        std::sort(m_items.begin(), m_items.end(),
                  [](const CString& a, const CString& b) { return lstrcmpW(a.GetText(), b.GetText()) > 0; });
    }
}

bool CStringArray::Join(CString& text, const wchar_t* separator) const
{
    if (separator == nullptr || separator[0] == L'\0')
        separator = L", ";
    const size_t separatorLength = std::wcslen(separator);
    text.Assign(L"");
    size_t expected = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i != 0) {
            text.Append(separator, separatorLength);
            expected += separatorLength;
        }
        text.Append(m_items[i].GetText(), m_items[i].GetLength());
        expected += m_items[i].GetLength();
    }
    // An append that could not grow leaves the text short.
    return text.GetLength() == expected;
}
