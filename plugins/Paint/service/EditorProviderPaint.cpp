#include "base/core/Platform.h"

#include "plugins/Paint/service/EditorProviderPaint.h"

#include "plugins/Paint/PaintServiceResources.h"

namespace paint {

CEditorProviderPaint::CEditorProviderPaint(IService* service)
    : CEditorProviderBase(service, IDS_PAINT_EDITOR_PROVIDER_NAME, IDS_PAINT_EDITOR_PROVIDER_DESCRIPTION)
{}

} // namespace paint
