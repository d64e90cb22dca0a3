#pragma once

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

// An ordered vector of T values owned by the array.
//
// Allocation failure is a value: Add answers false and the array is
// unchanged; a copy that cannot be made leaves the target empty. Indices are
// checked by RemoveAt and GetAt; operator[] is unchecked for loops bounded by
// GetSize().
template <typename T> class CArray
{
public:
    CArray() = default;
    CArray(const CArray& other) { *this = other; }
    CArray(CArray&& other) noexcept = default;

    CArray& operator=(const CArray& other)
    {
        if (this == &other)
            return *this;
        try {
            m_items = other.m_items;
        } catch (const std::bad_alloc&) {
            m_items.clear();
        } catch (const std::length_error&) {
            m_items.clear();
        }
        return *this;
    }
    CArray& operator=(CArray&& other) noexcept = default;

    bool Add(const T& item)
    {
        try {
            m_items.push_back(item);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    bool Add(T&& item)
    {
        try {
            m_items.push_back(std::move(item));
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    // Makes room for count elements so that adding up to that many cannot
    // fail for lack of memory. Room is added by at least half the current
    // capacity: callers reserve one more before each Add, and room for just
    // that one would move every element on every Add.
    bool Reserve(int count)
    {
        if (count < 0)
            return false;
        const size_t wanted = static_cast<size_t>(count);
        const size_t capacity = m_items.capacity();
        if (wanted <= capacity)
            return true;
        try {
            m_items.reserve(std::max(wanted, capacity + capacity / 2));
            return true;
        } catch (const std::bad_alloc&) {
        } catch (const std::length_error&) {
        }
        // Without memory for the spare room, the exact count may still fit.
        try {
            m_items.reserve(wanted);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    // Later elements move down by one and the last is destroyed; an index
    // below 0 or at or past the size changes nothing (false).
    bool RemoveAt(int index)
    {
        if (index < 0 || static_cast<size_t>(index) >= m_items.size())
            return false;
        m_items.erase(m_items.begin() + index);
        return true;
    }

    void RemoveAll() noexcept { m_items.clear(); }

    int GetSize() const noexcept { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const noexcept { return m_items.empty(); }

    // Null for an index out of range.
    const T* GetAt(int index) const noexcept
    {
        return index >= 0 && static_cast<size_t>(index) < m_items.size()
                   ? &m_items[static_cast<size_t>(index)]
                   : nullptr;
    }

    const T& operator[](int index) const { return m_items[static_cast<size_t>(index)]; }
    T& operator[](int index) { return m_items[static_cast<size_t>(index)]; }

    const T* begin() const noexcept { return m_items.data(); }
    const T* end() const noexcept { return m_items.data() + m_items.size(); }

private:
    std::vector<T> m_items;
};
