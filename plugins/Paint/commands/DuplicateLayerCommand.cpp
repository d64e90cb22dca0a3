#include "base/core/Platform.h"

#include "plugins/Paint/commands/DuplicateLayerCommand.h"

#include "plugins/Paint/document/PaintDocument.h"

#include <utility>

namespace paint {

bool CDuplicateLayerCommand::InitOperation(CPaintPaper* paper, int index)
{
    if (!Attach(paper))
        return false;
    const CPaintDocument* document = GetDocument();
    const CImageSurface* source = document ? document->GetLayer(index) : nullptr;
    if (!source)
        return false;
    auto copy = std::make_unique<CImageSurface>();
    if (!copy->CopyLayer(*source))
        return false;
    return InitInsert(paper, index + 1, std::move(copy));
}

} // namespace paint
