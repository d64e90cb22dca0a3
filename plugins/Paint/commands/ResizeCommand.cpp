#include "base/core/Platform.h"

#include "plugins/Paint/commands/ResizeCommand.h"

namespace paint {

bool CResizeCommand::Init(CPaintPaper* paper, SIZE size, uint32_t anchor, uint32_t color)
{
    CMultiLayerImage layers;
    if (!CopyLayersForSize(paper, size, layers) || !layers.ResizeCanvas(size.cx, size.cy, anchor, color))
        return false;
    // The stack's canvas resize makes new layers at full opacity; a bigger
    // canvas must not change how the layers blend.
    KeepDocumentOpacities(layers);
    return Init(paper, layers);
}

} // namespace paint
