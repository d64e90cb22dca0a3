#include "base/core/Platform.h"

#include "plugins/Paint/transform/TransformTool.h"

#include "plugins/Paint/renderers/RendererList.h"

namespace paint {

CTransformTool::~CTransformTool()
{
    DestroyOverlay();
}

void CTransformTool::DestroyOverlay()
{
    if (m_overlay && m_overlayListed) {
        if (CRendererList* list = GetRendererList())
            list->RemoveRenderer(m_overlay.get());
    }
    m_overlayListed = false;
    m_overlay.reset();
}

void CTransformTool::OnActivate()
{
    CPaintTool::OnActivate();
    if (!m_overlay)
        m_overlay = CreateOverlayRenderer();
    if (m_overlay && !m_overlayListed) {
        if (CRendererList* list = GetRendererList())
            m_overlayListed = list->AddRenderer(m_overlay.get(), true);
    }
    StartTimer(kOverlayTimer, GetOverlayTimerPeriod());
    m_lifted = false;
}

void CTransformTool::OnDeactivate()
{
    StopTimer(kOverlayTimer);
    if (m_overlay && m_overlayListed) {
        if (CRendererList* list = GetRendererList())
            list->RemoveRenderer(m_overlay.get());
        m_overlayListed = false;
    }
    if (m_lifted)
        CommitTransform();
    CPaintTool::OnDeactivate();
}

int CTransformTool::OnTimer(CCanvas*, POINT, UINT_PTR id)
{
    if (id != kOverlayTimer)
        return 0;
    if (m_overlay && m_overlay->IsVisible())
        m_overlay->OnTimer();
    return 1;
}

bool CTransformTool::CancelEdit()
{
    if (!m_lifted)
        return false;
    const RECT area = m_areaRect;
    RestoreArea();
    FreeArea();
    InvalidateImageRect(area);
    CancelTransform();
    ForwardToCanvas();
    m_lifted = false;
    return true;
}

void CTransformTool::ResetTransform()
{
    FreeArea();
    m_lifted = false;
}

bool CTransformTool::BackupArea(const RECT& rect)
{
    CSurface* target = GetTargetSurface();
    if (target == nullptr)
        return false;
    RECT clipped{};
    const RECT whole{0, 0, target->GetWidth(), target->GetHeight()};
    if (!IntersectRect(&clipped, &rect, &whole)) {
        FreeArea();
        return true;
    }
    if (!m_area.Create(clipped.right - clipped.left, clipped.bottom - clipped.top))
        return false;
    const RECT inside{0, 0, clipped.right - clipped.left, clipped.bottom - clipped.top};
    if (!m_area.Copy(inside, *target, clipped))
        return false;
    m_areaRect = clipped;
    return true;
}

bool CTransformTool::RestoreArea()
{
    CSurface* target = GetTargetSurface();
    if (target == nullptr || !m_area.IsValid())
        return false;
    const RECT inside{0, 0, m_area.GetWidth(), m_area.GetHeight()};
    return target->Copy(m_areaRect, m_area, inside);
}

void CTransformTool::FreeArea()
{
    m_area.Destroy();
    m_areaRect = RECT{0, 0, 0, 0};
}

} // namespace paint
