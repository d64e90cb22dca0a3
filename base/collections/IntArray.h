#pragma once

// A growable array of signed 32-bit integers in one contiguous block from the
// C run-time allocator. An array that has never held an element owns no
// block; RemoveAll keeps the block for reuse.
//
// Indices are the caller's to keep in range, but a wrong one never reaches
// memory outside the block: GetAt answers 0, and SetAt, InsertAt and RemoveAt
// change nothing (the latter two answer false). Running out of memory is a
// value too: Add and InsertAt leave the array as it was and answer false, a
// copy that cannot be made leaves the target empty. Nothing here throws or
// locks; one array is used by one thread at a time.
class CIntArray
{
public:
    CIntArray() noexcept = default;
    CIntArray(const CIntArray& other);
    CIntArray(CIntArray&& other) noexcept;
    ~CIntArray();

    // Reuses the target's block when it holds the source's elements, so an
    // array assigned to again and again allocates once.
    CIntArray& operator=(const CIntArray& other);
    CIntArray& operator=(CIntArray&& other) noexcept;

    bool Add(int value);
    int GetAt(int index) const noexcept;
    void SetAt(int index, int value) noexcept;
    // Inserts before the element at index; index == size appends.
    bool InsertAt(int index, int value);
    bool RemoveAt(int index) noexcept;
    void RemoveAll() noexcept { m_size = 0; }
    int GetSize() const noexcept { return m_size; }
    int GetCapacity() const noexcept { return m_capacity; }
    // Ascending by signed value.
    void Sort() noexcept;

    // The capacity after one growth of a full block of the given capacity:
    // half as much again (at least 8), never past the largest size an int can
    // count. 0 when the block cannot grow any further.
    static int GrowCapacity(int capacity) noexcept;

private:
    bool Reserve(int capacity);
    void Free() noexcept;

    int* m_data = nullptr;
    int m_size = 0;
    int m_capacity = 0;
};
