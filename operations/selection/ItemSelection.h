#pragma once

#include "base/core/Platform.h"
#include "base/collections/PositionSet.h"

// An inclusive range of item numbers or indices, first to last. A new range
// is (0, -1) and so holds nothing.
class CIndexRange
{
public:
    CIndexRange() noexcept = default;
    CIndexRange(int first, int last) noexcept : m_first(first), m_last(last) {}

    int GetFirst() const noexcept { return m_first; }
    int GetLast() const noexcept { return m_last; }
    void SetFirst(int first) noexcept { m_first = first; }
    void SetLast(int last) noexcept { m_last = last; }
    void Set(int first, int last) noexcept
    {
        m_first = first;
        m_last = last;
    }
    // first <= index <= last.
    bool Contains(int index) const noexcept;

private:
    int m_first = 0;
    int m_last = -1;
};

// The scope of an operation over browsed items: all of them, the listed
// positions (0-based), or a range of item numbers (1-based, inclusive) that
// must lie inside the allowed range. Copies are deep.
class CItemSelection
{
public:
    enum Kind
    {
        kKindAll = 0,
        kKindSelected = 1,
        kKindRange = 2,
    };
    enum Flag
    {
        // The dialog does not offer the "selection" choice.
        kFlagNoSelection = 1,
        // The dialog does not offer the page range.
        kFlagNoRange = 2,
    };

    int GetKind() const noexcept { return m_kind; }
    void SetKind(int kind) noexcept { m_kind = kind; }
    const CIndexRange& GetAllowedRange() const noexcept { return m_allowed; }
    void SetAllowedRange(const CIndexRange& range) noexcept { m_allowed = range; }
    const CIndexRange& GetRange() const noexcept { return m_range; }
    void SetRange(const CIndexRange& range) noexcept { m_range = range; }
    int GetFlags() const noexcept { return m_flags; }
    void SetFlags(int flags) noexcept { m_flags = flags; }
    // True when any bit of mask is set.
    bool HasFlag(int mask) const noexcept { return (m_flags & mask) != 0; }
    // Sets (on) or clears the bits of mask: on answers the new flag word,
    // off the word as it was before.
    int SetFlag(int mask, bool on) noexcept;
    const CPositionSet& GetPositions() const noexcept { return m_positions; }
    CPositionSet& GetPositions() noexcept { return m_positions; }

private:
    int m_kind = kKindAll;
    CIndexRange m_allowed;
    CIndexRange m_range;
    int m_flags = 0;
    CPositionSet m_positions;
};

// The scope a batch dialog starts with: every item, the allowed range and
// the range 1 to count; with selected positions (only while the thumbnail
// view shows, ascending) those positions, and the selected scope when more
// than one item is selected.
void FillItemSelection(CItemSelection& selection, int count, bool thumbnailShown, const int* selected,
                       size_t selectedCount);
