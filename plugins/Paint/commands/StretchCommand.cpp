#include "base/core/Platform.h"

#include "plugins/Paint/commands/StretchCommand.h"

namespace paint {

bool CStretchCommand::InitOperation(CPaintPaper* paper, SIZE size)
{
    CMultiLayerImage layers;
    if (!CopyLayersForSize(paper, size, layers) || !layers.Stretch(size.cx, size.cy))
        return false;
    return Init(paper, layers);
}

} // namespace paint
