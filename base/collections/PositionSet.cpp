#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"

CPositionSet::~CPositionSet() = default;

int CPositionSet::Find(int position) const noexcept
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == position)
            return i;
    }
    return -1;
}

bool CPositionSet::Remove(int position) noexcept
{
    int index = Find(position);
    return index >= 0 && RemoveAt(index);
}
