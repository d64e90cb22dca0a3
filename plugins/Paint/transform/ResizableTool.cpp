#include "base/core/Platform.h"

#include "plugins/Paint/transform/ResizableTool.h"

#include "base/geometry/Rect.h"
#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/paper/PaintPaper.h"

#include <algorithm>

namespace paint {

namespace {

// Half the side of a handle's square around its position, in view pixels.
constexpr int kHandleReach = CMarkerRenderer::kMarkerSize / 2;

bool HandleHit(const RECT& view, int number, POINT point)
{
    const POINT at = CResizeRenderer::GetHandlePosition(view, number);
    const RECT square{at.x - kHandleReach, at.y - kHandleReach, at.x + kHandleReach, at.y + kHandleReach};
    return PtInRect(&square, point) != FALSE;
}

} // namespace

CResizableTool::~CResizableTool()
{
    // The renderer observes the bounds, which go before the base's renderer.
    if (auto* renderer = static_cast<CResizeRenderer*>(GetOverlayRenderer()))
        renderer->SetBounds(nullptr, nullptr);
    DestroyOverlay();
}

std::unique_ptr<CMarkerRenderer> CResizableTool::CreateOverlayRenderer()
{
    auto renderer = std::make_unique<CResizeRenderer>(GetRendererList(), true, true);
    renderer->SetBounds(GetPaper(), &m_bounds);
    return renderer;
}

void CResizableTool::OnActivate()
{
    m_bounds.SetPaper(GetPaper());
    CTransformTool::OnActivate();
    m_dragMode = kDragNone;
}

void CResizableTool::OnDeactivate()
{
    CTransformTool::OnDeactivate();
    m_bounds.ResetBounds();
}

int CResizableTool::HitTest(POINT viewPoint) const
{
    CRect view(m_bounds.GetViewBounds());
    view.NormalizeRect();
    int hit = PtInRect(&view, viewPoint) ? kHitInside : kHitNone;
    if (IsRectEmpty(&view) || !m_resizable)
        return hit;
    for (int number = 2; number <= 7; ++number)
        if (HandleHit(view, number, viewPoint))
            hit = number;
    if (HandleHit(view, 8, viewPoint))
        hit = 8;
    if (HandleHit(view, 9, viewPoint))
        hit = 9;
    return hit;
}

HCURSOR CResizableTool::GetCursor(CCanvas*, POINT point)
{
    LPCWSTR shape = nullptr;
    switch (HitTest(point)) {
    case 1:
        shape = IDC_SIZEALL;
        break;
    case 2:
    case 7:
        shape = IDC_SIZENWSE;
        break;
    case 3:
    case 6:
        shape = IDC_SIZENS;
        break;
    case 4:
    case 5:
        shape = IDC_SIZENESW;
        break;
    case 8:
    case 9:
        shape = IDC_SIZEWE;
        break;
    default:
        return GetToolCursor();
    }
    return LoadCursorW(nullptr, shape);
}

int CResizableTool::OnKeyDown(CCanvas*, UINT key, UINT)
{
    const bool control = IsControlKeyDown();
    const bool shift = IsShiftKeyDown();
    int dx = 0;
    int dy = 0;
    switch (key) {
    case VK_LEFT:
        dx = -1;
        break;
    case VK_RIGHT:
        dx = 1;
        break;
    case VK_UP:
        dy = -1;
        break;
    case VK_DOWN:
        dy = 1;
        break;
    default:
        return 0;
    }
    if (control)
        ResizeBy(0, 0, dx, dy);
    else if (shift)
        ResizeBy(-dx, -dy, 0, 0);
    else
        Offset(dx, dy);
    return 1;
}

} // namespace paint
