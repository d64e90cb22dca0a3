#include "base/core/Platform.h"

#include "plugins/Paint/components/Component.h"

#include "plugins/Paint/components/Container.h"

namespace paint {

namespace {

// All components live on the window thread, and only one of them can follow
// a drag at a time.
CComponent* g_capturedComponent = nullptr;

POINT OffsetPoint(POINT point, LONG dx, LONG dy)
{
    return {point.x + dx, point.y + dy};
}

RECT OffsetRectBy(const RECT& rect, LONG dx, LONG dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

} // namespace

CComponent::~CComponent()
{
    // The root would otherwise route the next mouse event into freed memory.
    if (g_capturedComponent == this)
        g_capturedComponent = nullptr;
    // An embedded child is destroyed before its container's destructor
    // removes the children; the list must not keep the dead pointer.
    if (auto* container = dynamic_cast<CContainer*>(m_parent))
        container->ForgetChild(this);
}

void CComponent::Paint(HDC) {}

RECT CComponent::GetRootBounds() const
{
    return ParentToRoot(m_bounds);
}

void CComponent::OnAttach(CComponent*) {}

void CComponent::OnDetach() {}

bool CComponent::IsAutoDelete() const
{
    return false;
}

int CComponent::OnLButtonDown(POINT)
{
    return 0;
}

int CComponent::OnLButtonUp(POINT)
{
    return 0;
}

int CComponent::OnLButtonDblClk(POINT)
{
    return 0;
}

int CComponent::OnRButtonDown(POINT)
{
    return 0;
}

int CComponent::OnRButtonUp(POINT)
{
    return 0;
}

int CComponent::OnMouseMove(POINT)
{
    return 0;
}

int CComponent::OnKeyDown(UINT, UINT)
{
    return 0;
}

bool CComponent::HitTest(POINT point) const
{
    return point.x >= m_bounds.left && point.x < m_bounds.right && point.y >= m_bounds.top &&
           point.y < m_bounds.bottom;
}

HCURSOR CComponent::GetCursor(POINT)
{
    return nullptr;
}

void CComponent::OnBoundsChanged() {}

void CComponent::SetBounds(const RECT& bounds)
{
    if (EqualRect(&bounds, &m_bounds))
        return;
    m_bounds = bounds;
    OnBoundsChanged();
}

RECT CComponent::GetClientRect() const
{
    return {0, 0, m_bounds.right - m_bounds.left, m_bounds.bottom - m_bounds.top};
}

SIZE CComponent::GetSize() const
{
    return {m_bounds.right - m_bounds.left, m_bounds.bottom - m_bounds.top};
}

POINT CComponent::GetParentOffset() const
{
    POINT offset = {0, 0};
    for (const CComponent* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        offset.x += ancestor->m_bounds.left;
        offset.y += ancestor->m_bounds.top;
    }
    return offset;
}

POINT CComponent::ParentToComponent(POINT point) const
{
    return OffsetPoint(point, -m_bounds.left, -m_bounds.top);
}

RECT CComponent::ParentToComponent(const RECT& rect) const
{
    return OffsetRectBy(rect, -m_bounds.left, -m_bounds.top);
}

POINT CComponent::ComponentToParent(POINT point) const
{
    return OffsetPoint(point, m_bounds.left, m_bounds.top);
}

RECT CComponent::ComponentToParent(const RECT& rect) const
{
    return OffsetRectBy(rect, m_bounds.left, m_bounds.top);
}

POINT CComponent::ComponentToRoot(POINT point) const
{
    return ParentToRoot(ComponentToParent(point));
}

RECT CComponent::ComponentToRoot(const RECT& rect) const
{
    return ParentToRoot(ComponentToParent(rect));
}

POINT CComponent::RootToComponent(POINT point) const
{
    return ParentToComponent(RootToParent(point));
}

RECT CComponent::RootToComponent(const RECT& rect) const
{
    return ParentToComponent(RootToParent(rect));
}

POINT CComponent::ParentToRoot(POINT point) const
{
    const POINT offset = GetParentOffset();
    return OffsetPoint(point, offset.x, offset.y);
}

RECT CComponent::ParentToRoot(const RECT& rect) const
{
    const POINT offset = GetParentOffset();
    return OffsetRectBy(rect, offset.x, offset.y);
}

POINT CComponent::RootToParent(POINT point) const
{
    const POINT offset = GetParentOffset();
    return OffsetPoint(point, -offset.x, -offset.y);
}

RECT CComponent::RootToParent(const RECT& rect) const
{
    const POINT offset = GetParentOffset();
    return OffsetRectBy(rect, -offset.x, -offset.y);
}

void CComponent::CaptureComponent(CComponent* component)
{
    g_capturedComponent = component;
}

bool CComponent::ReleaseComponent(CComponent* component)
{
    if (!component || g_capturedComponent != component)
        return false;
    g_capturedComponent = nullptr;
    return true;
}

CComponent* CComponent::GetCapturedComponent()
{
    return g_capturedComponent;
}

} // namespace paint
