#include "base/core/Platform.h"
#include "operations/selection/ItemSelection.h"

bool CIndexRange::Contains(int index) const noexcept
{
    return m_first <= index && index <= m_last;
}

int CItemSelection::SetFlag(int mask, bool on) noexcept
{
    const int before = m_flags;
    if (on) {
        m_flags |= mask;
        return m_flags;
    }
    m_flags &= ~mask;
    return before;
}

void FillItemSelection(CItemSelection& selection, int count, bool thumbnailShown, const int* selected,
                       size_t selectedCount)
{
    selection.SetKind(CItemSelection::kKindAll);
    selection.SetAllowedRange(CIndexRange(1, count));
    selection.SetRange(CIndexRange(1, count));
    selection.GetPositions().RemoveAll();
    if (!thumbnailShown || selected == nullptr)
        return;
    for (size_t i = 0; i < selectedCount; ++i) {
        if (selected[i] >= 0 && selected[i] < count)
            selection.GetPositions().Add(selected[i]);
    }
    selection.GetPositions().Sort();
    if (selection.GetPositions().GetSize() > 1)
        selection.SetKind(CItemSelection::kKindSelected);
}
