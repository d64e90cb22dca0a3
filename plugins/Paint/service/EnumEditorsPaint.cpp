#include "base/core/Platform.h"

#include "plugins/Paint/service/EnumEditorsPaint.h"

#include "plugins/Paint/service/EditorPaint.h"

#include <new>

namespace paint {

CEnumEditorsPaint::CEnumEditorsPaint(IEditorProvider* provider) : CEnumBasic(provider)
{
    Append(new (std::nothrow) CEditorPaint(provider));
}

} // namespace paint
