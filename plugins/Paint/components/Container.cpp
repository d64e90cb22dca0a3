#include "base/core/Platform.h"

#include "plugins/Paint/components/Container.h"

#include <algorithm>
#include <memory>

namespace paint {

namespace {

using MouseHandler = int (CComponent::*)(POINT);

// The child under the point gets the event in the container's own space,
// the space the children's bounds are expressed in.
int RouteToChild(CContainer& container, POINT point, MouseHandler handler)
{
    CComponent* child = container.FindChildAt(point);
    if (!child)
        return -1;
    return (child->*handler)(container.ParentToComponent(point));
}

} // namespace

CContainer::~CContainer()
{
    RemoveAllChildren();
}

void CContainer::Paint(HDC dc)
{
    for (CComponent* child : m_children)
        child->Paint(dc);
}

int CContainer::OnLButtonDown(POINT point)
{
    return RouteToChild(*this, point, &CComponent::OnLButtonDown);
}

int CContainer::OnLButtonUp(POINT point)
{
    return RouteToChild(*this, point, &CComponent::OnLButtonUp);
}

int CContainer::OnLButtonDblClk(POINT point)
{
    return RouteToChild(*this, point, &CComponent::OnLButtonDblClk);
}

int CContainer::OnRButtonDown(POINT point)
{
    return RouteToChild(*this, point, &CComponent::OnRButtonDown);
}

int CContainer::OnRButtonUp(POINT point)
{
    return RouteToChild(*this, point, &CComponent::OnRButtonUp);
}

int CContainer::OnMouseMove(POINT point)
{
    return RouteToChild(*this, point, &CComponent::OnMouseMove);
}

HCURSOR CContainer::GetCursor(POINT point)
{
    CComponent* child = FindChildAt(point);
    if (!child)
        return nullptr;
    return child->GetCursor(ParentToComponent(point));
}

CComponent* CContainer::FindChildAt(POINT point)
{
    // The container's own bounds, not its HitTest: a derived container may
    // narrow what counts as a hit on itself without hiding its children.
    if (!CComponent::HitTest(point))
        return nullptr;
    const POINT local = ParentToComponent(point);
    for (CComponent* child : m_children) {
        if (child->HitTest(local))
            return child;
    }
    return nullptr;
}

bool CContainer::AddChild(CComponent* component)
{
    return InsertChild(GetChildCount(), component);
}

bool CContainer::InsertChild(int index, CComponent* component)
{
    // A second parent would leave the component in two lists, and an
    // auto-delete child would be deleted twice.
    if (!component || component == this || component->GetParent())
        return false;
    if (index < 0 || index > GetChildCount())
        return false;
    m_children.insert(m_children.begin() + index, component);
    component->SetParent(this);
    component->OnAttach(this);
    return true;
}

bool CContainer::RemoveChild(int index)
{
    if (index < 0 || index >= GetChildCount())
        return false;
    CComponent* child = m_children[index];
    m_children.erase(m_children.begin() + index);
    ReleaseChild(child);
    return true;
}

void CContainer::RemoveAllChildren()
{
    while (!m_children.empty()) {
        CComponent* child = m_children.back();
        m_children.pop_back();
        ReleaseChild(child);
    }
}

CComponent* CContainer::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return m_children[index];
}

void CContainer::ReleaseChild(CComponent* child)
{
    child->OnDetach();
    // A removed child that stays alive must not keep pointing at a container
    // that may go before it: its conversions would walk freed memory.
    child->SetParent(nullptr);
    // The container owns its auto-delete children: one leaving the list goes
    // with it, at the end of this call.
    const std::unique_ptr<CComponent> owned(child->IsAutoDelete() ? child : nullptr);
}

void CContainer::ForgetChild(CComponent* child)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

} // namespace paint
