#include "base/core/Platform.h"

#include "plugins/Paint/components/RootContainer.h"

namespace paint {

namespace {

// Null when the event should follow the pointer: nobody holds the capture,
// or the root holds it itself, whose own handling is the pointer routing
// (sending the event to it again would never end).
CComponent* GetCaptureTarget(const CRootContainer& root)
{
    CComponent* captured = CComponent::GetCapturedComponent();
    return captured == &root ? nullptr : captured;
}

} // namespace

int CRootContainer::OnLButtonDown(POINT point)
{
    if (CComponent* captured = GetCaptureTarget(*this))
        return captured->OnLButtonDown(captured->RootToParent(point));
    return CContainer::OnLButtonDown(point);
}

int CRootContainer::OnLButtonUp(POINT point)
{
    if (CComponent* captured = GetCaptureTarget(*this))
        return captured->OnLButtonUp(captured->RootToParent(point));
    return CContainer::OnLButtonUp(point);
}

int CRootContainer::OnRButtonDown(POINT point)
{
    if (CComponent* captured = GetCaptureTarget(*this))
        return captured->OnRButtonDown(captured->RootToParent(point));
    return CContainer::OnRButtonDown(point);
}

int CRootContainer::OnRButtonUp(POINT point)
{
    if (CComponent* captured = GetCaptureTarget(*this))
        return captured->OnRButtonUp(captured->RootToParent(point));
    return CContainer::OnRButtonUp(point);
}

int CRootContainer::OnMouseMove(POINT point)
{
    if (CComponent* captured = GetCaptureTarget(*this))
        return captured->OnMouseMove(captured->RootToParent(point));
    return CContainer::OnMouseMove(point);
}

} // namespace paint
