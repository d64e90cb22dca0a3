#include "base/core/Platform.h"
#include "operations/selection/ItemSelection.h"

bool CIndexRange::Contains(int index) const noexcept
{
    if (m_first != -1 && index < m_first)
        return false;
    if (m_last != -1 && index > m_last)
        return false;
    return true;
}
