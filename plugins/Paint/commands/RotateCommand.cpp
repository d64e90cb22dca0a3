#include "base/core/Platform.h"

#include "plugins/Paint/commands/RotateCommand.h"

namespace paint {

bool CRotateCommand::InitOperation(CPaintPaper* paper, int angle)
{
    if (!Attach(paper))
        return false;
    CMultiLayerImage layers;
    if (!CopyDocumentLayers(layers) || !layers.Rotate(angle))
        return false;
    return Init(paper, layers);
}

} // namespace paint
