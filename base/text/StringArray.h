#pragma once

#include <vector>

#include "base/text/String.h"

// An ordered array of CString values owned by the array. Indices are checked
// everywhere except SetAt's contract, and failures (an index out of range,
// memory running out) come back as false rather than as exceptions.
class CStringArray
{
public:
    CStringArray() = default;
    CStringArray(const CStringArray& other);
    CStringArray(CStringArray&& other) noexcept = default;
    virtual ~CStringArray();

    CStringArray& operator=(const CStringArray& other);
    CStringArray& operator=(CStringArray&& other) noexcept = default;

    bool Add(const CString& text);
    // Inserts before the element at index; index == size appends.
    bool InsertAt(int index, const CString& text);
    bool RemoveAt(int index);
    // Destroys every element; the storage stays allocated for reuse.
    void RemoveAll();
    bool GetAt(int index, CString& text) const;
    // index must be below GetSize(); an index out of range changes nothing.
    void SetAt(int index, const CString& text);
    int GetSize() const { return static_cast<int>(m_items.size()); }

    // Unchecked access for loops bounded by GetSize().
    const CString& operator[](int index) const { return m_items[static_cast<size_t>(index)]; }
    CString& operator[](int index) { return m_items[static_cast<size_t>(index)]; }

    // The index of the first element equal to text, or -1. Without
    // caseSensitive the C library's case-insensitive comparison is used,
    // which folds only A-Z.
    int Find(const wchar_t* text, bool caseSensitive = false) const;
    // Sorts in place by lstrcmpW (locale-aware, case-sensitive). Equal
    // elements keep no particular order.
    void Sort(bool ascending = true);

    // The elements in order with separator between them; a null or empty
    // separator means ", ". False when memory runs out.
    bool Join(CString& text, const wchar_t* separator = nullptr) const;

private:
    std::vector<CString> m_items;
};
