#include "base/core/Platform.h"

#include "plugins/Paint/transform/SelectionMoveTool.h"

#include "plugins/Paint/commands/MoveCommand.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include <memory>

namespace paint {

CSelectionMoveTool::CSelectionMoveTool()
{
    SetToolRow(kToolSelectionMove);
}

void CSelectionMoveTool::OnActivate()
{
    CRegionMoveTool::OnActivate();
    CSelection* selection = GetSelection();
    if (selection != nullptr && !selection->IsEmpty())
        GetBounds().SetBounds(selection->GetBounds());
}

bool CSelectionMoveTool::Lift()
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
    CSurface& floating = Floating();
    if (!floating.Create(width, height))
        return false;
    if (!BackupArea(rect))
        return false;
    if (selected) {
        const CSurface& mask = selection->GetMask();
        floating.Clear();
        floating.CopyMasked(inside, mask, rect, *target, rect);
        GetArea().FillMasked(inside, mask, rect, 0x00000000u);
    } else {
        floating.Copy(inside, *target, rect);
        GetArea().Clear();
    }
    SetStartRect(rect);
    SetCurrentRect(rect);
    GetBounds().SetBounds(rect);
    if (selected)
        selection->SelectNone();
    SetLifted(true);
    return true;
}

bool CSelectionMoveTool::FloatOver(const CSurface& image, const CSurface& background, const RECT& area,
                                   const RECT& rect)
{
    CSurface* target = GetTargetSurface();
    if (target == nullptr || !image.IsValid() || IsRectEmpty(&area) || !background.IsValid())
        return false;
    const RECT inside{0, 0, area.right - area.left, area.bottom - area.top};
    if (!m_saved.Create(inside.right, inside.bottom) || !m_saved.Copy(inside, *target, area))
        return false;
    target->Copy(area, background, RECT{0, 0, background.GetWidth(), background.GetHeight()});
    InvalidateImageRect(area);
    if (!PlaceFloating(image, area, rect)) {
        target->Copy(area, m_saved, inside);
        InvalidateImageRect(area);
        m_saved.Destroy();
        return false;
    }
    return true;
}

void CSelectionMoveTool::CommitTransform()
{
    CPaintPaper* paper = GetPaper();
    CPaintEditor* editor = GetEditor();
    if (paper != nullptr && editor != nullptr) {
        auto move = std::make_unique<CMoveCommand>();
        if (move->Init(paper, GetStartRect(), GetAreaRect())) {
            std::unique_ptr<CCommand> command = std::move(move);
            editor->GetUndoMgr().Execute(command);
        }
    }
    m_saved.Destroy();
    ResetTransform();
}

void CSelectionMoveTool::CancelTransform()
{
    CSurface* target = GetTargetSurface();
    const RECT start = GetStartRect();
    if (target != nullptr && m_saved.IsValid()) {
        target->Copy(start, m_saved, RECT{0, 0, m_saved.GetWidth(), m_saved.GetHeight()});
        InvalidateImageRect(start);
    }
    m_saved.Destroy();
    ResetTransform();
}

} // namespace paint
