#include "base/core/Platform.h"

#include "plugins/Paint/commands/LayerVisibilityCommand.h"

#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/layers/ImageSurface.h"

namespace paint {

bool CLayerVisibilityCommand::Init(CPaintPaper* paper, int index, bool visible)
{
    if (!Attach(paper))
        return false;
    SetLayerIndex(index);
    if (GetLayerImage() == nullptr)
        return false;
    m_visible = visible;
    return true;
}

bool CLayerVisibilityCommand::Execute()
{
    CPaintDocument* document = GetDocument();
    CImageSurface* layer = GetLayerImage();
    if (document == nullptr || layer == nullptr)
        return false;
    const bool old = layer->IsVisible();
    // False from the document only means the layer already had the flag.
    document->SetLayerVisible(GetLayerIndex(), m_visible);
    m_visible = old;
    return true;
}

} // namespace paint
