#include "base/core/Platform.h"

#include "plugins/Paint/commands/LayerCommand.h"

#include "plugins/Paint/editor/PaintEditor.h"

namespace paint {

CImageSurface* CLayerCommand::GetLayerImage() const
{
    CPaintEditor* editor = GetEditor();
    return editor != nullptr ? editor->GetLayer(m_layer) : nullptr;
}

} // namespace paint
