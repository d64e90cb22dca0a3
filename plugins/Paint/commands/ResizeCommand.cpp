#include "base/core/Platform.h"

#include "plugins/Paint/commands/ResizeCommand.h"

#include "plugins/Paint/document/PaintDocument.h"

namespace paint {

bool CResizeCommand::Init(CPaintPaper* paper, SIZE size, uint32_t anchor, uint32_t color)
{
    if (size.cx <= 0 || size.cy <= 0 || !Attach(paper))
        return false;
    const CPaintDocument* document = GetDocument();
    if (!document)
        return false;
    const SIZE current = document->GetImageSize();
    if (size.cx == current.cx && size.cy == current.cy)
        return false;
    CMultiLayerImage layers;
    if (!CopyDocumentLayers(layers) || !layers.ResizeCanvas(size.cx, size.cy, anchor, color))
        return false;
    // The stack's canvas resize makes new layers at full opacity; a bigger
    // canvas must not change how the layers blend.
    KeepDocumentOpacities(layers);
    return Init(paper, layers);
}

} // namespace paint
