#include "base/core/Platform.h"

#include "plugins/Paint/service/EditorPaint.h"

#include "plugins/Paint/PaintServiceResources.h"

namespace paint {

CEditorPaint::CEditorPaint(IEditorProvider* provider)
    : CEditorBase(provider, 2, 2, IDS_PAINT_EDITOR_NAME, IDS_PAINT_EDITOR_DESCRIPTION, IDI_PAINT_EDITOR)
{}

} // namespace paint
