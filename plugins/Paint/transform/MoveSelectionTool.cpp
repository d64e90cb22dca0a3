#include "base/core/Platform.h"

#include "plugins/Paint/transform/MoveSelectionTool.h"

#include "plugins/Paint/commands/MoveCommand.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include <memory>

namespace paint {

CMoveSelectionTool::CMoveSelectionTool()
{
    SetToolRow(kToolMoveSelection);
}

void CMoveSelectionTool::OnActivate()
{
    CRegionMoveTool::OnActivate();
    CSelection* selection = GetSelection();
    if (selection != nullptr && !selection->IsEmpty())
        GetBounds().SetBounds(selection->GetBounds());
}

bool CMoveSelectionTool::Lift()
{
    if (IsLifted())
        return true;
    CSelection* selection = GetSelection();
    CSurface* mask = GetTargetSurface();
    if (selection == nullptr || mask == nullptr || selection->IsEmpty())
        return false;
    const RECT whole{0, 0, mask->GetWidth(), mask->GetHeight()};
    RECT rect{};
    if (!IntersectRect(&rect, &selection->GetBounds(), &whole))
        return false;
    const RECT inside{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    CSurface& floating = Floating();
    if (!floating.Create(inside.right, inside.bottom) || !floating.Copy(inside, *mask, rect))
        return false;
    if (!m_saved.Create(inside.right, inside.bottom) || !m_saved.Copy(inside, *mask, rect))
        return false;
    if (!BackupArea(rect))
        return false;
    // What the selection leaves becomes unselected.
    GetArea().Clear();
    SetStartRect(rect);
    SetCurrentRect(rect);
    GetBounds().SetBounds(rect);
    SetLifted(true);
    return true;
}

void CMoveSelectionTool::CommitTransform()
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

void CMoveSelectionTool::CancelTransform()
{
    CSurface* mask = GetTargetSurface();
    const RECT start = GetStartRect();
    if (mask != nullptr && m_saved.IsValid()) {
        mask->Copy(start, m_saved, RECT{0, 0, m_saved.GetWidth(), m_saved.GetHeight()});
        InvalidateImageRect(start);
    }
    m_saved.Destroy();
    ResetTransform();
}

} // namespace paint
