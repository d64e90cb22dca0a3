#include "base/core/Platform.h"

#include "plugins/Paint/commands/LayerPropertiesCommand.h"

#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/layers/ImageSurface.h"

#include <utility>

namespace paint {

bool CLayerPropertiesCommand::Init(CPaintPaper* paper, int index, const std::wstring& name, uint8_t opacity)
{
    if (!Attach(paper))
        return false;
    SetLayerIndex(index);
    if (GetLayerImage() == nullptr)
        return false;
    m_name = name;
    m_opacity = opacity;
    return true;
}

bool CLayerPropertiesCommand::Execute()
{
    CPaintDocument* document = GetDocument();
    CImageSurface* layer = GetLayerImage();
    if (document == nullptr || layer == nullptr)
        return false;
    std::wstring oldName = layer->GetName();
    const uint8_t oldOpacity = layer->GetOpacity();
    // The document answers false for a value the layer already has; that is
    // no failure of the exchange.
    document->SetLayerName(GetLayerIndex(), m_name);
    document->SetLayerOpacity(GetLayerIndex(), m_opacity);
    m_name = std::move(oldName);
    m_opacity = oldOpacity;
    return true;
}

} // namespace paint
