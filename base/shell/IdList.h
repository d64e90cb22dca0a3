#pragma once

#include "base/core/Platform.h"

#include <shtypes.h>

#include <cstddef>

// Item-identifier lists of the Windows shell (ITEMIDLIST), handled as bytes:
// nothing here calls the shell.
//
// A list is a run of items, each starting with an unsigned 16-bit byte count
// that includes the count itself, ended by a 16-bit zero. A list with no item
// names the desktop. Items may start at odd addresses, so counts are read
// byte-wise. A count of 1 cannot cover its own two bytes; such an item is
// taken as the end of the list, so no walk here can stall or step backwards.
//
// Every list returned is a new zero-filled block from the COM task allocator
// that belongs to the caller, who frees it with FreeIdList; null when memory
// runs out. The functions keep no state and may run on any thread.

// CloneIdList's byte count for "the whole list".
constexpr size_t kWholeIdList = static_cast<size_t>(-1);

// A zero-filled block of byteCount bytes, or null.
LPITEMIDLIST AllocIdList(size_t byteCount);
// Frees a list from this allocator; null does nothing.
void FreeIdList(LPCITEMIDLIST list);

// Bytes up to and including the terminator: 2 for an empty list, 0 for null.
size_t GetIdListSize(LPCITEMIDLIST list);
// Number of items; 0 for null.
int GetIdListCount(LPCITEMIDLIST list);

// The item after item, or null when item is null, is the terminator, or is
// followed by the terminator.
LPCITEMIDLIST GetNextIdListItem(LPCITEMIDLIST item);
LPITEMIDLIST GetNextIdListItem(LPITEMIDLIST item);
// Item n (from 0); the terminator for n equal to the number of items; null
// past that, for a negative n or for a null list.
LPCITEMIDLIST GetIdListItem(LPCITEMIDLIST list, int n);
LPITEMIDLIST GetIdListItem(LPITEMIDLIST list, int n);

// A new list of the first byteCount bytes of list and a terminator; with
// kWholeIdList the whole list. The count of the first k items is the offset
// of item k (GetIdListItem(list, k) - list). Null for a null list and for a
// count that does not end on an item boundary of the list, since such a copy
// would end inside an item whose count runs past the new terminator.
LPITEMIDLIST CloneIdList(LPCITEMIDLIST list, size_t byteCount = kWholeIdList);
// The items of first (none when null) followed by all of second. Null when
// second is null.
LPITEMIDLIST CombineIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second);
// A copy without the last item (an empty list for one item); null for a null
// or empty list.
LPITEMIDLIST CloneIdListParent(LPCITEMIDLIST list);
// A one-item list holding the last item; null for a null or empty list.
LPITEMIDLIST CloneIdListLast(LPCITEMIDLIST list);
// A copy from the second item on; null unless the list has two items or more.
LPITEMIDLIST CloneIdListTail(LPCITEMIDLIST list);

// Ends the list in place before its last item (that item's count becomes 0).
// False for a null or empty list.
bool RemoveLastIdListItem(LPITEMIDLIST list);

// Owns one list from this allocator and frees it with FreeIdList. Move-only;
// Detach hands the list to the caller, Out serves shell calls that hand a new
// list back through an LPITEMIDLIST*.
class CIdList
{
public:
    CIdList() noexcept = default;
    explicit CIdList(LPITEMIDLIST list) noexcept : m_list(list) {}
    CIdList(CIdList&& other) noexcept : m_list(other.Detach()) {}
    CIdList& operator=(CIdList&& other) noexcept
    {
        if (this != &other)
            Reset(other.Detach());
        return *this;
    }
    CIdList(const CIdList&) = delete;
    CIdList& operator=(const CIdList&) = delete;
    ~CIdList() { FreeIdList(m_list); }

    LPITEMIDLIST Get() const noexcept { return m_list; }
    operator LPITEMIDLIST() const noexcept { return m_list; }
    explicit operator bool() const noexcept { return m_list != nullptr; }

    // Frees the list held and keeps list; the list already held is kept.
    void Reset(LPITEMIDLIST list = nullptr) noexcept
    {
        if (list != nullptr && list == m_list)
            return;
        FreeIdList(m_list);
        m_list = list;
    }
    void Attach(LPITEMIDLIST list) noexcept { Reset(list); }
    LPITEMIDLIST Detach() noexcept
    {
        LPITEMIDLIST list = m_list;
        m_list = nullptr;
        return list;
    }
    LPITEMIDLIST* Out() noexcept
    {
        Reset();
        return &m_list;
    }

private:
    LPITEMIDLIST m_list = nullptr;
};
