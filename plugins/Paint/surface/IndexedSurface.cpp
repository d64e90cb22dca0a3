#include "base/core/Platform.h"

#include "plugins/Paint/surface/IndexedSurface.h"

namespace paint {

CIndexedSurface::CIndexedSurface(const CIndexedSurface& other)
{
    *this = other;
}

CIndexedSurface& CIndexedSurface::operator=(const CIndexedSurface& other)
{
    if (this == &other)
        return *this;
    // An empty source leaves the pixels held here as they were.
    if (other.IsValid())
        CopyFrom(other);
    m_index = other.m_index;
    m_value = other.m_value;
    return *this;
}

} // namespace paint
