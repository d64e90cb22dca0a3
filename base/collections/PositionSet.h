#pragma once

#include "base/collections/IntArray.h"

// Positions (indices of items in an ordered container) in the order they were
// added. Duplicates are kept; callers that need the positions ordered call
// Sort.
class CPositionSet : public CIntArray
{
public:
    CPositionSet() noexcept = default;
    CPositionSet(const CPositionSet& other) = default;
    CPositionSet(CPositionSet&& other) noexcept = default;
    virtual ~CPositionSet();

    CPositionSet& operator=(const CPositionSet& other) = default;
    CPositionSet& operator=(CPositionSet&& other) noexcept = default;

    // The index of the first element equal to position, or -1.
    int Find(int position) const noexcept;
    // Erases the first element equal to position; false when there is none.
    bool Remove(int position) noexcept;
};
