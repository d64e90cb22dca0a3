#include "base/core/Platform.h"

#include "plugins/Paint/renderers/RectangleBounds.h"

#include "plugins/Paint/canvas/Canvas.h"

namespace paint {

void CRectangleBounds::SetBounds(const RECT& bounds)
{
    if (EqualRect(&bounds, &m_bounds))
        return;
    // Copies: the caller's rectangle may be an observer's, or these bounds.
    const RECT old = m_bounds;
    const RECT now = bounds;
    m_bounds = now;
    NotifyObservers<CRectangleBoundsObserver>(
        [&](CRectangleBoundsObserver* observer) { observer->OnRectangleBoundsChanged(old, now); });
}

RECT CRectangleBounds::GetViewBounds() const
{
    return m_paper != nullptr ? m_paper->CanvasToViewRect(m_bounds) : m_bounds;
}

} // namespace paint
