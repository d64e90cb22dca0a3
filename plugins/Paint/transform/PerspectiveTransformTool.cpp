#include "base/core/Platform.h"

#include "plugins/Paint/transform/PerspectiveTransformTool.h"

#include "plugins/Paint/commands/MoveCommand.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/undo/UndoMgr.h"
#include "services/processors/filters/PerspectiveFilter.h"

#include <algorithm>
#include <memory>

namespace paint {

namespace {

RECT UnionOf(const RECT& a, const RECT& b)
{
    RECT both{};
    UnionRect(&both, &a, &b);
    return both;
}

} // namespace

CPerspectiveTransformTool::CPerspectiveTransformTool()
{
    SetToolRow(kToolPerspectiveTransform);
}

void CPerspectiveTransformTool::SetCorners(const RECT& rect)
{
    std::vector<POINT>& points = GetControlPoints().GetPoints();
    points.assign(4, POINT{0, 0});
    const POINT corners[4] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    // Through SetPoint, so the renderer repaints the markers.
    for (int i = 0; i < 4; ++i)
        GetControlPoints().SetPoint(i, corners[i]);
}

void CPerspectiveTransformTool::OnActivate()
{
    CControlPointTransformTool::OnActivate();
    SetCornersForLift();
}

void CPerspectiveTransformTool::SetCornersForLift()
{
    CSurface* target = GetTargetSurface();
    RECT rect{0, 0, 0, 0};
    if (target != nullptr)
        rect = RECT{0, 0, target->GetWidth(), target->GetHeight()};
    CSelection* selection = GetSelection();
    if (selection != nullptr && !selection->IsEmpty())
        rect = selection->GetBounds();
    SetCorners(rect);
}

bool CPerspectiveTransformTool::LiftForPoints()
{
    if (IsLifted())
        return true;
    CSurface* target = GetTargetSurface();
    CSelection* selection = GetSelection();
    if (target == nullptr)
        return false;
    const RECT whole{0, 0, target->GetWidth(), target->GetHeight()};
    const bool selected = selection != nullptr && !selection->IsEmpty();
    RECT rect = whole;
    if (selected && !IntersectRect(&rect, &selection->GetBounds(), &whole))
        return false;
    if (IsRectEmpty(&rect))
        return false;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const RECT inside{0, 0, width, height};
    if (!m_saved.Create(width, height) || !m_saved.Copy(inside, *target, rect))
        return false;
    if (!m_floating.Create(width, height) || !BackupArea(rect))
        return false;
    if (selected) {
        const CSurface& mask = selection->GetMask();
        m_floating.Clear();
        m_floating.CopyMasked(inside, mask, rect, *target, rect);
        GetArea().FillMasked(inside, mask, rect, 0x00000000u);
    } else {
        m_floating.Copy(inside, *target, rect);
        GetArea().Clear();
    }
    m_startRect = rect;
    m_currentRect = rect;
    if (selected)
        selection->SelectNone();
    SetLifted(true);
    return true;
}

bool CPerspectiveTransformTool::Warp(const POINT corners[4])
{
    if (!m_warped.CopyFrom(m_floating))
        return false;
    // The filter's transform is in units of the picture's size, relative to
    // where the picture was lifted from.
    const float width = static_cast<float>(m_floating.GetWidth());
    const float height = static_cast<float>(m_floating.GetHeight());
    float quad[8];
    for (int i = 0; i < 4; ++i) {
        quad[2 * i] = static_cast<float>(corners[i].x - m_startRect.left) / width;
        quad[2 * i + 1] = static_cast<float>(corners[i].y - m_startRect.top) / height;
    }
    CPerspectiveFilter filter;
    filter.transform.SetSquareToQuad(quad[0], quad[1], quad[2], quad[3], quad[4], quad[5], quad[6], quad[7]);
    filter.boundsMode = CPerspectiveFilter::kBoundsWarped;
    return filter.Apply(&m_warped);
}

void CPerspectiveTransformTool::RedrawPoints()
{
    CSurface* target = GetTargetSurface();
    const CControlPoints& points = GetControlPoints();
    if (target == nullptr || points.GetCount() != 4 || !m_floating.IsValid())
        return;
    const RECT old = GetAreaRect();
    RestoreArea();
    POINT corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = points.GetImagePoint(i);
    const RECT bounds = points.GetBounds();
    m_isWarped = false;
    RECT placed = bounds;
    const bool warped = Warp(corners);
    if (warped)
        placed = RECT{bounds.left, bounds.top, bounds.left + m_warped.GetWidth(),
                      bounds.top + m_warped.GetHeight()};
    // The backup covers both the points' box and the warped picture, so
    // whatever is drawn is undone by the next restore.
    BackupArea(UnionOf(bounds, placed));
    m_currentRect = placed;
    if (warped) {
        const RECT whole{0, 0, target->GetWidth(), target->GetHeight()};
        RECT clipped{};
        if (IntersectRect(&clipped, &placed, &whole)) {
            const RECT source{clipped.left - placed.left, clipped.top - placed.top,
                              clipped.right - placed.left, clipped.bottom - placed.top};
            // Blended, not copied: the transparent corners of the warped
            // picture's box must not wipe the pixels that lie under them.
            BlendToTarget(target, clipped, m_warped, source, kCompositeSourceOver);
        }
        m_isWarped = true;
    }
    const RECT changed[2] = {old, GetAreaRect()};
    InvalidateImageRegion(changed, 2);
}

void CPerspectiveTransformTool::CommitTransform()
{
    CPaintPaper* paper = GetPaper();
    CPaintEditor* editor = GetEditor();
    if (paper != nullptr && editor != nullptr) {
        auto move = std::make_unique<CMoveCommand>();
        if (move->Init(paper, m_startRect, GetAreaRect())) {
            std::unique_ptr<CCommand> command = std::move(move);
            editor->GetUndoMgr().Execute(command);
        }
    }
    ResetTransform();
}

void CPerspectiveTransformTool::CancelTransform()
{
    CSurface* target = GetTargetSurface();
    const RECT start = m_startRect;
    if (target != nullptr && m_saved.IsValid()) {
        target->Copy(start, m_saved, RECT{0, 0, m_saved.GetWidth(), m_saved.GetHeight()});
        InvalidateImageRect(start);
    }
    ResetTransform();
    // The lift cleared the selection and Esc does not bring it back, so the
    // next drag lifts the whole layer: the points go to its corners. Left
    // where they were, or on the old selection, they would squeeze the
    // layer into that rectangle at the first drag.
    SetCornersForLift();
}

void CPerspectiveTransformTool::ResetTransform()
{
    CControlPointTransformTool::ResetTransform();
    m_floating.Destroy();
    m_warped.Destroy();
    m_saved.Destroy();
    m_startRect = RECT{0, 0, 0, 0};
    m_currentRect = RECT{0, 0, 0, 0};
    m_isWarped = false;
}

} // namespace paint
