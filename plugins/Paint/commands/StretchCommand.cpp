#include "base/core/Platform.h"

#include "plugins/Paint/commands/StretchCommand.h"

#include "plugins/Paint/document/PaintDocument.h"

namespace paint {

bool CStretchCommand::InitOperation(CPaintPaper* paper, SIZE size)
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
    if (!CopyDocumentLayers(layers) || !layers.Stretch(size.cx, size.cy))
        return false;
    return Init(paper, layers);
}

} // namespace paint
