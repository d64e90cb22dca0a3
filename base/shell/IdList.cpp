#include "base/core/Platform.h"

#include "base/shell/IdList.h"

#include <objbase.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kTerminatorSize = sizeof(USHORT);

const BYTE* Bytes(LPCITEMIDLIST item)
{
    return reinterpret_cast<const BYTE*>(item);
}

// The item's byte count, 0 for the terminator and for a count too small to
// cover itself. Read byte-wise: items are not aligned.
size_t ItemSize(LPCITEMIDLIST item)
{
    USHORT count = 0;
    std::memcpy(&count, item, sizeof(count));
    return count < kTerminatorSize ? 0 : count;
}

LPCITEMIDLIST Advance(LPCITEMIDLIST item, size_t bytes)
{
    return reinterpret_cast<LPCITEMIDLIST>(Bytes(item) + bytes);
}

// The last item of a list that has one, else null.
LPCITEMIDLIST FindLastItem(LPCITEMIDLIST list)
{
    LPCITEMIDLIST last = nullptr;
    for (LPCITEMIDLIST item = list; ItemSize(item) != 0; item = Advance(item, ItemSize(item)))
        last = item;
    return last;
}

// A new list of byteCount bytes copied from source and a terminator.
LPITEMIDLIST CopyItems(const BYTE* source, size_t byteCount)
{
    if (byteCount > SIZE_MAX - kTerminatorSize)
        return nullptr;
    LPITEMIDLIST copy = AllocIdList(byteCount + kTerminatorSize);
    if (copy != nullptr && byteCount != 0)
        std::memcpy(copy, source, byteCount);
    return copy;
}

} // namespace

LPITEMIDLIST AllocIdList(size_t byteCount)
{
    void* block = ::CoTaskMemAlloc(byteCount);
    if (block != nullptr)
        std::memset(block, 0, byteCount);
    return static_cast<LPITEMIDLIST>(block);
}

void FreeIdList(LPCITEMIDLIST list)
{
    if (list != nullptr)
        ::CoTaskMemFree(const_cast<ITEMIDLIST*>(list));
}

size_t GetIdListSize(LPCITEMIDLIST list)
{
    if (list == nullptr)
        return 0;
    size_t size = 0;
    for (size_t item = ItemSize(list); item != 0; item = ItemSize(Advance(list, size)))
        size += item;
    return size + kTerminatorSize;
}

int GetIdListCount(LPCITEMIDLIST list)
{
    if (list == nullptr)
        return 0;
    int count = 0;
    for (LPCITEMIDLIST item = list; ItemSize(item) != 0; item = Advance(item, ItemSize(item)))
        ++count;
    return count;
}

LPCITEMIDLIST GetNextIdListItem(LPCITEMIDLIST item)
{
    if (item == nullptr || ItemSize(item) == 0)
        return nullptr;
    LPCITEMIDLIST next = Advance(item, ItemSize(item));
    return ItemSize(next) != 0 ? next : nullptr;
}

LPITEMIDLIST GetNextIdListItem(LPITEMIDLIST item)
{
    return const_cast<LPITEMIDLIST>(GetNextIdListItem(static_cast<LPCITEMIDLIST>(item)));
}

LPCITEMIDLIST GetIdListItem(LPCITEMIDLIST list, int n)
{
    if (list == nullptr || n < 0)
        return nullptr;
    LPCITEMIDLIST item = list;
    for (; n > 0; --n) {
        const size_t size = ItemSize(item);
        if (size == 0)
            return nullptr;
        item = Advance(item, size);
    }
    return item;
}

LPITEMIDLIST GetIdListItem(LPITEMIDLIST list, int n)
{
    return const_cast<LPITEMIDLIST>(GetIdListItem(static_cast<LPCITEMIDLIST>(list), n));
}

LPITEMIDLIST CloneIdList(LPCITEMIDLIST list, size_t byteCount)
{
    if (list == nullptr)
        return nullptr;
    if (byteCount == kWholeIdList)
        return CopyItems(Bytes(list), GetIdListSize(list) - kTerminatorSize);
    // Only the items' own counts say where the list ends, so the count is
    // checked item by item rather than against GetIdListSize alone.
    size_t offset = 0;
    while (offset < byteCount) {
        const size_t size = ItemSize(Advance(list, offset));
        if (size == 0)
            return nullptr;
        offset += size;
    }
    return offset == byteCount ? CopyItems(Bytes(list), byteCount) : nullptr;
}

LPITEMIDLIST CombineIdLists(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    if (second == nullptr)
        return nullptr;
    const size_t firstItems = first != nullptr ? GetIdListSize(first) - kTerminatorSize : 0;
    const size_t secondItems = GetIdListSize(second) - kTerminatorSize;
    if (secondItems > SIZE_MAX - kTerminatorSize - firstItems)
        return nullptr;
    LPITEMIDLIST combined = AllocIdList(firstItems + secondItems + kTerminatorSize);
    if (combined == nullptr)
        return nullptr;
    BYTE* at = reinterpret_cast<BYTE*>(combined);
    if (firstItems != 0)
        std::memcpy(at, first, firstItems);
    if (secondItems != 0)
        std::memcpy(at + firstItems, second, secondItems);
    return combined;
}

LPITEMIDLIST CloneIdListParent(LPCITEMIDLIST list)
{
    if (list == nullptr)
        return nullptr;
    LPCITEMIDLIST last = FindLastItem(list);
    if (last == nullptr)
        return nullptr;
    return CopyItems(Bytes(list), static_cast<size_t>(Bytes(last) - Bytes(list)));
}

LPITEMIDLIST CloneIdListLast(LPCITEMIDLIST list)
{
    if (list == nullptr)
        return nullptr;
    LPCITEMIDLIST last = FindLastItem(list);
    if (last == nullptr)
        return nullptr;
    return CopyItems(Bytes(last), ItemSize(last));
}

LPITEMIDLIST CloneIdListTail(LPCITEMIDLIST list)
{
    LPCITEMIDLIST second = GetNextIdListItem(list);
    return second != nullptr ? CloneIdList(second) : nullptr;
}

bool RemoveLastIdListItem(LPITEMIDLIST list)
{
    if (list == nullptr)
        return false;
    LPCITEMIDLIST last = FindLastItem(list);
    if (last == nullptr)
        return false;
    // The list is the caller's writable block; last points into it.
    const USHORT zero = 0;
    std::memcpy(const_cast<ITEMIDLIST*>(last), &zero, sizeof(zero));
    return true;
}
