#include "base/core/Platform.h"

#include "plugins/Paint/commands/ActiveLayerCommand.h"

#include "plugins/Paint/editor/PaintEditor.h"

namespace paint {

bool CActiveLayerCommand::Attach(CPaintPaper* paper)
{
    if (!CLayerCommand::Attach(paper))
        return false;
    CPaintEditor* editor = GetEditor();
    // An index the document no longer has (the active layer was deleted)
    // counts as no active layer: the command would act on nothing.
    if (editor == nullptr || editor->GetActiveLayer() == nullptr)
        return false;
    SetLayerIndex(editor->GetActiveLayerIndex());
    return true;
}

} // namespace paint
