#include "base/core/Platform.h"

#include "plugins/Paint/commands/FlipCommand.h"

namespace paint {

bool CFlipCommand::InitOperation(CPaintPaper* paper, bool vertical)
{
    if (!Attach(paper))
        return false;
    CMultiLayerImage layers;
    if (!CopyDocumentLayers(layers) || !layers.Flip(vertical))
        return false;
    return Init(paper, layers);
}

} // namespace paint
